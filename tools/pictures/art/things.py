"""Things drawn in more than one picture: tools, stationery, furniture, clothes, marks.

Each thing is drawn in its own units (the size given to `thing`); `put` fits it into a box of any
picture, so the comb on the panel, in the hand and in the messy room is one drawing.
"""
import math

from .canvas import *  # noqa: F401,F403 (the palette and the helpers)
from .canvas import blob_points, star_points

THINGS = {}


def thing(units_w, units_h):
    def register(fn):
        THINGS[fn.__name__] = (units_w, units_h, fn)
        return fn
    return register


def put(c, name, x, y, w, h, rotate=0.0, flip=False, **kw):
    uw, uh, fn = THINGS[name]
    with c.box(x, y, w, h, uw, uh, flip=flip, rotate=rotate):
        fn(c, **kw)


def fill(c, name, margin=0.0, **kw):
    """The thing over the whole picture, with a margin for its outline."""
    m = margin + c.line / 2
    put(c, name, m, m, c.width - 2 * m, c.height - 2 * m, **kw)


# -- marks ---------------------------------------------------------------------------------------

def sparkle(c, x, y, r):
    """A small four-pointed star: the mark of something clean."""
    c.poly(star_points(x, y, r, r * 0.32, 4), fill=WHITE, stroke=SPARKLE_EDGE, width=max(1.0, r * 0.18))


def cloud(c, cx, cy, w, opacity=1.0, stroke=True):
    """A puffy cloud w wide: three round puffs on a flat base."""
    r = w * 0.22
    with c.group(opacity=opacity):
        for dx, dy, k in ((-0.26, 0.08, 0.8), (0.0, -0.12, 1.0), (0.26, 0.06, 0.85)):
            c.circle(cx + dx * w, cy + dy * w, r * k, fill=WHITE, stroke=stroke, inner=True)
        c.rect(cx - w * 0.42, cy, w * 0.84, r * 0.9, r * 0.45, fill=WHITE, stroke=stroke, inner=True)
        c.rect(cx - w * 0.4, cy - r * 0.2, w * 0.8, r * 0.9, r * 0.45, fill=WHITE, stroke=False)


def shine(c, x, y, w, h, opacity=0.55, rotate=0):
    """The one soft highlight an object may carry."""
    c.ellipse(x, y, w, h, fill=WHITE, stroke=False, opacity=opacity, rotate=rotate)


def mud(c, cx, cy, rx, ry, phase=0.0, opacity=0.85):
    c.smooth(blob_points(cx, cy, rx, ry, 5, 0.12, phase), fill=MUD, opacity=opacity, inner=True)
    for i in range(4):
        a = phase + i * 1.7
        c.circle(cx + rx * 0.45 * math.cos(a), cy + ry * 0.45 * math.sin(a), max(1.5, min(rx, ry) * 0.11),
                 fill=MUD_SPECK, stroke=False)


def stink(c, x, y, h, colour=GRIME):
    """Three little wavy lines rising from something dirty."""
    for i in (-1, 0, 1):
        px = x + i * h * 0.35
        c.path(f"M{px} {y} q{h * 0.15} {-h * 0.25} 0 {-h * 0.5} q{-h * 0.15} {-h * 0.25} 0 {-h * 0.5}", fill=None,
               stroke=colour, width=max(1.5, h * 0.09))


@thing(100, 100)
def tick(c):
    c.circle(50, 50, 44, fill=MINT)
    shine(c, 36, 28, 16, 8, rotate=-30)
    c.poly([(28, 52), (44, 68), (74, 34)], fill=None, width=c.line * 2.6, stroke=WHITE)
    c.line_([(28, 52), (44, 68), (74, 34)], inner=False)


# -- bathroom and care tools -----------------------------------------------------------------------

@thing(40, 100)
def comb(c, teeth=9):
    c.rect(4, 4, 32, 92, 10, fill=PINK)
    c.rect(4, 4, 14, 92, 7, fill=DEEP_PINK)
    for i in range(teeth):
        y = 12 + i * (76 / (teeth - 1))
        c.line_([(18, y), (34, y)])


@thing(100, 40)
def comb_flat(c):
    with c.group(transform="translate(100 0) rotate(90)"):
        comb(c, teeth=11)


