// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/labelstyle.h"

#include <string_view>

namespace {

constexpr int kNormal = 400;
constexpr int kBold = 700;

struct NamedStyle {
    // The name comes first and is the lookup key; the style after it is what callers receive.
    std::string_view name;
    LabelStyle style;
};

constexpr NamedStyle kStyles[] = {
    // name, brush, background, face, weight, height, text colour
    {"LABEL", {true, {181, 158, 140}, "Arial", kNormal, 14, {255, 255, 255}}},
    {"INFO", {false, {0, 0, 0}, "Arial", kBold, 16, {0, 0, 0}}},
};
constexpr LabelStyle kOtherStyle = {true, {255, 255, 255}, "Arial", kNormal, 14, {0, 0, 0}};

} // namespace

// Names match exactly, case included, so "label" gets kOtherStyle, as an empty name does. The
// returned reference points into constant static data and stays valid for the whole run.
const LabelStyle& LabelStyleNamed(std::string_view name) {
    for (const NamedStyle& named : kStyles) {
        if (named.name == name) {
            return named.style;
        }
    }
    return kOtherStyle;
}
