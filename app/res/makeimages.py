#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the window's pictures and writes them as the files the program ships:

    side.bmp      the picture beside the log box: 91 x 243, 24 bits per pixel, uncompressed
    plumdeck.ico  the icon group: 32 x 32 and 16 x 16, 16 colours each
    plumdeck-16.png, plumdeck-32.png, plumdeck-256.png
                  the same icon for the desktop's icon theme

Run it from anywhere; it writes next to itself. Only the standard library is
needed. The output is the same on every run, so the files can be committed.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUPERSAMPLE = 4  # samples per pixel side, for smooth edges


# ---------------------------------------------------------------- shapes
# A shape is a function (x, y) -> bool in pixel coordinates of its picture.

def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner < (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def rect(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def triangle(ax, ay, bx, by, cx, cy):
    def side(px, py, qx, qy, x, y):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    def inside(x, y):
        d1 = side(ax, ay, bx, by, x, y)
        d2 = side(bx, by, cx, cy, x, y)
        d3 = side(cx, cy, ax, ay, x, y)
        return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def note(x, y, scale):
    """An eighth note: head at (x, y), stem up, flag to the right."""
    head = lambda px, py: ((px - x) / (1.3 * scale)) ** 2 + ((py - y) / scale) ** 2 <= 1
    stem = rect(x + 1.0 * scale, y - 4.5 * scale, x + 1.3 * scale, y)
    flag = triangle(x + 1.3 * scale, y - 4.5 * scale, x + 3.0 * scale, y - 2.5 * scale,
                    x + 1.3 * scale, y - 3.4 * scale)
    return union(head, stem, flag)


# ---------------------------------------------------------------- painting

def coverage(shape, px, py):
    hits = 0
    for sy in range(SUPERSAMPLE):
        for sx in range(SUPERSAMPLE):
            if shape(px + (sx + 0.5) / SUPERSAMPLE, py + (sy + 0.5) / SUPERSAMPLE):
                hits += 1
    return hits / (SUPERSAMPLE * SUPERSAMPLE)


def paint(pixels, width, height, shape, colour, box=None):
    left, top, right, bottom = box if box else (0, 0, width, height)
    for py in range(max(0, int(top)), min(height, int(math.ceil(bottom)) + 1)):
        for px in range(max(0, int(left)), min(width, int(math.ceil(right)) + 1)):
            a = coverage(shape, px, py)
            if a > 0:
                old = pixels[py][px]
                pixels[py][px] = tuple(o + (c - o) * a for o, c in zip(old, colour))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---------------------------------------------------------------- the side picture

PLUM_TOP = (112, 48, 104)
PLUM_BOTTOM = (44, 18, 52)
SILVER = (222, 222, 228)
SILVER_EDGE = (150, 150, 160)
RING = (250, 250, 252)
MARK = (120, 120, 132)
NOTE = (236, 206, 230)


def side_picture():
    width, height = 91, 243
    pixels = [[mix(PLUM_TOP, PLUM_BOTTOM, y / (height - 1)) for _ in range(width)] for y in range(height)]

    # Soft sound waves rising from the player.
    for i, radius in enumerate((30, 40, 50, 60)):
        shade = mix(PLUM_TOP, NOTE, 0.35 - 0.07 * i)
        paint(pixels, width, height, ring(45.5, 150, radius + 1.2, radius), shade,
              (0, 80, width, 220))

    # The player: a rounded square with its control ring.
    body = rounded_rect(15.5, 120, 75.5, 180, 9)
    paint(pixels, width, height, rounded_rect(14.5, 119, 76.5, 181, 10), SILVER_EDGE, (13, 118, 78, 182))
    paint(pixels, width, height, body, SILVER, (14, 119, 77, 181))
    paint(pixels, width, height, circle(45.5, 150, 21), RING, (23, 128, 68, 172))
    paint(pixels, width, height, ring(45.5, 150, 21, 20), SILVER_EDGE, (23, 128, 68, 172))
    paint(pixels, width, height, circle(45.5, 150, 9), SILVER, (35, 140, 56, 160))
    # Play/pause in the middle, plus and minus above and below, skip marks at the sides.
    paint(pixels, width, height, triangle(42, 146, 42, 154, 47, 150), MARK, (40, 144, 49, 156))
    paint(pixels, width, height, rect(48, 146, 49.5, 154), MARK, (47, 145, 51, 155))
    paint(pixels, width, height, union(rect(42, 133.2, 49, 134.8), rect(44.7, 130.5, 46.3, 137.5)),
          MARK, (41, 129, 50, 139))
    paint(pixels, width, height, rect(42, 165.2, 49, 166.8), MARK, (41, 164, 50, 168))
    paint(pixels, width, height, union(triangle(33, 146, 33, 154, 29, 150), rect(28, 146, 29, 154)),
          MARK, (27, 145, 35, 155))
    paint(pixels, width, height, union(triangle(58, 146, 58, 154, 62, 150), rect(62, 146, 63, 154)),
          MARK, (56, 145, 64, 155))
    # The clip's shine.
    paint(pixels, width, height, rounded_rect(20, 123, 71, 126, 1.5), (244, 244, 248), (19, 122, 72, 127))

    # Notes floating up.
    for x, y, scale in ((22, 62, 4.0), (58, 40, 5.0), (66, 92, 3.2), (30, 100, 2.6), (48, 18, 2.8)):
        paint(pixels, width, height, note(x, y, scale), NOTE,
              (x - 2 * scale, y - 5 * scale, x + 4 * scale, y + 2 * scale))

    # Notes below, fainter.
    for x, y, scale in ((24, 206, 2.6), (62, 222, 3.0)):
        paint(pixels, width, height, note(x, y, scale), mix(PLUM_BOTTOM, NOTE, 0.45),
              (x - 2 * scale, y - 5 * scale, x + 4 * scale, y + 2 * scale))
    return width, height, pixels


def write_bmp(path, width, height, pixels):
    stride = (width * 3 + 3) // 4 * 4
    image = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((int(round(b)), int(round(g)), int(round(r))))
        row += bytes(stride - len(row))
        image += row
    file_header = struct.pack('<2sIHHI',
                              b'BM',                 # signature
                              14 + 40 + len(image),  # file size
                              0,                     # reserved
                              0,                     # reserved
                              14 + 40)               # offset of the pixels
    info_header = struct.pack('<IiiHHIIiiII',
                              40,           # header size
                              width,        # width
                              height,       # height (positive: bottom-up)
                              1,            # planes
                              24,           # bits per pixel
                              0,            # compression: none
                              len(image),   # image size
                              2835,         # 72 dpi across, in pixels per metre
                              2835,         # 72 dpi down
                              0,            # colours used: all
                              0)            # important colours: all
    with open(path, 'wb') as out:
        out.write(file_header + info_header + image)


# ---------------------------------------------------------------- the icon

# The classic 16-colour palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
PURPLE = 5
DARK_GREY = 8
WHITE = 15


def icon_image(size):
    """Index and opacity per pixel: a purple player with its white control ring."""
    s = size / 32.0
    layers = [
        (rounded_rect(2 * s, 2 * s, 30 * s, 30 * s, 6 * s), DARK_GREY),
        (rounded_rect(3 * s, 3 * s, 29 * s, 29 * s, 5 * s), PURPLE),
        (circle(16 * s, 16 * s, 9.5 * s), WHITE),
        (circle(16 * s, 16 * s, 4 * s), PURPLE),
        (triangle(14.5 * s, 14 * s, 14.5 * s, 18 * s, 18 * s, 16 * s), WHITE),
        (rect(14.5 * s, 7.6 * s, 17.5 * s, 8.8 * s), DARK_GREY),
        (rect(15.4 * s, 6.7 * s, 16.6 * s, 9.7 * s), DARK_GREY),
        (rect(14.5 * s, 23.2 * s, 17.5 * s, 24.4 * s), DARK_GREY),
    ]
    indices = [[0] * size for _ in range(size)]
    opaque = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            for shape, index in layers:
                if coverage(shape, x, y) >= 0.5:
                    indices[y][x] = index
                    opaque[y][x] = True
    return indices, opaque


def icon_entry(size):
    indices, opaque = icon_image(size)
    xor_stride = (size // 2 + 3) // 4 * 4
    and_stride = ((size + 7) // 8 + 3) // 4 * 4
    xor = bytearray()
    mask = bytearray()
    for y in range(size - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(0, size, 2):
            row.append((indices[y][x] << 4) | indices[y][x + 1])
        xor += row + bytes(xor_stride - len(row))
        bits = bytearray((size + 7) // 8)
        for x in range(size):
            if not opaque[y][x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits + bytes(and_stride - len(bits))
    header = struct.pack('<IiiHHIIiiII',
                         40,                    # header size
                         size,                  # width
                         size * 2,              # height of image and mask together
                         1,                     # planes
                         4,                     # bits per pixel
                         0,                     # compression: none
                         len(xor) + len(mask),  # image size
                         0,                     # resolution across: unused
                         0,                     # resolution down: unused
                         16,                    # colours used
                         0)                     # important colours: all
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + xor + mask


def write_ico(path, sizes):
    images = [icon_entry(size) for size in sizes]
    directory = struct.pack('<HHH',
                            0,            # reserved
                            1,            # type: icon
                            len(sizes))   # image count
    offset = 6 + 16 * len(sizes)
    entries = b''
    for size, image in zip(sizes, images):
        entries += struct.pack('<BBBBHHII',
                               size,        # width
                               size,        # height
                               16,          # colours
                               0,           # reserved
                               1,           # planes
                               4,           # bits per pixel
                               len(image),  # bytes of the image
                               offset)      # where it starts
        offset += len(image)
    with open(path, 'wb') as out:
        out.write(directory + entries + b''.join(images))


def write_png(path, size):
    """The icon as an RGBA PNG of the given size, for the desktop's icon theme."""
    indices, opaque = icon_image(size)
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # filter: none
        for x in range(size):
            r, g, b = PALETTE[indices[y][x]]
            raw += bytes((r, g, b, 255 if opaque[y][x] else 0))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack('>IIBBBBB',
                         size,  # width
                         size,  # height
                         8,     # bits per channel
                         6,     # colour type: RGBA
                         0,     # compression: deflate
                         0,     # filter method
                         0)     # interlace: none
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                  chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    width, height, pixels = side_picture()
    write_bmp(os.path.join(HERE, 'side.bmp'), width, height, pixels)
    write_ico(os.path.join(HERE, 'plumdeck.ico'), (32, 16))
    for size in (16, 32, 256):
        write_png(os.path.join(HERE, 'plumdeck-%d.png' % size), size)
