// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck_kill_on: kills a program at a moment of its run, as a crash or a
// power cut would. It watches a folder with inotify, starts the program, and
// at the first matching event kills it with SIGKILL, then reports, one
// "key=value" line each, the event and how the program ended.
//
// Usage: plumdeck_kill_on WATCH open|create|moved|deleted NAMEPART OUT ERR PROGRAM [ARG...]
//   open:    the first open of an entry whose name contains NAMEPART;
//   create:  the first entry created whose name contains NAMEPART;
//   moved:   the first entry renamed into place under exactly NAMEPART;
//   deleted: the first entry removed under exactly NAMEPART.
//   OUT, ERR: files that take the program's stdout and stderr.
#include "tests/soak/watchedrun.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Moment { Open, Create, Moved, Deleted };

bool Matches(Moment moment, const std::string& name, const std::string& part) {
    const bool exact = moment == Moment::Moved || moment == Moment::Deleted;
    return exact ? name == part : name.find(part) != std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(
            stderr, "usage: %s WATCH open|create|moved|deleted NAMEPART OUT ERR PROGRAM [ARG...]\n",
            argv[0]);
        return 2;
    }
    const std::string kind = argv[2];
    const Moment moment = kind == "open"     ? Moment::Open
                          : kind == "create" ? Moment::Create
                          : kind == "moved"  ? Moment::Moved
                                             : Moment::Deleted;
    const std::uint32_t mask = moment == Moment::Open     ? IN_OPEN
                               : moment == Moment::Create ? IN_CREATE
                               : moment == Moment::Moved  ? IN_MOVED_TO
                                                          : IN_DELETE;
    const std::string part = argv[3];
    const int inotify = ::inotify_init1(IN_CLOEXEC);
    if (inotify < 0 || ::inotify_add_watch(inotify, argv[1], mask) < 0) {
        std::perror("plumdeck_kill_on: setting up");
        return 2;
    }
    std::fflush(stdout);
    const pid_t child = StartWithOutput(argv[4], argv[5], argv + 6);
    int status = 0;
    bool ended = false;
    const std::string event = WaitForEvent(
        inotify, [&](const std::string& name) { return Matches(moment, name, part); }, "", child,
        status, ended);
    std::printf("event=%s\n", ended ? "none" : event.c_str());
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    std::printf("ending=%s\n", Ending(status).c_str());
    return 0;
}
