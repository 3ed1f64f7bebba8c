// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where an operation reports what it did and why it stopped: the dialog's log
// box, or a stream of the command line.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void AppendLine(std::string text) = 0;
    // Called now and then while the operation waits for something outside
    // it (another restore of the player): a window keeps itself painted and
    // answers its user here. False once the user has gone (closed the
    // window): the operation then gives up at once, having changed nothing.
    virtual bool WhileWaiting() { return true; }
};
