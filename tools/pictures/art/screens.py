"""The splash, the main screen, the level screen and the overlay's pictures."""
import math

from .canvas import *  # noqa: F401,F403
from .canvas import blob_points
from .girl import face
from .registry import named, picture
from .things import cloud, fill, put, sparkle
from .ui import arrow_hint, bar_fill, bar_frame, hand_hint, pill_button, popup_panel, round_button, round_hint


# -- shared backdrops ---------------------------------------------------------------------------

def room(c, wall=WALL, stripe=CREAM, floor=FLOOR, floor_at=0.62, window=True):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill=wall, stroke=False)
    for x in range(0, int(w) + 60, 60):
        c.rect(x, 0, 26, h * floor_at, 0, fill=stripe, stroke=False, opacity=0.6)
    c.rect(0, h * floor_at, w, h * (1 - floor_at), 0, fill=floor, stroke=False)
    c.line_([(0, h * floor_at), (w, h * floor_at)], inner=False)
    for y in (0.72, 0.84, 0.96):
        c.line_([(0, h * y), (w, h * y)], opacity=0.35)
    if window:
        wx, wy, ww, wh = w * 0.56, h * 0.08, w * 0.32, h * 0.24
        c.rect(wx - 8, wy - 8, ww + 16, wh + 16, 10, fill=WHITE)
        c.rect(wx, wy, ww, wh, 6, fill=SKY)
        cloud(c, wx + ww * 0.32, wy + wh * 0.3, ww * 0.34)
        c.line_([(wx + ww / 2, wy), (wx + ww / 2, wy + wh)], inner=False)
        c.line_([(wx, wy + wh / 2), (wx + ww, wy + wh / 2)], inner=False)


def sparkles(c, spots):
    for x, y, r in spots:
        sparkle(c, c.width * x, c.height * y, r)


def shadow(c):
    c.ellipse(c.width / 2, c.height / 2, c.width / 2 - 2, c.height / 2 - 2, fill=EYES, stroke=False, opacity=0.25)


# -- splash and main screen -------------------------------------------------------------------

def title_word(c, x, y, size):
    """The game's title word, in a bubbly hand-drawn outline (no font: it is the game's own mark)."""
    c.raw(f'<text x="{x}" y="{y}" font-family="Cherry Bomb, Comfortaa, sans-serif" font-size="{size}" '
          f'font-weight="bold" text-anchor="middle" fill="{PINK}" stroke="{OUTLINE}" '
          f'stroke-width="{c.line * 2}" stroke-linejoin="round" paint-order="stroke">Vantaloo</text>')


@picture("Splash.png")
def splash(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill=PINK, stroke=False)
    for i in range(12):
        a = i * math.pi / 6
        c.path(f"M{w / 2} {h / 2} L{w / 2 + 900 * math.cos(a)} {h / 2 + 900 * math.sin(a)}"
               f" L{w / 2 + 900 * math.cos(a + 0.26)} {h / 2 + 900 * math.sin(a + 0.26)} Z", fill=YELLOW, stroke=False,
               opacity=0.35)
    face(c, w / 2, h * 0.44, 150, crown=True)
    title_word(c, w / 2, h * 0.78, 120)
    sparkles(c, [(0.15, 0.2, 24), (0.85, 0.25, 18), (0.2, 0.6, 16), (0.82, 0.62, 22)])


@picture("Main_bg.png")
def main_bg(c):
    room(c, wall="#FFD9E8", stripe="#FFE9F2", floor_at=0.66)
    sparkles(c, [(0.1, 0.1, 10), (0.3, 0.05, 8), (0.92, 0.45, 9)])


@picture("Main_title.png")
def main_title(c):
    w, h = c.width, c.height
    c.smooth(blob_points(w / 2, h / 2, w * 0.46, h * 0.38, 9, 0.08), fill=WHITE)
    title_word(c, w / 2, h * 0.64, 112)
    put(c, "crown", w * 0.44, 6, w * 0.12, h * 0.26)
    sparkles(c, [(0.1, 0.3, 14), (0.9, 0.7, 14), (0.85, 0.2, 10)])


@picture("Main_play.png")
def main_play(c):
    pill_button(c, "play")


