// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/anycasepath.h"

#include "platform/filefind.h"
#include "scan/lowercopy.h"

namespace {

// The entry of folder whose lowered name is key, or "" when there is none.
std::string FindEntry(const std::string& folder, const std::string& key, bool mustBeFolder) {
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
        path = FindEntry(path, LowerCopy(std::string(part)), left > 0 || lastIsFolder);
        if (path.empty()) {
            return {};
        }
    }
    return path;
}
