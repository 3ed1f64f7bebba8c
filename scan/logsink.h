// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

// Where a scanner reports: the dialog's log box, or stdout for the command line.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void AppendLine(std::string text) = 0;
    // One path of a listing. A sink that hands paths to scripts may end
    // them otherwise than the report's lines; by default it is a line.
    virtual void AppendFoundPath(std::string path) { AppendLine(std::move(path)); }
};