@thing(100, 70)
def towel(c, colour=TEAL):
    c.smooth([(8, 14), (50, 6), (92, 14), (96, 56), (52, 64), (6, 58)], fill=colour)
    c.path("M10 46 Q50 40 92 46", fill=None, inner=True)
    c.path("M10 52 Q50 46 93 52", fill=None, inner=True)
    for x in range(16, 92, 10):
        c.line_([(x, 58), (x - 1, 66)])
    shine(c, 36, 22, 18, 6)


@thing(40, 120)
def toothbrush(c):
    c.rect(12, 36, 16, 80, 8, fill=SKY)
    c.rect(8, 6, 24, 36, 6, fill=WHITE)
    for x in (13, 20, 27):
        c.line_([(x, 10), (x, 36)])
    c.smooth([(6, 12), (18, 2), (34, 8), (30, 18), (10, 20)], fill=WHITE, inner=True)
    c.path("M10 12 Q20 6 30 12", fill=None, stroke=SKY, width=3)


@thing(60, 120)
def tweezers(c):
    c.path("M26 6 L8 112 L16 114 L30 20 Z", fill=STEEL)
    c.path("M34 6 L52 112 L44 114 L30 20 Z", fill=STEEL)
    c.rect(22, 2, 16, 14, 5, fill=GREY)


@thing(120, 80)
def nail_cutter(c):
    c.path("M8 40 Q8 24 28 24 L108 30 Q116 32 108 38 L28 44 Z", fill=STEEL)
    c.path("M20 48 Q8 54 20 60 L104 52 Q112 48 104 46 Z", fill=GREY)
    c.circle(24, 40, 7, fill=WHITE, inner=True)
    shine(c, 60, 30, 24, 3)


@thing(50, 120)
def injection(c):
    c.rect(22, 96, 6, 22, 2, fill=GREY)  # needle side is at the bottom
    c.rect(10, 22, 30, 76, 6, fill=WHITE)
    c.rect(13, 56, 24, 40, 4, fill=SKY, inner=True)
    for y in (34, 46, 58, 70, 82):
        c.line_([(10, y), (20, y)])
    c.rect(20, 6, 10, 18, 2, fill=GREY)
    c.rect(6, 2, 38, 8, 4, fill=STEEL)
    c.poly([(23, 118), (27, 118), (25, 124)], fill=GREY, inner=True)


@thing(60, 140)
def tube(c, colour=MINT):
    c.path("M8 6 L52 6 L46 100 L14 100 Z", fill=colour)
    c.rect(4, 2, 52, 10, 4, fill=colour)
    c.rect(20, 100, 20, 16, 3, fill=WHITE)
    c.rect(18, 116, 24, 20, 5, fill=WHITE)
    c.circle(30, 52, 12, fill=WHITE, inner=True)
    c.path("M24 52 L36 52 M30 46 L30 58", fill=None, stroke=colour, width=4)
    shine(c, 18, 40, 4, 22)


@thing(80, 60)
def cream_blob(c, colour=WHITE):
    c.smooth([(8, 50), (16, 30), (30, 24), (36, 10), (48, 16), (54, 28), (70, 34), (74, 50)], fill=colour)
    c.path("M26 36 Q40 30 54 38", fill=None, inner=True)
    shine(c, 30, 30, 6, 3, opacity=0.9)


@thing(100, 70)
def sponge(c, colour=YELLOW, foam=False):
    c.smooth([(8, 16), (50, 8), (92, 16), (94, 58), (50, 64), (6, 58)], fill=colour)
    for x, y, r in ((24, 28, 4), (44, 42, 5), (66, 24, 4), (78, 46, 5), (32, 52, 3), (58, 54, 3)):
        c.circle(x, y, r, fill=ORANGE, inner=True, opacity=0.9)
    if foam:
        for x, y in ((20, 12), (40, 6), (62, 8), (80, 14)):
            c.circle(x, y, 9, fill=WHITE, inner=True)


@thing(100, 160)
def shower(c):
    c.path("M20 150 L20 60 Q20 30 50 30 L70 30", fill=None, width=c.line * 2.8)
    c.path("M20 150 L20 60 Q20 30 50 30 L70 30", fill=None, stroke=STEEL, width=c.line * 1.4)
    c.path("M56 30 L96 30 L90 52 L62 52 Z", fill=GREY)
    for x, y in ((66, 66), (76, 74), (86, 66), (70, 90), (82, 96), (92, 86)):
        drop(c, x, y, 4)


