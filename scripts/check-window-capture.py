#!/usr/bin/env python3
"""Checks that a window on an Xvfb screen shows the play field, from the screen itself.

Xvfb started with -fbdir keeps its framebuffer as an XWD file. This crops the game window out
of it, writes that as a PNG (to look at), and checks that it shows the field: mostly the
field's night blues, with enough other colours (cups, gates, walls, balls) that something was
drawn on it.

usage: check-window-capture.py XWD_FILE X Y WIDTH HEIGHT OUT_PNG
"""
import struct
import sys
import zlib

# The field's background colours in the level views (tools/make_levels.py): the backgrounds
# and bands of the top and bottom views.
FIELD = [(0x22, 0x30, 0x4F), (0x26, 0x37, 0x60), (0x1F, 0x2A, 0x44), (0x24, 0x34, 0x5A),
         (0x2D, 0x3B, 0x63)]
TOLERANCE = 10          # per channel, for scaling and blending
MIN_FIELD_SHARE = 0.30  # the field fills most of a view
MIN_DRAWN_SHARE = 0.01  # cups, gates and walls on it


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    (header_size, version, _fmt, _depth, width, height, _xoff, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits,
     _entries, ncolors) = struct.unpack(">20I", data[:80])
    if version != 7 or bits_per_pixel != 32:
        raise SystemExit(f"{path}: an XWD file of 32-bit pixels was expected "
                         f"(version {version}, {bits_per_pixel} bits per pixel)")
    offset = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"
    masks = (red_mask, green_mask, blue_mask)
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    return width, height, data[offset:], bytes_per_line, order, masks, shifts


def crop(xwd, x, y, w, h):
    width, height, pixels, stride, order, masks, shifts = xwd
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(width, x + w), min(height, y + h)
    rows = []
    for row in range(y0, y1):
        line = pixels[row * stride + x0 * 4: row * stride + x1 * 4]
        values = struct.unpack(f"{order}{len(line) // 4}I", line)
        rows.append([tuple((v & m) >> s for m, s in zip(masks, shifts)) for v in values])
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def is_field(px):
    return any(all(abs(a - b) <= TOLERANCE for a, b in zip(px, f)) for f in FIELD)


def main(argv):
    if len(argv) != 7:
        raise SystemExit(__doc__)
    path, x, y, w, h, out = argv[1], *map(int, argv[2:6]), argv[6]
    rows = crop(read_xwd(path), x, y, w, h)
    if not rows or not rows[0]:
        raise SystemExit(f"the window ({w} x {h} at {x}, {y}) is not on the screen")
    write_png(out, rows)
    total = len(rows) * len(rows[0])
    field = sum(is_field(px) for row in rows for px in row)
    black = sum(px == (0, 0, 0) for row in rows for px in row)
    drawn = total - field - black
    print(f"window {len(rows[0])} x {len(rows)}: field {field / total:.0%}, "
          f"drawn on it {drawn / total:.0%}, black {black / total:.0%} (picture: {out})")
    if field / total < MIN_FIELD_SHARE or drawn / total < MIN_DRAWN_SHARE:
        print("the window does not show the play field")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
