// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"

#include <string>
#include <vector>

// A log sink that keeps the lines, for comparing with what a scan reported.
class CollectLog final : public LogSink {
public:
    void AppendLine(std::string text) override { lines.push_back(std::move(text)); }
    std::vector<std::string> lines;
};
