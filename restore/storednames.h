// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The name fields of the iTunesSD on the player, in entry order: what the
// old state files' entries belong to. Only the layout is checked (the size
// its count gives, the header and entry sizes), not the flags or types,
// since the list may come from another option, version or program.
class StoredNames final {
public:
    // Reads the list at path; a failure says why it cannot be used.
    static Result<StoredNames> Read(const std::string& path);

    std::uint32_t Count() const { return m_count; }
    // Entry k's whole 522-byte name field, as stored.
    std::string_view Name(std::uint32_t k) const;

private:
    std::uint32_t m_count = 0;
    std::string m_fields; // m_count name fields, one after the other
};
