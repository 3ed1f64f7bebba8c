// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-bench-measure [--runs N] [--warmup N] [--stdout FILE]
//                        -- PROGRAM [ARG...] [--- PROGRAM [ARG...]]...
//
// Runs each PROGRAM the warm-up count of times untimed (so the page and dentry
// caches hold the tree for every timed run alike), then N rounds timed, each
// round running every PROGRAM once in turn, the order reversed every other
// round so that no program always follows the same one: programs compared
// with each other see the same share of whatever else the machine is doing.
// Prints one line per PROGRAM, in order:
//     median=SECONDS min=SECONDS max=SECONDS ratio=R peak_rss_kib=KIB runs=N
// where R is the median over the rounds of the program's time divided by the
// first program's time in the same round: when the machine's speed drifts
// between rounds, both times of a round drift alike, so R moves less than the
// ratio of the medians.
// Wall time is taken around fork and wait4, so every program measured pays the
// same start-up cost; the peak resident set is the largest ru_maxrss that
// wait4 reported for a timed run. Standard input is /dev/null and standard
// output goes to /dev/null unless --stdout names a file. Exits 1 when a run
// fails to start or does not exit with status 0.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kNextCommand = "---";

using Command = std::vector<char*>; // null-terminated for execvp

struct Options {
    int runs = 7;
    int warmup = 1;
    std::string stdoutPath = "/dev/null";
    std::vector<Command> commands;
};

struct RunResult {
    double seconds = 0;
    long peakRssKib = 0;
    bool ok = false;
};

double Now() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

[[noreturn]] void Usage() {
    std::fputs("usage: plumdeck-bench-measure [--runs N] [--warmup N] [--stdout FILE]\n"
               "       -- PROGRAM [ARG...] [--- PROGRAM [ARG...]]...\n",
               stderr);
    std::exit(2);
}

int Count(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000) {
        Usage();
    }
    return static_cast<int>(value);
}

Options Parse(int argc, char** argv) {
    Options options;
    int k = 1;
    for (; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--") {
            ++k;
            break;
        }
        if (k + 1 >= argc) {
            Usage();
        }
        if (arg == "--runs") {
            options.runs = Count(argv[++k]);
        } else if (arg == "--warmup") {
            options.warmup = Count(argv[++k]);
        } else if (arg == "--stdout") {
            options.stdoutPath = argv[++k];
        } else {
            Usage();
        }
    }
    Command command;
    for (; k <= argc; ++k) {
        if (k == argc || argv[k] == kNextCommand) {
            if (command.empty()) {
                Usage();
            }
            command.push_back(nullptr);
            options.commands.push_back(std::move(command));
            command.clear();
        } else {
            command.push_back(argv[k]);
        }
    }
    if (options.commands.empty() || options.runs == 0) {
        Usage();
    }
    return options;
}

// In the child only: point stdin and stdout where they belong, then exec.
[[noreturn]] void StartChild(const Command& command, const std::string& stdoutPath) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0) {
        std::perror("plumdeck-bench-measure: redirect");
        ::_exit(127);
    }
    ::close(in);
    ::close(out);
    ::execvp(command[0], command.data());
    std::fprintf(stderr, "plumdeck-bench-measure: %s: %s\n", command[0], std::strerror(errno));
    ::_exit(127);
}

RunResult RunOnce(const Command& command, const std::string& stdoutPath) {
    RunResult result;
    std::fflush(nullptr);
    const double start = Now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("plumdeck-bench-measure: fork");
        return result;
    }
    if (pid == 0) {
        StartChild(command, stdoutPath);
    }
    int status = 0;
    rusage usage{};
    pid_t done = -1;
    do {
        done = ::wait4(pid, &status, 0, &usage);
    } while (done < 0 && errno == EINTR);
    result.seconds = Now() - start;
    result.peakRssKib = usage.ru_maxrss;
    result.ok = done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok) {
        std::fprintf(stderr, "plumdeck-bench-measure: %s did not exit with status 0\n", command[0]);
    }
    return result;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    const std::size_t count = options.commands.size();
    for (const Command& command : options.commands) {
        for (int k = 0; k < options.warmup; ++k) {
            if (!RunOnce(command, options.stdoutPath).ok) {
                return 1;
            }
        }
    }
    std::vector<std::vector<double>> times(count);
    std::vector<long> peakRss(count, 0);
    for (int round = 0; round < options.runs; ++round) {
        for (std::size_t turn = 0; turn < count; ++turn) {
            const std::size_t c = round % 2 == 0 ? turn : count - 1 - turn;
            const RunResult run = RunOnce(options.commands[c], options.stdoutPath);
            if (!run.ok) {
                return 1;
            }
            times[c].push_back(run.seconds);
            peakRss[c] = std::max(peakRss[c], run.peakRssKib);
        }
    }
    for (std::size_t c = 0; c < count; ++c) {
        const auto [low, high] = std::minmax_element(times[c].begin(), times[c].end());
        std::vector<double> ratios;
        for (std::size_t round = 0; round < times[c].size(); ++round) {
            ratios.push_back(times[c][round] / times[0][round]);
        }
        std::printf("median=%.6f min=%.6f max=%.6f ratio=%.4f peak_rss_kib=%ld runs=%zu\n",
                    Median(times[c]), *low, *high, Median(ratios), peakRss[c], times[c].size());
    }
    return 0;
}
