// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/afterlisting.h"

#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// User and system time of every thread of the process so far.
double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int TakeIdleOption(int& argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--idle") != 0) {
            continue;
        }
        if (k + 1 >= argc) {
            return -1;
        }
        char* end = nullptr;
        const long ms = std::strtol(argv[k + 1], &end, 10);
        // "12x" leaves end at the x and an empty word leaves it at the start, so both are refused;
        // a number too big for long comes back clamped and fails the range test. The upper bound
        // also lets the result fit an int.
        if (end == argv[k + 1] || *end != '\0' || ms < 0 || ms > 600000) {
            return -1;
        }
        // {prog, --idle, 500, file} becomes {prog, file, null}, and argc drops from 4 to 2.
        for (int rest = k + 2; rest <= argc; ++rest) {
            argv[rest - 2] = argv[rest]; // argv[argc] is the final null
        }
        argc -= 2;
        return static_cast<int>(ms);
    }
    return 0;
}

std::string StayIdle(int ms) {
    if (ms == 0) {
        return {};
    }
    const double before = ProcessCpuSeconds();
    QEventLoop loop;
    // Started before exec(), which blocks until this quit arrives; both need the caller's
    // QApplication to be alive.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const double after = ProcessCpuSeconds();
    char words[96];
    std::snprintf(words, sizeof words, "cpu_seconds=%.6f idle_cpu_seconds=%.6f", after,
                  after - before);
    return words;
}
