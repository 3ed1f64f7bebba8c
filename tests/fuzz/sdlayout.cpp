#include "tests/fuzz/sdlayout.h"

namespace layout {

namespace {

std::uint8_t ExpectedByte(const FixedField& field, std::size_t k) {
    const std::size_t shift = 8 * (field.size - 1 - k);
    return shift >= 32 ? 0 : static_cast<std::uint8_t>((field.value >> shift) & 0xFF);
}

} // namespace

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
        const std::size_t at = kNameOffset + 2 * k;
        units[k] = static_cast<std::uint16_t>(entry[at] | (entry[at + 1] << 8));
    }
    return units;
}

} // namespace layout
