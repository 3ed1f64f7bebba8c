// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/sdformat.h"

#include "platform/pathsyntax.h"
#include "restore/bytes.h"
#include "restore/utf16.h"

#include <algorithm>

namespace {

// How many bytes at the start of path ToDevicePath cuts: root's, when path
// lies below root, else none.
std::size_t DeviceRootLength(std::string_view path, std::string_view root) {
    // The root itself is "/" only on the system drive, where nothing is
    // written; any other root is cut off together with nothing else, so the
    // result starts with the "/" that followed it.
    if (root.empty() || root == "/") {
        return 0;
    }
    if (path.size() > root.size() && path.starts_with(root) &&
        pathsyntax::IsSeparator(path[root.size()])) {
        return root.size();
    }
    return 0;
}

// The separators of a device path made slashes, where the system writes
// another one.
void UseDeviceSeparators(char* begin, char* end) {
    // The player names its files with slashes (E:\Music\a.mp3 is /Music/a.mp3);
    // a system that writes '\' takes '/' too, so only its own one changes.
    const char native = pathsyntax::Separator();
    if (native != '/') {
        std::replace(begin, end, native, '/');
    }
}

} // namespace

void BuildSdHeader(std::uint32_t n, SdHeader& header) {
    header.fill(0);
    bytes::PutBe24(header, sd::kHeaderCount, n & sd::kMaxCount);
    bytes::PutBe24(header, sd::kHeaderConst, sd::kHeaderConstValue);
    bytes::PutBe24(header, sd::kHeaderSizeField, sd::kHeaderSize);
}

void BuildSdEntry(std::string_view devicePath, SdEntry& entry, const SongKind& kind) {
    entry.fill(0);
    bytes::PutBe24(entry, sd::kEntrySizeField, sd::kEntrySize);
    bytes::PutBe24(entry, sd::kEntryMagic, sd::kEntryMagicValue);
    bytes::PutBe24(entry, sd::kEntryVolume, sd::kEntryVolumeValue);
    bytes::PutBe24(entry, sd::kEntryFileType, kind.fileType);
    bytes::PutBe24(entry, sd::kEntryConst, sd::kEntryConstValue);
    std::array<std::uint16_t, sd::kNameUnits> units;
    const std::size_t count = Utf8ToUtf16(devicePath, units.data(), units.size());
    for (std::size_t k = 0; k < count; ++k) {
        bytes::PutLe16(entry, sd::kEntryName + 2 * k, units[k]);
    }
    entry[sd::kEntryShuffleFlag] = kind.inShuffle ? 0x01 : 0x00;
    entry[sd::kEntryBookmarkFlag] = kind.bookmarkable ? 0x01 : 0x00;
}

void ToDevicePath(std::string& path, const std::string& root) {
    const std::size_t cut = DeviceRootLength(path, root);
    if (cut > 0) {
        path.erase(0, cut);
        UseDeviceSeparators(path.data(), path.data() + path.size());
    }
}
