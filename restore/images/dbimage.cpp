// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/images/dbimage.h"

#include "restore/bytes.h"

#include <array>
#include <initializer_list>
#include <string_view>

// The file is a tree of records. Each starts with a four-letter magic, its
// header length at +4 and at +8 either its total length (header plus nested
// records: "mhbd", "mhsd", "mhyp", "mhod") or the number of records after its
// header ("mhlt", "mhlp"). Numbers are little-endian; what is not put is zero.

namespace {

using Record = std::span<std::uint8_t>;

constexpr std::size_t kMhbdHeader = 104;
constexpr std::size_t kMhsdHeader = 96;
constexpr std::size_t kMhltHeader = 92;
constexpr std::size_t kMhlpHeader = 92;
constexpr std::size_t kMhypHeader = 108;
constexpr std::size_t kMhodHeader = 24;

constexpr std::uint32_t kTracksType = 1;    // "mhsd" holding the track list
constexpr std::uint32_t kPlaylistsType = 2; // "mhsd" holding the playlists
constexpr std::uint32_t kPodcastsType = 3;  // "mhsd" holding the podcast lists

constexpr std::uint32_t kTitleType = 1;     // "mhod" with the playlist's title
constexpr std::uint32_t kColumnsType = 100; // "mhod" with the playlist's columns
constexpr std::uint32_t kIndexType = 52;    // "mhod" with a sorted index (of no tracks)

constexpr std::u16string_view kTitle = u"iPod1";

// A column of the playlist's view: its id, its width and a flag.
struct Column {
    std::uint16_t id;
    std::uint16_t width;
    std::uint32_t flag;
};
constexpr std::size_t kColumnSize = 16;
constexpr std::array<Column, 9> kColumns = {{
    {1, 40, 0},   // column 1
    {2, 200, 0},  // column 2
    {13, 59, 0},  // column 3
    {4, 125, 0},  // column 4
    {3, 125, 0},  // column 5
    {8, 80, 0},   // column 6
    {23, 79, 1},  // column 7
    {20, 80, 1},  // column 8
    {21, 125, 1}, // column 9
}};

// The sort orders of the index records, one record each, in file order.
constexpr std::array<std::uint32_t, 5> kIndexSorts = {3, 5, 4, 7, 18};

constexpr std::size_t kTitleMhodSize = kMhodHeader + 16 + 2 * kTitle.size();
constexpr std::size_t kColumnsMhodSize = 648;
constexpr std::size_t kIndexMhodSize = 72;
constexpr std::size_t kMhypSize =
    kMhypHeader + kTitleMhodSize + kColumnsMhodSize + kIndexSorts.size() * kIndexMhodSize;
constexpr std::size_t kTrackSectionSize = kMhsdHeader + kMhltHeader;
constexpr std::size_t kPlaylistSectionSize = kMhsdHeader + kMhlpHeader + kMhypSize;
constexpr std::size_t kSectionCount = 3;

static_assert(kTitleMhodSize == 50);
static_assert(kMhypSize == 1166);
static_assert(kTrackSectionSize == 188);
static_assert(kPlaylistSectionSize == 1354);
static_assert(kMhbdHeader + kTrackSectionSize + 2 * kPlaylistSectionSize == kDbImageSize);

void PutMagic(Record r, std::string_view magic) {
    for (std::size_t k = 0; k < 4; ++k) {
        r[k] = static_cast<std::uint8_t>(magic[k]);
    }
}

void PutBytes(Record r, std::size_t offset, std::initializer_list<std::uint8_t> values) {
    for (const std::uint8_t value : values) {
        r[offset++] = value;
    }
}

std::uint32_t Length(Record r) {
    return static_cast<std::uint32_t>(r.size());
}

void PutMhodHeader(Record r, std::uint32_t type) {
    PutMagic(r, "mhod");               // mhod +0: magic
    bytes::PutLe32(r, 4, kMhodHeader); // mhod +4: header length
    bytes::PutLe32(r, 8, Length(r));   // mhod +8: total length
    bytes::PutLe32(r, 12, type);       // mhod +12: type
                                       // mhod +16..23: zero
}

void PutTitleMhod(Record r) {
    PutMhodHeader(r, kTitleType);
    bytes::PutLe32(r, 24, 1);                 // mhod title +24: 1
    bytes::PutLe32(r, 28, 2 * kTitle.size()); // mhod title +28: text length in bytes
    bytes::PutLe32(r, 32, 1);                 // mhod title +32: 1
    bytes::PutLe32(r, 36, 0);                 // mhod title +36: 0
    for (std::size_t k = 0; k < kTitle.size(); ++k) {
        bytes::PutLe16(r, 40 + 2 * k, kTitle[k]); // mhod title +40: the text, UTF-16LE
    }
}

void PutColumnsMhod(Record r) {
    PutMhodHeader(r, kColumnsType);
    // mhod columns +24..39: zero
    bytes::PutLe16(r, 40, 0x82);            // mhod columns +40: 130
    bytes::PutLe16(r, 42, 1);               // mhod columns +42: 1
    bytes::PutLe32(r, 44, 1);               // mhod columns +44: 1
    bytes::PutLe32(r, 48, kColumns.size()); // mhod columns +48: number of columns
    bytes::PutLe32(r, 52, 0);               // mhod columns +52: 0
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
        const std::size_t at = 56 + kColumnSize * k;  // mhod columns +56: the columns
        bytes::PutLe16(r, at, kColumns[k].id);        // column +0: id
        bytes::PutLe16(r, at + 2, kColumns[k].width); // column +2: width
        bytes::PutLe32(r, at + 4, kColumns[k].flag);  // column +4: flag
                                                      // column +8..15: zero
    }
    // mhod columns +200..567: zero
    bytes::PutLe32(r, 568, 0x8C); // mhod columns +568: 140
                                  // mhod columns +572..647: zero
}

