// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where an operation reports what it did and why it stopped: the dialog's log
// box, or a stream of the command line.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void AppendLine(std::string text) = 0;
};
