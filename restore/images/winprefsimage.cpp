// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/images/winprefsimage.h"

#include <array>

namespace {

constexpr std::array<std::uint8_t, kWinPrefsImageSize> kWinPrefsImage = {
    0x66, 0x72, 0x70, 0x77, // 0: magic "frpw"
    0x01, 0x00, 0x00, 0x00, // 4: the number 1
    0x04, 0x00, 0x00, 0x00, // 8: the number 4
    0x00, 0x00, 0x00, 0x00, // 12: the number 0
};

} // namespace

std::span<const std::uint8_t> WinPrefsImage() {
    return kWinPrefsImage;
}