def drop(c, x, y, r, colour=SKY):
    c.path(f"M{x} {y - r * 2.2} Q{x + r * 1.2} {y - r * 0.4} {x + r} {y + r * 0.2} A{r} {r} 0 0 1 {x - r} {y + r * 0.2}"
           f" Q{x - r * 1.2} {y - r * 0.4} {x} {y - r * 2.2} Z", fill=colour, inner=True)


@thing(100, 100)
def tape_roll(c):
    """A roll of wax tape with its end pulled out: the tool that takes hair away."""
    c.path("M50 84 L92 84 L92 64 L56 64 Z", fill="#FFE9A8")
    c.circle(44, 50, 36, fill="#FFE9A8")
    c.circle(44, 50, 16, fill=CREAM)
    c.circle(44, 50, 26, fill=None, inner=True)
    shine(c, 30, 30, 8, 4, rotate=-30)


@thing(60, 140)
def bottle(c):
    c.rect(22, 4, 16, 14, 3, fill=DEEP_PINK)
    c.path("M24 18 L36 18 L38 34 Q54 42 54 60 L54 126 Q54 136 44 136 L16 136 Q6 136 6 126 L6 60 Q6 42 22 34 Z",
           fill=ORANGE)
    c.rect(12, 70, 36, 40, 6, fill=YELLOW, inner=True)
    drop(c, 30, 92, 8, colour=ORANGE)
    shine(c, 16, 56, 4, 14)


@thing(80, 60)
def stone(c, colour="#8A8FA8"):
    c.smooth(blob_points(40, 34, 32, 20, 5, 0.08, 0.3), fill=colour)
    shine(c, 30, 24, 12, 4)


@thing(100, 100)
def stones(c):
    """Three warm stones in a stack, and a drop of oil: the back spa."""
    for y, rx, colour in ((78, 40, "#6C7391"), (54, 32, "#8A8FA8"), (32, 24, "#9C94B8")):
        c.ellipse(46, y, rx, 12, fill=colour)
        shine(c, 38, y - 4, rx * 0.4, 3)
    drop(c, 86, 30, 7, colour=ORANGE)


@thing(40, 160)
def mascara(c):
    c.rect(10, 70, 20, 86, 6, fill=LAVENDER)
    c.rect(16, 22, 8, 50, 3, fill=GREY)
    c.rect(11, 4, 18, 30, 8, fill=EYES)
    for y in range(8, 32, 5):
        c.line_([(6, y), (34, y)], stroke=EYES, width=2)
    shine(c, 16, 100, 3, 20)


@thing(40, 160)
def lipstick(c):
    c.rect(6, 80, 28, 76, 5, fill=GREY)
    c.rect(9, 56, 22, 28, 3, fill=YELLOW)
    c.path("M11 58 L11 22 Q20 6 29 14 L29 58 Z", fill=DEEP_PINK)
    shine(c, 14, 110, 3, 18)


@thing(80, 160)
def spray(c, colour=PINK):
    c.rect(14, 44, 52, 112, 10, fill=colour)
    c.rect(26, 26, 28, 20, 4, fill=WHITE)
    c.path("M30 26 L30 10 L60 10 L60 20 L40 20 L40 26 Z", fill=GREY)
    c.rect(22, 76, 36, 40, 6, fill=WHITE, inner=True)
    sparkle(c, 40, 96, 12)
    shine(c, 24, 70, 4, 16)


@thing(160, 80)
def glasses(c):
    for cx in (40, 120):
        c.circle(cx, 44, 30, fill=SKY, opacity=0.55)
        c.circle(cx, 44, 30, fill=None)
        shine(c, cx - 10, 34, 8, 5, opacity=0.8)
    c.path("M70 40 Q80 30 90 40", fill=None)
    c.line_([(10, 36), (2, 26)], inner=False)
    c.line_([(150, 36), (158, 26)], inner=False)


@thing(120, 60)
def braces(c):
    c.path("M6 14 Q60 62 114 14", fill=None, stroke=STEEL, width=c.line * 1.6)
    for x, y in ((20, 28), (40, 40), (60, 44), (80, 40), (100, 28)):
        c.rect(x - 7, y - 7, 14, 14, 3, fill=GREY)


