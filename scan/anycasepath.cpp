// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/anycasepath.h"

#include "platform/filefind.h"
#include "scan/lowercopy.h"

namespace {

// The entry of folder whose lowered name is that of part, or "" when there
// is none. The exact spelling is asked for first, by name: a player's top
// folder may hold a hundred thousand songs, and a listing reads them all.
std::string FindEntry(const std::string& folder, std::string_view part, bool mustBeFolder) {
    if (std::string exact = FindEntryByName(folder, std::string(part), mustBeFolder);
        !exact.empty()) {
        return exact;
    }
    const std::string key = LowerCopy(std::string(part));
    CFileFind find;
    if (!find.FindFile(folder)) {
        return {};
    }
    bool more = false;
    do {
        more = find.FindNextFile();
        if (find.IsDots() || (mustBeFolder && !find.IsDirectory())) {
            continue;
        }
        if (LowerCopy(std::string(find.GetFileName())) == key) {
            return find.GetFilePath();
        }
    } while (more);
    return {};
}

} // namespace

std::string FindAnyCase(const std::string& root, std::initializer_list<std::string_view> parts,
                        bool lastIsFolder) {
    std::string path = root;
    std::size_t left = parts.size();
    for (const std::string_view part : parts) {
        --left;
        path = FindEntry(path, part, left > 0 || lastIsFolder);
        if (path.empty()) {
            return {};
        }
    }
    return path;
}
