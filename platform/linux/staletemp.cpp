// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/staletemp.h"

#include "platform/linux/nofollow.h"
#include "platform/tempname.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Deletes leftover temporary files directly in one folder of the player, recognised by IsTempName.
// The folder is opened once without following links, listed through a duplicate descriptor, and
// the matches are then unlinked relative to the first one. Failures are silent.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

void RemoveStaleTempFiles(const RootPin& player, const std::string& folder) {
    const FileDescriptor dir = OpenFolderBelow(player, folder);
    if (!dir.Valid()) {
        return;
    }
    // The listing reads through a copy of the descriptor (closedir closes it);
    // the removals go through ours.
    FileDescriptor listed(::fcntl(dir.Get(), F_DUPFD_CLOEXEC, 0));
    if (!listed.Valid()) {
        return;
    }
    std::unique_ptr<DIR, DirCloser> stream(::fdopendir(listed.Get()));
    if (!stream) {
        return;
    }
    // The stream owns the descriptor from here; releasing it earlier would leak it when fdopendir
    // fails.
    listed.Release();
    // Names are gathered first because removing entries during a readdir walk can disturb it.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(stream.get())) {
        if (IsTempName(entry->d_name)) {
            stale.emplace_back(entry->d_name);
        }
    }
    stream.reset();
    for (const std::string& name : stale) {
        struct stat st {};
        if (::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            ::unlinkat(dir.Get(), name.c_str(), 0);
        }
    }
}