@thing(100, 100)
def dress(c, colour=PINK, trim=DEEP_PINK):
    c.path("M34 6 L66 6 L70 30 Q90 70 96 94 L4 94 Q10 70 30 30 Z", fill=colour)
    c.path("M30 30 Q50 40 70 30", fill=None, inner=True)
    c.path("M4 94 Q16 86 28 94 Q40 86 52 94 Q64 86 76 94 Q88 86 96 94", fill=trim, inner=True)
    c.circle(50, 20, 6, fill=trim, inner=True)
    sparkle(c, 36, 62, 5)
    sparkle(c, 64, 72, 4)


@thing(80, 100)
def paper_note(c, colour=YELLOW):
    c.path("M6 8 L74 4 L76 92 L8 96 Z", fill=colour)
    for y in (30, 46, 62, 78):
        c.line_([(18, y), (64, y - 2)])
    c.rect(30, 0, 22, 12, 2, fill=SKY, opacity=0.8, inner=True)


@thing(100, 100)
def glass(c, level=1.0):
    c.path("M14 6 L86 6 L74 94 L26 94 Z", fill=WHITE, opacity=0.5)
    if level > 0:
        top = 90 - 80 * level
        c.path(f"M{16 + (top - 6) * 0.13} {top} L{84 - (top - 6) * 0.13} {top} L74 92 L26 92 Z", fill=ORANGE,
               inner=True)
    c.path("M14 6 L86 6 L74 94 L26 94 Z", fill=None)
    shine(c, 26, 40, 4, 22)


@thing(100, 120)
def flowers(c):
    for x, y in ((24, 58), (76, 58), (50, 48)):
        c.line_([(50, 112), (x, y)], inner=False, stroke="#3E9B5B")
    c.path("M34 104 L66 104 L58 78 L42 78 Z", fill=PINK)
    for (x, y), colour in zip(((24, 40), (76, 40), (50, 26)), (YELLOW, LAVENDER, RED)):
        for k in range(6):
            a = k * math.pi / 3
            c.circle(x + 12 * math.cos(a), y + 12 * math.sin(a), 9, fill=colour, inner=True)
        c.circle(x, y, 8, fill=ORANGE, inner=True)


@thing(100, 100)
def camera(c):
    c.rect(6, 28, 88, 60, 10, fill=NIGHT)
    c.rect(24, 16, 30, 16, 4, fill=NIGHT)
    c.circle(52, 58, 22, fill=GREY)
    c.circle(52, 58, 13, fill=EYES)
    shine(c, 46, 52, 5, 3, opacity=0.9)
    c.rect(74, 34, 12, 8, 2, fill=YELLOW, inner=True)


@thing(100, 90)
def heart(c):
    c.path("M50 84 C10 58 4 34 16 18 C28 4 46 10 50 26 C54 10 72 4 84 18 C96 34 90 58 50 84 Z", fill=DEEP_PINK)
    shine(c, 28, 26, 8, 5, rotate=-30)


@thing(100, 100)
def crown(c):
    c.path("M10 78 L6 26 L30 50 L50 14 L70 50 L94 26 L90 78 Z", fill=YELLOW)
    c.rect(10, 74, 80, 14, 4, fill=ORANGE)
    for x, colour in ((30, PINK), (50, MINT), (70, SKY)):
        c.circle(x, 81, 4, fill=colour, inner=True)
    c.circle(50, 14, 6, fill=PINK, inner=True)


@thing(100, 100)
def plate_dinner(c, food=ORANGE):
    c.ellipse(50, 62, 46, 20, fill=WHITE)
    c.ellipse(50, 60, 30, 12, fill=CREAM, inner=True)
    c.smooth(blob_points(50, 52, 20, 10, 5, 0.2), fill=food, inner=True)


# -- stationery -----------------------------------------------------------------------------

@thing(100, 100)
def pencil(c):
    with c.box(0, 0, 100, 100, 100, 100, rotate=-45):
        c.rect(10, 40, 62, 20, 3, fill=YELLOW)
        c.rect(4, 40, 10, 20, 3, fill=PINK)
        c.poly([(72, 40), (94, 50), (72, 60)], fill=CREAM)
        c.poly([(88, 47), (94, 50), (88, 53)], fill=EYES, inner=True)
        c.line_([(20, 50), (68, 50)])


