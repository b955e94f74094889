#!/usr/bin/python3
"""Builds the game's skeletons and particle descriptions from their sources.

Sources (assets/skeletons/): SVG parts by character (girl/, popup/, germs/, particles/), rigs.json
(each skeleton's pictures, bones, slots and the motions of its animations) and particles.json
(each emitter's settings). The manifest gives what the game relies on: every skeleton's atlas,
bounds, slots and animations with their durations, every particle description's picture, its
size and its burst length. The output directory receives, per skeleton, its JSON, its text atlas
and the atlas page (named after the atlas), and per particle description its property list and
its picture. Pictures are rendered by rsvg-convert and kept in a cache by the hash of their SVG
text, and a file is written only when its bytes change, so an unchanged source costs nothing.

  build_pack.py --sources DIR --manifest FILE --out DIR --cache DIR [--rsvg PATH] [--sheet PNG]

--sheet also draws every skeleton in a few poses of each of its animations on one contact sheet.
"""

import argparse
import concurrent.futures
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

PAGE_WIDTH = 2048  # widest atlas page
PADDING = 2  # transparent pixels between regions
OUTLINE = "#5A3B4C"


class BuildError(Exception):
    pass


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# --- SVG parts ----------------------------------------------------------------------------------


class Parts:
    """SVG part files, read once, as the markup inside their root element. Their outline classes
    become plain attributes, the outline `weight` wide in the picture's own units, so that a part
    drawn larger or smaller keeps the art's outline width."""

    def __init__(self, root):
        self.root = root
        self.cache = {}

    def markup(self, name, weight):
        if name not in self.cache:
            path = os.path.join(self.root, name + ".svg")
            try:
                with open(path, encoding="utf-8") as f:
                    text = f.read()
            except OSError as e:
                raise BuildError(f"part {name}: {e}")
            inner = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
            if not inner:
                raise BuildError(f"part {name}: no <svg> element")
            self.cache[name] = re.sub(r"<style>.*?</style>", "", inner.group(1), flags=re.S)
        styles = {"o": {"stroke": OUTLINE, "stroke-width": weight},
                  "i": {"stroke": OUTLINE, "stroke-width": weight / 2, "fill": "none"}}

        def restyle(tag):
            text = tag.group(0)
            style = styles[re.search(r'class="(\w)"', text).group(1)]
            # What an element says itself wins over its class.
            extra = {k: v for k, v in style.items() if not re.search(rf'\s{k}="', text)}
            extra.update({"stroke-linejoin": "round", "stroke-linecap": "round"})
            attributes = " ".join(f'{k}="{number(v) if isinstance(v, float) else v}"' for k, v in extra.items())
            return re.sub(r'class="\w"', attributes, text)

        return re.sub(r'<[^>]*\sclass="[oi]"[^>]*>', restyle, self.cache[name])


def expand(items, sets, swap):
    """A picture's part list with "@set" entries spliced in and swapped parts replaced."""
    out = []
    for item in items:
        if isinstance(item, str) and item.startswith("@"):
            if item[1:] not in sets:
                raise BuildError(f"no part set {item}")
            out.extend(expand(sets[item[1:]], sets, swap))
            continue
        part = item if isinstance(item, dict) else {"part": item}
        part = dict(part, part=swap.get(part["part"], part["part"]))
        out.append(part)
    return out


def picture_svg(parts, items, place, weight):
    """The picture's parts as one group in skeleton space (SVG's y down): `place` is the
    [scale, dx, dy] that takes the parts' drawing frame to skeleton space."""
    s, dx, dy = place
    body = []
    for item in items:
        markup = parts.markup(item["part"], weight / s)
        if "transform" in item:
            markup = f'<g transform="{item["transform"]}">{markup}</g>'
        body.append(markup)
    return f'<g transform="translate({dx} {-dy}) scale({s})">{"".join(body)}</g>'


