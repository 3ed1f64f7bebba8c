// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/watchedrun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a program with its output redirected to files, waits on an inotify descriptor while
// checking that the program still runs, and puts its wait status into words. The watch has to
// exist before the program starts, or its early events are lost. Once WaitForEvent has set ended,
// the child is already reaped and must not be waited for again.
pid_t StartWithOutput(const char* out, const char* err, char** argv) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int outFile = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = ::open(err, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    return child;
}

std::string WaitForEvent(int inotify, const std::function<bool(const std::string&)>& matches,
                         const char* noName, pid_t child, int& status, bool& ended) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd ready{inotify, POLLIN, 0};
        // The 20 ms limit is what lets a child that ends without a matching event be noticed;
        // queued events are read first.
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
            const std::string name = event->len > 0 ? event->name : noName;
            if (matches(name)) {
                return name;
            }
            // Records vary in length: len counts the name with its padding.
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
