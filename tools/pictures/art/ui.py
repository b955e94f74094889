"""The buttons, bars, panels and hint marks shared by every screen.

A round button is one yellow disc with a white glyph outlined in plum; the glyph says what the
button does. Glyphs are drawn in a 100 × 100 box centred on the disc.
"""
import math

from .canvas import *  # noqa: F401,F403
from .things import shine, sparkle, put


def disc(c, colour=YELLOW):
    m = c.line / 2 + 1
    r = min(c.width, c.height) / 2 - m
    cx, cy = c.width / 2, c.height / 2
    c.circle(cx, cy + r * 0.06, r - r * 0.04, fill=ORANGE, stroke=False)
    c.circle(cx, cy, r - r * 0.06, fill=colour)
    shine(c, cx - r * 0.35, cy - r * 0.5, r * 0.32, r * 0.14, rotate=-25)
    return cx, cy, r


def round_button(c, glyph, colour=YELLOW):
    cx, cy, r = disc(c, colour)
    with c.box(cx - r * 0.62, cy - r * 0.62, r * 1.24, r * 1.24):
        GLYPHS[glyph](c)


def _g(c, d, fill=WHITE):
    c.path(d, fill=fill)


def g_play(c):
    _g(c, "M32 18 L84 50 L32 82 Z")


def g_back(c):
    _g(c, "M10 50 L46 16 L46 36 L90 36 L90 64 L46 64 L46 84 Z")


def g_next(c):
    _g(c, "M90 50 L54 16 L54 36 L10 36 L10 64 L54 64 L54 84 Z")


def g_home(c):
    _g(c, "M50 10 L92 48 L80 48 L80 90 L20 90 L20 48 L8 48 Z")
    c.rect(42, 62, 16, 28, 3, fill=ORANGE, inner=True)


def g_replay(c):
    c.path("M80 56 A32 32 0 1 1 66 24", fill=None, width=c.line * 4.2)
    c.path("M80 56 A32 32 0 1 1 66 24", fill=None, stroke=WHITE, width=c.line * 2.2)
    _g(c, "M52 8 L86 20 L62 44 Z")


def g_menu(c):
    for i in range(3):
        for j in range(3):
            c.circle(20 + i * 30, 20 + j * 30, 11, fill=WHITE)


def g_close(c):
    d = "M20 10 L50 40 L80 10 L90 20 L60 50 L90 80 L80 90 L50 60 L20 90 L10 80 L40 50 L10 20 Z"
    _g(c, d)


def _speaker(c):
    _g(c, "M6 34 Q6 30 10 30 L26 30 L52 8 Q56 6 56 12 L56 88 Q56 94 52 92 L26 70 L10 70 Q6 70 6 66 Z")


def g_sound_on(c):
    _speaker(c)
    for r in (14, 28):
        d = f"M{62 + r * 0.1} {50 - r * 0.8} A{r} {r} 0 0 1 {62 + r * 0.1} {50 + r * 0.8}"
        c.path(d, fill=None, width=c.line * 2.6)
        c.path(d, fill=None, stroke=WHITE, width=c.line * 1.2)


def _cross(c, x, y, r):
    for d in (f"M{x - r} {y - r} L{x + r} {y + r}", f"M{x + r} {y - r} L{x - r} {y + r}"):
        c.path(d, fill=None, width=c.line * 3)
        c.path(d, fill=None, stroke=RED, width=c.line * 1.6)


def g_sound_off(c):
    _speaker(c)
    _cross(c, 78, 50, 13)


def _note(c):
    _g(c, "M36 72 L36 16 L84 6 L84 62 L76 62 L76 22 L44 30 L44 72 Z")
    c.ellipse(28, 74, 16, 12, fill=WHITE, rotate=-20)
    c.ellipse(70, 64, 16, 12, fill=WHITE, rotate=-20)


def g_music_on(c):
    _note(c)


def g_music_off(c):
    _note(c)
    c.path("M10 92 L92 8", fill=None, width=c.line * 3.2)
    c.path("M10 92 L92 8", fill=None, stroke=RED, width=c.line * 1.8)


def g_share(c):
    for a, b in (((28, 50), (74, 20)), ((28, 50), (74, 80))):
        c.line_([a, b], inner=False, width=c.line * 2.6)
        c.line_([a, b], stroke=WHITE, width=c.line * 1.2)
    for x, y in ((28, 50), (74, 20), (74, 80)):
        c.circle(x, y, 15, fill=WHITE)


def g_question(c):
    c.path("M30 34 Q30 10 52 10 Q76 10 76 32 Q76 48 58 54 L58 66 L44 66 L44 48 Q62 44 62 32 Q62 24 52 24 Q44 24 44 34 Z",
           fill=WHITE)
    c.circle(51, 82, 9, fill=WHITE)


GLYPHS = {"play": g_play, "back": g_back, "next": g_next, "home": g_home, "replay": g_replay, "menu": g_menu,
          "close": g_close, "sound_on": g_sound_on, "sound_off": g_sound_off, "music_on": g_music_on,
          "music_off": g_music_off, "share": g_share, "question": g_question}


