#!/usr/bin/env python3
"""Writes the SVG source of every picture the game draws itself into assets/pictures/.

The drawings live in tools/pictures/art/: the house style and the drawing surface (canvas.py),
the things several pictures share (things.py, ui.py, girl.py) and the pictures of each screen.
Change a drawing there and run this; `--check` only tells whether the sources are in step with
the drawings (a test runs it), and writes nothing.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import activities, screens  # noqa: E402,F401 (they register their drawings)
from art.canvas import Canvas  # noqa: E402
from art.registry import PICTURES  # noqa: E402

HEADER = "<!-- Drawn by tools/pictures/draw_pictures.py from tools/pictures/art/: change the drawing there. -->\n"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def sources(manifest):
    pictures = manifest["pictures"]
    drawings = PICTURES
    out = {}
    for name in sorted(drawings):
        if name not in pictures:
            sys.exit(f"draw_pictures: {name} is drawn but is not a picture of the manifest")
        w, h = pictures[name]
        c = Canvas(w, h)
        drawings[name](c)
        out[name[:-4] + ".svg"] = HEADER + c.svg()
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--manifest", default=os.path.join(ROOT, "assets", "manifest.json"))
    p.add_argument("--out", default=os.path.join(ROOT, "assets", "pictures"))
    p.add_argument("--check", action="store_true")
    args = p.parse_args()
    with open(args.manifest, encoding="utf-8") as f:
        wanted = sources(json.load(f))
    present = {f for f in os.listdir(args.out) if f.endswith(".svg")} if os.path.isdir(args.out) else set()
    stale = sorted(f for f in present if f not in wanted)
    changed = []
    for file, text in wanted.items():
        path = os.path.join(args.out, file)
        old = open(path, encoding="utf-8").read() if file in present else None
        if old != text:
            changed.append(file)
    if args.check:
        for file in changed:
            print(f"draw_pictures: {file} is not what the drawings give (run tools/pictures/draw_pictures.py)")
        for file in stale:
            print(f"draw_pictures: {file} has no drawing")
        sys.exit(1 if changed or stale else 0)
    os.makedirs(args.out, exist_ok=True)
    for file in changed:
        with open(os.path.join(args.out, file), "w", encoding="utf-8") as f:
            f.write(wanted[file])
    for file in stale:
        os.unlink(os.path.join(args.out, file))
    print(f"draw_pictures: {len(wanted)} sources, {len(changed)} written, {len(stale)} removed")


if __name__ == "__main__":
    main()
