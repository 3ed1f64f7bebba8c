// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

// Why something could not be done, in words for the user ("Permission
// denied", "Read-only file system").
struct Failure {
    std::string reason;
};

// The one way the core carries a failure with its reason: a value, or the
// failure that kept it from being made. The caller decides how to show it.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() { return std::get<0>(m_state); }
    const T& Value() const { return std::get<0>(m_state); }
    const std::string& Reason() const { return std::get<1>(m_state).reason; }

private:
    std::variant<T, Failure> m_state;
};

// The same for an action that has no value to give.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool Ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return Ok(); }

    const std::string& Reason() const { return m_failure->reason; }

private:
    std::optional<Failure> m_failure;
};
