// SPDX-License-Identifier: GPL-3.0-or-later
// The iTunesSD reader on any file: it never reads out of bounds, and what it
// accepts is exactly a file the restore could have written: right size for its
// count, every constant in place, the type and flags of each name's kind (or
// of a book's, for a book's name), names zero-padded, and the same bytes again
// when written anew from the names it returned. Breaking any fixed byte of an
// accepted file, or its size, makes it refused.
#include "core/songkinds.h"
#include "restore/bookkind.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/utf16.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/sdlayout.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

bool WellFormed(const std::vector<std::uint16_t>& units) {
    for (std::size_t k = 0; k < units.size(); ++k) {
        const bool high = units[k] >= 0xD800 && units[k] <= 0xDBFF;
        const bool low = units[k] >= 0xDC00 && units[k] <= 0xDFFF;
        if (high && k + 1 < units.size() && units[k + 1] >= 0xDC00 && units[k + 1] <= 0xDFFF) {
            ++k;
        } else if (high || low) {
            return false;
        }
    }
    return true;
}

std::span<const std::uint8_t> EntryOf(std::span<const std::uint8_t> file, std::size_t index) {
    return file.subspan(layout::kHeaderBytes + index * layout::kEntryBytes, layout::kEntryBytes);
}

void CheckAccepted(std::span<const std::uint8_t> file, const SdReadResult& read) {
    const std::size_t n = read.names.size();
    FUZZ_CHECK(file.size() == layout::kHeaderBytes + n * layout::kEntryBytes);
    FUZZ_CHECK(layout::HeaderCount(file) == n);
    FUZZ_CHECK(layout::HasFixed(file, layout::kHeaderFixed));
    SdHeader header;
    BuildSdHeader(static_cast<std::uint32_t>(n), header);
    FUZZ_CHECK(std::equal(header.begin(), header.end(), file.begin()));

    for (std::size_t index = 0; index < n; ++index) {
        const auto entry = EntryOf(file, index);
        const std::vector<std::uint16_t>& name = read.names[index];
        FUZZ_CHECK(layout::HasFixed(entry, layout::kEntryFixed));
        // A book's entry may hold the flags a restore with books gives it;
        // the reader then names it among those.
        const bool bookFlags = !layout::HasFixed(entry, layout::KindFields(name));
        if (bookFlags) {
            FUZZ_CHECK(layout::IsBookName(name));
            FUZZ_CHECK(layout::HasFixed(entry, layout::BookFields(name)));
            FUZZ_CHECK(std::find(read.otherBookFlags.begin(), read.otherBookFlags.end(), name) !=
                       read.otherBookFlags.end());
        }
        const std::vector<std::uint16_t> field = layout::NameField(entry);
        FUZZ_CHECK(name.size() <= layout::kNameUnits);
        FUZZ_CHECK(std::equal(name.begin(), name.end(), field.begin()));
        FUZZ_CHECK(std::all_of(field.begin() + static_cast<std::ptrdiff_t>(name.size()),
                               field.end(), [](std::uint16_t u) { return u == 0; }));
        // The restore writes names from UTF-8 paths, so every well-formed name
        // must come out of the writer as these very bytes.
        if (WellFormed(name)) {
            SdEntry again;
            const std::string path = Utf16ToUtf8(name);
            BuildSdEntry(path, again, EntryKindFor(path, bookFlags));
            FUZZ_CHECK(std::equal(again.begin(), again.end(), entry.begin()));
        }
    }
}

void CheckRefused(std::vector<std::uint8_t> file) {
    const SdReadResult read = ReadSd(file);
    FUZZ_CHECK(!read.ok);
    FUZZ_CHECK(read.names.empty());
    FUZZ_CHECK(!read.error.empty());
}

void CheckBrokenCopies(std::span<const std::uint8_t> file, const SdReadResult& read) {
    std::vector<std::uint8_t> copy(file.begin(), file.end());
    for (std::size_t offset = 0; offset < 3; ++offset) {
        copy[offset] ^= 0x01; // the count
        CheckRefused(copy);
        copy[offset] ^= 0x01;
    }
    for (std::size_t offset : layout::FixedOffsets(layout::kHeaderFixed)) {
        copy[offset] ^= 0x80;
        CheckRefused(copy);
        copy[offset] ^= 0x80;
    }
    if (!read.names.empty()) {
        // The last entry: the reader must look at every entry, not the first only.
        const std::size_t base = file.size() - layout::kEntryBytes;
        std::vector<std::size_t> offsets = layout::FixedOffsets(layout::kEntryFixed);
        for (std::size_t offset : layout::FixedOffsets(layout::KindFields(read.names.back()))) {
            offsets.push_back(offset);
        }
        for (std::size_t offset : offsets) {
            copy[base + offset] ^= 0x80;
            CheckRefused(copy);
            copy[base + offset] ^= 0x80;
        }
        // A unit beyond the zero that ends the name: not a file the writer makes.
        const std::size_t beyond = read.names.back().size() + 1;
        if (beyond < layout::kNameUnits) {
            const std::size_t at = base + layout::kNameOffset + 2 * beyond + 1;
            copy[at] = 0x01;
            CheckRefused(copy);
            copy[at] = 0x00;
        }
    }
    copy.push_back(0);
    CheckRefused(copy);
    copy.pop_back();
    copy.pop_back();
    CheckRefused(copy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const SdReadResult read = ReadSd(file);
    if (!read.ok) {
        FUZZ_CHECK(read.names.empty());
        FUZZ_CHECK(!read.error.empty());
        return 0;
    }
    CheckAccepted(file, read);
    CheckBrokenCopies(file, read);
    return 0;
}
