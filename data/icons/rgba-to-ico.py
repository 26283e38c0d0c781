#!/usr/bin/python3
"""Writes the Windows icon of the game, one 64 x 64 picture in 24-bit colour on white, from the
raw RGBA pixels the program shows as its window icon:
    python3 data/icons/rgba-to-ico.py data/icons/velnary-64.rgba data/icons/velnary.ico"""
import struct
import sys

SIZE = 64
pixels = open(sys.argv[1], "rb").read()
assert len(pixels) == SIZE * SIZE * 4, "a 64 x 64 RGBA picture"
rows = []
for y in reversed(range(SIZE)):  # a bitmap runs from the bottom row up
    row = bytearray()
    for x in range(SIZE):
        r, g, b, a = pixels[(y * SIZE + x) * 4:(y * SIZE + x) * 4 + 4]
        row += bytes(round((c * a + 255 * (255 - a)) / 255) for c in (b, g, r))  # on white
    rows.append(bytes(row))
colour = b"".join(rows)                  # 64 * 3 bytes a row: already a multiple of four
mask = bytes(SIZE // 8 * SIZE)  # every pixel shown: 64 bits a row, already whole 32-bit words
header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 24, 0, len(colour) + len(mask), 0, 0, 0, 0)
image = header + colour + mask
directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
open(sys.argv[2], "wb").write(directory + image)
