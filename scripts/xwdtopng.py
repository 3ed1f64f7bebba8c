#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Converts an X window dump (the screen file of Xvfb -fbdir) to a PNG file,
cut to the box that differs from the colour of the top-left pixel (the
desktop around a window), plus a margin.

Usage: xwdtopng.py SCREEN.xwd OUT.png [MARGIN]
Only the 24/32-bit true-colour dumps Xvfb writes are read."""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    for order in (">", "<"):
        fields = struct.unpack(order + "25I", data[:100])
        if fields[0] < 4096 and fields[1] == 7:
            break
    else:
        sys.exit("xwdtopng: not an X window dump: " + path)
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _class, red_mask, green_mask,
     blue_mask, _bits_per_rgb, _entries, ncolors) = fields[:20]
    if pixmap_format != 2 or bits_per_pixel != 32:
        sys.exit("xwdtopng: only 32-bit ZPixmap dumps are read")
    start = header_size + 12 * ncolors
    pixel_order = "<" if byte_order == 0 else ">"
    shifts = [(mask & -mask).bit_length() - 1 for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
        values = struct.unpack(pixel_order + "%dI" % width, line)
        rows.append([tuple((v >> s) & 0xFF for s in shifts) for v in values])
    return rows


def crop(rows, margin):
    background = rows[0][0]
    ys = [y for y, row in enumerate(rows) if any(p != background for p in row)]
    xs = [x for x in range(len(rows[0])) if any(row[x] != background for row in rows)]
    if not ys or not xs:
        return rows
    top, bottom = max(min(ys) - margin, 0), min(max(ys) + margin, len(rows) - 1)
    left, right = max(min(xs) - margin, 0), min(max(xs) + margin, len(rows[0]) - 1)
    return [row[left:right + 1] for row in rows[top:bottom + 1]]


def write_png(path, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    margin = int(sys.argv[3]) if len(sys.argv) == 4 else 0
    write_png(sys.argv[2], crop(read_xwd(sys.argv[1]), margin))


main()
