// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/desktopleftovers.h"

#include "core/asciicase.h"
#include "platform/filefind.h"

#include <array>
#include <cstring>

namespace {

// Recognises trash folders by their name alone and AppleDouble files by the first bytes of their
// content. The name test reads nothing from the drive, while the content test reads from the entry
// the search stands on.
constexpr std::array<std::string_view, 5> kTrashNames = {".trash", ".trashes", "$recycle.bin",
                                                         "recycler", "recycled"};
// freedesktop's trash of the user with that numeric id.
constexpr std::string_view kUserTrashPrefix = ".trash-";

constexpr std::array<unsigned char, 4> kAppleDoubleMagic = {0x00, 0x05, 0x16, 0x07};

} // namespace

bool IsTrashFolderName(std::string_view name) {
    for (std::string_view trash : kTrashNames) {
        if (EqualsAsciiFolded(name, trash)) {
            return true;
        }
    }
    // The bare prefix is refused, since the digit loop would pass an empty rest: .Trash-1000 is
    // accepted, .Trash- and .Trash-old are not.
    if (name.size() <= kUserTrashPrefix.size() ||
        !EqualsAsciiFolded(name.substr(0, kUserTrashPrefix.size()), kUserTrashPrefix)) {
        return false;
    }
    for (char c : name.substr(kUserTrashPrefix.size())) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool StartsWithAppleDoubleMagic(const CFileFind& find) {
    std::array<unsigned char, kAppleDoubleMagic.size()> start{};
    // A file too short to give all four bytes is no match.
    return find.ReadFileStart(start.data(), start.size()) == start.size() &&
           start == kAppleDoubleMagic;
}
