// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>

// Another process that holds a file open while the test goes on, as a music
// player or a virus scanner would. It opens the file at once; Release lets it
// act on its descriptor and report what it sees through it, then it ends.
class HeldFile final {
public:
    enum class Mode {
        Read,        // open for reading
        WriteLocked, // open for writing with a POSIX write lock on the whole file;
                     // on release it writes kMark at offset 0 first
    };
    static constexpr const char* kMark = "HELD";

    HeldFile(const std::string& path, Mode mode);
    ~HeldFile(); // a holder still running is killed and reaped
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // False when the holder could not open (or lock) the file.
    bool Holding() const { return m_holding; }

    // The whole file as the holder reads it through its own descriptor, after
    // its mark when it writes one.
    std::string Release();

private:
    pid_t m_pid = -1;
    int m_go = -1;     // parent's end: one byte lets the holder go on
    int m_report = -1; // parent's end: what the holder read, then EOF
    bool m_holding = false;
};
