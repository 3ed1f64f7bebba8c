// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progressline.h"

#include "core/activity.h"
#include "platform/textout.h"

#include <string>

// A worker thread redraws the activity counts until Finish sets m_stop, wakes the thread and joins
// it; whatever was drawn is then wiped.
ProgressLine::ProgressLine(std::FILE* terminal, bool enabled, std::chrono::milliseconds delay,
                           std::chrono::milliseconds period)
    : m_terminal(terminal), m_delay(delay), m_period(period) {
    if (enabled) {
        m_thread = std::thread([this] { Run(); });
    }
}

ProgressLine::~ProgressLine() {
    Finish();
}

void ProgressLine::Finish() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, or the notify could fall between the worker's test and its sleep
        // and be lost.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // Read without the lock: after the join no other thread draws.
    if (m_shown) {
        WriteText(m_terminal, "\r\033[K");
        std::fflush(m_terminal);
        m_shown = false;
    }
}

void ProgressLine::Run() {
    std::unique_lock lock(m_mutex);
    // True means stopped: with the default delay, work done within a second draws nothing.
    if (m_wake.wait_for(lock, m_delay, [this] { return m_stop; })) {
        return;
    }
    do {
        Draw();
    } while (!m_wake.wait_for(lock, m_period, [this] { return m_stop; }));
}

void ProgressLine::Draw() {
    const activity::Snapshot now = activity::Read();
    std::string text = "\r\033[Kplumdeck-cli: " + std::to_string(now.folders) +
                       " folders searched, " + std::to_string(now.songs) + " songs found";
    if (now.bytesWritten > 0) {
        // Rounded down: 1023 bytes show as 0 KiB.
        text += ", " + std::to_string(now.bytesWritten / 1024) + " KiB written";
    }
    text += "...";
    WriteText(m_terminal, text);
    std::fflush(m_terminal);
    m_shown = true;
}