for _name, _glyph in (("MS_micon.png", "sound_on"), ("MS_micoff.png", "sound_off"), ("soundon.png", "music_on"),
                      ("soundof.png", "music_off"), ("MS_share.png", "share"), ("UI_Back.png", "back"),
                      ("UI_Home.png", "home"), ("UI_Menu.png", "menu"), ("UI_Next.png", "next"),
                      ("UI_Reply.png", "replay"), ("UI_Close.png", "close"), ("Phase2_Question.png", "question")):
    named(_name, lambda c, g=_glyph: round_button(c, g))


@picture("Main_bed.png")
def main_bed(c):
    fill(c, "bed")


@picture("Main_chair.png")
def main_chair(c):
    fill(c, "chair")


@picture("Main_lemp.png")
def main_lamp(c):
    fill(c, "lamp")


@picture("Main_Left_table.png")
def main_left_table(c):
    w, h = c.width, c.height
    c.rect(10, h * 0.3, w - 20, h * 0.66, 10, fill=WOOD)
    for y in (0.45, 0.7):
        c.rect(22, h * y, w - 44, h * 0.2, 6, fill=WOOD_DARK, inner=True)
        c.circle(w / 2, h * (y + 0.1), 5, fill=YELLOW, inner=True)
    put(c, "alarm", 20, h * 0.06, w * 0.4, h * 0.26)
    put(c, "plant_pot", w * 0.5, 0, w * 0.44, h * 0.32)


@picture("Main_Down_table.png")
def main_down_table(c):
    """The low table at the front: a book, a comb and a cup on it."""
    w, h = c.width, c.height
    c.rect(6, h * 0.3, w - 12, h * 0.4, 16, fill=WOOD)
    c.rect(6, h * 0.62, w - 12, h * 0.3, 12, fill=WOOD_DARK)
    c.rect(w * 0.08, h * 0.1, w * 0.2, h * 0.22, 4, fill=RED)
    c.rect(w * 0.08, h * 0.1, w * 0.2, h * 0.07, 3, fill=YELLOW, inner=True)
    put(c, "comb_flat", w * 0.66, h * 0.14, w * 0.22, h * 0.18)
    c.rect(w * 0.44, h * 0.04, w * 0.08, h * 0.28, 6, fill=SKY)


@picture("Main_Thinking.png")
def main_thinking(c):
    """Her thought bubble: the crown she dreams of."""
    w, h = c.width, c.height
    c.smooth(blob_points(w * 0.55, h * 0.42, w * 0.4, h * 0.34, 8, 0.12), fill=WHITE)
    c.circle(w * 0.16, h * 0.84, 12, fill=WHITE)
    c.circle(w * 0.08, h * 0.95, 7, fill=WHITE)
    put(c, "crown", w * 0.36, h * 0.16, w * 0.38, h * 0.4)
    sparkles(c, [(0.3, 0.3, 10), (0.8, 0.56, 9)])


# -- level screen -----------------------------------------------------------------------------

# What each level picture shows of its activity: its colour and the things on it, each in a box
# (x, y, w, h) in fractions of the picture, back to front, and what it is drawn with.
LEVEL_SCENES = {
    1: (PINK, [("bed", (0.12, 0.2, 0.52, 0.44)), ("comb", (0.64, 0.22, 0.2, 0.48))]),
    2: (SKY, [("ruler", (0.14, 0.16, 0.4, 0.4)), ("pencil", (0.44, 0.14, 0.4, 0.4)),
              ("magnifier", (0.26, 0.3, 0.44, 0.44))]),
    3: (MINT, [("book", (0.18, 0.12, 0.26, 0.32)), ("bomb", (0.58, 0.14, 0.24, 0.24)),
               ("book", (0.36, 0.38, 0.3, 0.36), {"colour": TEAL, "band": PINK})]),
    4: (TEAL, [("foot", (0.14, 0.14, 0.5, 0.56)), ("nail_cutter", (0.5, 0.48, 0.36, 0.24))]),
    5: (LAVENDER, [("stones", (0.16, 0.16, 0.5, 0.52)), ("bottle", (0.62, 0.14, 0.2, 0.5))]),
    6: (ORANGE, [("dumbbell", (0.16, 0.46, 0.68, 0.28)), ("boxing_glove", (0.3, 0.12, 0.36, 0.36))]),
    7: (PINK, [("nail_polish", (0.18, 0.16, 0.26, 0.52)), ("nail_art", (0.48, 0.2, 0.34, 0.44))]),
    8: (YELLOW, [("dress", (0.14, 0.14, 0.44, 0.56)), ("shirt", (0.5, 0.22, 0.36, 0.46))]),
    9: (LAVENDER, [("mascara", (0.2, 0.12, 0.16, 0.58)), ("lipstick", (0.4, 0.16, 0.16, 0.54)),
                   ("spray", (0.58, 0.16, 0.24, 0.54))]),
    10: (DEEP_PINK, [("heart", (0.58, 0.14, 0.26, 0.26)), ("crown", (0.16, 0.18, 0.56, 0.5))]),
}


