// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The fixed parts of an iTunesSD, written out here from the format's tables
// rather than taken from the writer, so the harnesses judge the writer and the
// reader against something they do not share.
namespace layout {

// A run of bytes whose value never changes: value is stored big-endian in
// size bytes (runs of zeros have value 0).
struct FixedField {
    std::size_t offset;
    std::size_t size;
    std::uint32_t value;
};

constexpr std::size_t kHeaderBytes = 18;
constexpr std::size_t kEntryBytes = 558;
constexpr std::size_t kNameOffset = 33;
constexpr std::size_t kNameUnits = 261;

// Header bytes 0-2 hold the count; everything else is fixed.
constexpr FixedField kHeaderFixed[] = {
    {3, 3, 0x010600}, // constant 01 06 00
    {6, 3, 0x000012}, // header size, 18
    {9, 9, 0},        // zero
};

constexpr FixedField kEntryFixed[] = {
    {0, 3, 0x00022E},  // entry size, 558
    {3, 3, 0x5AA501},  // magic 5A A5 01
    {6, 18, 0},        // zero
    {24, 3, 0x000064}, // volume 00 00 64
    {30, 3, 0x000200}, // constant 00 02 00
    {557, 1, 0},       // unknown flag
};

// The fields that depend on the kind of song, as an .mp3 file has them.
constexpr FixedField kMp3Kind[] = {
    {27, 3, 0x000001}, // file type 00 00 01
    {555, 1, 0x01},    // shuffle flag: takes part
    {556, 1, 0},       // bookmark flag: none
};

// The kind fields an entry for this name holds, from the name's ending in
// any letter case (.m4a, .m4p, .m4b, .aa, .wav; .mp3 and any other name as
// kMp3Kind).
std::vector<FixedField> KindFields(const std::vector<std::uint16_t>& name);

// Whether a name is a book's, which a restore with books enters out of
// shuffle and bookmarkable: below a top-level folder named Audiobooks,
// Audio Books, Books or Podcasts, or ending in .book.mp3 (any letter case).
bool IsBookName(const std::vector<std::uint16_t>& name);

// The kind fields of a book's entry: the type of its ending, the shuffle
// flag 0 and the bookmark flag 1.
std::vector<FixedField> BookFields(const std::vector<std::uint16_t>& name);

// True when every byte of every field in the table has its fixed value.
bool HasFixed(std::span<const std::uint8_t> record, std::span<const FixedField> fields);

// Offsets of every fixed byte in the table, for breaking them one by one.
std::vector<std::size_t> FixedOffsets(std::span<const FixedField> fields);

// Bytes 0-2 of the header: the count, big-endian.
std::uint32_t HeaderCount(std::span<const std::uint8_t> header);

// All 261 little-endian units of an entry's name field.
std::vector<std::uint16_t> NameField(std::span<const std::uint8_t> entry);

} // namespace layout
