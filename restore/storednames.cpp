// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/storednames.h"

#include "platform/filereader.h"
#include "restore/bytes.h"
#include "restore/sdformat.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::size_t kNameFieldSize = 2 * sd::kNameUnits;

} // namespace

Result<StoredNames> StoredNames::Read(const std::string& path) {
    FileReader file;
    switch (file.Open(path)) {
    case FileReader::Status::Missing:
        return Failure{"it is missing"};
    case FileReader::Status::Failed:
        return Failure{file.Reason()};
    case FileReader::Status::Ok:
        break;
    }
    SdHeader header;
    std::size_t got = 0;
    if (!file.Read(header, got)) {
        return Failure{file.Reason()};
    }
    if (got != header.size() || bytes::GetBe24(header, sd::kHeaderSizeField) != sd::kHeaderSize) {
        return Failure{"its header is damaged"};
    }
    StoredNames names;
    names.m_count = bytes::GetBe24(header, sd::kHeaderCount);
    if (file.Size() != sd::kHeaderSize + std::uint64_t{names.m_count} * sd::kEntrySize) {
        return Failure{"its size does not fit its count"};
    }
    // The count is the file's word, not yet borne out by its entries: a
    // damaged list may claim millions of songs, so room is made for a few at
    // first and grows as the entries are read.
    names.m_fields.reserve(std::size_t{std::min<std::uint32_t>(names.m_count, 1u << 16)} *
                           kNameFieldSize);
    SdEntry entry;
    for (std::uint32_t k = 0; k < names.m_count; ++k) {
        if (!file.Read(entry, got)) {
            return Failure{file.Reason()};
        }
        if (got != entry.size() || bytes::GetBe24(entry, sd::kEntrySizeField) != sd::kEntrySize) {
            return Failure{"entry " + std::to_string(k + 1) + " is damaged"};
        }
        names.m_fields.append(reinterpret_cast<const char*>(entry.data() + sd::kEntryName),
                              kNameFieldSize);
    }
    return names;
}

std::string_view StoredNames::Name(std::uint32_t k) const {
    return std::string_view(m_fields).substr(std::size_t{k} * kNameFieldSize, kNameFieldSize);
}
