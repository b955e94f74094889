#!/usr/bin/env python3
"""Builds the game's pictures and fonts into one pack directory.

Every picture of the manifest that has a source assets/pictures/<name>.svg is rendered with
rsvg-convert to a PNG of exactly its manifest size. A rendering is kept in a cache under the
key of the source's bytes, the size, rsvg-convert's version and the fonts' bytes (a title word is
set in one of them), so an unchanged source is not rendered again; the pack's file is only rewritten when its bytes change. The fonts the game names
are copied from the Debian font files given on the command line. Files the pack no longer holds
are removed; the directory carries a marker so that nothing else is ever emptied.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys
import tempfile

MARKER = ".pictures-pack"


def fail(message):
    print(f"build_pack: {message}", file=sys.stderr)
    sys.exit(1)


def plain_name(name):
    return name and "/" not in name and name not in (".", "..") and not name.startswith(".")


def rsvg_version(rsvg):
    try:
        return subprocess.run([rsvg, "--version"], check=True, capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError) as e:
        fail(f"cannot run {rsvg}: {e}")


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def render(rsvg, source, size, cache_file):
    """The PNG bytes of one picture, from the cache or freshly rendered into it."""
    if os.path.exists(cache_file):
        with open(cache_file, "rb") as f:
            return f.read()
    fd, scratch = tempfile.mkstemp(suffix=".png", dir=os.path.dirname(cache_file))
    os.close(fd)
    try:
        subprocess.run([rsvg, "-w", str(size[0]), "-h", str(size[1]), "-o", scratch, source], check=True,
                       capture_output=True, text=True)
        os.replace(scratch, cache_file)
    except subprocess.CalledProcessError as e:
        os.unlink(scratch)
        fail(f"rsvg-convert cannot render {source}: {e.stderr.strip()}")
    with open(cache_file, "rb") as f:
        return f.read()


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--manifest", required=True)
    p.add_argument("--sources", required=True, help="the directory of the SVG sources")
    p.add_argument("--out", required=True, help="the pack directory")
    p.add_argument("--cache", required=True, help="the directory of cached renderings")
    p.add_argument("--font", action="append", default=[], metavar="NAME=FILE",
                   help="a font of the game and the file it is copied from")
    p.add_argument("--rsvg", default="rsvg-convert")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = p.parse_args()

    with open(args.manifest, encoding="utf-8") as f:
        manifest = json.load(f)
    drawn_elsewhere = {entry["texture"] for entry in manifest.get("particles", {}).values()}
    pictures = {name: size for name, size in manifest["pictures"].items() if name not in drawn_elsewhere}

    sources = {}
    for file in sorted(os.listdir(args.sources)):
        if not file.endswith(".svg"):
            continue
        name = file[:-4] + ".png"
        if name not in pictures:
            fail(f"{file} draws no picture of the manifest's pictures (a particle's picture is not drawn here)")
        sources[name] = os.path.join(args.sources, file)

    fonts = {}
    for pair in args.font:
        name, _, file = pair.partition("=")
        if name not in manifest.get("fonts", []) or not file:
            fail(f"--font {pair}: not NAME=FILE with a font the manifest names")
        fonts[name] = file
    for name in list(pictures) + list(fonts):
        if not plain_name(name):
            fail(f"{name!r} is not a plain file name")

    if os.path.isdir(args.out) and os.listdir(args.out) and not os.path.exists(os.path.join(args.out, MARKER)):
        fail(f"{args.out} is not a pictures pack (no {MARKER}); it is left alone")
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.cache, exist_ok=True)
    open(os.path.join(args.out, MARKER), "a").close()

    tools = hashlib.sha256(rsvg_version(args.rsvg).encode())
    for name in sorted(fonts):
        with open(fonts[name], "rb") as f:
            tools.update(f.read())
    tools_key = tools.hexdigest()

    used = set()

    def build(name):
        size = pictures[name]
        with open(sources[name], "rb") as f:
            svg = f.read()
        key = hashlib.sha256(tools_key.encode() + b"\0" + f"{size[0]}x{size[1]}".encode() + b"\0" + svg).hexdigest()
        used.add(key + ".png")
        write_if_changed(os.path.join(args.out, name), render(args.rsvg, sources[name], size,
                                                              os.path.join(args.cache, key + ".png")))

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(build, sorted(sources)))
    for name, file in fonts.items():
        with open(file, "rb") as f:
            write_if_changed(os.path.join(args.out, name), f.read())

    # Renderings of sources that are gone or changed are not kept.
    for file in os.listdir(args.cache):
        if file not in used:
            os.unlink(os.path.join(args.cache, file))
    keep = set(sources) | set(fonts) | {MARKER}
    for file in os.listdir(args.out):
        if file not in keep:
            os.unlink(os.path.join(args.out, file))


if __name__ == "__main__":
    main()
