"""The drawing surface of one picture and the house style every picture shares (docs/art.md).

A drawing function receives a Canvas of the picture's size and adds shapes to it. Every shape is
outlined in plum with round joins, at the weight the picture's short side calls for; `inner` lines
are half that weight. Inside `c.box(...)` a shape is drawn in a box's own units while its lines keep
the picture's weight, so one part (a comb, a sparkle, a button glyph) serves every picture it is in.
"""
import math
from contextlib import contextmanager

OUTLINE = "#5A3B4C"
SKIN, SKIN_SHADE, BLUSH = "#F9CFAE", "#EDAD8C", "#F59A9A"
HAIR, HAIR_SHADE = "#B8612D", "#8E4420"
EYES = "#3B2A4A"
PINK, DEEP_PINK = "#FF7EB6", "#E84C93"
YELLOW, ORANGE = "#FFD447", "#FF9F43"
MINT, TEAL, SKY, LAVENDER = "#6FD6B8", "#2FB5C0", "#8FD3FF", "#B9A3FF"
CREAM, WHITE = "#FFF4E0", "#FFFFFF"
MUD, MUD_SPECK, GRIME, DUST = "#8B5A2B", "#6B4220", "#9AA64B", "#A89F94"
SPARKLE_EDGE = "#FFF6A8"
# Tints for rooms and objects, lighter or darker neighbours of the palette.
WOOD, WOOD_DARK, WALL, FLOOR = "#D9A066", "#B07A45", "#FFE3C4", "#E8C39A"
RED, GREY, STEEL, NIGHT = "#F0524F", "#CFC7D2", "#B8C4D6", "#3E4A7A"


def weight(width, height):
    short = min(width, height)
    return 4.0 if short >= 80 else 3.0 if short >= 40 else 2.0


