// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of an extended dialog template (DLGTEMPLATEEX followed by one
// DLGITEMTEMPLATEEX per control), as the dialog manager reads them from a
// resource or from memory. Every field is written on its own, little-endian,
// so the layout never depends on a compiler's packing. Styles are given
// ready-made: this file knows the layout, not what the bits mean.

// A control's class by the system's predefined atom.
enum class ControlClass : std::uint16_t {
    Button = 0x0080,
    Edit = 0x0081,
    Static = 0x0082,
};

struct TemplateItem {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0; // dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
    int id = 0; // -1 is written as 0xFFFFFFFF
    ControlClass windowClass = ControlClass::Static;
    std::u16string text;
    int resourceId = 0; // nonzero: the text field names this resource instead (a picture)
};

struct TemplateHeader {
    std::uint32_t style = 0; // includes DS_SETFONT, since a font always follows
    std::uint32_t exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::u16string caption;
    int fontPoints = 0;
    int fontWeight = 0;
    bool fontItalic = false;
    int fontCharset = 0;
    std::u16string fontFace;
};

// The template in memory. The dialog manager wants it DWORD-aligned: copy it
// into storage of 16- or 32-bit units before handing it over.
std::vector<std::uint8_t> BuildTemplateBytes(const TemplateHeader& header,
                                             const std::vector<TemplateItem>& items);
