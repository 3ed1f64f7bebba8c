// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A file read from start to end in pieces of the caller's size, so that a
// file of any length can be looked through in bounded memory.
class FileReader final {
public:
    enum class Status { Ok, Missing, Failed };

    FileReader();
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Missing: there is nothing at path. Failed: it cannot be read, or it is
    // not a file; Reason() says why.
    Status Open(const std::string& path);
    std::uint64_t Size() const { return m_size; }

    // Fills into from the current position; fewer bytes only at the end.
    // False on a read error (Reason() says why).
    bool Read(std::span<std::uint8_t> into, std::size_t& got);

    const std::string& Reason() const { return m_reason; }

private:
    struct OpenFile;
    std::unique_ptr<OpenFile> m_open;
    std::uint64_t m_size = 0;
    std::string m_reason;
};
