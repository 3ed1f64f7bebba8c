// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/sdreader.h"

#include "core/songkinds.h"
#include "restore/bytes.h"
#include "restore/sdformat.h"
#include "restore/songlistcompare.h"
#include "restore/utf16.h"

#include <algorithm>
#include <cstdio>

namespace {

// Checks a song list that arrives in chunks of any size, and gives back its names, the word that
// it equals an expected list, or the reason it is wrong. Feed cuts the bytes into one header and
// then entries, and Take passes each on to be compared with what BuildSdHeader and BuildSdEntry
// make. While the entries follow the expected paths only a count is kept; the first that departs
// makes StopMatching fill in the names so far. Finish is called last and once, since it moves the
// result out.
std::string Hex3(std::span<const std::uint8_t> bytes, std::size_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", bytes[offset], bytes[offset + 1],
                  bytes[offset + 2]);
    return text;
}

// Reads the units of a name field before its first zero unit into name, and
// returns how many.
std::size_t ReadName(std::span<const std::uint8_t> field, std::uint16_t* name) {
    // A field with no zero unit gives all its units, so name needs room for half the field's
    // bytes.
    const std::size_t all = field.size() / 2;
    std::size_t length = 0;
    for (; length < all; ++length) {
        const std::uint16_t unit = bytes::GetLe16(field, 2 * length);
        if (unit == 0) {
            break;
        }
        name[length] = unit;
    }
    return length;
}

} // namespace

SdReader::SdReader(std::uint64_t size, const std::vector<std::string_view>* expected)
    : m_size(size), m_expected(expected), m_matching(expected != nullptr) {
    // The first test keeps the subtraction from wrapping below zero. 18 bytes are a list of no
    // songs; 1134 bytes hold (1134 - 18) / 558 = 2.
    if (size < sd::kHeaderSize || (size - sd::kHeaderSize) % sd::kEntrySize != 0) {
        Fail("size " + std::to_string(size) + " is not 18 + 558 x n bytes");
        return;
    }
    m_entries = (size - sd::kHeaderSize) / sd::kEntrySize;
}

void SdReader::Fail(std::string why) {
    m_result.error = std::move(why);
    m_result.names.clear();
    m_result.names.shrink_to_fit();
    m_carry.clear();
}

bool SdReader::Feed(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty() && !Failed()) {
        // m_fed grows by whole pieces and so lands exactly on m_size; any byte after that means
        // the file grew.
        if (m_fed >= m_size) {
            Fail("more than the " + std::to_string(m_size) + " bytes it had when opened");
            break;
        }
        const std::size_t piece = m_headerRead ? sd::kEntrySize : sd::kHeaderSize;
        if (m_carry.empty() && bytes.size() >= piece) {
            Take(bytes.first(piece));
            bytes = bytes.subspan(piece);
            continue;
        }
        // With 500 bytes of an entry carried and 100 arriving, 58 complete it and the other 42
        // start the next carry.
        const std::size_t more = std::min(piece - m_carry.size(), bytes.size());
        m_carry.insert(m_carry.end(), bytes.begin(),
                       bytes.begin() + static_cast<std::ptrdiff_t>(more));
        bytes = bytes.subspan(more);
        if (m_carry.size() == piece) {
            // Moved out before Take, because a Fail in there clears m_carry while the piece is
            // still being read.
            const std::vector<std::uint8_t> whole = std::move(m_carry);
            m_carry.clear();
            Take(whole);
        }
    }
    return !Failed();
}

void SdReader::Take(std::span<const std::uint8_t> piece) {
    m_fed += piece.size();
    if (m_headerRead) {
        TakeEntry(piece);
    } else {
        TakeHeader(piece);
        m_headerRead = true;
    }
}

void SdReader::TakeHeader(std::span<const std::uint8_t> header) {
    const std::uint32_t count = bytes::GetBe24(header, sd::kHeaderCount);
    if (count != m_entries) {
        Fail("the header counts " + std::to_string(count) + " songs but the size holds " +
             std::to_string(m_entries));
        return;
    }
    // The count has already matched, so a difference found here lies in the fixed bytes.
    SdHeader expected{};
    BuildSdHeader(count, expected);
    for (std::size_t k = 0; k < sd::kHeaderSize; ++k) {
        if (header[k] != expected[k]) {
            Fail("header byte " + std::to_string(k) + " is wrong (bytes 3-5 are " +
                 Hex3(header, sd::kHeaderConst) + ", 6-8 are " +
                 Hex3(header, sd::kHeaderSizeField) + ")");
            return;
        }
    }
    if (!m_matching) {
        m_result.names.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 16)));
    }
}