@thing(100, 100)
def eraser(c):
    with c.box(0, 0, 100, 100, 100, 100, rotate=-20):
        c.rect(12, 32, 76, 36, 8, fill=PINK)
        c.rect(12, 32, 30, 36, 8, fill=SKY)


@thing(100, 100)
def ruler(c):
    with c.box(0, 0, 100, 100, 100, 100, rotate=-35):
        c.rect(2, 38, 96, 24, 3, fill=YELLOW)
        for i in range(1, 12):
            c.line_([(2 + i * 8, 38), (2 + i * 8, 38 + (10 if i % 2 else 6))])


@thing(100, 100)
def scissors(c):
    c.circle(26, 76, 14, fill=None, width=c.line * 2.4)
    c.circle(26, 76, 14, fill=None, stroke=RED, width=c.line * 1.2)
    c.circle(74, 76, 14, fill=None, width=c.line * 2.4)
    c.circle(74, 76, 14, fill=None, stroke=RED, width=c.line * 1.2)
    c.path("M34 64 L70 6 L62 4 L46 52 Z", fill=STEEL)
    c.path("M66 64 L30 6 L38 4 L54 52 Z", fill=STEEL)
    c.circle(50, 46, 4, fill=GREY, inner=True)


@thing(100, 100)
def sharpener(c):
    """A pencil sharpener with a pencil in it and a curl of shaving."""
    with c.box(0, 0, 100, 100, 100, 100, rotate=-45):
        c.rect(4, 42, 44, 16, 3, fill=YELLOW)
        c.rect(4, 42, 8, 16, 3, fill=PINK)
    c.rect(46, 40, 40, 44, 8, fill=SKY)
    c.rect(50, 50, 14, 24, 2, fill=STEEL, inner=True)
    c.path("M70 88 q10 -6 16 2 q-4 8 -12 4", fill=WOOD, inner=True)


@thing(100, 100)
def glue(c):
    c.rect(28, 30, 44, 64, 8, fill=WHITE)
    c.rect(28, 46, 44, 30, 0, fill=ORANGE, inner=True)
    c.path("M38 30 L44 10 L56 10 L62 30 Z", fill=ORANGE)
    c.path("M40 76 Q50 88 60 76", fill=None, inner=True)


@thing(100, 100)
def crayons(c):
    for i, colour in enumerate((RED, YELLOW, TEAL)):
        x = 18 + i * 24
        c.rect(x, 34, 18, 60, 3, fill=colour)
        c.poly([(x, 34), (x + 9, 10), (x + 18, 34)], fill=colour)
        c.line_([(x, 50), (x + 18, 50)])


@thing(100, 100)
def notebook(c):
    c.rect(16, 8, 70, 84, 6, fill=SKY)
    c.rect(28, 24, 46, 20, 3, fill=WHITE, inner=True)
    for y in range(16, 92, 12):
        c.circle(16, y, 5, fill=WHITE, inner=True)


STATIONERY = ["pencil", "eraser", "ruler", "scissors", "sharpener", "glue", "crayons", "notebook"]


@thing(70, 90)
def book(c, colour=RED, band=YELLOW):
    c.rect(8, 4, 56, 80, 5, fill=colour)
    c.rect(8, 4, 12, 80, 4, fill=band)
    c.rect(28, 20, 28, 16, 3, fill=WHITE, inner=True)
    c.path("M20 84 L64 84 L64 88 L20 88", fill=WHITE)


@thing(80, 80)
def bomb(c):
    c.circle(38, 46, 30, fill=NIGHT)
    c.rect(42, 8, 16, 14, 3, fill=GREY)
    c.path("M50 10 Q58 0 68 6", fill=None)
    c.poly(star_points(70, 6, 8, 3, 5), fill=ORANGE, inner=True)
    shine(c, 26, 36, 8, 5, rotate=-30)


# -- furniture and room things ---------------------------------------------------------------------

