#!/usr/bin/env python3
"""Draws LATHPAD's icon: a chuck holding a bar, a cutting tool at its end and a line
of program text, on a rounded square. Writes the SVG (shipped with the data files,
where launchers find it) and the PNG sizes from the same shapes (the PNGs are
rasterised here, 4x4 samples a pixel), so both stay alike.

    packaging/make-icons.py       (from the top of the sources)
"""
import struct
import zlib
from pathlib import Path

SIZES = (16, 24, 32, 48, 64, 128, 256)

# Shapes on a 64 x 64 canvas, drawn in order: (kind, colour, geometry).
SHAPES = [
    ("rrect", "#24435e", (2, 2, 60, 60, 10)),      # background
    ("rect", "#9aa7b3", (8, 16, 14, 32)),          # chuck body
    ("rect", "#c9d2da", (22, 20, 4, 24)),          # jaws
    ("rect", "#e0a62c", (26, 26, 26, 12)),         # bar
    ("rect", "#b77f16", (26, 36, 26, 2)),          # bar's shadow
    ("poly", "#e4e9ee", ((40, 52), (46, 40), (52, 52))),  # cutting insert
    ("rect", "#e4e9ee", (43, 52, 6, 6)),           # tool shank
    ("rect", "#7fd1a4", (8, 7, 22, 3)),            # a line of program text
    ("rect", "#7fd1a4", (33, 7, 10, 3)),
]


def hex_rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def inside(kind, g, x, y):
    if kind == "rect":
        gx, gy, w, h = g
        return gx <= x < gx + w and gy <= y < gy + h
    if kind == "rrect":
        gx, gy, w, h, r = g
        if not (gx <= x < gx + w and gy <= y < gy + h):
            return False
        cx = min(max(x, gx + r), gx + w - r)
        cy = min(max(y, gy + r), gy + h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "poly":
        odd = False
        pts = list(g)
        for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                odd = not odd
        return odd
    raise ValueError(kind)


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" '
             'viewBox="0 0 64 64">']
    for kind, colour, g in SHAPES:
        if kind == "rect":
            parts.append(f'<rect x="{g[0]}" y="{g[1]}" width="{g[2]}" height="{g[3]}" '
                         f'fill="{colour}"/>')
        elif kind == "rrect":
            parts.append(f'<rect x="{g[0]}" y="{g[1]}" width="{g[2]}" height="{g[3]}" '
                         f'rx="{g[4]}" fill="{colour}"/>')
        else:
            points = " ".join(f"{x},{y}" for x, y in g)
            parts.append(f'<polygon points="{points}" fill="{colour}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def png(size):
    n = 4
    scale = 64 / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) * scale
                    y = (py + (sy + 0.5) / n) * scale
                    colour = None
                    for kind, c, g in SHAPES:
                        if inside(kind, g, x, y):
                            colour = c
                    if colour:
                        r, gr, b = hex_rgb(colour)
                        acc[0] += r
                        acc[1] += gr
                        acc[2] += b
                        acc[3] += 1
            covered = acc[3]
            if covered:
                row += bytes([round(acc[0] / covered), round(acc[1] / covered),
                              round(acc[2] / covered), round(255 * covered / (n * n))])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    out = Path("packaging/icons")
    out.mkdir(parents=True, exist_ok=True)
    Path("data/lathpad.svg").write_text(svg())
    for size in SIZES:
        (out / f"lathpad-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