def _n(v):
    """A number as SVG text, short and stable."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.line = weight(width, height)
        self._scale = 1.0
        self._parts = []

    # -- structure --------------------------------------------------------------------------
    @contextmanager
    def box(self, x, y, w, h, units_w=100.0, units_h=None, flip=False, rotate=0.0):
        """Draws inside the box (x, y, w, h) in units of units_w × units_h (aspect kept, centred)."""
        units_h = units_h if units_h is not None else units_w
        s = min(w / units_w, h / units_h)
        ox, oy = x + (w - units_w * s) / 2, y + (h - units_h * s) / 2
        t = f"translate({_n(ox)} {_n(oy)}) scale({_n(s)})"
        if rotate:
            t += f" rotate({_n(rotate)} {_n(units_w / 2)} {_n(units_h / 2)})"
        if flip:
            t += f" translate({_n(units_w)} 0) scale(-1 1)"
        self._parts.append(f'<g transform="{t}">')
        saved = self._scale
        self._scale *= s
        try:
            yield
        finally:
            self._scale = saved
            self._parts.append("</g>")

    @contextmanager
    def scene(self, cx, cy):
        """Draws in the coordinates of the scene the picture stands in (y up), the picture's centre
        at (cx, cy): overlays drawn so meet their targets and each other."""
        self._parts.append(f'<g transform="translate({_n(self.width / 2 - cx)} {_n(self.height / 2 + cy)}) scale(1 -1)">')
        try:
            yield
        finally:
            self._parts.append("</g>")

    @contextmanager
    def group(self, opacity=1.0, transform=""):
        attrs = (f' opacity="{_n(opacity)}"' if opacity != 1.0 else "") + (f' transform="{transform}"' if transform else "")
        self._parts.append(f"<g{attrs}>")
        try:
            yield
        finally:
            self._parts.append("</g>")

    def raw(self, text):
        self._parts.append(text)

    # -- shapes -----------------------------------------------------------------------------
    def _style(self, fill, stroke, inner, width, opacity, extra=""):
        w = width if width is not None else (self.line / 2 if inner else self.line)
        s = f'fill="{fill or "none"}"'
        if stroke:
            s += (f' stroke="{OUTLINE if stroke is True else stroke}" stroke-width="{_n(w / self._scale)}"'
                  ' stroke-linejoin="round" stroke-linecap="round"')
        if opacity != 1.0:
            s += f' opacity="{_n(opacity)}"'
        return s + extra

    def rect(self, x, y, w, h, r=0, fill=WHITE, stroke=True, inner=False, width=None, opacity=1.0):
        self._parts.append(f'<rect x="{_n(x)}" y="{_n(y)}" width="{_n(w)}" height="{_n(h)}" rx="{_n(r)}" '
                           + self._style(fill, stroke, inner, width, opacity) + "/>")

    def circle(self, cx, cy, r, fill=WHITE, stroke=True, inner=False, width=None, opacity=1.0):
        self._parts.append(f'<circle cx="{_n(cx)}" cy="{_n(cy)}" r="{_n(r)}" '
                           + self._style(fill, stroke, inner, width, opacity) + "/>")

    def ellipse(self, cx, cy, rx, ry, fill=WHITE, stroke=True, inner=False, width=None, opacity=1.0, rotate=0):
        t = f' transform="rotate({_n(rotate)} {_n(cx)} {_n(cy)})"' if rotate else ""
        self._parts.append(f'<ellipse cx="{_n(cx)}" cy="{_n(cy)}" rx="{_n(rx)}" ry="{_n(ry)}" '
                           + self._style(fill, stroke, inner, width, opacity, t) + "/>")

    def path(self, d, fill=WHITE, stroke=True, inner=False, width=None, opacity=1.0, evenodd=False):
        rule = ' fill-rule="evenodd"' if evenodd else ""
        self._parts.append(f'<path d="{d}" ' + self._style(fill, stroke, inner, width, opacity, rule) + "/>")

    def poly(self, points, fill=WHITE, stroke=True, inner=False, width=None, opacity=1.0, closed=True):
        d = "M" + " L".join(f"{_n(x)} {_n(y)}" for x, y in points) + (" Z" if closed else "")
        self.path(d, fill if closed else None, stroke, inner, width, opacity)

    def line_(self, points, inner=True, width=None, stroke=True, opacity=1.0):
        self.poly(points, None, stroke, inner, width, opacity, closed=False)

    def smooth(self, points, fill=WHITE, stroke=True, inner=False, width=None, opacity=1.0, closed=True):
        """A rounded closed (or open) curve through the points (a Catmull-Rom spline)."""
        self.path(smooth_path(points, closed), fill if closed else None, stroke, inner, width, opacity)

    def svg(self):
        body = "\n".join(self._parts)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n{body}\n</svg>\n')


def smooth_path(points, closed=True):
    n = len(points)
    if n < 3:
        return "M" + " L".join(f"{_n(x)} {_n(y)}" for x, y in points)
    d = f"M{_n(points[0][0])} {_n(points[0][1])}"
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{_n(c1[0])} {_n(c1[1])} {_n(c2[0])} {_n(c2[1])} {_n(p2[0])} {_n(p2[1])}"
    return d + (" Z" if closed else "")


def blob_points(cx, cy, rx, ry, lumps=7, depth=0.18, phase=0.0):
    """The outline of a soft irregular blob: mud, a cloud, a bush."""
    pts = []
    for i in range(lumps * 2):
        a = phase + math.pi * i / lumps
        k = 1.0 + (depth if i % 2 == 0 else -depth * 0.4)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


def star_points(cx, cy, r_out, r_in, points=5, phase=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = phase + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def scatter(n, seed=1):
    """n points (u, v) in the unit square, spread evenly-looking and the same every time."""
    points, x = [], seed
    for _ in range(n):
        x = (x * 1103515245 + 12345) % 2 ** 31
        u = x / 2 ** 31
        x = (x * 1103515245 + 12345) % 2 ** 31
        points.append((u, x / 2 ** 31))
    return points
