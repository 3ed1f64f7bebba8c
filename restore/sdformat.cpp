#include "restore/sdformat.h"

#include "platform/pathsyntax.h"
#include "restore/bytes.h"
#include "restore/utf16.h"

#include <algorithm>

void BuildSdHeader(std::uint32_t n, SdHeader& header) {
    header.fill(0);
    bytes::PutBe24(header, sd::kHeaderCount, n & sd::kMaxCount);
    bytes::PutBe24(header, sd::kHeaderConst, sd::kHeaderConstValue);
    bytes::PutBe24(header, sd::kHeaderSizeField, sd::kHeaderSize);
}

void BuildSdEntry(const std::string& devicePath, SdEntry& entry) {
    entry.fill(0);
    bytes::PutBe24(entry, sd::kEntrySizeField, sd::kEntrySize);
    bytes::PutBe24(entry, sd::kEntryMagic, sd::kEntryMagicValue);
    bytes::PutBe24(entry, sd::kEntryVolume, sd::kEntryVolumeValue);
    bytes::PutBe24(entry, sd::kEntryFileType, sd::kEntryFileTypeValue);
    bytes::PutBe24(entry, sd::kEntryConst, sd::kEntryConstValue);
    const std::vector<std::uint16_t> units = Utf8ToUtf16(devicePath, sd::kNameUnits);
    for (std::size_t k = 0; k < units.size(); ++k) {
        bytes::PutLe16(entry, sd::kEntryName + 2 * k, units[k]);
    }
    entry[sd::kEntryShuffleFlag] = 0x01;
}

void ToDevicePath(std::string& path, const std::string& root) {
    // The root itself is "/" only on the system drive, where nothing is
    // written; any other root is cut off together with nothing else, so the
    // result starts with the "/" that followed it.
    if (root.empty() || root == "/") {
        return;
    }
    if (path.size() > root.size() && path.starts_with(root) &&
        pathsyntax::IsSeparator(path[root.size()])) {
        path.erase(0, root.size());
        // The player names its files with slashes (E:\Music\a.mp3 is /Music/a.mp3).
        for (char& c : path) {
            if (pathsyntax::IsSeparator(c)) {
                c = '/';
            }
        }
    }
}
