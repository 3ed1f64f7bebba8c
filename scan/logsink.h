// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

// Where a scanner reports: the dialog's log box, or stdout for the command line.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void AppendLine(std::string text) = 0;
    // One path of a listing, as its folder (ending in the separator) and its
    // name, both valid only during the call: a listing hands out a folder's
    // songs from buffers it reuses, without joining each path. A sink that
    // hands paths to scripts may end them otherwise than the report's lines;
    // by default it is a line.
    virtual void AppendFoundPath(std::string_view folder, std::string_view name) {
        std::string path(folder);
        path.append(name);
        AppendLine(std::move(path));
    }
    // A folder's songs at once, in their order; by default each through
    // AppendFoundPath.
    virtual void AppendFoundPaths(std::string_view folder,
                                  std::span<const std::string_view> names) {
        for (const std::string_view name : names) {
            AppendFoundPath(folder, name);
        }
    }
};
