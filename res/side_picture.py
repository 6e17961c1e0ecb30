#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the installer's side picture: the icon's 128 px image on white, in the middle of the 164 × 314 panel
that the welcome and finish pages show, as the 24-bit BMP that NSIS takes.

Usage: side_picture.py ICON-128.png OUTPUT.bmp
"""

import struct
import sys
import zlib

WIDTH, HEIGHT = 164, 314


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    return (left, up, up_left)[distances.index(min(distances))]


def read_png(path):
    """The rows of an 8-bit RGBA PNG without interlacing, as lists of (r, g, b, a)."""
    with open(path, "rb") as png:
        data = png.read()
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit("%s: not an 8-bit RGBA PNG without interlacing" % path)
    raw = zlib.decompress(b"".join(chunks))
    stride, rows, previous = 4 * width, [], bytearray(4 * width)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up_left = previous[x - 4] if x >= 4 else 0
            predictor = (0, left, previous[x], (left + previous[x]) // 2, paeth(left, previous[x], up_left))[kind]
            line[x] = (line[x] + predictor) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


def main():
    icon = read_png(sys.argv[1])
    left, top = (WIDTH - len(icon[0])) // 2, (HEIGHT - len(icon)) // 2
    padding = b"\0" * (-3 * WIDTH % 4)
    pixels = bytearray()
    for y in reversed(range(HEIGHT)):  # a BMP's rows go from the bottom up
        for x in range(WIDTH):
            r = g = b = 255
            if 0 <= y - top < len(icon) and 0 <= x - left < len(icon[0]):
                red, green, blue, alpha = icon[y - top][x - left]
                r, g, b = ((c * alpha + 255 * (255 - alpha) + 127) // 255 for c in (red, green, blue))
            pixels += bytes((b, g, r))
        pixels += padding
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(sys.argv[2], "wb") as output:
        output.write(header + info + pixels)


if __name__ == "__main__":
    main()
