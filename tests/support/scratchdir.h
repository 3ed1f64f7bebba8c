// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/pathsyntax.h"

#include <string>
#include <vector>

// A temporary folder under $TMPDIR (or /tmp), removed with everything in it
// when the test or benchmark ends. The one scratch folder of the tests and
// benchmarks.
class ScratchDir final {
public:
    enum class Medium {
        Disk,
        // For runs that write a lot: when root, a private tmpfs is mounted on
        // the folder (in a mount namespace of this process, so nobody else sees
        // it), which spares a thousand restores the disk's fsync; otherwise it
        // is a plain folder on the disk.
        TmpfsIfRoot,
    };

    // What the folder holds at the start.
    enum class Layout {
        Empty,
        // An iPod_Control folder, as every player has once iTunes or a restore
        // wrote to it: a folder without one is only taken for a player at the
        // top of its own drive.
        Player,
    };

    explicit ScratchDir(Medium medium = Medium::Disk);
    explicit ScratchDir(Layout layout, Medium medium = Medium::Disk);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    // relative is written with '/'; the path comes back in the system's syntax.
    std::string operator/(const std::string& relative) const {
        return m_path + pathsyntax::Separator() + pathsyntax::Native(relative);
    }

    // Creates the file (and its folders) with the given content.
    void Write(const std::string& relative, const std::string& content = "") const;
    void MakeFolder(const std::string& relative) const;

    bool OnTmpfs() const { return m_mounted; }

private:
    std::string m_path;
    bool m_mounted = false;
};

std::string ReadFileBytes(const std::string& path);
bool PathExists(const std::string& path);                     // without following a final link
std::vector<std::string> ListFolder(const std::string& path); // names, sorted, no dots

// The top folder of the system's own drive, which is never a player: "/" on
// Linux, "C:\" on Windows.
std::string SystemTopFolder();

// True when running as root (mounts in a private namespace are possible).
bool IsRoot();
