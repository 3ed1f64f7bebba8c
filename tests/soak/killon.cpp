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

// Blocks until an event of the watch matches and returns its name, or
// returns "" once the program has ended without one.
std::string WaitForEvent(int inotify, Moment moment, const std::string& part, pid_t child,
                         int& status, bool& ended) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd ready{inotify, POLLIN, 0};
        if (::poll(&ready, 1, 20) == 0) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                return "";
            }
            continue;
        }
        const ssize_t n = ::read(inotify, buffer, sizeof buffer);
        if (n <= 0) {
            return "";
        }
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = event->len > 0 ? event->name : "";
            if (Matches(moment, name, part)) {
                return name;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

std::string Ending(int status) {
    if (WIFEXITED(status)) {
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return "unknown";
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
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(argv[4], O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(argv[5], O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
            ::_exit(127);
        }
        ::execv(argv[6], argv + 6);
        ::_exit(127);
    }
    int status = 0;
    bool ended = false;
    const std::string event = WaitForEvent(inotify, moment, part, child, status, ended);
    std::printf("event=%s\n", ended ? "none" : event.c_str());
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    std::printf("ending=%s\n", Ending(status).c_str());
    return 0;
}