const SdEntry& SdReader::TemplateFor(const SongKind& kind) {
    // Built anew only when the kind changes. The empty path leaves the name field all zeros, which
    // is what must follow a stored name.
    if (m_templateKind != kind) {
        BuildSdEntry("", m_template, kind);
        m_templateKind = kind;
    }
    return m_template;
}

void SdReader::TakeEntry(std::span<const std::uint8_t> entry) {
    // A list in step holds, byte for byte, the entry a restore writes for
    // each expected path: told in one comparison, without reading the name.
    if (m_matching && m_matched < m_expected->size()) {
        const std::string_view path = (*m_expected)[m_matched];
        BuildSdEntry(path, m_expectedEntry, EntryKindOf(path));
        if (std::equal(entry.begin(), entry.end(), m_expectedEntry.begin(),
                       m_expectedEntry.end())) {
            ++m_entriesTaken;
            ++m_matched;
            return;
        }
    }
    std::uint16_t name[sd::kNameUnits];
    const std::size_t length = ReadName(entry.subspan(sd::kEntryName, 2 * sd::kNameUnits), name);
    const std::span<const std::uint16_t> units(name, length);
    ++m_entriesTaken;
    // The bytes outside the name are those of the name's kind; the name is
    // followed by zeros only. Every entry is looked at whole.
    const SdEntry& expected = TemplateFor(EntryKindOf(units));
    const std::size_t nameEnd = sd::kEntryName + 2 * length;
    const auto same = [&](std::size_t from, std::size_t to) {
        return std::equal(entry.begin() + static_cast<std::ptrdiff_t>(from),
                          entry.begin() + static_cast<std::ptrdiff_t>(to),
                          expected.begin() + static_cast<std::ptrdiff_t>(from));
    };
    // A name of 15 units ends at 33 + 30 = 63, so bytes 0-32 and 63-557 are compared. The loop
    // below only finds the first wrong byte for the message.
    if (!same(0, sd::kEntryName) || !same(nameEnd, sd::kEntrySize)) {
        for (std::size_t k = 0; k < sd::kEntrySize; ++k) {
            if ((k < sd::kEntryName || k >= nameEnd) && entry[k] != expected[k]) {
                Fail("entry " + std::to_string(m_entriesTaken) + " is damaged at byte " +
                     std::to_string(k) + " of 558");
                return;
            }
        }
    }
    if (m_matching) {
        if (m_matched < m_expected->size() && SameStoredName((*m_expected)[m_matched], units)) {
            ++m_matched;
            return;
        }
        StopMatching();
    }
    m_result.names.emplace_back(units.begin(), units.end());
}

void SdReader::StopMatching() {
    // The entries so far named the expected paths: their names are the
    // ones a restore writes for them.
    m_matching = false;
    // Runs before the departing entry's own name is added, which keeps play order: if the fourth
    // entry departs, three names go in here.
    for (std::size_t k = 0; k < m_matched; ++k) {
        m_result.names.push_back(Utf8ToUtf16((*m_expected)[k], sd::kNameUnits));
    }
}

SdReadResult SdReader::Finish() {
    if (!Failed() && m_fed != m_size) {
        // The file shrank while it was read: judged by what was there.
        const std::uint64_t size = m_fed + m_carry.size();
        // The sum was made before this call because Fail empties m_carry. A file cut to 600 bytes
        // has 576 in m_fed and 24 carried.
        Fail("size " + std::to_string(size) + " is not the " + std::to_string(m_size) +
             " bytes it had when opened");
    }
    if (!Failed()) {
        m_result.ok = true;
        // The names stay empty in this case; the caller's own paths stand for them.
        if (m_matching && m_matched == m_expected->size()) {
            m_result.sameAsExpected = true;
        } else if (m_matching) {
            StopMatching(); // fewer entries than paths
        }
    }
    return std::move(m_result);
}

// Feed's answer can be dropped, as Finish returns the same failure. With no expected list, each
// entry's name is gathered.
SdReadResult ReadSd(std::span<const std::uint8_t> file) {
    SdReader reader(file.size());
    reader.Feed(file);
    return reader.Finish();
}
