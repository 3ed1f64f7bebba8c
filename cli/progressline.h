// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

// A line on the terminal that tells how far a long scan or restore has got.
// It appears only once the work has taken longer than the delay, is redrawn
// in place, and is wiped by Finish (or the destructor) so it never mixes
// with the log lines on stdout.
class ProgressLine final {
public:
    using Clock = std::chrono::steady_clock;

    ProgressLine(std::FILE* terminal, bool enabled,
                 std::chrono::milliseconds delay = std::chrono::seconds(1),
                 std::chrono::milliseconds period = std::chrono::milliseconds(200));
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Finish();

private:
    void Run();
    void Draw();

    std::FILE* m_terminal;
    std::chrono::milliseconds m_delay;
    std::chrono::milliseconds m_period;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_shown = false;
    std::thread m_thread;
};