def nested(x, y, width, height, box, content):
    """Content of skeleton space shown in a box of the page (the box [x, y, w, h], y up)."""
    bx, by, bw, bh = box
    return (f'<svg x="{x}" y="{y}" width="{width}" height="{height}" viewBox="{bx} {-(by + bh)} {bw} {bh}" '
            f'preserveAspectRatio="none" overflow="hidden">{content}</svg>')


def document(width, height, content, background=None):
    fill = f'<rect width="{width}" height="{height}" fill="{background}"/>' if background else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{fill}{content}</svg>\n')


# --- rendering ------------------------------------------------------------------------------------


class Renderer:
    """rsvg-convert behind a cache keyed by the SVG text's hash."""

    def __init__(self, rsvg, cache):
        self.rsvg = rsvg
        self.cache = cache
        os.makedirs(cache, exist_ok=True)
        self.jobs = []

    def request(self, svg, out):
        self.jobs.append((svg, out))

    def run(self):
        def one(job):
            svg, out = job
            key = hashlib.sha256(svg.encode()).hexdigest()
            cached = os.path.join(self.cache, key + ".png")
            if not os.path.exists(cached):
                fd, source = tempfile.mkstemp(suffix=".svg", dir=self.cache)
                with os.fdopen(fd, "w", encoding="utf-8") as f:
                    f.write(svg)
                partial = cached + ".part"
                result = subprocess.run([self.rsvg, "-f", "png", "-o", partial, source], capture_output=True, text=True)
                os.unlink(source)
                if result.returncode != 0:
                    raise BuildError(f"rsvg-convert failed for {os.path.basename(out)}: {result.stderr.strip()}")
                os.replace(partial, cached)
            with open(cached, "rb") as f:
                write_if_changed(out, f.read())

        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            list(pool.map(one, self.jobs))
        # What no picture of this build asked for is from an older source.
        wanted = {hashlib.sha256(svg.encode()).hexdigest() + ".png" for svg, _ in self.jobs}
        for name in os.listdir(self.cache):
            if name not in wanted:
                os.unlink(os.path.join(self.cache, name))
        self.jobs = []


WRITTEN = set()  # every file this build wrote or kept


def write_if_changed(path, data):
    WRITTEN.add(os.path.abspath(path))
    if isinstance(data, str):
        data = data.encode()
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def number(v):
    """Numbers as JSON and atlases write them: whole ones without a point."""
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


# --- skeletons ----------------------------------------------------------------------------------


def bone_origins(bones):
    """Each bone's setup position in skeleton space. Setup bones only move, never turn or scale,
    so that an attachment's offset is its picture's place less its bone's."""
    origins = {}
    for b in bones:
        if b.get("rotation", 0) or b.get("scaleX", 1) != 1 or b.get("scaleY", 1) != 1:
            raise BuildError(f"bone {b['name']}: setup bones only move")
        px, py = origins[b["parent"]] if "parent" in b else (0, 0)
        origins[b["name"]] = (px + b.get("x", 0), py + b.get("y", 0))
    return origins