def level(c, n):
    w, h = c.width, c.height
    colour, things = LEVEL_SCENES[n]
    m = c.line / 2 + 2
    c.rect(m, m + 6, w - 2 * m, h - 2 * m - 6, 34, fill=ORANGE, stroke=False)
    c.rect(m, m, w - 2 * m, h - 2 * m - 6, 34, fill=colour)
    c.rect(m + 12, m + 12, w - 2 * m - 24, h - 2 * m - 30, 24, fill=CREAM, inner=True)
    for thing, (x, y, bw, bh), *args in things:
        put(c, thing, w * x, h * y, w * bw, h * bh, **(args[0] if args else {}))
    # The number of the activity as dots, so that a child can count them.
    for i in range(n):
        x = w / 2 + (i - (n - 1) / 2) * 14
        c.circle(x, h * 0.82, 5, fill=colour, inner=True)


for _n in range(1, 11):
    named(f"Level_{_n}.png", lambda c, n=_n: level(c, n))


@picture("Level_11.png")
def level_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill=SKY, stroke=False)
    for x, y, s in ((0.2, 0.08, 1.0), (0.75, 0.14, 0.8), (0.5, 0.84, 1.2)):
        cloud(c, w * x, h * y, 180 * s, opacity=0.8, stroke=False)
    c.rect(0, h * 0.9, w, h * 0.1, 0, fill="#8FD98F", stroke=False)


@picture("Level_12.png")
def level_frame(c):
    """Bunting across the top and flowers along the bottom, over the level pictures' backdrop."""
    w, h = c.width, c.height
    c.path(f"M0 40 Q{w / 2} 120 {w} 40", fill=None)
    colours = (PINK, YELLOW, MINT, LAVENDER, ORANGE, SKY)
    for i in range(11):
        t = (i + 0.5) / 11
        x = w * t
        y = 40 + 80 * 4 * t * (1 - t) * 0.95
        c.poly([(x - 24, y), (x + 24, y), (x, y + 44)], fill=colours[i % 6])
    for i in range(9):
        x = 40 + i * 86
        c.line_([(x, h), (x, h - 40)], inner=False, stroke="#3E9B5B")
        c.circle(x, h - 46, 14, fill=colours[i % 6])
        c.circle(x, h - 46, 5, fill=YELLOW, inner=True)


# -- the overlay and shared marks ---------------------------------------------------------------

@picture("PopUp_Bg.png")
def popup_bg(c):
    c.rect(0, 0, c.width, c.height, 0, fill=NIGHT, stroke=False, opacity=0.6)


@picture("Story_Popup.png")
def story_popup(c):
    popup_panel(c)


@picture("Common_Progressback.png", "Common_Progressback8.png", "P3_Progress_back.png", "Phase6_Progressback.png")
def progress_back(c):
    bar_frame(c)


@picture("Common_Progressbar.png")
def progress_bar(c):
    bar_fill(c)


@picture("Common_tick.png")
def common_tick(c):
    fill(c, "tick")


@picture("Common_ArrowIndication.png")
def common_arrow(c):
    arrow_hint(c)


@picture("Common_HandIndication.png")
def common_hand(c):
    hand_hint(c)


@picture("Common_RoundIndication.png")
def common_round(c):
    round_hint(c)


@picture("Common_Shadow.png", "P10_Ch_Shadow.png", "Phase6_Boxing_shadow.png", "Phase2_dust-bin shadow.png",
         "Phase2_panda-shadow.png", "Phase2_teddy_shad.png", "Phase6_ballshad.png", "P10_Car_shadow.png")
def soft_shadow(c):
    shadow(c)


MASK_RADIUS = 40


@picture("Common_RoundMask.png")
def round_mask(c):
    """Black with a round hole at the centre: the scene transition looks through it."""
    w, h, r = c.width, c.height, MASK_RADIUS
    c.path(f"M0 0 H{w} V{h} H0 Z M{w / 2 - r} {h / 2} a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 Z",
           fill="#000000", stroke=False, evenodd=True)