@thing(360, 300)
def bed(c):
    """Her bed, left unmade."""
    c.rect(10, 40, 40, 250, 12, fill=WOOD)
    c.rect(310, 100, 40, 190, 12, fill=WOOD)
    c.rect(30, 150, 300, 90, 14, fill=WHITE)
    c.rect(60, 110, 90, 50, 22, fill=WHITE)
    c.smooth([(140, 130), (250, 120), (330, 150), (320, 240), (150, 250), (120, 180)], fill=PINK)
    c.path("M170 170 Q200 150 230 180 Q260 200 290 170", fill=None, inner=True)
    c.path("M160 210 Q200 190 240 220", fill=None, inner=True)
    c.rect(20, 236, 320, 30, 8, fill=WOOD_DARK)


@thing(120, 260)
def lamp(c):
    c.path("M22 100 L40 20 L80 20 L98 100 Z", fill=ORANGE)
    c.rect(54, 100, 12, 130, 4, fill=WOOD_DARK)
    c.ellipse(60, 238, 40, 12, fill=WOOD)


@thing(160, 220)
def chair(c):
    c.rect(24, 10, 112, 110, 18, fill=SKY)
    c.rect(40, 26, 80, 74, 12, fill=WHITE, inner=True, opacity=0.5)
    c.rect(14, 114, 132, 28, 10, fill=SKY)
    for x in (24, 124):
        c.rect(x, 140, 12, 74, 5, fill=WOOD_DARK)


@thing(300, 200)
def table(c, top=WOOD):
    c.rect(8, 20, 284, 30, 10, fill=top)
    for x in (30, 254):
        c.rect(x, 48, 16, 146, 6, fill=WOOD_DARK)


@thing(100, 60)
def shoe(c, colour=PINK):
    c.path("M6 50 L6 20 Q20 8 36 20 L54 30 Q92 30 94 50 Z", fill=colour)
    c.rect(4, 46, 92, 10, 4, fill=WHITE)
    c.line_([(26, 24), (36, 34)])
    c.line_([(34, 20), (44, 30)])


@thing(70, 60)
def sock(c, colour=WHITE, stripe=PINK):
    c.path("M14 4 L40 4 L40 36 L60 40 Q68 52 56 56 L20 56 Q10 54 12 40 Z", fill=colour)
    c.rect(14, 4, 26, 10, 2, fill=stripe, inner=True)


@thing(120, 140)
def teddy(c):
    for x in (30, 90):
        c.circle(x, 26, 16, fill=WOOD)
    c.ellipse(60, 102, 40, 36, fill=WOOD)
    c.circle(60, 50, 34, fill=WOOD)
    c.ellipse(60, 60, 14, 10, fill=CREAM, inner=True)
    c.circle(60, 56, 4, fill=EYES, stroke=False)
    for x in (46, 74):
        c.circle(x, 44, 4, fill=EYES, stroke=False)
    c.ellipse(60, 104, 20, 18, fill=CREAM, inner=True)


@thing(120, 150)
def panda(c):
    for x in (28, 92):
        c.circle(x, 28, 16, fill=EYES)
    c.ellipse(60, 112, 44, 36, fill=WHITE)
    c.circle(60, 56, 38, fill=WHITE)
    for x in (44, 76):
        c.ellipse(x, 52, 10, 12, fill=EYES, stroke=False)
        c.circle(x + 2, 50, 3, fill=WHITE, stroke=False)
    c.circle(60, 68, 5, fill=EYES, stroke=False)
    for x in (22, 98):
        c.ellipse(x, 110, 14, 20, fill=EYES)


@thing(100, 100)
def alarm(c):
    for x in (22, 78):
        c.circle(x, 18, 14, fill=RED)
    c.circle(50, 54, 38, fill=RED)
    c.circle(50, 54, 28, fill=WHITE, inner=True)
    c.line_([(50, 54), (50, 34)], inner=False)
    c.line_([(50, 54), (64, 60)], inner=False)
    for x in (26, 74):
        c.line_([(x, 86), (x + (-6 if x < 50 else 6), 96)], inner=False)


@thing(100, 100)
def plant_pot(c):
    for a in (-50, -20, 10, 40):
        c.ellipse(50 + a * 0.5, 34, 10, 26, fill="#6CC47A", rotate=a)
    c.path("M22 56 L78 56 L70 96 L30 96 Z", fill=ORANGE)
    c.rect(18, 52, 64, 10, 3, fill=ORANGE)