def pack(sizes):
    """Shelf packing, tallest first: {name: (x, y)} from the top-left, and the page size."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    at, x, y, shelf, width = {}, PADDING, PADDING, 0, 0
    for name in order:
        w, h = sizes[name]
        if x + w + PADDING > PAGE_WIDTH:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        at[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
        width = max(width, x)
    return at, (width, y + shelf + PADDING)


def substitute(value, names):
    return value.format(**names) if isinstance(value, str) else value


def timelines(rig, motions, animation, duration):
    """An animation's bone and slot timelines from its motions, their keys at fractions of the
    duration. The root is keyed at 0 and at the duration, so that the last key is the duration."""
    bones = {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": number(duration), "x": 0, "y": 0}]}}
    slots = {}
    for entry in rig["animations"][animation]:
        name, _, base = entry.partition(":")
        if name not in motions:
            raise BuildError(f"animation {animation}: no motion {name}")
        names = dict(rig["names"], base=rig["names"]["face"] + ("_" + base if base else ""))
        for timeline in motions[name]:
            keys = timeline["keys"]
            if "bone" in timeline:
                kind = timeline["kind"]
                target = bones.setdefault(timeline["bone"], {})
                if kind in target and timeline["bone"] != "root":
                    raise BuildError(f"animation {animation}: two motions key {kind} of {timeline['bone']}")
                if kind == "rotate":
                    target[kind] = [{"time": number(k[0] * duration), "angle": k[1]} for k in keys]
                else:
                    target[kind] = [{"time": number(k[0] * duration), "x": k[1], "y": k[2]} for k in keys]
            else:
                slot = substitute(timeline["slot"], names)
                if slot in slots:
                    raise BuildError(f"animation {animation}: two motions key the attachment of {slot}")
                slots[slot] = {"attachment": [{"time": number(k[0] * duration), "name": substitute(k[1], names)}
                                              for k in keys]}
    out = {"bones": bones}
    if slots:
        out["slots"] = slots
    return out


def build_skeleton(name, entry, rig, library, parts, out_dir, renderer):
    atlas = entry["atlas"]
    page = os.path.splitext(atlas)[0] + ".png"
    x, y, w, h = entry["bounds"]
    if list(rig["slots"]) != entry["slots"]:
        raise BuildError(f"{name}: the rig's slots {list(rig['slots'])} are not the manifest's {entry['slots']}")
    wanted = [a for a, _ in entry["animations"]]
    if sorted(rig["animations"]) != sorted(wanted):
        raise BuildError(f"{name}: the rig's animations are not the manifest's {wanted}")

    place = rig["place"]
    resolution = rig.get("resolution", 1)
    weight = rig.get("outline", 4)
    pictures = {}
    for picture, spec in rig["pictures"].items():
        base = rig["pictures"][spec["like"]] if "like" in spec else spec
        swap = spec.get("swap", {})
        items = expand(base["parts"], library["sets"], library["swaps"][swap] if isinstance(swap, str) else swap)
        box = spec.get("box", base["box"])
        pictures[picture] = (box, picture_svg(parts, items, spec.get("place", place), weight))

    sizes = {p: (max(1, round(box[2] * resolution)), max(1, round(box[3] * resolution)))
             for p, (box, _) in pictures.items()}
    at, (page_w, page_h) = pack(sizes)
    content = "".join(nested(*at[p], *sizes[p], box, svg) for p, (box, svg) in pictures.items())
    renderer.request(document(page_w, page_h, content), os.path.join(out_dir, page))

    lines = [page, f"size: {page_w},{page_h}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for p in sorted(pictures):
        px, py = at[p]
        pw, ph = sizes[p]
        lines += [p, "  rotate: false", f"  xy: {px}, {py}", f"  size: {pw}, {ph}", f"  orig: {pw}, {ph}",
                  "  offset: 0, 0", "  index: -1"]
    write_if_changed(os.path.join(out_dir, atlas), "\n".join(lines) + "\n")

    origins = bone_origins(rig["bones"])
    slots, skin = [], {}
    for slot, spec in rig["slots"].items():
        bone = spec["bone"]
        if bone not in origins:
            raise BuildError(f"{name}: slot {slot} on no bone {bone}")
        out = {"name": slot, "bone": bone, "color": "ffffffff"}
        if spec.get("attachments"):
            out["attachment"] = spec["attachments"][0]
        slots.append(out)
        for a in spec.get("attachments", []):
            if a not in pictures:
                raise BuildError(f"{name}: slot {slot} shows no picture {a}")
            bx, by, bw, bh = pictures[a][0]
            ox, oy = origins[bone]
            skin.setdefault(slot, {})[a] = {"x": number(bx + bw / 2 - ox), "y": number(by + bh / 2 - oy),
                                            "width": number(bw), "height": number(bh)}
    doc = {
        "skeleton": {"x": x, "y": y, "width": w, "height": h},
        "bones": rig["bones"],
        "slots": slots,
        "skins": [{"name": "default", "attachments": skin}],
        "animations": {a: timelines(rig, library["motions"], a, d) for a, d in entry["animations"]},
    }
    write_if_changed(os.path.join(out_dir, name), json.dumps(doc, indent=1) + "\n")
    return doc, pictures


# --- particles ----------------------------------------------------------------------------------

INTEGER_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"}


def property_list(settings, texture, duration):
    keys = dict(settings, duration=duration)
    rows = []
    for key in sorted(keys):
        kind = "integer" if key in INTEGER_KEYS else "real"
        rows.append(f"    <key>{key}</key>\n    <{kind}>{number(keys[key])}</{kind}>")
    rows.append(f"    <key>textureFileName</key>\n    <string>{texture}</string>")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' + "\n".join(rows) +
            "\n</dict>\n</plist>\n")


def build_particles(manifest, settings, parts, out_dir, renderer):
    emitters = settings["emitters"]
    for name, entry in manifest["particles"].items():
        if name not in emitters:
            raise BuildError(f"particle {name}: no settings in particles.json")
        texture = entry["texture"]
        width, height = manifest["pictures"][texture]
        art = parts.markup("particles/" + os.path.splitext(texture)[0], 2)
        viewbox = f'<svg viewBox="-16 -16 32 32" width="{width}" height="{height}">{art}</svg>'
        renderer.request(document(width, height, viewbox), os.path.join(out_dir, texture))
        write_if_changed(os.path.join(out_dir, name), property_list(dict(settings["defaults"], **emitters[name]), texture, entry["duration"]))
    extra = sorted(set(emitters) - set(manifest["particles"]))
    if extra:
        raise BuildError(f"particles.json has settings for no manifest description: {extra}")


# --- contact sheet -------------------------------------------------------------------------------


def value_at(keys, time, fields, fallback):
    values = [[k.get(f, fallback) for f in fields] for k in keys]
    if time <= keys[0]["time"]:
        return values[0]
    for i in range(1, len(keys)):
        if time < keys[i]["time"]:
            f = (time - keys[i - 1]["time"]) / (keys[i]["time"] - keys[i - 1]["time"])
            return [a + (b - a) * f for a, b in zip(values[i - 1], values[i])]
    return values[-1]


def posed(doc, animation, time):
    """Each bone's matrix (a, b, c, d, e, f) in skeleton space (y up) and each slot's attachment."""
    timelines = doc["animations"][animation]
    world, shown = {}, {}
    for b in doc["bones"]:
        x, y, rot, sx, sy = b.get("x", 0), b.get("y", 0), b.get("rotation", 0), 1, 1
        keyed = timelines.get("bones", {}).get(b["name"], {})
        if "rotate" in keyed:
            rot += value_at(keyed["rotate"], time, ["angle"], 0)[0]
        if "translate" in keyed:
            dx, dy = value_at(keyed["translate"], time, ["x", "y"], 0)
            x, y = x + dx, y + dy
        if "scale" in keyed:
            sx, sy = value_at(keyed["scale"], time, ["x", "y"], 1)
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        local = (c * sx, s * sx, -s * sy, c * sy, x, y)
        world[b["name"]] = multiply(world[b["parent"]], local) if "parent" in b else local
    for slot in doc["slots"]:
        name = slot.get("attachment", "")
        for k in timelines.get("slots", {}).get(slot["name"], {}).get("attachment", []):
            if k["time"] <= time:
                name = k["name"]
        shown[slot["name"]] = name
    return world, shown


def multiply(m, n):
    a, b, c, d, e, f = m
    return (a * n[0] + c * n[1], b * n[0] + d * n[1], a * n[2] + c * n[3], b * n[2] + d * n[3],
            a * n[4] + c * n[5] + e, b * n[4] + d * n[5] + f)


def sheet(manifest, rigs, built, path, renderer):
    """One row a skeleton: three moments of each animation, drawn from the parts the atlas was
    rendered from, on the bones as the animation poses them, without the slots the game hides
    when the skeleton first shows."""
    cell = 100
    rows, width = [], 0
    for name, (doc, pictures) in built.items():
        bx, by, bw, bh = manifest["skeletons"][name]["bounds"]
        origins = bone_origins(doc["bones"])
        scale = (cell - 24) / max(bw, bh)
        cells = []
        for animation, duration in manifest["skeletons"][name]["animations"]:
            for time in (round(duration * f, 3) for f in (0.15, 0.46, 0.8)):
                world, shown = posed(doc, animation, time)
                drawn = []
                for slot in doc["slots"]:
                    attachment = shown[slot["name"]]
                    if not attachment or slot["name"] in rigs[name].get("sheet_hides", []):
                        continue
                    box, svg = pictures[attachment]
                    ox, oy = origins[slot["bone"]]
                    a, b, c, d, e, f = multiply(world[slot["bone"]], (1, 0, 0, 1, -ox, -oy))
                    # The picture stands where its bone's setup pose puts it; it moves as the bone
                    # moves from there. Skeleton space is y up, SVG's y down: flip on both sides.
                    drawn.append(f'<g transform="matrix({a} {-b} {-c} {d} {e} {-f})">'
                                 f'{nested(box[0], -(box[1] + box[3]), box[2], box[3], box, svg)}</g>')
                cells.append((f"{animation} {time:g}", "".join(drawn)))
        rows.append((name, bx, by, bw, bh, scale, cells))
        width = max(width, len(cells) * cell)
    columns = min(width // cell, 24)
    content, top = [], 0
    for name, bx, by, bw, bh, scale, cells in rows:
        content.append(f'<text x="6" y="{top + 20}" font-family="DejaVu Sans" font-size="16" fill="{OUTLINE}">'
                       f'{name}</text>')
        top += 26
        for i, (label, drawn) in enumerate(cells):
            cx, cy = (i % columns) * cell, top + (i // columns) * (cell + 14)
            ox = cx + 12 - (bx * scale) + (cell - 24 - bw * scale) / 2
            oy = cy + 12 + (by + bh) * scale
            content.append(f'<rect x="{cx + 2}" y="{cy + 2}" width="{cell - 4}" height="{cell - 4}" rx="8" '
                           f'fill="#FFFFFF"/><g transform="translate({ox} {oy}) scale({scale})">{drawn}</g>'
                           f'<text x="{cx + 6}" y="{cy + cell + 8}" font-family="DejaVu Sans" font-size="10" '
                           f'fill="{OUTLINE}">{label}</text>')
        top += math.ceil(len(cells) / columns) * (cell + 14) + 6
    renderer.request(document(columns * cell, top, "".join(content), "#FFF4E0"), path)


# --- the pack -------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sources", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--rsvg", default=shutil.which("rsvg-convert") or "rsvg-convert")
    parser.add_argument("--sheet")
    args = parser.parse_args()

    try:
        manifest = read_json(args.manifest)
        library = read_json(os.path.join(args.sources, "rigs.json"))
        emitters = read_json(os.path.join(args.sources, "particles.json"))
        os.makedirs(args.out, exist_ok=True)
        parts = Parts(args.sources)
        renderer = Renderer(args.rsvg, args.cache)
        missing = sorted(set(manifest["skeletons"]) - set(library["skeletons"]))
        if missing:
            raise BuildError(f"rigs.json has no rig for {missing}")
        built = {}
        for name, entry in manifest["skeletons"].items():
            built[name] = build_skeleton(name, entry, library["skeletons"][name], library, parts, args.out, renderer)
        build_particles(manifest, emitters, parts, args.out, renderer)
        if args.sheet:
            sheet(manifest, library["skeletons"], built, args.sheet, renderer)
        renderer.run()
        # The output holds this build's files only: a name dropped from the sources goes.
        for name in os.listdir(args.out):
            path = os.path.abspath(os.path.join(args.out, name))
            if path not in WRITTEN and os.path.isfile(path):
                os.unlink(path)
    except (BuildError, OSError, KeyError, ValueError) as e:
        print(f"build_pack: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