def pill_button(c, glyph):
    """A wide yellow button with its glyph: the main screen's Play."""
    m = c.line / 2 + 2
    h = c.height - 2 * m
    c.rect(m, m + h * 0.08, c.width - 2 * m, h - h * 0.08, h / 2, fill=ORANGE, stroke=False)
    c.rect(m, m, c.width - 2 * m, h * 0.94, h / 2, fill=YELLOW)
    shine(c, c.width * 0.3, m + h * 0.2, c.width * 0.18, h * 0.08)
    with c.box(c.width / 2 - h * 0.4, m + h * 0.07, h * 0.8, h * 0.8):
        GLYPHS[glyph](c)


def bar_frame(c, colour=PINK):
    """The frame of a progress bar: its fill (340 × 60) lies at the frame's centre."""
    m = c.line / 2 + 1
    c.rect(m, m, c.width - 2 * m, c.height - 2 * m, (c.height - 2 * m) / 2, fill=colour)
    inner_w, inner_h = 344, 64
    c.rect((c.width - inner_w) / 2, (c.height - inner_h) / 2, inner_w, inner_h, inner_h / 2, fill=CREAM, inner=True)
    sparkle(c, m + 10, m + 12, 9)
    sparkle(c, c.width - m - 12, c.height - m - 12, 7)


def bar_fill(c):
    m = c.line / 2
    h = c.height - 2 * m
    c.rect(m, m, c.width - 2 * m, h, h / 2, fill=MINT)
    c.rect(m + h * 0.3, m + h * 0.16, c.width - 2 * m - h * 0.6, h * 0.2, h * 0.1, fill=WHITE, stroke=False,
           opacity=0.55)


def side_panel(c, colour=LAVENDER):
    """The tall board the tools stand on."""
    m = c.line / 2 + 1
    c.rect(m, m, c.width - 2 * m, c.height - 2 * m, 36, fill=colour)
    c.rect(m + 12, m + 12, c.width - 2 * m - 24, c.height - 2 * m - 24, 26, fill=WHITE, inner=True, opacity=0.35)
    for y in (0.12, 0.5, 0.88):
        sparkle(c, c.width - 24, c.height * y, 8)


def tool_frame(c, thing, colour=WHITE, **kw):
    """A panel tool: the thing on a round white tile."""
    m = c.line / 2 + 1
    r = min(c.width, c.height) / 2 - m
    c.circle(c.width / 2, c.height / 2, r, fill=colour)
    c.circle(c.width / 2, c.height / 2, r - 6, fill=CREAM, stroke=False)
    s = r * 1.3
    put(c, thing, c.width / 2 - s / 2, c.height / 2 - s / 2, s, s, **kw)


def arrow_hint(c):
    """A fat arrow pointing down at where a tool goes."""
    w, h = c.width, c.height
    m = c.line
    c.path(f"M{w * 0.3} {m} L{w * 0.7} {m} L{w * 0.7} {h * 0.5} L{w - m} {h * 0.5} L{w / 2} {h - m} L{m} {h * 0.5}"
           f" L{w * 0.3} {h * 0.5} Z", fill=PINK)
    shine(c, w * 0.42, h * 0.25, w * 0.06, h * 0.14)


def hand_hint(c):
    """A pointing hand with its finger up-left, for a tap or a drag."""
    with c.box(0, 0, c.width, c.height, 100, 120):
        c.path("M30 10 Q30 2 38 2 Q46 2 46 10 L46 52 L50 50 Q58 46 62 54 Q70 50 74 58 Q82 56 86 66 L86 90"
               " Q86 116 60 116 L44 116 Q28 116 20 96 L8 68 Q6 60 14 58 Q20 58 24 64 L30 74 Z", fill=WHITE)
        for x in (60, 74):
            c.line_([(x - 2, 56), (x, 76)])


def round_hint(c):
    """A ring that pulses on a tap target."""
    r = min(c.width, c.height) / 2 - c.line * 2
    c.circle(c.width / 2, c.height / 2, r, fill=None, stroke=WHITE, width=c.line * 3)
    c.circle(c.width / 2, c.height / 2, r, fill=None, stroke=PINK, width=c.line * 1.6)
    c.circle(c.width / 2, c.height / 2, r * 0.7, fill=None, stroke=WHITE, width=c.line, opacity=0.8)


def popup_panel(c):
    """The result panel: a cream card with a pink frame and a ribbon; its buttons sit at the bottom."""
    m = c.line / 2 + 2
    w, h = c.width, c.height
    c.rect(m, 50, w - 2 * m, h - 50 - m, 40, fill=PINK)
    c.rect(m + 18, 68, w - 2 * m - 36, h - 86 - m, 28, fill=LAVENDER)
    c.rect(m + 36, 86, w - 2 * m - 72, h - 122 - m, 20, fill=WHITE, inner=True, opacity=0.25)
    c.path(f"M{w * 0.18} 20 L{w * 0.82} 20 L{w * 0.76} 60 L{w * 0.82} 100 L{w * 0.18} 100 L{w * 0.24} 60 Z",
           fill=DEEP_PINK)
    for x in (0.3, 0.5, 0.7):
        c.poly([(w * x + 14 * math.cos(a * math.pi / 5 - math.pi / 2) * (1 if a % 2 == 0 else 0.45),
                 60 + 14 * math.sin(a * math.pi / 5 - math.pi / 2) * (1 if a % 2 == 0 else 0.45)) for a in range(10)],
               fill=YELLOW, inner=True)
    for x, y in ((60, 140), (w - 60, 150), (70, h - 160), (w - 70, h - 170)):
        sparkle(c, x, y, 12)
