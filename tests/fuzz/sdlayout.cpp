// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/sdlayout.h"

#include <iterator>

namespace layout {

namespace {

// Byte k of the field as the record stores it, k = 0 being the most significant. For {0, 3,
// 0x00022E}, k = 1 gives a shift of 8 and so 0x02.
std::uint8_t ExpectedByte(const FixedField& field, std::size_t k) {
    const std::size_t shift = 8 * (field.size - 1 - k);
    // A field longer than four bytes gives shifts of 32 and more, which are undefined on a 32-bit
    // value, so its leading bytes are 0 without shifting.
    return shift >= 32 ? 0 : static_cast<std::uint8_t>((field.value >> shift) & 0xFF);
}

// Only the name is folded to lower case, so ending must be given in lower case.
bool EndsWith(const std::vector<std::uint16_t>& name, const char* ending) {
    std::size_t length = 0;
    while (ending[length] != '\0') {
        ++length;
    }
    // A shorter name would make name.size() - length wrap around.
    if (name.size() < length) {
        return false;
    }
    for (std::size_t k = 0; k < length; ++k) {
        std::uint16_t unit = name[name.size() - length + k];
        if (unit >= 'A' && unit <= 'Z') {
            unit = static_cast<std::uint16_t>(unit + 32);
        }
        if (unit != static_cast<unsigned char>(ending[k])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<FixedField> KindFields(const std::vector<std::uint16_t>& name) {
    struct Kind {
        const char* ending;
        std::uint32_t type;
        std::uint32_t shuffle;
        std::uint32_t bookmark;
    };
    // No ending in this list is the tail of another, so at most one matches and their order is
    // free.
    for (const Kind& kind : {Kind{".m4a", 2, 1, 0}, Kind{".m4p", 2, 1, 0}, Kind{".m4b", 2, 0, 1},
                             Kind{".aa", 1, 0, 1}, Kind{".wav", 4, 0, 0}}) {
        if (EndsWith(name, kind.ending)) {
            return {{27, 3, kind.type}, {555, 1, kind.shuffle}, {556, 1, kind.bookmark}};
        }
    }
    return {std::begin(kMp3Kind), std::end(kMp3Kind)};
}

bool IsBookName(const std::vector<std::uint16_t>& name) {
    if (EndsWith(name, ".book.mp3")) {
        return true;
    }
    for (const char* folder : {"/audiobooks/", "/audio books/", "/books/", "/podcasts/"}) {
        // k stops at the first difference or at the name's end; only a whole match reaches the
        // folder's final zero. "/books" stops at k = 6, before the closing "/", and is no book.
        std::size_t k = 0;
        for (; folder[k] != '\0' && k < name.size(); ++k) {
            std::uint16_t unit = name[k];
            if (unit >= 'A' && unit <= 'Z') {
                unit = static_cast<std::uint16_t>(unit + 32);
            }
            if (unit != static_cast<unsigned char>(folder[k])) {
                break;
            }
        }
        if (folder[k] == '\0') {
            return true;
        }
    }
    return false;
}

std::vector<FixedField> BookFields(const std::vector<std::uint16_t>& name) {
    std::vector<FixedField> fields = KindFields(name);
    // Fields are found by offset, so the type at 27 stays as KindFields set it. An .mp3 name goes
    // from flags 1, 0 to 0, 1; an .m4b name already has them.
    for (FixedField& field : fields) {
        if (field.offset == 555) {
            field.value = 0;
        } else if (field.offset == 556) {
            field.value = 1;
        }
    }
    return fields;
}

// The record must reach the end of the last field, as offsets are not checked against its size. It
// may be longer: a whole file can be passed to check its header.
bool HasFixed(std::span<const std::uint8_t> record, std::span<const FixedField> fields) {
    for (const FixedField& field : fields) {
        for (std::size_t k = 0; k < field.size; ++k) {
            if (record[field.offset + k] != ExpectedByte(field, k)) {
                return false;
            }
        }
    }
    return true;
}

// Offsets count from the start of the record, so for an entry inside a file the caller adds the
// entry's base. {27, 3, ...} gives 27, 28 and 29.
std::vector<std::size_t> FixedOffsets(std::span<const FixedField> fields) {
    std::vector<std::size_t> offsets;
    for (const FixedField& field : fields) {
        for (std::size_t k = 0; k < field.size; ++k) {
            offsets.push_back(field.offset + k);
        }
    }
    return offsets;
}

std::uint32_t HeaderCount(std::span<const std::uint8_t> header) {
    return (std::uint32_t{header[0]} << 16) | (std::uint32_t{header[1]} << 8) | header[2];
}

std::vector<std::uint16_t> NameField(std::span<const std::uint8_t> entry) {
    std::vector<std::uint16_t> units(kNameUnits);
    for (std::size_t k = 0; k < kNameUnits; ++k) {
        // The last unit, k = 260, takes bytes 553 and 554, right before the shuffle flag at 555.
        const std::size_t at = kNameOffset + 2 * k;
        units[k] = static_cast<std::uint16_t>(entry[at] | (entry[at + 1] << 8));
    }
    return units;
}

} // namespace layout
