#!/usr/bin/env python3
"""Draws the frame definitions shipped in resources/resource/frame: for each frame a 24-bit
BMP laid out like a small finished frame (corners, one tile of each side) and its INI.

Run it again after changing a frame: python3 scripts/make_frames.py
"""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "resource", "frame")


def write_bmp(path, width, height, pixel):
    row_bytes = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(width):
            r, g, b = (max(0, min(255, int(round(c)))) for c in pixel(x, y))
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_frame(name, file, left, top, right, bottom, tile_w, tile_h, pixel):
    """`pixel(x, y, W, H, inner)` colours the finished mini frame of W x H whose picture area
    is `inner` = (x0, y0, x1, y1)."""
    w, h = left + tile_w + right, top + tile_h + bottom
    inner = (left, top, left + tile_w, top + tile_h)
    write_bmp(os.path.join(OUT, file + ".bmp"), w, h, lambda x, y: pixel(x, y, w, h, inner))
    pieces = {
        "TopLeft": (0, 0, left, top),
        "Top": (left, 0, tile_w, top),
        "TopRight": (left + tile_w, 0, right, top),
        "Left": (0, top, left, tile_h),
        "Right": (left + tile_w, top, right, tile_h),
        "BottomLeft": (0, top + tile_h, left, bottom),
        "Bottom": (left, top + tile_h, tile_w, bottom),
        "BottomRight": (left + tile_w, top + tile_h, right, bottom),
    }
    lines = ["[Coordinates]", "Name=" + name, "Type=1"]
    lines += ["%s=%d,%d,%d,%d" % ((k,) + v) for k, v in pieces.items()]
    with open(os.path.join(OUT, file + ".ini"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def edge_distances(x, y, w, h, inner):
    """Distance to the outer edge and to the picture, and whether the pixel lies on a
    vertical side (left or right) rather than the top or bottom (mitred corners)."""
    x0, y0, x1, y1 = inner
    outer = min(x, y, w - 1 - x, h - 1 - y)
    to_inner = max(x0 - 1 - x, x - x1, y0 - 1 - y, y - y1)
    horizontal_band = min(y, h - 1 - y)
    vertical_band = min(x, w - 1 - x)
    return outer, to_inner, vertical_band < horizontal_band


def wood(x, y, w, h, inner):
    x0, y0, x1, y1 = inner
    if x0 <= x < x1 and y0 <= y < y1:
        return (255, 255, 255)
    outer, to_inner, vertical = edge_distances(x, y, w, h, inner)
    # Grain runs along the side; it repeats every 32 pixels so the tiles join without a seam.
    along = y if vertical else x
    across = x if vertical else y
    grain = math.sin(2 * math.pi * along / 32 + across * 0.9) * 0.5 + math.sin(across * 2.3) * 0.5
    base = mix((139, 90, 43), (170, 115, 60), 0.5 + 0.5 * grain)
    if outer < 2:
        return mix(base, (230, 190, 140), 0.7)  # light outer lip
    if to_inner < 3:
        return mix(base, (60, 35, 15), 0.6)  # dark inner bevel
    return base


def film(x, y, w, h, inner):
    x0, y0, x1, y1 = inner
    if x0 <= x < x1 and y0 <= y < y1:
        return (255, 255, 255)
    black = (18, 18, 20)
    # Sprocket holes in the top and bottom bands, every 16 pixels.
    band_y = y if y < y0 else (y - y1 if y >= y1 else None)
    band_h = y0 if y < y0 else h - y1
    if band_y is not None:
        hx = x % 16
        hy = band_y - (band_h - 10) // 2
        if 4 <= hx < 12 and 0 <= hy < 10:
            corner = (hx in (4, 11)) and (hy in (0, 9))
            return black if corner else (235, 232, 220)
    return black


def photo(x, y, w, h, inner):
    x0, y0, x1, y1 = inner
    if x0 <= x < x1 and y0 <= y < y1:
        return (255, 255, 255)
    outer, to_inner, _ = edge_distances(x, y, w, h, inner)
    if outer == 0:
        return (190, 190, 186)
    if to_inner == 0:
        return (205, 205, 200)  # a fine line around the picture
    return (250, 249, 244)


def shadow(x, y, w, h, inner):
    x0, y0, x1, y1 = inner
    if x0 <= x < x1 and y0 <= y < y1:
        return (255, 255, 255)
    white = (255, 255, 255)
    # A thin dark line around the picture, and a soft shadow to the lower right.
    if x0 - 1 <= x <= x1 and y0 - 1 <= y <= y1:
        return (70, 70, 70)
    dx = max(0, x - x1)
    dy = max(0, y - y1)
    if x >= x1 or y >= y1:
        d = math.hypot(dx, dy)
        return mix((120, 120, 120), white, min(1.0, d / 10.0))
    return white


def main():
    os.makedirs(OUT, exist_ok=True)
    write_frame("Classic Wood", "wood", 24, 24, 24, 24, 32, 32, wood)
    write_frame("Film Strip", "film", 8, 28, 8, 28, 16, 16, film)
    write_frame("Photo Print", "photo", 14, 14, 14, 44, 16, 16, photo)
    write_frame("Soft Shadow", "shadow", 3, 3, 12, 12, 16, 16, shadow)


if __name__ == "__main__":
    main()
