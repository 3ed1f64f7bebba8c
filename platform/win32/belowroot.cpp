// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/belowroot.h"

#include "platform/pathsyntax.h"
#include "platform/win32/apipath.h"
#include "platform/win32/pinnedfolder.h"
#include "platform/win32/winapi.h"

#include <vector>

namespace {

// Empty parts are dropped, so "a//b/" gives "a" and "b". The loop runs one step past the end to
// take the last part.
std::vector<std::string> Parts(const std::string& rest) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= rest.size(); ++k) {
        if (k == rest.size() || pathsyntax::IsSeparator(rest[k])) {
            if (k > start) {
                parts.push_back(rest.substr(start, k - start));
            }
            start = k + 1;
        }
    }
    return parts;
}

} // namespace

bool ReachBelow(const RootPin& player, const std::string& rest, BelowRoot& below,
                unsigned long& error) {
    // A path with a drive of its own ("C:\elsewhere") is not below the root
    // either.
    if (!RootPin::IsBelow(rest) || (rest.size() >= 2 && rest[1] == ':')) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    if (!player.StillInPlace()) {
        error = ERROR_NOT_READY;
        return false;
    }
    const std::vector<std::string> parts = Parts(rest);
    std::wstring current = ApiPath(player.Root());
    // The separator is added with each part below, so one at the end of the root would be doubled.
    if (current.back() == L'\\') {
        current.pop_back();
    }
    // Checks the folders on the way but not the last part, so the entry itself may be missing or a
    // link, and the caller must deal with that. Writing k + 1 avoids an underflow when there are
    // no parts.
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
        if (parts[k] == "." || parts[k] == "..") {
            error = ERROR_INVALID_NAME;
            return false;
        }
        current += L'\\' + Wide(parts[k]);
        const DWORD attributes = GetFileAttributesW(current.c_str());
        // This test comes first because the failure value has all bits set and would pass for a
        // folder and a reparse point.
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            error = GetLastError();
            return false;
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            error = ERROR_DIRECTORY;
            return false;
        }
        // The attributes are those of the link or junction itself, not of its target, so it is
        // recognised here before anything behind it is reached.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            error = ERROR_CANT_RESOLVE_FILENAME;
            return false;
        }
    }
    below.folder = current;
    if (parts.empty()) {
        below.entry = current;
        below.name.clear();
        return true;
    }
    if (parts.back() == "." || parts.back() == "..") {
        error = ERROR_INVALID_NAME;
        return false;
    }
    below.name = Wide(parts.back());
    below.entry = current + L'\\' + below.name;
    return true;
}

// Compares the serial number of the volume behind an already open handle, so it holds for the file
// really opened, whatever its path leads to by now. A failed query counts as a different volume.
bool OnPinnedVolume(const RootPin& player, void* file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file, &info) &&
           info.dwVolumeSerialNumber == player.Held().volume;
}
