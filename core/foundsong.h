// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"

#include <string>
#include <string_view>

// One song as the search finds it: the folder it lies in (its path ending in
// the separator), its name in that folder, and the kind its name stands for.
// The views are the search's: valid only while it hands the song out.
struct FoundSong {
    std::string_view folder;
    std::string_view name;
    SongKind kind;

    std::string Path() const {
        std::string path;
        path.reserve(folder.size() + name.size());
        path.append(folder).append(name);
        return path;
    }
};