@thing(100, 100)
def frame(c, picture=SKY):
    c.rect(6, 6, 88, 88, 6, fill=WOOD)
    c.rect(18, 18, 64, 64, 2, fill=picture, inner=True)
    c.path("M18 82 L40 52 L56 70 L66 58 L82 82 Z", fill="#6CC47A", inner=True)
    c.circle(66, 34, 8, fill=YELLOW, inner=True)


@thing(100, 40)
def shelf(c):
    c.rect(4, 8, 92, 14, 4, fill=WOOD)
    c.poly([(14, 22), (24, 22), (14, 36)], fill=WOOD_DARK, inner=True)
    c.poly([(86, 22), (76, 22), (86, 36)], fill=WOOD_DARK, inner=True)


@thing(100, 100)
def bin_(c):
    c.path("M14 16 L86 16 L78 96 L22 96 Z", fill=TEAL)
    c.rect(8, 8, 84, 14, 5, fill=TEAL)
    for x in (34, 50, 66):
        c.line_([(x, 32), (x, 84)])


@thing(100, 100)
def basket(c):
    c.path("M24 40 Q50 0 76 40", fill=None, width=c.line * 2)
    c.path("M8 40 L92 40 L80 94 L20 94 Z", fill=WOOD)
    for y in (56, 72):
        c.line_([(14, y), (86, y)])
    for x in (32, 50, 68):
        c.line_([(x, 40), (x, 94)])


@thing(100, 100)
def hanger(c):
    c.path("M50 30 Q50 6 64 12", fill=None)
    c.path("M50 30 L6 70 L94 70 Z", fill=None, width=c.line * 1.4)
    c.path("M30 50 L70 50 L80 96 L20 96 Z", fill=LAVENDER)


@thing(100, 100)
def stool(c):
    c.ellipse(50, 24, 44, 14, fill=RED)
    for x1, x2 in ((20, 12), (50, 50), (80, 88)):
        c.line_([(x1, 34), (x2, 96)], inner=False, width=c.line * 1.6)


@thing(100, 100)
def milk(c):
    c.path("M20 30 L50 12 L80 30 L80 94 L20 94 Z", fill=WHITE)
    c.path("M20 30 L80 30", fill=None)
    c.rect(30, 46, 40, 30, 5, fill=SKY, inner=True)


@thing(100, 100)
def tissue(c):
    c.rect(8, 36, 84, 56, 8, fill=SKY)
    c.path("M34 40 Q40 6 50 20 Q60 4 66 40 Z", fill=WHITE)
    c.rect(30, 36, 40, 10, 4, fill=EYES, opacity=0.4, inner=True)


@thing(100, 100)
def foam_can(c):
    c.rect(28, 28, 44, 68, 8, fill=SKY)
    c.rect(38, 14, 24, 16, 4, fill=WHITE)
    for x, y in ((42, 10), (56, 6), (64, 14)):
        c.circle(x, y, 6, fill=WHITE, inner=True)


@thing(100, 100)
def plug(c):
    c.rect(20, 30, 60, 50, 10, fill=WHITE)
    for x in (36, 64):
        c.rect(x - 4, 10, 8, 22, 2, fill=GREY)
    c.path("M50 80 Q50 96 80 96", fill=None, inner=False)


@thing(100, 100)
def brush(c):
    c.rect(40, 40, 20, 56, 8, fill=WOOD)
    c.ellipse(50, 24, 30, 22, fill=PINK)
    for x in range(30, 72, 8):
        c.line_([(x, 10), (x, 36)])


@thing(100, 100)
def cloth_bundle(c):
    c.smooth(blob_points(50, 54, 44, 30, 5, 0.16), fill=MINT)
    c.path("M20 50 Q50 36 80 56", fill=None, inner=True)
    c.path("M24 66 Q50 54 76 70", fill=None, inner=True)


@thing(100, 100)
def sketch_board(c):
    c.rect(6, 12, 88, 76, 6, fill=WHITE)
    c.path("M18 70 L34 40 L48 64 L62 30 L82 70", fill=None, stroke=TEAL, width=4)


@thing(100, 100)
def poster(c):
    c.rect(6, 6, 88, 88, 4, fill=LAVENDER)
    c.poly(star_points(50, 46, 28, 12), fill=YELLOW, inner=True)
    c.circle(16, 14, 4, fill=RED, inner=True)


