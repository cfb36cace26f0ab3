#!/usr/bin/env python3
"""Draws the small pictures of Miradune's layouts into bundle/ (PNG, no libraries
beyond zlib). Run again after changing a picture; the PNGs are kept in the repository."""
import math
import os
import struct
import zlib

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bundle")


def write_png(name, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(BUNDLE, name), "wb") as f:
        f.write(png)


def hex_color(text, alpha=255):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def coverage_rounded_rect(x, y, w, h, r):
    """How much of the pixel at (x, y) lies inside a rounded rectangle (0..1)."""
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    d = math.hypot(x - cx, y - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def rounded(name, w, h, r, color):
    def pixel(x, y):
        a = coverage_rounded_rect(x, y, w, h, r)
        return (color[0], color[1], color[2], int(round(color[3] * a)))

    write_png(name, w, h, pixel)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def logo(name, w, h):
    """A capsule, half the company's blue and half white, on a clear ground."""
    blue = hex_color("2B64B0")
    white = (255, 255, 255, 255)
    edge = hex_color("20346F")
    r = h / 2 - 2

    def pixel(x, y):
        inside = coverage_rounded_rect(x - 2, y - 2, w - 4, h - 4, r)
        ring = coverage_rounded_rect(x - 5, y - 5, w - 10, h - 10, r - 3)
        fill = blue if x < w / 2 else white
        c = mix(edge, fill, ring)
        return (c[0], c[1], c[2], int(round(255 * inside)))

    write_png(name, w, h, pixel)


def main():
    # Backgrounds of the comparison rows: stretched to fill their image views.
    rounded("kv_back.png", 24, 24, 6, hex_color("DCE8F5"))
    rounded("kv_back_price.png", 24, 24, 6, hex_color("2B64B0"))
    rounded("brand_back.png", 24, 24, 6, hex_color("F0F0F0"))
    rounded("brand_back_price.png", 24, 24, 6, hex_color("777777"))
    rounded("saving_back.png", 24, 24, 6, hex_color("46CE54"))
    rounded("saving_back_total.png", 24, 24, 6, hex_color("2E8B3A"))
    # The home screen's picture.
    logo("home_logo.png", 240, 80)


if __name__ == "__main__":
    main()
