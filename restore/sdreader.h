#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Reads an iTunesSD back, accepting exactly the files the restore writes: the
// right size for its count, every constant in place, each name zero-padded.
struct SdReadResult {
    bool ok = false;
    std::string error; // when not ok: what is wrong, for the user
    // Each entry's name field, the units before the first zero.
    std::vector<std::vector<std::uint16_t>> names;
};

SdReadResult ReadSd(std::span<const std::uint8_t> file);