@thing(100, 100)
def drawing(c):
    c.rect(6, 6, 88, 88, 4, fill=WHITE)
    c.circle(50, 34, 14, fill=YELLOW, inner=True)
    c.path("M50 48 L50 74 M50 56 L34 66 M50 56 L66 66 M50 74 L38 90 M50 74 L62 90", fill=None, inner=True)
    c.path("M12 94 Q50 80 88 94", fill="#6CC47A", inner=True)


@thing(100, 100)
def file_folder(c):
    c.path("M8 24 L36 24 L44 34 L92 34 L92 92 L8 92 Z", fill=ORANGE)
    c.rect(8, 40, 84, 52, 4, fill=YELLOW)


@thing(100, 100)
def bottle_small(c, colour=MINT):
    c.rect(38, 6, 24, 16, 4, fill=WHITE)
    c.rect(22, 22, 56, 72, 14, fill=colour)
    c.rect(30, 44, 40, 26, 4, fill=WHITE, inner=True)


@thing(120, 60)
def dumbbell(c, colour=PINK):
    c.rect(30, 24, 60, 12, 5, fill=GREY)
    for x in (10, 92):
        c.rect(x, 6, 18, 48, 6, fill=colour)
    for x in (26, 80):
        c.rect(x, 14, 14, 32, 4, fill=DEEP_PINK)


@thing(50, 100)
def nail_polish(c):
    c.rect(16, 4, 18, 36, 5, fill=EYES)
    c.rect(6, 38, 38, 56, 12, fill=DEEP_PINK)
    shine(c, 16, 58, 4, 12)



@thing(60, 160)
def spot_wand(c):
    """A wand with a round cotton tip at the bottom: its tip is what touches a spot."""
    c.rect(21, 6, 18, 120, 8, fill=SKY)
    c.circle(30, 136, 18, fill=WHITE)
    shine(c, 26, 50, 3, 20)


@thing(100, 100)
def foot(c):
    """A bare foot seen from above, toes up, one toe with a plaster: foot care."""
    c.path("M30 96 Q22 70 26 50 Q30 32 50 30 Q74 30 78 52 Q80 76 70 96 Z", fill=SKIN)
    for x, y, r in ((34, 24, 9), (50, 16, 8), (63, 18, 7), (73, 24, 6), (80, 34, 5)):
        c.circle(x, y, r, fill=SKIN)
    c.circle(50, 16, 4, fill="#FFE4E4", inner=True)
    sparkle(c, 84, 62, 7)


@thing(100, 100)
def magnifier(c):
    """A magnifying glass: looking for what is hidden."""
    c.line_([(62, 62), (90, 90)], inner=False, width=c.line * 3.4)
    c.line_([(62, 62), (90, 90)], stroke=WOOD_DARK, width=c.line * 2)
    c.circle(42, 42, 30, fill=SKY, opacity=0.6)
    c.circle(42, 42, 30, fill=None, width=c.line * 1.6)
    shine(c, 32, 30, 10, 5, opacity=0.9, rotate=-35)


@thing(100, 100)
def boxing_glove(c):
    c.smooth([(20, 40), (40, 10), (80, 14), (92, 46), (80, 80), (40, 84), (22, 70)], fill=RED)
    c.rect(30, 78, 40, 18, 5, fill=WHITE)
    c.path("M30 40 Q20 50 36 60", fill=None, inner=True)


@thing(100, 100)
def nail_art(c):
    """Three painted nails: pink with dots, lavender with a star, mint with a stripe."""
    for x, colour in ((22, PINK), (50, LAVENDER), (78, MINT)):
        c.rect(x - 12, 20, 24, 60, 12, fill=colour)
    for y in (36, 50, 64):
        c.circle(22, y, 3, fill=WHITE, stroke=False)
    c.poly(star_points(50, 50, 9, 4), fill=WHITE, inner=True)
    c.rect(66, 46, 24, 8, 0, fill=WHITE, stroke=False)


@thing(100, 100)
def shirt(c):
    c.path("M30 10 L70 10 L94 30 L82 46 L72 40 L72 94 L28 94 L28 40 L18 46 L6 30 Z", fill=SKY)
    c.path("M40 10 Q50 22 60 10", fill=None, inner=True)
    c.poly(star_points(50, 56, 14, 6), fill=YELLOW, inner=True)
