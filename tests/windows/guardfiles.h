// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "tests/windows/scratchfolder.h"

#include <string>
#include <vector>

// Small file helpers for the guard tests, on \\?\ paths as ScratchFolder
// gives them; the platform layer is handed the same places as UTF-8 paths a
// person would write.

// apiPath without the \\?\ prefix, in UTF-8.
std::string PlainPath(const std::wstring& apiPath);

// A unix path of the build tree ("/tmp/b/x") as Wine's drive Z: shows it,
// behind the \\?\ prefix.
std::wstring FromUnixPath(const std::string& unixPath);

bool MakeFolder(const std::wstring& path);
bool Exists(const std::wstring& path);

// The names in a folder, "." and ".." left out, sorted.
std::vector<std::string> Names(const std::wstring& folder);

// Keeps every line a scanner reports.
class RecordingLog final : public LogSink {
public:
    void AppendLine(std::string text) override { lines.push_back(std::move(text)); }
    std::vector<std::string> lines;
};
