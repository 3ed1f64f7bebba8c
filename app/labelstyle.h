// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// How a colour label of the main dialog looks, picked by its style name:
// each toolkit's label draws with it.
struct LabelStyle {
    struct Rgb {
        std::uint8_t red, green, blue;
    };
    bool hasBrush;  // false: no brush of its own, the dialog's background shows
    Rgb background; // with a brush
    const char* face;
    int weight; // 400 normal, 700 bold, as both toolkits count
    int height; // character cell height in pixels at 96 dpi
    Rgb text;
};

// "LABEL", "INFO", or the style of any other name.
const LabelStyle& LabelStyleNamed(std::string_view name);
