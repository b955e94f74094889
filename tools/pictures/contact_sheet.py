#!/usr/bin/env python3
"""A contact sheet of every picture in the given pack directories: each PNG in a cell of its own
on a checkerboard (so that transparency shows), its name beneath, rendered with rsvg-convert.

usage: contact_sheet.py OUT.png DIR...
"""
import base64
import html
import os
import struct
import subprocess
import sys
import tempfile

CELL, LABEL, COLUMNS = 150, 16, 16


def png_size(data):
    return struct.unpack(">II", data[16:24])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, dirs = sys.argv[1], sys.argv[2:]
    files = sorted((f, os.path.join(d, f)) for d in dirs for f in os.listdir(d) if f.endswith(".png"))
    rows = (len(files) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows * (CELL + LABEL)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}">',
             '<defs><pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#ffffff"/><rect width="8" height="8" fill="#e4e4e4"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#e4e4e4"/></pattern></defs>',
             f'<rect width="{width}" height="{height}" fill="url(#check)"/>']
    for i, (name, path) in enumerate(files):
        with open(path, "rb") as f:
            data = f.read()
        w, h = png_size(data)
        s = min((CELL - 8) / w, (CELL - 8) / h, 1.0)
        x0, y0 = (i % COLUMNS) * CELL, (i // COLUMNS) * (CELL + LABEL)
        x, y = x0 + (CELL - w * s) / 2, y0 + (CELL - h * s) / 2
        parts.append(f'<image x="{x:.1f}" y="{y:.1f}" width="{w * s:.1f}" height="{h * s:.1f}" '
                     f'xlink:href="data:image/png;base64,{base64.b64encode(data).decode()}"/>')
        parts.append(f'<text x="{x0 + CELL / 2}" y="{y0 + CELL + 11}" font-family="DejaVu Sans" font-size="9" '
                     f'text-anchor="middle" fill="#333333">{html.escape(name[:-4][:28])}</text>')
    parts.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("\n".join(parts))
    try:
        subprocess.run(["rsvg-convert", "-o", out, f.name], check=True)
    finally:
        os.unlink(f.name)
    print(f"contact_sheet: {len(files)} pictures in {out}")


if __name__ == "__main__":
    main()
