#pragma once

#include <string>

// Where a scanner reports: the dialog's log box, or stdout for the command line.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void AppendLine(std::string text) = 0;
};
