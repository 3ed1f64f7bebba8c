// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scratchdir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Once per process: a mount namespace of our own whose mounts do not
// propagate back to the system's.
bool PrivateMounts() {
    // The static's initializer runs once and its result is kept, so a failure is not tried again
    // and later scratch folders share the one namespace.
    static const bool done = [] {
        if (!IsRoot() || ::unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        // A new mount namespace keeps the propagation settings it was copied with; making "/" and
        // everything below it private is what cuts the tie.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return done;
}

} // namespace

ScratchDir::ScratchDir(Medium medium) {
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "plumdeck-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    // Canonical, as device roots are.
    m_path = fs::canonical(pattern).string();
    if (medium == Medium::TmpfsIfRoot) {
        // A failed step here is no error: m_mounted stays false and the test goes on in the plain
        // folder.
        m_mounted = PrivateMounts() &&
                    ::mount("plumdeck-scratch", m_path.c_str(), "tmpfs", 0, "size=64m") == 0;
    }
}

// The delegated constructor finishes first, so iPod_Control is made inside the tmpfs if there is
// one, not hidden beneath it. If MakeFolder throws, the destructor still runs.
ScratchDir::ScratchDir(Layout layout, Medium medium) : ScratchDir(medium) {
    if (layout == Layout::Player) {
        MakeFolder("iPod_Control");
    }
}

ScratchDir::~ScratchDir() {
    // The tmpfs must go first, because a folder cannot be removed while something is mounted on
    // it. MNT_DETACH works even when files in it are still open.
    if (m_mounted) {
        ::umount2(m_path.c_str(), MNT_DETACH);
    }
    std::error_code ec;
    // Give back write and search rights first so every test folder goes away.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // Changing permissions follows links, so without this test a link would alter its target
        // outside the scratch folder.
        if (!it->is_symlink()) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::remove_all(m_path, ec);
}

void ScratchDir::Write(const std::string& relative, const std::string& content) const {
    const fs::path path = fs::path(m_path) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // This also catches a failed open, since the stream stays in its failed state through the
    // write.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void ScratchDir::MakeFolder(const std::string& relative) const {
    fs::create_directories(fs::path(m_path) / relative);
}

// A file that cannot be opened reads as empty; use PathExists to tell the two apart.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRoot() {
    return ::geteuid() == 0;
}

std::string SystemTopFolder() {
    return "/";
}
