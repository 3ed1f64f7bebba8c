// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/templatebytes.h"

#include <utility>

namespace {

class ByteWriter {
public:
    void U8(unsigned value) { m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF)); }
    void U16(unsigned value) {
        U8(value);
        U8(value >> 8);
    }
    void U32(std::uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    // Coordinates and sizes are signed 16-bit fields.
    void I16(int value) { U16(static_cast<unsigned>(value) & 0xFFFF); }
    // A NUL-terminated UTF-16 string.
    void Text(const std::u16string& text) {
        for (const char16_t unit : text) {
            U16(unit);
        }
        U16(0);
    }
    // A resource named by number instead of by name: 0xFFFF, then the number.
    void Ordinal(unsigned value) {
        U16(0xFFFF);
        U16(value);
    }
    void AlignTo4() {
        while (m_bytes.size() % 4 != 0) {
            U8(0);
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

constexpr unsigned kExtendedVersion = 1;
constexpr unsigned kExtendedSignature = 0xFFFF;

} // namespace

std::vector<std::uint8_t> BuildTemplateBytes(const TemplateHeader& header,
                                             const std::vector<TemplateItem>& items) {
    ByteWriter out;
    out.U16(kExtendedVersion); // dlgVer
    out.U16(kExtendedSignature);
    out.U32(0); // helpID
    out.U32(header.exStyle);
    out.U32(header.style);
    out.U16(static_cast<unsigned>(items.size())); // cDlgItems
    out.I16(header.x);
    out.I16(header.y);
    out.I16(header.cx);
    out.I16(header.cy);
    out.U16(0); // no menu
    out.U16(0); // the standard dialog class
    out.Text(header.caption);
    out.U16(static_cast<unsigned>(header.fontPoints));
    out.U16(static_cast<unsigned>(header.fontWeight));
    out.U8(header.fontItalic ? 1 : 0);
    out.U8(static_cast<unsigned>(header.fontCharset));
    out.Text(header.fontFace);

    for (const TemplateItem& item : items) {
        out.AlignTo4(); // each item starts on a DWORD boundary
        out.U32(0);     // helpID
        out.U32(item.exStyle);
        out.U32(item.style);
        out.I16(item.x);
        out.I16(item.y);
        out.I16(item.cx);
        out.I16(item.cy);
        out.U32(static_cast<std::uint32_t>(item.id)); // -1 wraps to 0xFFFFFFFF
        out.Ordinal(static_cast<unsigned>(item.windowClass));
        if (item.resourceId != 0) {
            out.Ordinal(static_cast<unsigned>(item.resourceId));
        } else {
            out.Text(item.text);
        }
        out.U16(0); // no creation data
    }
    return out.Take();
}
