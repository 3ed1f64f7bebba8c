// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/heldfile.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The holder's side, after fork: only system calls, then _exit.
[[noreturn]] void Hold(const std::string& path, HeldFile::Mode mode, int go, int report) {
    const bool write = mode == HeldFile::Mode::WriteLocked;
    const int fd = ::open(path.c_str(), write ? O_RDWR : O_RDONLY);
    bool ok = fd >= 0;
    if (ok && write) {
        // l_start and l_len stay zero, and a zero length reaches to the end of the file however
        // far it grows.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ok = ::fcntl(fd, F_SETLK, &lock) == 0;
    }
    const char state = ok ? 'y' : 'n';
    if (::write(report, &state, 1) != 1 || !ok) {
        ::_exit(1);
    }
    char byte = 0;
    // Blocks until Release sends its byte; if the parent closes its end instead, read returns 0
    // and the holder ends.
    if (::read(go, &byte, 1) != 1) {
        ::_exit(1);
    }
    const auto markLength = static_cast<ssize_t>(std::strlen(HeldFile::kMark));
    if (write && ::pwrite(fd, HeldFile::kMark, static_cast<size_t>(markLength), 0) != markLength) {
        ::_exit(1);
    }
    char buffer[65536];
    off_t offset = 0;
    ssize_t n = 0;
    while ((n = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
        // A pipe may take fewer bytes than offered, so the rest is sent from where the last write
        // stopped.
        for (ssize_t done = 0; done < n;) {
            const ssize_t sent = ::write(report, buffer + done, static_cast<size_t>(n - done));
            if (sent <= 0) {
                ::_exit(1);
            }
            done += sent;
        }
        offset += n;
    }
    ::_exit(n == 0 ? 0 : 1);
}

} // namespace

HeldFile::HeldFile(const std::string& path, Mode mode) {
    int go[2];
    int report[2];
    if (::pipe2(go, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(go[0]);
        ::close(go[1]);
        throw std::runtime_error("pipe failed");
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(go[1]);
        ::close(report[0]);
        Hold(path, mode, go[0], report[1]);
    }
    ::close(go[0]);
    ::close(report[1]);
    // The parent has closed its copy of the report's write end, so it reads end of file once the
    // holder exits; the loop in Release ends on that.
    m_go = go[1];
    m_report = report[0];
    char state = 'n';
    // Waits for the holder's byte, so the file is open, and locked if asked, before the test goes
    // on. After a failed fork nothing is read.
    m_holding = m_pid > 0 && ::read(m_report, &state, 1) == 1 && state == 'y';
}

HeldFile::~HeldFile() {
    if (m_go >= 0) {
        ::close(m_go);
    }
    if (m_report >= 0) {
        ::close(m_report);
    }
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::string HeldFile::Release() {
    std::string seen;
    const char go = 'g';
    if (m_pid <= 0 || ::write(m_go, &go, 1) != 1) {
        return seen;
    }
    char buffer[65536];
    ssize_t n = 0;
    // Drained before waitpid: with a file larger than the pipe's buffer the holder would otherwise
    // block in write while this process waits for it to end.
    while ((n = ::read(m_report, buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    // Already reaped: the destructor must not signal a pid the system may have given to another
    // process.
    m_pid = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the holder failed to read its file back");
    }
    return seen;
}
