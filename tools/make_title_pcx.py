#!/usr/bin/env python3
"""Draws the title picture and writes it as a 16-colour PCX file: 640 x 480,
4 planes of 1 bit, run-length encoded, with its palette in the header.

    python3 tools/make_title_pcx.py data/VRNPCX.PCX

Colours 2 to 7 and 15 stay in effect after start-up (the program sets only
the others), so they hold the usual 16-colour values.
"""
import sys

W, H = 640, 480

PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x12, 0x22, 0x4E),  # 1 night blue, the background
    (0x00, 0xAA, 0x00),  # 2 green
    (0x00, 0xAA, 0xAA),  # 3 cyan
    (0xAA, 0x00, 0x00),  # 4 red
    (0xAA, 0x00, 0xAA),  # 5 magenta
    (0xAA, 0x55, 0x00),  # 6 brown
    (0xAA, 0xAA, 0xAA),  # 7 light grey
    (0x55, 0x55, 0x55),  # 8 dark grey
    (0x2E, 0x4C, 0x96),  # 9 mid blue
    (0xE0, 0xB0, 0x30),  # 10 gold
    (0x55, 0xFF, 0xFF),  # 11 light cyan
    (0x08, 0x10, 0x28),  # 12 shadow
    (0xA0, 0xB4, 0xD8),  # 13 pale blue
    (0xFF, 0xFF, 0x55),  # 14 yellow
    (0xFF, 0xFF, 0xFF),  # 15 white
]

# 5 x 9 glyphs: seven rows above the base line and two for descenders.
GLYPHS = {
    ' ': ["", "", "", "", "", "", ""],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'D': ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'o': ["", "", ".###.", "#...#", "#...#", "#...#", ".###."],
    'v': ["", "", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'a': ["", "", ".###.", "....#", ".####", "#...#", ".####"],
    'r': ["", "", "#.##.", "##..#", "#....", "#....", "#...."],
    'm': ["", "", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#...#"],
    'e': ["", "", ".###.", "#...#", "#####", "#....", ".###."],
    's': ["", "", ".####", "#....", ".###.", "....#", "####."],
    'i': ["..#..", "", ".##..", "..#..", "..#..", "..#..", ".###."],
    'g': ["", "", ".####", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    'n': ["", "", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    'b': ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."],
    'y': ["", "", "#...#", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    'w': ["", "", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    '-': ["", "", "", ".###.", "", "", ""],
    '.': ["", "", "", "", "", ".##..", ".##.."],
    '0': [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    '3': ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
}

pixels = [[1] * W for _ in range(H)]


def rect(x1, y1, x2, y2, c):
    for y in range(max(0, y1), min(H, y2 + 1)):
        row = pixels[y]
        for x in range(max(0, x1), min(W, x2 + 1)):
            row[x] = c


def frame(x1, y1, x2, y2, c, t=1):
    rect(x1, y1, x2, y1 + t - 1, c)
    rect(x1, y2 - t + 1, x2, y2, c)
    rect(x1, y1, x1 + t - 1, y2, c)
    rect(x2 - t + 1, y1, x2, y2, c)


def oval(cx, cy, rx, ry, c, t=2):
    for y in range(cy - ry - t, cy + ry + t + 1):
        for x in range(cx - rx - t, cx + rx + t + 1):
            outer = ((x - cx) / (rx + t / 2)) ** 2 + ((y - cy) / (ry + t / 2)) ** 2
            inner = ((x - cx) / (rx - t / 2)) ** 2 + ((y - cy) / (ry - t / 2)) ** 2
            if outer <= 1.0 <= inner and 0 <= x < W and 0 <= y < H:
                pixels[y][x] = c


def text(x, y, s, scale, c, shadow=None):
    """Draws s with its top-left at (x, y); returns the width drawn."""
    if shadow is not None:
        text(x + max(1, scale // 2), y + max(1, scale // 2), s, scale, shadow)
    cx = x
    for ch in s:
        rows = GLYPHS[ch]
        for r, bits in enumerate(rows):
            for k, b in enumerate(bits):
                if b == '#':
                    rect(cx + k * scale, y + r * scale, cx + (k + 1) * scale - 1,
                         y + (r + 1) * scale - 1, c)
        cx += 6 * scale
    return cx - x


def width(s, scale):
    return len(s) * 6 * scale - scale


# A soft band of mid blue behind the title.
rect(0, 214, W - 1, 306, 9)
rect(0, 210, W - 1, 211, 13)
rect(0, 309, W - 1, 310, 13)

# A little sheet of paper with a form on it, at the top right.
rect(478, 26, 608, 196, 12)
rect(470, 18, 600, 188, 15)
frame(482, 30, 588, 64, 0)
rect(488, 40, 560, 43, 8)
rect(488, 50, 540, 53, 8)
rect(482, 76, 588, 77, 4)
frame(482, 88, 530, 128, 2, 2)
oval(560, 108, 20, 18, 5)
for y in (140, 150, 160, 170):
    rect(482, y, 588, y, 7)
rect(482, 176, 520, 179, 6)

title = "RovavoRoro"
tx = (W - width(title, 8)) // 2
text(tx, 232, title, 8, 14, shadow=12)
sub = "Form Designer 3.0a"
text((W - width(sub, 3)) // 2, 342, sub, 3, 15, shadow=12)
maker = "Tassenby-Merrow"
text((W - width(maker, 2)) // 2, 420, maker, 2, 10, shadow=12)
frame(8, 8, W - 9, H - 9, 13, 2)
frame(14, 14, W - 15, H - 15, 3)


def encode_line(data):
    out = bytearray()
    i = 0
    while i < len(data):
        b = data[i]
        n = 1
        while i + n < len(data) and data[i + n] == b and n < 63:
            n += 1
        if n > 1 or b >= 0xC0:
            out += bytes((0xC0 | n, b))
        else:
            out.append(b)
        i += n
    return out


BYTES_PER_PLANE = W // 8
body = bytearray()
for y in range(H):
    line = bytearray()
    for plane in range(4):
        for bx in range(BYTES_PER_PLANE):
            v = 0
            for k in range(8):
                if (pixels[y][bx * 8 + k] >> plane) & 1:
                    v |= 0x80 >> k
            line.append(v)
    body += encode_line(line)

header = bytearray(128)
header[0] = 10  # manufacturer
header[1] = 5   # version
header[2] = 1   # run-length encoding
header[3] = 1   # bits per pixel in each plane
header[4:12] = (0).to_bytes(2, 'little') * 2 + (W - 1).to_bytes(2, 'little') + (H - 1).to_bytes(2, 'little')
header[12:16] = (75).to_bytes(2, 'little') * 2
for i, (r, g, b) in enumerate(PALETTE):
    header[16 + 3 * i:19 + 3 * i] = bytes((r, g, b))
header[65] = 4  # planes
header[66:68] = BYTES_PER_PLANE.to_bytes(2, 'little')
header[68:70] = (1).to_bytes(2, 'little')  # colour palette

data = header + body
# A reader looks 769 bytes before the end for the marker of a 256-colour
# palette; make sure the image data does not happen to hold one there.
while data[len(data) - 769] == 12:
    data.append(0)

with open(sys.argv[1] if len(sys.argv) > 1 else "VRNPCX.PCX", "wb") as f:
    f.write(data)
