// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The one set of byte-order helpers: every multi-byte field of the player's
// files is written through these, so no other code knows the host's order.
namespace bytes {

// Highest byte first: 0x123456 is stored as 12 34 56, and bits above the low 24 are dropped. The
// caller must leave room for three bytes from offset.
inline void PutBe24(std::span<std::uint8_t> out, std::size_t offset, std::uint32_t value) {
    out[offset] = static_cast<std::uint8_t>((value >> 16) & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    out[offset + 2] = static_cast<std::uint8_t>(value & 0xFF);
}

// The state files the player writes itself (iTunesStats, iTunesPState) hold
// 3-byte numbers in little-endian order, unlike iTunesSD.
inline void PutLe24(std::span<std::uint8_t> out, std::size_t offset, std::uint32_t value) {
    for (std::size_t k = 0; k < 3; ++k) {
        out[offset + k] = static_cast<std::uint8_t>((value >> (8 * k)) & 0xFF);
    }
}

inline std::uint32_t GetLe24(std::span<const std::uint8_t> in, std::size_t offset) {
    return std::uint32_t{in[offset]} | (std::uint32_t{in[offset + 1]} << 8) |
           (std::uint32_t{in[offset + 2]} << 16);
}

inline void PutLe16(std::span<std::uint8_t> out, std::size_t offset, std::uint16_t value) {
    out[offset] = static_cast<std::uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Lowest byte first: 0x12345678 is stored as 78 56 34 12.
inline void PutLe32(std::span<std::uint8_t> out, std::size_t offset, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) {
        out[offset + k] = static_cast<std::uint8_t>((value >> (8 * k)) & 0xFF);
    }
}

// The reverse of PutBe24; the top byte of the result is zero.
inline std::uint32_t GetBe24(std::span<const std::uint8_t> in, std::size_t offset) {
    return (std::uint32_t{in[offset]} << 16) | (std::uint32_t{in[offset + 1]} << 8) |
           std::uint32_t{in[offset + 2]};
}

inline std::uint16_t GetLe16(std::span<const std::uint8_t> in, std::size_t offset) {
    // Both bytes are promoted to int, so the shift loses nothing: 34 12 reads as 0x1234.
    return static_cast<std::uint16_t>(in[offset] | (in[offset + 1] << 8));
}

inline std::uint32_t GetLe32(std::span<const std::uint8_t> in, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // Widened to unsigned before the shift: as a plain int, a byte of 0x80 or more moved up by
        // 24 would land in the sign bit.
        value |= std::uint32_t{in[offset + k]} << (8 * k);
    }
    return value;
}

} // namespace bytes
