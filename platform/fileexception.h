// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// A write or close that the system refused. It carries the file the user knows
// (never a temporary name) and the system's reason in words, so a front end can
// say both.
class CFileException final : public std::runtime_error {
public:
    CFileException(std::string path, std::string reason);

    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};
