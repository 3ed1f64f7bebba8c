// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck_unmount_on: pulls a player out from under a program at an exact
// moment. It watches a folder with inotify, starts the program, and at the
// first matching event stops the program, lazily unmounts the player (as the
// desktop does when a drive is pulled), lets the program go on and waits for
// it. Then it reports, one "key=value" line each: the event, whether the
// program was still running when the player went, how the program ended, and
// what the detached player (still reachable through a descriptor taken
// before the unmount) holds in iPod_Control/iTunes.
//
// Usage: plumdeck_unmount_on WATCH open|create NAMEPART MOUNTPOINT OUT ERR PROGRAM [ARG...]
//   OUT, ERR: files that take the program's stdout and stderr;
//   open:   the first open of WATCH itself or of an entry in it (whose name
//           contains NAMEPART, where one is given);
//   create: the first entry created in WATCH whose name contains NAMEPART.
// NAMEPART@N waits for the Nth such event instead of the first.
#include "tests/soak/watchedrun.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether an event's name is the moment's: NAMEPART@N waits for the Nth
// matching event. Without a NAMEPART any open matches, the folder's own
// (".") included.
std::function<bool(const std::string&)> MomentMatcher(bool create,
                                                      const std::string& partAndCount) {
    const std::size_t at = partAndCount.rfind('@');
    const std::string part = partAndCount.substr(0, at);
    int left = at == std::string::npos ? 1 : std::atoi(partAndCount.c_str() + at + 1);
    return [create, part, left](const std::string& name) mutable {
        return ((!create && part.empty()) || name.find(part) != std::string::npos) && --left <= 0;
    };
}

void ReportDetached(int root) {
    const int folder = ::openat(root, "iPod_Control/iTunes", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = folder >= 0 ? ::fdopendir(folder) : nullptr;
    if (listing == nullptr) {
        std::printf("detached-folder=missing\n");
        return;
    }
    std::vector<std::string> lines;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        struct stat st {};
        if (name != "." && name != ".." &&
            ::fstatat(::dirfd(listing), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            lines.push_back("detached=" + name + " " + std::to_string(st.st_size));
        }
    }
    ::closedir(listing);
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: %s WATCH open|create NAMEPART MOUNTPOINT OUT ERR PROGRAM [ARG...]\n",
                     argv[0]);
        return 2;
    }
    const std::string watch = argv[1];
    const bool create = std::strcmp(argv[2], "create") == 0;
    const std::string part = argv[3];
    const char* mountPoint = argv[4];

    const int root = ::open(mountPoint, O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int inotify = ::inotify_init1(IN_CLOEXEC);
    if (root < 0 || inotify < 0 ||
        ::inotify_add_watch(inotify, watch.c_str(), create ? IN_CREATE : IN_OPEN) < 0) {
        std::perror("plumdeck_unmount_on: setting up");
        return 2;
    }
    std::fflush(stdout);
    const pid_t child = StartWithOutput(argv[5], argv[6], argv + 7);
    int status = 0;
    bool ended = false;
    const std::string event =
        WaitForEvent(inotify, MomentMatcher(create, part), ".", child, status, ended);
    std::printf("event=%s\n", ended ? "none" : event.c_str());

    bool running = !ended && ::kill(child, SIGSTOP) == 0;
    // Wait until it has really stopped (or ended before the stop arrived).
    running = running && ::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status);
    std::printf("stopped=%s\n", running ? "yes" : "no");
    std::printf("unmounted=%s\n", ::umount2(mountPoint, MNT_DETACH) == 0 ? "yes" : "no");
    if (running) {
        ::kill(child, SIGCONT);
        ::waitpid(child, &status, 0);
    }
    std::printf("ending=%s\n", Ending(status).c_str());
    ReportDetached(root);
    return 0;
}
