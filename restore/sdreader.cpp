#include "restore/sdreader.h"

#include "restore/bytes.h"
#include "restore/sdformat.h"

#include <cstdio>

namespace {

std::string Hex3(std::span<const std::uint8_t> bytes, std::size_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", bytes[offset], bytes[offset + 1],
                  bytes[offset + 2]);
    return text;
}

// The entry as the restore would write it for these name units.
SdEntry EntryFor(const std::vector<std::uint16_t>& units) {
    SdEntry entry{};
    BuildSdEntry("", entry);
    for (std::size_t k = 0; k < units.size(); ++k) {
        bytes::PutLe16(entry, sd::kEntryName + 2 * k, units[k]);
    }
    return entry;
}

} // namespace

SdReadResult ReadSd(std::span<const std::uint8_t> file) {
    SdReadResult result;
    const auto fail = [&result](std::string why) {
        result.error = std::move(why);
        result.names.clear();
        return result;
    };
    if (file.size() < sd::kHeaderSize || (file.size() - sd::kHeaderSize) % sd::kEntrySize != 0) {
        return fail("size " + std::to_string(file.size()) + " is not 18 + 558 x n bytes");
    }
    const std::size_t bySize = (file.size() - sd::kHeaderSize) / sd::kEntrySize;
    const std::uint32_t count = bytes::GetBe24(file, sd::kHeaderCount);
    if (count != bySize) {
        return fail("the header counts " + std::to_string(count) + " songs but the size holds " +
                    std::to_string(bySize));
    }
    SdHeader header{};
    BuildSdHeader(count, header);
    for (std::size_t k = 0; k < sd::kHeaderSize; ++k) {
        if (file[k] != header[k]) {
            return fail("header byte " + std::to_string(k) + " is wrong (bytes 3-5 are " +
                        Hex3(file, sd::kHeaderConst) + ", 6-8 are " +
                        Hex3(file, sd::kHeaderSizeField) + ")");
        }
    }
    result.names.reserve(bySize);
    for (std::size_t index = 0; index < bySize; ++index) {
        const auto entry = file.subspan(sd::kHeaderSize + index * sd::kEntrySize, sd::kEntrySize);
        std::vector<std::uint16_t> units;
        for (std::size_t k = 0; k < sd::kNameUnits; ++k) {
            const std::uint16_t unit = bytes::GetLe16(entry, sd::kEntryName + 2 * k);
            if (unit == 0) {
                break;
            }
            units.push_back(unit);
        }
        const SdEntry expected = EntryFor(units);
        for (std::size_t k = 0; k < sd::kEntrySize; ++k) {
            if (entry[k] != expected[k]) {
                return fail("entry " + std::to_string(index + 1) + " is damaged at byte " +
                            std::to_string(k) + " of 558");
            }
        }
        result.names.push_back(std::move(units));
    }
    result.ok = true;
    return result;
}