void PutIndexMhod(Record r, std::uint32_t sort) {
    PutMhodHeader(r, kIndexType);
    bytes::PutLe32(r, 24, sort); // mhod index +24: sort order
                                 // mhod index +28..71: zero (no entries)
}

// The player's own playlist, with its seven data records.
void PutMhyp(Record r) {
    PutMagic(r, "mhyp");                                               // mhyp +0: magic
    bytes::PutLe32(r, 4, kMhypHeader);                                 // mhyp +4: header length
    bytes::PutLe32(r, 8, Length(r));                                   // mhyp +8: total length
    bytes::PutLe32(r, 12, 2 + kIndexSorts.size());                     // mhyp +12: number of mhod
    bytes::PutLe32(r, 16, 0);                                          // mhyp +16: 0
    bytes::PutLe32(r, 20, 1);                                          // mhyp +20: 1
    PutBytes(r, 24, {0x7C, 0xB6, 0xD0, 0xBF});                         // mhyp +24: fixed bytes
    PutBytes(r, 28, {0xC1, 0x3D, 0x8B, 0x41, 0x16, 0x8B, 0x6B, 0xD9}); // mhyp +28: fixed bytes
    bytes::PutLe32(r, 36, 0);                                          // mhyp +36: 0
    bytes::PutLe32(r, 40, 1);                                          // mhyp +40: 1
    bytes::PutLe32(r, 44, 1);                                          // mhyp +44: 1
                                                                       // mhyp +48..107: zero
    std::size_t at = kMhypHeader;
    PutTitleMhod(r.subspan(at, kTitleMhodSize));
    at += kTitleMhodSize;
    PutColumnsMhod(r.subspan(at, kColumnsMhodSize));
    at += kColumnsMhodSize;
    for (const std::uint32_t sort : kIndexSorts) {
        PutIndexMhod(r.subspan(at, kIndexMhodSize), sort);
        at += kIndexMhodSize;
    }
}

void PutMhsdHeader(Record r, std::uint32_t type) {
    PutMagic(r, "mhsd");               // mhsd +0: magic
    bytes::PutLe32(r, 4, kMhsdHeader); // mhsd +4: header length
    bytes::PutLe32(r, 8, Length(r));   // mhsd +8: total length
    bytes::PutLe32(r, 12, type);       // mhsd +12: type
                                       // mhsd +16..95: zero
}

// The track list, empty: the songs are named in iTunesSD alone.
void PutTrackSection(Record r) {
    PutMhsdHeader(r, kTracksType);
    const Record list = r.subspan(kMhsdHeader, kMhltHeader);
    PutMagic(list, "mhlt");               // mhlt +0: magic
    bytes::PutLe32(list, 4, kMhltHeader); // mhlt +4: header length
    bytes::PutLe32(list, 8, 0);           // mhlt +8: number of tracks after it
                                          // mhlt +12..91: zero
}

// A list holding the player's playlist; the file has it twice, alike but
// for the section type.
void PutPlaylistSection(Record r, std::uint32_t type) {
    PutMhsdHeader(r, type);
    const Record list = r.subspan(kMhsdHeader, kMhlpHeader);
    PutMagic(list, "mhlp");               // mhlp +0: magic
    bytes::PutLe32(list, 4, kMhlpHeader); // mhlp +4: header length
    bytes::PutLe32(list, 8, 1);           // mhlp +8: number of playlists after it
                                          // mhlp +12..91: zero
    PutMhyp(r.subspan(kMhsdHeader + kMhlpHeader, kMhypSize));
}

void PutMhbd(Record r) {
    PutMagic(r, "mhbd");                                               // mhbd +0: magic
    bytes::PutLe32(r, 4, kMhbdHeader);                                 // mhbd +4: header length
    bytes::PutLe32(r, 8, Length(r));                                   // mhbd +8: total, the file
    bytes::PutLe32(r, 12, 1);                                          // mhbd +12: 1
    bytes::PutLe32(r, 16, 0x10);                                       // mhbd +16: 16
    bytes::PutLe32(r, 20, kSectionCount);                              // mhbd +20: number of mhsd
    PutBytes(r, 24, {0x71, 0xEF, 0xBF, 0x31, 0x67, 0x74, 0x66, 0x83}); // mhbd +24: fixed bytes
    bytes::PutLe32(r, 32, 2);                                          // mhbd +32: 2
    PutBytes(r, 36, {0x03, 0xDF, 0x95, 0xAD, 0xC0, 0x19, 0xB5, 0x4E}); // mhbd +36: fixed bytes
                                                                       // mhbd +44..103: zero
}

std::array<std::uint8_t, kDbImageSize> BuildDbImage() {
    std::array<std::uint8_t, kDbImageSize> image{};
    const Record file(image);
    PutMhbd(file);
    std::size_t at = kMhbdHeader;
    PutTrackSection(file.subspan(at, kTrackSectionSize));
    at += kTrackSectionSize;
    PutPlaylistSection(file.subspan(at, kPlaylistSectionSize), kPodcastsType);
    at += kPlaylistSectionSize;
    PutPlaylistSection(file.subspan(at, kPlaylistSectionSize), kPlaylistsType);
    return image;
}

} // namespace

std::span<const std::uint8_t> DbImage() {
    static const std::array<std::uint8_t, kDbImageSize> image = BuildDbImage();
    return image;
}
