// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// RAII owner of an open file descriptor.
class FileDescriptor final {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // The source is left at -1, so just one of the two objects closes the descriptor.
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    // Ownership stays here: the caller must not close the result.
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Hands ownership to the caller, who must close the result.
    int Release();

private:
    int m_fd;
};
