// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/bookkind.h"

#include "core/asciicase.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The top-level folders whose songs are books, in lower case.
constexpr std::array<std::string_view, 4> kBookFolders = {"audiobooks", "audio books", "books",
                                                          "podcasts"};
constexpr std::string_view kBookEnding = ".book.mp3";

SongKind AsBook(SongKind kind) {
    kind.inShuffle = false;
    kind.bookmarkable = true;
    return kind;
}

} // namespace

bool IsBookPath(std::string_view devicePath) {
    if (EndsWithAsciiFolded(devicePath, kBookEnding)) {
        return true;
    }
    // "/Name/...": the first folder below the player's top, and only when a
    // song lies inside it (a file named "/Books" is no folder).
    if (!devicePath.starts_with('/')) {
        return false;
    }
    const std::size_t end = devicePath.find('/', 1);
    if (end == std::string_view::npos) {
        return false;
    }
    const std::string_view folder = devicePath.substr(1, end - 1);
    return std::any_of(kBookFolders.begin(), kBookFolders.end(),
                       [&](std::string_view name) { return EqualsAsciiFolded(folder, name); });
}

bool IsBookPath(std::span<const std::uint16_t> storedName) {
    // Every name that decides is ASCII: a unit beyond it stands in as a byte
    // that matches none of them, and is no '/'.
    std::string narrow(storedName.size(), '\x80');
    std::transform(storedName.begin(), storedName.end(), narrow.begin(), [](std::uint16_t unit) {
        return unit < 0x80 ? static_cast<char>(unit) : '\x80';
    });
    return IsBookPath(std::string_view(narrow));
}

SongKind EntryKindFor(std::string_view devicePath, bool books) {
    const SongKind kind = EntryKindOf(devicePath);
    return books && IsBookPath(devicePath) ? AsBook(kind) : kind;
}

SongKind EntryKindFor(std::span<const std::uint16_t> storedName, bool books) {
    const SongKind kind = EntryKindOf(storedName);
    return books && IsBookPath(storedName) ? AsBook(kind) : kind;
}
