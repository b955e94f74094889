"""The pictures of the ten activities, activity by activity."""
import math

from .canvas import *  # noqa: F401,F403
from .canvas import blob_points, scatter, star_points
from .girl import face
from .registry import named, picture
from .screens import room
from .things import STATIONERY, cloud, drop, fill, mud, put, shine, sparkle, stink
from .ui import side_panel, tool_frame



def family(pattern, things, **kw):
    """Pictures numbered from 1, each a thing on its own: pattern % n."""
    for n, (thing, args) in enumerate(things, 1):
        named(pattern % n, lambda c, t=thing, a=args: fill(c, t, **{**kw, **a}))


def panel_tools(pattern, tools):
    for n, (thing, args) in enumerate(tools, 1):
        named(pattern % n, lambda c, t=thing, a=args: tool_frame(c, t, **a))


def panel(*names):
    for name in names:
        named(name, lambda c: side_panel(c))


# ============================================================================================
# Activity 1: the bedroom clean-up
# ============================================================================================

@picture("P1_bg.png")
def p1_bg(c):
    """Her untidy bedroom: things dropped on the floor all around where she stands."""
    room(c, wall="#FFE0EC", stripe="#FFEEF5", floor_at=0.6)
    put(c, "frame", 80, 150, 130, 130)
    put(c, "shelf", 90, 330, 200, 60)
    put(c, "teddy", 120, 250, 80, 90)
    put(c, "sock", 200, 905, 60, 50, rotate=30)
    put(c, "sock", 680, 960, 56, 48, rotate=-20, colour=SKY, stripe=YELLOW)
    put(c, "book", 640, 690, 56, 72, rotate=70, colour=TEAL, band=PINK)
    put(c, "shoe", 250, 975, 80, 44, rotate=-10)
    for x, y in ((200, 700), (720, 820), (120, 990)):
        c.smooth(blob_points(x, y, 16, 13, 5, 0.2), fill=WHITE, inner=True)
        c.path(f"M{x - 8} {y - 3} l6 4 l5 -5 l5 6", fill=None, inner=True)


@picture("P1_bed.png")
def p1_bed(c):
    fill(c, "bed")


def rug(c, colour, edge):
    """A round rug as wide as its picture, its fringe at both ends."""
    w, h = c.width, c.height
    c.ellipse(w / 2, h / 2, w / 2 - 12, h / 2 - 4, fill=colour)
    c.ellipse(w / 2, h / 2, w * 0.36, h * 0.32, fill=None, stroke=edge, width=c.line)
    c.ellipse(w / 2, h / 2, w * 0.18, h * 0.14, fill=edge, inner=True)


@picture("P1_carpet.png")
def p1_carpet(c):
    rug(c, LAVENDER, PINK)


@picture("P1_lamp.png")
def p1_lamp(c):
    fill(c, "lamp")


panel("P1_Panel.png", "P4_Side_panel.png", "Phase7_Panel.png", "P10_Panel.png")
panel_tools("P1_Panel_tool_%d.png", [("tweezers", {}), ("comb", {}), ("towel", {}), ("toothbrush", {}),
                                     ("dress", {})])


@picture("P1_Use_tool_1.png")
def p1_tweezers(c):
    fill(c, "tweezers", flip=False)


@picture("P1_Use_tool_1_1.png")
def p1_tweezers_note(c):
    put(c, "tweezers", 10, 30, 60, 126)
    put(c, "paper_note", 0, 0, 54, 60, rotate=-15)


@picture("P1_Use_tool_2.png")
def p1_comb(c):
    fill(c, "comb_flat")


@picture("P1_Use_tool_3.png")
def p1_towel(c):
    fill(c, "towel")


@picture("P1_Use_tool_4.png")
def p1_toothbrush(c):
    fill(c, "toothbrush")


@picture("P1_Use_tool_5.png")
def p1_dress(c):
    fill(c, "dress")


def helper_hand(c, holding=None):
    """A grown-up's hand reaching in from the right, palm up, to take what the tool brought."""
    w, h = c.width, c.height
    c.rect(w * 0.62, h * 0.34, w * 0.4, h * 0.34, 12, fill=LAVENDER)
    c.path(f"M{w * 0.64} {h * 0.32} L{w * 0.3} {h * 0.3} Q{w * 0.08} {h * 0.3} {w * 0.08} {h * 0.44}"
           f" Q{w * 0.1} {h * 0.56} {w * 0.3} {h * 0.56} L{w * 0.34} {h * 0.74} Q{w * 0.5} {h * 0.8} {w * 0.64}"
           f" {h * 0.7} Z", fill=SKIN)
    for y in (0.38, 0.46):
        c.path(f"M{w * 0.16} {h * y} L{w * 0.34} {h * y}", fill=None, inner=True)
    if holding:
        put(c, holding, w * 0.2, h * 0.02, w * 0.3, h * 0.36)


@picture("P1_hand.png")
def p1_hand(c):
    helper_hand(c)


@picture("P1_Hand_pepper.png")
def p1_hand_note(c):
    fill(c, "paper_note")


for _n in range(1, 5):
    def _bubbles(c, n=_n):
        r = c.width / 2
        for k in range(n):
            a = k * 2.1
            c.circle(r + r * 0.35 * math.cos(a) * (k > 0), r + r * 0.35 * math.sin(a) * (k > 0), r * (0.42 - k * 0.05),
                     fill=WHITE, inner=True)
        sparkle(c, r * 1.5, r * 0.5, r * 0.3)
    named(f"P1_teeth_buble_{_n}.png", _bubbles)


# ============================================================================================
# Activity 2: finding the stationery
# ============================================================================================

@picture("Phase2_bg.png")
def p2_bg(c):
    room(c, wall="#E6F4FF", stripe="#F4FAFF", floor=FLOOR, floor_at=0.55)


# Each piece lies on a tilted tag of its own colour with the thing drawn large over it: a thin
# pencil or ruler alone leaves most of the square the finger is tested against empty. A thing as
# broad as the tag (the notebook) is drawn smaller, so that its tag still shows.
FIND_TAGS = {"pencil": (MINT, 0), "eraser": (YELLOW, 0), "ruler": (LAVENDER, 0), "scissors": (MINT, 0),
             "sharpener": (LAVENDER, 0), "glue": (PINK, 0), "crayons": (PINK, 0), "notebook": (YELLOW, 8)}


def find_piece(c, thing):
    tag, margin = FIND_TAGS[thing]
    with c.box(0, 0, c.width, c.height, 100, 100, rotate=-8):
        c.rect(12, 12, 76, 76, 16, fill=tag)
        c.circle(24, 24, 4, fill=CREAM, inner=True)
    fill(c, thing, margin=margin)


for _n, _thing in enumerate(STATIONERY, 1):
    named(f"Phase2_FindObject{_n}.png", lambda c, t=_thing: find_piece(c, t))
    named(f"Phase2_PanelObject{_n}.png", lambda c, t=_thing: tool_frame(c, t))


@picture("Phase2_Panel.png")
def p2_panel(c):
    w, h = c.width, c.height
    c.rect(4, 20, w - 8, h - 24, 40, fill=LAVENDER)
    c.rect(20, 36, w - 40, h - 56, 28, fill=WHITE, inner=True, opacity=0.4)


@picture("Phase2_Round_timer.png")
def p2_round_timer(c):
    r = c.width / 2 - c.line
    c.circle(c.width / 2, c.height / 2, r, fill=MINT)


ROOM_THINGS = {
    "Phase2_alarm.png": ("alarm", {}), "Phase2_basket.png": ("basket", {}), "Phase2_bottle.png": ("bottle_small", {}),
    "Phase2_brush.png": ("brush", {}),
    "Phase2_cloth.png": ("cloth_bundle", {}), "Phase2_comb.png": ("comb_flat", {}), "Phase2_drawing.png": ("drawing", {}),
    "Phase2_dust-bin.png": ("bin_", {}), "Phase2_file-on-rack.png": ("file_folder", {}),
    "Phase2_frame-left.png": ("frame", {}), "Phase2_frame-right.png": ("frame", {"picture": PINK}),
    "Phase2_hanger.png": ("hanger", {}), "Phase2_foam.png": ("foam_can", {}), "Phase2_milk.png": ("milk", {}),
    "Phase2_panda.png": ("panda", {}), "Phase2_poster.png": ("poster", {}), "Phase2_sket.png": ("sketch_board", {}),
    "Phase2_socks.png": ("sock", {}), "Phase2_socks1.png": ("sock", {"colour": SKY, "stripe": YELLOW}),
    "Phase2_spray.png": ("spray", {"colour": TEAL}), "Phase2_spray_on_rack.png": ("spray", {}),
    "Phase2_stool.png": ("stool", {}), "Phase2_teddy.png": ("teddy", {}), "Phase2_tissue.png": ("tissue", {}),
    "Phase2_shoe.png": ("shoe", {}), "Phase2_shoe2.png": ("shoe", {"colour": TEAL}), "Phase2_plug.png": ("plug", {}),
    "Phase2_pot.png": ("plant_pot", {}), "Phase2_table.png": ("table", {"top": WOOD}),
    "Phase2_table 2.png": ("table", {"top": SKY}), "Phase2_lamp.png": ("lamp", {}),
    "Phase2_note.png": ("paper_note", {}), "Phase2_note-1.png": ("paper_note", {"colour": PINK}),
    "Phase2_note_3.png": ("paper_note", {"colour": MINT}),
    "Phase2_panel-holder.png": ("basket", {}), "Phase2_InRack.png": ("bottle_small", {"colour": LAVENDER}),
}
for _name, (_thing, _args) in ROOM_THINGS.items():
    named(_name, lambda c, t=_thing, a=_args: fill(c, t, **a))


@picture("Phase2_carpet.png")
def p2_carpet(c):
    rug(c, PINK, YELLOW)


@picture("Phase2_rack.png")
def p2_rack(c):
    w, h = c.width, c.height
    c.rect(4, h * 0.2, w - 8, h * 0.36, 6, fill=WOOD)
    for x in (30, w - 50):
        c.poly([(x, h * 0.56), (x + 20, h * 0.56), (x, h * 0.96)], fill=WOOD_DARK, inner=True)


@picture("Phase2_glow-lamp.png")
def p2_glow(c):
    c.circle(c.width / 2, c.height / 2, c.width / 2 - 2, fill=SPARKLE_EDGE, stroke=False, opacity=0.6)


@picture("Phase2_slot.png")
def p2_slot(c):
    w, h = c.width, c.height
    c.rect(4, 4, w - 8, h - 8, 10, fill=WOOD)
    for y in (0.3, 0.62):
        c.rect(12, h * y, w - 24, h * 0.22, 4, fill=WOOD_DARK, inner=True)


# ============================================================================================
# Activity 3: catching books
# ============================================================================================

@picture("P3_BG.png")
def p3_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill=SKY, stroke=False)
    for x, y in ((0.2, 0.12), (0.7, 0.22), (0.45, 0.36)):
        cloud(c, w * x, h * y, 200)
    # a street of little houses behind the grass, each with its window and door
    for i, x in enumerate(range(-40, w + 80, 150)):
        c.rect(x, h * 0.5, 110, h * 0.3, 8, fill=("#FFC9A8", "#FFE3A8", "#D8E8FF")[i % 3], inner=True)
        c.poly([(x - 10, h * 0.5), (x + 55, h * 0.42), (x + 120, h * 0.5)], fill=RED, inner=True)
        c.rect(x + 18, h * 0.55, 34, 34, 4, fill=SKY, inner=True)
        c.line_([(x + 35, h * 0.55), (x + 35, h * 0.55 + 34)])
        c.rect(x + 64, h * 0.7, 30, h * 0.1, 12, fill=WOOD, inner=True)
    c.rect(0, h * 0.78, w, h * 0.22, 0, fill="#8FD98F")
    c.line_([(0, h * 0.78), (w, h * 0.78)], inner=False)


family("P3_Book_%d.png", [("book", {"colour": RED, "band": YELLOW}), ("book", {"colour": TEAL, "band": PINK}),
                           ("book", {"colour": LAVENDER, "band": MINT}), ("book", {"colour": ORANGE, "band": SKY})])


@picture("P3_bomb.png")
def p3_bomb(c):
    fill(c, "bomb")


@picture("P3_rotate_icon.png")
def p3_rotate(c):
    w, h = c.width, c.height
    with c.box(0, 0, w, h, 100, 100):
        with c.box(0, 0, 100, 100, 100, 100, rotate=-20):
            c.rect(32, 14, 36, 72, 8, fill=NIGHT)
            c.rect(36, 22, 28, 54, 3, fill=SKY)
        for side in (-1, 1):
            x = 50 + side * 40
            c.path(f"M{x} 60 Q{x + side * 6} 40 {x - side * 4} 22", fill=None, width=c.line * 2.2)
            c.path(f"M{x} 60 Q{x + side * 6} 40 {x - side * 4} 22", fill=None, stroke=YELLOW, width=c.line)
            c.poly([(x - side * 4, 14), (x - side * 14, 26), (x + side * 4, 28)], fill=YELLOW)


# ============================================================================================
# Activity 4: foot care. The leg and its targets are drawn where the scene places them
# (the leg's centre at (487, 271) on a tall screen).
# ============================================================================================

LEG_AT = (487, 271)
# The toes from the big one: centre x, the nail's y, width (scene coordinates), from where the
# activity places the long nails.
TOES = [(390, 642, 62), (474, 635, 48), (529, 607, 42), (576, 575, 38), (623, 524, 34)]


@picture("P4_bg.png")
def p4_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#DFF4F2", stroke=False)
    for x in range(0, w, 64):
        for y in range(0, int(h * 0.7), 64):
            c.rect(x + 3, y + 3, 58, 58, 8, fill=WHITE, stroke=TEAL, width=1.5, opacity=0.8)
    c.rect(0, h * 0.7, w, h * 0.3, 0, fill=TEAL)


@picture("P4_ClothLeg.png")
def p4_cloth(c):
    w, h = c.width, c.height
    c.path(f"M0 {h * 0.2} Q{w / 2} 0 {w} {h * 0.2} L{w} {h} L0 {h} Z", fill=PINK)
    for x in range(40, w, 80):
        c.circle(x, h * 0.6, 10, fill=WHITE, inner=True, opacity=0.8)


@picture("P4_leg.png")
def p4_leg(c):
    with c.scene(*LEG_AT):
        # the leg from the bottom of the screen up to the foot, which is seen from above, toes up
        c.path("M300 -140 L300 300 Q280 420 330 520 Q350 560 380 600 L660 600 Q680 540 660 470 Q620 380 600 300"
               " L620 -140 Z", fill=SKIN)
        for x, nail, tw in TOES:
            tip = min(nail + 26, 668)
            c.rect(x - tw / 2, tip - tw * 1.9, tw, tw * 1.9, tw / 2, fill=SKIN)
        c.path("M340 560 Q480 610 650 520", fill=None, inner=True)
        c.path("M330 200 Q360 120 330 40", fill=None, stroke=SKIN_SHADE, width=c.line * 2)


@picture("P4_pimple.png", "Phase5_Pimple1.png", "Phase5_Pimple2.png", "Phase5_Pimple3.png")
def red_spot(c):
    r = c.width / 2
    c.circle(r, r, r * 0.9, fill=BLUSH, stroke=False, opacity=0.7)
    c.circle(r, r, r * 0.5, fill=RED)
    c.circle(r - r * 0.15, r - r * 0.15, r * 0.14, fill=WHITE, stroke=False, opacity=0.8)


@picture("P4_Dust_1.png")
def p4_mud(c):
    mud(c, c.width / 2, c.height / 2, c.width * 0.4, c.height * 0.36)


for _n in range(1, 6):
    def _hair(c, n=_n):
        w, h = c.width, c.height
        bend = (-1) ** n * w * 0.2
        # A lock wide at its root that fills most of its box, which is the tweezers' target.
        c.path(f"M{w * 0.06} {h - 1} Q{w * 0.2 + bend} {h / 2} {w * 0.3 - bend * 0.3} 2 L{w * 0.7 - bend * 0.3} 2"
               f" Q{w * 0.8 + bend} {h / 2} {w * 0.94} {h - 1} Z", fill=HAIR_SHADE, stroke=False)
        c.path(f"M{w / 2} {h - 3} Q{w / 2 + bend} {h / 2} {w / 2 - bend * 0.3} 5", fill=None, stroke=WHITE,
               width=1, opacity=0.5)
    named(f"P4_Hair_{_n}.png", _hair)

    def _long_nail(c):
        w, h = c.width, c.height
        c.path(f"M{w * 0.14} {h * 0.98} L{w * 0.14} {h * 0.3} Q{w * 0.2} {h * 0.02} {w * 0.5} {h * 0.04}"
               f" Q{w * 0.8} {h * 0.02} {w * 0.86} {h * 0.3} L{w * 0.86} {h * 0.98} Z", fill="#F3E6C8")
        c.path(f"M{w * 0.2} {h * 0.4} Q{w / 2} {h * 0.3} {w * 0.8} {h * 0.4}", fill=None, stroke=DUST, width=1.5)
        c.circle(w * 0.4, h * 0.2, 2.5, fill=MUD_SPECK, stroke=False)
    named(f"P4_Long_Nail_{_n}.png", _long_nail)

    def _short_nail(c):
        w, h = c.width, c.height
        c.rect(w * 0.16, h * 0.12, w * 0.68, h * 0.8, w * 0.3, fill="#FFE4E4")
        c.ellipse(w * 0.42, h * 0.4, w * 0.14, h * 0.12, fill=WHITE, stroke=False, opacity=0.8)
        sparkle(c, w * 0.8, h * 0.22, 5)
    named(f"P4_Small_Nail_{_n}.png", _short_nail)


@picture("P4_Germs_Tube_Paste.png")
def p4_paste(c):
    fill(c, "cream_blob", colour=MINT)


# The syringe the activity builds from four pictures: the barrel leans 25 degrees to the right,
# from its nozzle at the picture's middle up to its top right; the needle (its own picture,
# turned 25 degrees by the activity) runs from the nozzle down to the spot; the plunger slides
# along the barrel.
SYRINGE_TILT = 25


@picture("P4_Injection_1.png")
def p4_syringe(c):
    with c.group(transform=f"translate(51 89) rotate({SYRINGE_TILT})"):
        c.rect(-15, -70, 30, 70, 8, fill=WHITE, opacity=0.85)
        c.rect(-11, -38, 22, 36, 5, fill=SKY, inner=True)
        for y in (-58, -48, -38, -28, -18):
            c.line_([(-15, y), (-5, y)])
        c.rect(-19, -77, 38, 9, 4, fill=STEEL)


@picture("P4_Injection_2.png")
def p4_plunger(c):
    w, h = c.width, c.height
    # only the rod's upper half shows: the rest is inside the barrel, behind its nozzle
    c.line_([(w * 0.42, h * 0.55), (w * 0.62, h * 0.12)], inner=False, width=c.line * 2.4)
    c.line_([(w * 0.42, h * 0.55), (w * 0.62, h * 0.12)], stroke=GREY, width=c.line * 1.2)
    c.ellipse(w * 0.62, h * 0.08, w * 0.34, h * 0.05, fill=STEEL)


@picture("P4_Injection_3.png")
def p4_needle(c):
    w, h = c.width, c.height
    c.path(f"M{w * 0.25} 1 L{w * 0.75} 1 L{w * 0.75} {h * 0.85} L{w / 2} {h - 1} L{w * 0.25} {h * 0.85} Z",
           fill=STEEL, width=1.2)


@picture("P4_Injection_4.png")
def p4_front(c):
    with c.group(transform=f"translate(30 20) rotate({SYRINGE_TILT})"):
        c.path("M-16 -12 L16 -12 L8 12 L-8 12 Z", fill=STEEL)


@picture("P4_NailCutter_1.png")
def p4_cutter(c):
    fill(c, "nail_cutter")


panel_tools("P4_Panel_Tool_%d.png", [("injection", {}), ("tube", {}), ("tweezers", {}), ("towel", {"colour": PINK}),
                                     ("nail_cutter", {})])


@picture("P4_UseTool_1.png")
def p4_use_injection(c):
    fill(c, "injection")


@picture("P4_Use_Tube.png")
def p4_use_tube(c):
    fill(c, "tube")


@picture("P4_Use_Twizzer_1.png")
def p4_tweezers_open(c):
    fill(c, "tweezers")


@picture("P4_Use_Twizzer_2.png")
def p4_tweezers_closed(c):
    w, h = c.width, c.height
    put(c, "tweezers", 0, 0, w, h)
    c.path(f"M{w / 2} {h - 4} Q{w * 0.7} {h * 0.9} {w * 0.6} {h * 0.8}", fill=None, stroke=HAIR_SHADE, width=3)


@picture("P4_Use_towel.png")
def p4_use_towel(c):
    fill(c, "towel", colour=PINK)


# ============================================================================================
# Activity 5: the back spa. The body, its overlays and targets are drawn where the scene places
# them; the back lies about x 312-612, y 266-666.
# ============================================================================================

BACK_AT = (384, 514)
BACK_SPOTS = [(408, 299), (545, 355), (558, 499)]
BACK_TUFTS = [(425, 495), (490, 495), (430, 395), (490, 395)]


@picture("Phase5_bg.png")
def p5_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#EAF7EF", stroke=False)
    for x in range(0, w, 96):
        c.rect(x + 10, 0, 40, h, 0, fill=WHITE, stroke=False, opacity=0.5)
    for x, y in ((0.1, 0.1), (0.9, 0.2), (0.08, 0.8), (0.92, 0.86)):
        c.ellipse(w * x, h * y, 36, 18, fill=MINT, inner=True, rotate=30)


@picture("Phase5_Bedcloth.png")
def p5_bedcloth(c):
    """The spa bed's soft towel, striped along its edges."""
    w, h = c.width, c.height
    c.rect(4, 4, w - 8, h - 8, 40, fill=WHITE)
    c.rect(24, 24, w - 48, h - 48, 30, fill=SKY, inner=True, opacity=0.45)
    for x in (44, w - 56):
        c.rect(x, 40, 12, h - 80, 6, fill=MINT, stroke=False, opacity=0.8)


@picture("Phase5_Bedcloth2.png")
def p5_bedcloth2(c):
    w, h = c.width, c.height
    c.path(f"M0 {h * 0.3} Q{w / 2} {h * 0.05} {w} {h * 0.3} L{w} {h} L0 {h} Z", fill=TEAL)
    for x in range(40, w, 90):
        c.path(f"M{x} {h * 0.45} l20 30", fill=None, inner=True)


@picture("Phase5_Pillow.png")
def p5_pillow(c):
    w, h = c.width, c.height
    c.rect(10, 20, w - 20, h - 40, 60, fill=WHITE)
    c.path(f"M60 {h / 2} Q{w / 2} {h * 0.3} {w - 60} {h / 2}", fill=None, inner=True)


def body_lying(c, oiled=False):
    with c.scene(*BACK_AT):
        # head on the pillow (top), arms at the sides, the back between, a towel at the hips
        c.circle(462, 800, 92, fill=HAIR)
        c.ellipse(462, 830, 40, 30, fill=HAIR_SHADE, inner=True)
        for side in (-1, 1):
            x = 462 + side * 128
            c.path(f"M{462 + side * 110} 690 Q{x + side * 12} 640 {x + side * 8} 480 L{x} 330"
                   f" Q{x - side * 24} 320 {x - side * 30} 350 L{x - side * 30} 560 Z", fill=SKIN)
        c.path("M340 700 Q462 728 584 700 Q606 520 584 280 L340 280 Q318 520 340 700 Z", fill=SKIN)
        c.path("M462 690 L462 300", fill=None, stroke=SKIN_SHADE, width=c.line * 1.5)
        c.path("M330 290 L594 290 L600 60 L324 60 Z", fill=PINK)
        c.path("M326 200 Q462 230 598 200", fill=None, inner=True)
        for x in (380, 544):
            c.rect(x - 40, -20, 80, 90, 30, fill=SKIN)
        if oiled:
            for x, y, r in ((400, 600, 14), (520, 650, 10), (540, 420, 16), (390, 380, 10), (470, 520, 12)):
                sparkle(c, x, y, r)
            c.ellipse(420, 560, 30, 60, fill=WHITE, stroke=False, opacity=0.3, rotate=10)


@picture("Phase5_Body.png")
def p5_body(c):
    body_lying(c)


@picture("Phase5_Body1.png")
def p5_body_oiled(c):
    body_lying(c, oiled=True)


@picture("Phase5_Bodyshadow.png")
def p5_body_shadow(c):
    with c.scene(BACK_AT[0] - 8, BACK_AT[1] - 8):
        c.path("M320 730 Q462 770 604 730 Q630 500 604 40 L320 40 Q294 500 320 730 Z", fill=EYES, stroke=False,
               opacity=0.2)


@picture("Phase5_RedBack.png")
def p5_red_back(c):
    with c.scene(462, 466):
        c.smooth(blob_points(462, 480, 125, 180, 8, 0.06), fill=RED, stroke=False, opacity=0.35)
        c.smooth(blob_points(470, 500, 80, 120, 7, 0.1, 0.5), fill=RED, stroke=False, opacity=0.3)


@picture("Phase5_RedSpots.png")
def p5_red_spots(c):
    with c.scene(463, 450):
        for i, (x, y) in enumerate(((380, 560), (420, 620), (520, 600), (560, 420), (400, 440), (480, 350),
                                    (530, 520), (360, 350))):
            c.circle(x, y, 9 + (i % 3) * 3, fill=RED, inner=True, opacity=0.75)


def back_tuft(c, at, spread=26):
    x, y = at
    for k in range(-3, 4):
        c.path(f"M{x + k * 6} {y - 18} q{k * 4} 18 {k * 7 + 3} 34", fill=None, stroke=HAIR_SHADE, width=2.5)


for _n, _at in enumerate(BACK_TUFTS, 1):
    def _p5_hair(c, at=_at):
        with c.scene(462, 446):
            back_tuft(c, at)
    named(f"Phase5_Hair{_n}.png", _p5_hair)


@picture("Phase5_SprayDrop.png")
def p5_oil_drop(c):
    drop(c, c.width / 2, c.height * 0.6, c.width * 0.36, colour=ORANGE)


@picture("Phase5_SpreadDrop.png")
def p5_oil_spread(c):
    c.smooth(blob_points(100, 100, 86, 80, 8, 0.12), fill=ORANGE, stroke=False, opacity=0.45)
    c.smooth(blob_points(92, 92, 40, 30, 6, 0.15), fill=YELLOW, stroke=False, opacity=0.5)
    sparkle(c, 130, 70, 10)


@picture("Phase5_UseTool1.png")
def p5_spot_remover(c):
    fill(c, "spot_wand")


@picture("Phase5_UseTool2.png", "Phase7_UseTool4.png")
def cream_tube(c):
    fill(c, "tube", colour=PINK)


@picture("Phase5_UseTool3.png", "Phase7_UseTool3.png")
def tape_strip(c):
    w, h = c.width, c.height
    c.rect(w * 0.12, h * 0.06, w * 0.76, h * 0.88, 6, fill="#FFE9A8", opacity=0.95)
    c.line_([(w * 0.3, h * 0.2), (w * 0.3, h * 0.8)], width=1.5)


@picture("Phase7_UseTool31.png")
def tape_strip_hair(c):
    tape_strip(c)
    w, h = c.width, c.height
    for k in range(-2, 3):
        c.path(f"M{w / 2 + k * 7} {h * 0.3} q{k * 3} {h * 0.2} {k * 4 + 2} {h * 0.4}", fill=None, stroke=HAIR_SHADE,
               width=2)


@picture("Phase5_UseTool4.png")
def p5_oil(c):
    fill(c, "bottle")


for _n, _colour in enumerate(("#8A8FA8", "#6C7391", "#9C94B8"), 1):
    named(f"Phase5_UseTool5{_n}.png", lambda c, k=_colour: fill(c, "stone", colour=k))

panel_tools("Phase5_PanelTool%d.png", [("spot_wand", {}), ("tube", {"colour": PINK}), ("tape_roll", {}),
                                       ("bottle", {}), ("stone", {})])


# ============================================================================================
# Activity 6: the workout
# ============================================================================================

@picture("Phase6_bg.png")
def p6_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#FFF0D6", stroke=False)
    c.rect(0, h * 0.06, w, h * 0.06, 0, fill=ORANGE, stroke=False, opacity=0.5)
    for x in (0.12, 0.5, 0.88):
        c.rect(w * x - 70, h * 0.18, 140, 170, 10, fill=SKY)
        c.line_([(w * x, h * 0.18), (w * x, h * 0.18 + 170)], inner=False)
    c.rect(0, h * 0.66, w, h * 0.34, 0, fill="#C9A4E8")
    c.line_([(0, h * 0.66), (w, h * 0.66)], inner=False)
    put(c, "dumbbell", 40, h * 0.56, 120, 60)
    put(c, "dumbbell", w - 170, h * 0.58, 110, 55, colour=MINT)


@picture("Phase6_Boxing.png")
def p6_bag(c):
    w, h = c.width, c.height
    c.line_([(w / 2, 0), (w / 2, h * 0.2)], inner=False)
    c.rect(w * 0.1, h * 0.18, w * 0.8, h * 0.8, w * 0.35, fill=RED)
    c.rect(w * 0.1, h * 0.3, w * 0.8, h * 0.06, 0, fill=NIGHT, inner=True)
    c.rect(w * 0.1, h * 0.8, w * 0.8, h * 0.06, 0, fill=NIGHT, inner=True)
    shine(c, w * 0.32, h * 0.5, 6, 60)


@picture("Phase6_Timer.png")
def p6_timer(c):
    r = c.width / 2 - c.line
    c.circle(c.width / 2, c.height / 2, r, fill=WHITE)
    c.rect(c.width / 2 - 10, 0, 20, 14, 4, fill=RED)
    for k in range(12):
        a = k * math.pi / 6
        c.line_([(c.width / 2 + r * 0.8 * math.cos(a), c.height / 2 + r * 0.8 * math.sin(a)),
                 (c.width / 2 + r * 0.92 * math.cos(a), c.height / 2 + r * 0.92 * math.sin(a))])


@picture("Phase6_Timelapse1.png")
def p6_timer_fill(c):
    c.circle(c.width / 2, c.height / 2, c.width / 2 - 2, fill=MINT, stroke=False, opacity=0.9)


def foot_button(c, side):
    """A big round tap button with a footprint: left foot and right foot."""
    from .ui import disc
    cx, cy, r = disc(c, PINK if side < 0 else SKY)
    with c.box(cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 1.2, flip=side > 0):
        c.ellipse(48, 60, 22, 32, fill=WHITE)
        for k, (x, y, rr) in enumerate(((34, 22, 8), (48, 16, 7), (60, 18, 6), (70, 24, 5), (76, 34, 4))):
            c.circle(x, y, rr, fill=WHITE)


named("Phase6_Treadmill_button1.png", lambda c: foot_button(c, -1))
named("Phase6_Treadmill_button2.png", lambda c: foot_button(c, 1))


@picture("Phase6_Treadmill_shadow.png")
def p6_treadmill(c):
    w, h = c.width, c.height
    c.ellipse(w / 2, h * 0.8, w * 0.48, h * 0.16, fill=EYES, stroke=False, opacity=0.25)
    c.rect(w * 0.08, h * 0.4, w * 0.84, h * 0.32, h * 0.16, fill=NIGHT)
    c.rect(w * 0.12, h * 0.45, w * 0.76, h * 0.12, h * 0.06, fill=GREY, inner=True)


@picture("Phase6_ball.png")
def p6_ball(c):
    r = c.width / 2 - c.line
    c.circle(c.width / 2, c.height / 2, r, fill=PINK)
    c.path(f"M{c.width / 2 - r} {c.height / 2} Q{c.width / 2} {c.height / 2 - r * 0.6} {c.width / 2 + r} {c.height / 2}",
           fill=None, inner=True)
    shine(c, c.width * 0.36, c.height * 0.3, r * 0.25, r * 0.12, rotate=-30)


for _n in (1, 2):
    named(f"Phase6_punch{_n}.png", lambda c, flip=_n == 2: fill(c, "boxing_glove", flip=flip))


# ============================================================================================
# Activity 7: hand and nail care. The hand and its overlays are drawn where the scene places
# them (the hand's centre at (474, 285) on a tall screen).
# ============================================================================================

HAND_AT = (474, 285)
# The nails' places (scene coordinates), little finger first, thumb last.
NAILS = [(271, 535), (368, 637), (464, 677), (568, 626), (677, 404)]
HAND_TUFTS = [(410, 158), (477, 158), (410, 28), (477, 28)]
FINGER_ROOTS = [(330, 330), (390, 360), (460, 370), (530, 360), (600, 250)]


def draw_hand(c, colour):
    for (nx, ny), (rx, ry) in zip(NAILS, FINGER_ROOTS):
        wdt = 60 if (nx, ny) != NAILS[-1] else 66
        a = math.atan2(ny - ry, nx - rx)
        length = math.hypot(nx - rx, ny - ry) + 28
        with c.group(transform=f"translate({rx} {ry}) rotate({math.degrees(a) - 90})"):
            c.rect(-wdt / 2, -20, wdt, length, wdt / 2, fill=colour)
    c.path("M300 380 Q290 250 320 120 L330 -70 L620 -70 L620 120 Q660 200 640 300 Q620 380 560 400"
           " Q460 420 300 380 Z", fill=colour)
    for (nx, ny), (rx, ry) in list(zip(NAILS, FINGER_ROOTS))[1:4]:
        c.path(f"M{rx - 14} {ry + 60} q14 6 28 0", fill=None, inner=True)


@picture("Phase7_bg.png")
def p7_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#F4E8FF", stroke=False)
    for y in range(40, h, 120):
        for x in range(40 + (y // 120 % 2) * 60, w, 120):
            sparkle(c, x, y, 8)


@picture("Phase7_Pillow.png")
def p7_pillow(c):
    w, h = c.width, c.height
    c.rect(10, 30, w - 20, h - 60, 80, fill=LAVENDER)
    c.rect(40, 60, w - 80, h - 120, 60, fill=WHITE, inner=True, opacity=0.35)


@picture("Phase7_Hand.png")
def p7_hand(c):
    with c.scene(*HAND_AT):
        draw_hand(c, SKIN)


@picture("Phase7_HandYellow.png")
def p7_hand_yellow(c):
    with c.scene(459, 420 - 132):
        draw_hand(c, "#F6E27A")
        for x, y in ((420, 200), (520, 100), (380, 60), (560, 260)):
            c.circle(x, y, 12, fill=WHITE, inner=True, opacity=0.8)


@picture("Phase7_Dirt.png")
def p7_dirt(c):
    with c.scene(471, 261):
        for i, (x, y, r) in enumerate(((380, 120, 40), (520, 220, 46), (560, 60, 34), (420, 300, 30),
                                       (470, 20, 28))):
            mud(c, x, y, r, r * 0.75, phase=i)
        stink(c, 600, 320, 40, colour=GRIME)


@picture("Phase7_Spot.png")
def p7_spots(c):
    with c.scene(471, 261):
        for x, y in ((360, 200), (450, 120), (540, 160), (500, 300), (400, 40), (580, 40)):
            c.circle(x, y, 11, fill=RED, inner=True, opacity=0.85)


for _n, _at in enumerate(HAND_TUFTS, 1):
    def _p7_hair(c, at=_at):
        with c.scene(464, 226 - 132):
            back_tuft(c, at)
    named(f"Phase7_HandHair{_n}.png", _p7_hair)


def plain_nail(c):
    """A fingertip with its plain nail: the tip joins the finger the hand picture draws."""
    w, h = c.width, c.height
    c.rect(w * 0.04, h * 0.04, w * 0.92, h * 1.2, w * 0.44, fill=SKIN)
    c.rect(w * 0.2, h * 0.14, w * 0.6, h * 0.62, w * 0.28, fill="#FFE4E4")
    c.ellipse(w * 0.4, h * 0.34, w * 0.12, h * 0.14, fill=WHITE, stroke=False, opacity=0.8)


for _n in range(1, 6):
    named(f"Phase7_HandNail{_n}.png", plain_nail)

# The ten nail patterns: a colour and a little mark on each nail.
NAIL_ART = [(PINK, "dot"), (LAVENDER, "star"), (MINT, "heart"), (YELLOW, "dot"), (SKY, "star"),
            (DEEP_PINK, "heart"), (ORANGE, "stripe"), (TEAL, "dot"), (RED, "star"), ("#C9A4E8", "stripe")]


def nail_art(c, x, y, w, h, colour, mark):
    c.rect(x - w / 2, y - h / 2, w, h, w * 0.46, fill=colour)
    if mark == "dot":
        for dx, dy in ((-0.2, -0.15), (0.18, 0.05), (-0.05, 0.25)):
            c.circle(x + dx * w, y + dy * h, w * 0.1, fill=WHITE, stroke=False)
    elif mark == "star":
        c.poly(star_points(x, y, w * 0.3, w * 0.13), fill=WHITE, inner=True)
    elif mark == "heart":
        with c.box(x - w * 0.3, y - h * 0.25, w * 0.6, h * 0.5):
            c.path("M50 84 C10 58 4 34 16 18 C28 4 46 10 50 26 C54 10 72 4 84 18 C96 34 90 58 50 84 Z",
                   fill=WHITE, inner=True)
    else:
        c.rect(x - w / 2, y - h * 0.1, w, h * 0.2, 0, fill=WHITE, stroke=False, opacity=0.9)


for _n, (_colour, _mark) in enumerate(NAIL_ART, 1):
    def _thumb(c, colour=_colour, mark=_mark):
        c.circle(43, 43, 40, fill=WHITE)
        nail_art(c, 43, 43, 36, 52, colour, mark)
    named(f"Phase7_NailThumb{_n}.png", _thumb)

    def _use(c, colour=_colour, mark=_mark):
        with c.scene(479, 671 - 132):
            for nx, ny in NAILS:
                with c.group(transform=f"translate({nx} {ny}) scale(1 -1)"):
                    nail_art(c, 0, 0, 36, 46, colour, mark)
    named(f"Phase7_NailUse{_n}.png", _use)


@picture("Phase7_Prev.png")
def p7_prev(c):
    w, h = c.width, c.height
    c.path(f"M{w * 0.85} {h * 0.08} L{w * 0.12} {h / 2} L{w * 0.85} {h * 0.92} Z", fill=YELLOW)


@picture("Phase7_Next.png")
def p7_next(c):
    w, h = c.width, c.height
    c.path(f"M{w * 0.15} {h * 0.08} L{w * 0.88} {h / 2} L{w * 0.15} {h * 0.92} Z", fill=YELLOW)


@picture("Phase7_SubPanel.png")
def p7_subpanel(c):
    w, h = c.width, c.height
    c.rect(4, 4, w - 8, h - 8, 36, fill=LAVENDER)
    c.rect(40, 20, w - 80, h - 40, 26, fill=WHITE, inner=True, opacity=0.4)


for _n, _size in ((1, 1.0), (2, 0.65), (3, 0.35)):
    def _blob(c, s=_size):
        w, h = c.width, c.height
        put(c, "cream_blob", w * (1 - s) / 2, h * (1 - s) / 2 + h * 0.1 * (1 - s), w * s, h * s)
    named(f"Phase7_Tube{_n}.png", _blob)


@picture("Phase7_UseTool1.png")
def p7_sponge(c):
    fill(c, "sponge", foam=True)


@picture("Phase7_UseTool2.png")
def p7_shower(c):
    fill(c, "shower")


panel_tools("Phase7_PanelTool%d.png", [("sponge", {}), ("shower", {}), ("tape_roll", {}),
                                       ("tube", {"colour": PINK}), ("nail_polish", {})])


# ============================================================================================
# Activity 8: the outfit choice. Garments 1-3 are good, 4-6 are not.
# ============================================================================================

@picture("Phase8_BG.png")
def p8_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#FFE6F0", stroke=False)
    for x in range(0, w, 90):
        c.rect(x, 0, 44, h, 0, fill=WHITE, stroke=False, opacity=0.45)
    for x, y in ((0.1, 0.3), (0.86, 0.5), (0.14, 0.72), (0.9, 0.16)):
        sparkle(c, w * x, h * y, 14)


def hanger_hook(c, w):
    c.path(f"M{w / 2} 22 Q{w / 2} 4 {w / 2 + 14} 8", fill=None)
    c.path(f"M{w / 2} 22 L{w * 0.14} 44 L{w * 0.86} 44 Z", fill=None, width=c.line * 1.2)


def good_garment(c, kind):
    w, h = c.width, c.height
    hanger_hook(c, w)
    if kind == 1:
        put(c, "dress", 10, 34, w - 20, h - 40, colour=PINK)
    elif kind == 2:
        put(c, "dress", 10, 34, w - 20, h - 40, colour=LAVENDER, trim=YELLOW)
    else:
        c.path(f"M40 40 L{w - 40} 40 L{w - 10} 90 L{w - 40} 110 L{w - 46} {h - 10} L46 {h - 10} L40 110 L10 90 Z",
               fill=SKY)
        c.path(f"M80 40 Q{w / 2} 70 {w - 80} 40", fill=None, inner=True)
        c.poly(star_points(w / 2, h * 0.55, 26, 11), fill=YELLOW, inner=True)
    for x, y in ((0.2, 0.3), (0.82, 0.42), (0.5, 0.86)):
        sparkle(c, w * x, h * y, 10)


def bad_garment(c, kind):
    w, h = c.width, c.height
    hanger_hook(c, w)
    dull, patch = "#9AA07A", "#7D6B5A"
    if kind == 1:
        c.path(f"M40 40 L{w - 40} 40 L{w - 6} 100 L{w - 36} 118 L{w - 44} {h - 10} L44 {h - 10} L36 118 L6 100 Z",
               fill=dull)
    elif kind == 2:
        c.path(f"M50 40 L{w - 50} 40 L{w - 30} {h - 10} L{w / 2 + 8} {h - 10} L{w / 2} 150 L{w / 2 - 8} {h - 10}"
               f" L30 {h - 10} Z", fill=DUST)
    else:
        # A shapeless sack, wide enough to fill the garment's box, which is what the finger drags.
        c.path(f"M40 40 L{w - 40} 40 L{w - 18} {h - 12} L18 {h - 12} Z", fill=MUD, opacity=0.9)
    c.rect(w * 0.24, h * 0.5, 36, 30, 3, fill=patch, inner=True)
    c.path(f"M{w * 0.24} {h * 0.5} l36 30 M{w * 0.24 + 36} {h * 0.5} l-36 30", fill=None, inner=True)
    c.path(f"M{w * 0.64} {h - 12} l10 -24 l10 24", fill=WHITE, inner=True)
    mud(c, w * 0.66, h * 0.42, 18, 13)
    stink(c, w * 0.82, h * 0.3, 30)


for _n in (1, 2, 3):
    named(f"Phase8_Cloth{_n}.png", lambda c, k=_n: good_garment(c, k))
    named(f"Phase8_Cloth{_n + 3}.png", lambda c, k=_n: bad_garment(c, k))


@picture("Phase8_rail1.png", "Phase8_rail2.png")
def p8_rail(c):
    w, h = c.width, c.height
    c.rect(w * 0.3, -10, w * 0.4, h + 20, w * 0.2, fill=STEEL)
    for y in range(60, int(h), 128):
        c.rect(w * 0.2, y, w * 0.6, 14, 6, fill=GREY, inner=True)


def band(c, colour, top):
    w, h = c.width, c.height
    if top:
        c.rect(-10, -10, w + 20, h * 0.7, 0, fill=colour)
        for x in range(0, w + 60, 60):
            c.circle(x, h * 0.7, 30, fill=colour, stroke=False)
        c.path(" ".join(f"M{x - 30} {h * 0.7} A30 30 0 0 0 {x + 30} {h * 0.7}" for x in range(0, w + 60, 60)),
               fill=None)
    else:
        c.rect(-10, h * 0.3, w + 20, h * 0.8, 0, fill=colour)


named("Phase8_backtop.png", lambda c: band(c, PINK, True))
named("Phase8_fronttop.png", lambda c: band(c, DEEP_PINK, True))
named("Phase8_backbot.png", lambda c: band(c, WOOD, False))
named("Phase8_frontbot.png", lambda c: band(c, WOOD_DARK, False))


# ============================================================================================
# Activity 9: make-up
# ============================================================================================

@picture("P9_bg.png")
def p9_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#FFE9F4", stroke=False)
    c.rect(w * 0.2, h * 0.06, w * 0.6, h * 0.7, w * 0.3, fill="#F9D3E5")
    c.rect(w * 0.24, h * 0.1, w * 0.52, h * 0.62, w * 0.26, fill=SKY, opacity=0.4, inner=True)
    # bulbs around the mirror's round top and down its sides
    r, top = w * 0.3, h * 0.06 + w * 0.3
    for k in range(7):
        a = math.pi * (1 + k / 6)
        c.circle(w / 2 + r * math.cos(a), top + r * math.sin(a), 14, fill=YELLOW, inner=True)
    for y in (top + 120, top + 260, top + 400):
        for x in (w / 2 - r, w / 2 + r):
            c.circle(x, y, 14, fill=YELLOW, inner=True)
    c.rect(0, h * 0.8, w, h * 0.2, 0, fill=WOOD)


panel_tools("P9_Panel_Item_%d.png", [("tweezers", {}), ("glasses", {}), ("spray", {}), ("mascara", {}),
                                     ("lipstick", {})])


@picture("P9_Plat_brachels.png")
def p9_plate(c):
    w, h = c.width, c.height
    c.ellipse(w / 2, h * 0.6, w * 0.46, h * 0.32, fill=WHITE)
    c.ellipse(w / 2, h * 0.58, w * 0.3, h * 0.18, fill=CREAM, inner=True)
    put(c, "braces", w * 0.26, h * 0.34, w * 0.48, h * 0.3)


@picture("P9_Use_Item_1.png")
def p9_tweezers(c):
    fill(c, "tweezers")


@picture("P9_Use_Item_1_1.png")
def p9_tweezers_braces(c):
    w, h = c.width, c.height
    put(c, "tweezers", 0, 0, w, h * 0.86)
    put(c, "braces", 0, h * 0.8, w, h * 0.2)


@picture("P9_Use_Item_2.png")
def p9_glasses(c):
    fill(c, "glasses")


@picture("P9_Use_Item_3.png")
def p9_spray(c):
    fill(c, "spray")


@picture("P9_Use_Item_4.png")
def p9_mascara(c):
    fill(c, "mascara")


@picture("P9_Use_Item_5.png")
def p9_lipstick(c):
    fill(c, "lipstick")


# ============================================================================================
# Activity 10: prom night
# ============================================================================================

def night(c, ground=NIGHT):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#2E3561", stroke=False)
    for u, v in scatter(40, seed=7):
        c.poly(star_points(w * u, h * 0.55 * v, 5, 2), fill=SPARKLE_EDGE, stroke=False)
    c.circle(w * 0.82, h * 0.12, 46, fill="#FFF6C8", stroke=False)
    return w, h


@picture("P10_bg.png")
def p10_bg(c):
    w, h = night(c)
    for x in range(0, w, 130):
        c.rect(x + 10, h * 0.3, 110, h * 0.4, 6, fill="#4A5590", inner=True)
        for wy in (0.36, 0.48, 0.6):
            c.rect(x + 30, h * wy, 24, 30, 3, fill=YELLOW, inner=True, opacity=0.9)
            c.rect(x + 76, h * wy, 24, 30, 3, fill=YELLOW, inner=True, opacity=0.9)
    c.rect(0, h * 0.7, w, h * 0.3, 0, fill="#6B5A8A")
    c.rect(w * 0.3, h * 0.7, w * 0.4, h * 0.3, 0, fill=RED, inner=True)


@picture("P10_CAR.png")
def p10_car(c):
    w, h = c.width, c.height
    c.path(f"M40 {h * 0.45} Q50 {h * 0.12} {w / 2} {h * 0.1} Q{w - 50} {h * 0.12} {w - 40} {h * 0.45} Z", fill=PINK)
    c.path(f"M70 {h * 0.42} Q80 {h * 0.2} {w / 2} {h * 0.18} Q{w - 80} {h * 0.2} {w - 70} {h * 0.42} Z", fill=SKY,
           opacity=0.8)
    c.rect(14, h * 0.42, w - 28, h * 0.36, 30, fill=PINK)
    for x in (60, w - 60):
        c.circle(x, h * 0.56, 26, fill=YELLOW)
    c.rect(w * 0.3, h * 0.62, w * 0.4, h * 0.08, 8, fill=GREY, inner=True)
    for x in (70, w - 70):
        c.rect(x - 30, h * 0.76, 60, h * 0.2, 14, fill=NIGHT)
    sparkle(c, w * 0.3, h * 0.3, 12)


@picture("P10_Camera_Men.png")
def p10_camera_men(c):
    w, h = c.width, c.height
    for i, (x, colour) in enumerate(((0.25, NIGHT), (0.72, "#5A4A7A"))):
        cx = w * x
        c.rect(cx - 56, h * 0.42, 112, h * 0.6, 40, fill=colour)
        c.circle(cx, h * 0.24, 40, fill=SKIN_SHADE if i else SKIN)
        c.path(f"M{cx - 40} {h * 0.22} Q{cx - 36} {h * 0.1} {cx} {h * 0.12} Q{cx + 36} {h * 0.1} {cx + 40} {h * 0.22}"
               f" Q{cx} {h * 0.16} {cx - 40} {h * 0.22} Z", fill=EYES)
        put(c, "camera", cx - 50, h * 0.26, 100, 90)


def crowd(c, frame):
    """A cheering crowd seen from behind on both sides of the ramp, arms going up in turn over the
    three frames; the middle stays clear for the queen on her ramp."""
    w, h = c.width, c.height
    colours = (PINK, SKY, MINT, LAVENDER, ORANGE, YELLOW)
    for i in (0, 1, 2, 6, 7, 8):
        x = 45 + i * 85
        up = (i + frame) % 3 == 0
        body = colours[i % 6]
        c.rect(x - 36, h * 0.55, 72, h * 0.5, 30, fill=body)
        arm_y = h * 0.2 if up else h * 0.5
        for side in (-1, 1):
            c.line_([(x + side * 28, h * 0.62), (x + side * 40, arm_y)], inner=False, width=c.line * 3)
            c.line_([(x + side * 28, h * 0.62), (x + side * 40, arm_y)], stroke=body, width=c.line * 1.6)
            c.circle(x + side * 40, arm_y, 10, fill=SKIN)
        c.circle(x, h * 0.45, 30, fill=(HAIR, EYES, HAIR_SHADE)[i % 3])


for _f in (1, 2, 3):
    named(f"P10_Cheer_anim_{_f}.png", lambda c, f=_f: crowd(c, f))


def dinner_chair(c, colour):
    w, h = c.width, c.height
    c.rect(30, 10, w - 60, h * 0.55, 40, fill=colour)
    c.rect(50, 30, w - 100, h * 0.45, 30, fill=WHITE, inner=True, opacity=0.4)
    c.rect(14, h * 0.58, w - 28, 40, 14, fill=colour)
    for x in (30, w - 44):
        c.rect(x, h * 0.58 + 36, 14, h * 0.3, 5, fill=WOOD_DARK)


named("P10_Dinner_Chair_1.png", lambda c: dinner_chair(c, DEEP_PINK))
named("P10_Dinner_Chair_2.png", lambda c: dinner_chair(c, LAVENDER))


def curtain(c, flip):
    w, h = c.width, c.height
    with c.box(0, 0, w, h, w, h, flip=flip):
        c.path(f"M0 0 L{w} 0 Q{w * 0.5} {h * 0.5} {w * 0.8} {h} L0 {h} Z", fill=RED)
        for x in (0.2, 0.45):
            c.path(f"M{w * x} 10 Q{w * (x + 0.05)} {h * 0.5} {w * x} {h - 10}", fill=None, inner=True)
        c.rect(0, h * 0.5, w * 0.5, 20, 8, fill=YELLOW)


named("P10_Dinner_Curtain1.png", lambda c: curtain(c, False))
named("P10_Dinner_Curtain2.png", lambda c: curtain(c, True))


@picture("P10_Dinner_Obj_1.png")
def p10_candle(c):
    w, h = c.width, c.height
    c.path(f"M{w / 2} 6 Q{w / 2 + 12} 26 {w / 2} 36 Q{w / 2 - 12} 26 {w / 2} 6 Z", fill=ORANGE)
    c.rect(w * 0.34, 38, w * 0.32, h * 0.6, 5, fill=CREAM)
    c.rect(w * 0.14, h * 0.88, w * 0.72, h * 0.1, 4, fill=YELLOW)


@picture("P10_Dinner_Obj_2.png")
def p10_vase(c):
    w, h = c.width, c.height
    put(c, "flowers", 0, 0, w, h)


@picture("P10_Dinner_Obj_3.png")
def p10_wine(c):
    w, h = c.width, c.height
    c.path(f"M{w * 0.2} 6 L{w * 0.8} 6 Q{w * 0.8} {h * 0.5} {w / 2} {h * 0.5} Q{w * 0.2} {h * 0.5} {w * 0.2} 6 Z",
           fill=WHITE, opacity=0.7)
    c.path(f"M{w * 0.22} {h * 0.2} L{w * 0.78} {h * 0.2} Q{w * 0.76} {h * 0.48} {w / 2} {h * 0.48}"
           f" Q{w * 0.24} {h * 0.48} {w * 0.22} {h * 0.2} Z", fill=PINK, inner=True)
    c.line_([(w / 2, h * 0.5), (w / 2, h * 0.9)], inner=False)
    c.ellipse(w / 2, h * 0.92, w * 0.3, h * 0.05, fill=WHITE)


for _n, _food in enumerate((ORANGE, "#6CC47A", YELLOW), 1):
    # the plate at the bottom of its picture, so that it stands on the table
    named(f"P10_Dinner_food{_n}.png", lambda c, k=_food: put(c, "plate_dinner", 4, c.height * 0.3, c.width - 8,
                                                             c.height * 0.7, food=k))


@picture("P10_Dinner_bg.png")
def p10_dinner_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#7A3E62", stroke=False)
    for x in range(0, w, 80):
        c.rect(x, 0, 36, h * 0.7, 0, fill="#8E4C73", stroke=False)
    c.rect(w * 0.25, h * 0.1, w * 0.5, h * 0.35, 20, fill="#2E3561")
    for u, v in scatter(14, seed=3):
        c.poly(star_points(w * (0.29 + 0.42 * u), h * (0.13 + 0.28 * v), 6, 2.5), fill=SPARKLE_EDGE, stroke=False)
    c.rect(0, h * 0.7, w, h * 0.3, 0, fill=WOOD_DARK)


@picture("P10_Dinner_table.png")
def p10_table(c):
    """The table under a white cloth; its top reaches the picture's top, where the plates stand."""
    w, h = c.width, c.height
    c.rect(6, 4, w - 12, 116, 20, fill=WHITE)
    c.path(f"M20 110 L{w - 20} 110 L{w - 40} {h - 10} L40 {h - 10} Z", fill=WHITE)
    for x in range(60, w - 40, 70):
        c.path(f"M{x} 116 Q{x + 35} 150 {x + 70} 116", fill=None, stroke=PINK, width=c.line)


@picture("P10_Dinner_frok.png")
def p10_fork(c):
    w, h = c.width, c.height
    c.rect(w * 0.38, h * 0.34, w * 0.24, h * 0.62, 4, fill=STEEL)
    c.path(f"M{w * 0.14} 4 L{w * 0.14} {h * 0.3} Q{w / 2} {h * 0.42} {w * 0.86} {h * 0.3} L{w * 0.86} 4", fill=STEEL)
    c.line_([(w * 0.38, 4), (w * 0.38, h * 0.26)], width=1.5)
    c.line_([(w * 0.62, 4), (w * 0.62, h * 0.26)], width=1.5)


@picture("P10_Dinner_spoon.png")
def p10_spoon(c):
    w, h = c.width, c.height
    c.rect(w * 0.38, h * 0.34, w * 0.24, h * 0.62, 4, fill=STEEL)
    c.ellipse(w / 2, h * 0.18, w * 0.4, h * 0.16, fill=STEEL)


@picture("P10_Flash_Image.png")
def p10_flash(c):
    c.rect(0, 0, c.width, c.height, 0, fill=WHITE, stroke=False, opacity=0.9)


for _n in range(1, 11):
    named(f"P10_Glass_Use_{_n}.png", lambda c, n=_n: fill(c, "glass", level=(10 - n) / 9))


@picture("P10_Img_heart.png")
def p10_heart(c):
    fill(c, "heart")


panel_tools("P10_Panel_Tool_%d.png", [("glass", {}), ("camera", {}), ("flowers", {}), ("plate_dinner", {}),
                                      ("crown", {})])


def photo_frame(c, colour, dress):
    w, h = c.width, c.height
    c.rect(6, 6, w - 12, h - 12, 10, fill=colour)
    c.rect(24, 24, w - 48, h - 48, 4, fill=SKY)
    c.path(f"M{w / 2 - 50} {h - 24} Q{w / 2 - 46} {h * 0.62} {w / 2} {h * 0.62} Q{w / 2 + 46} {h * 0.62}"
           f" {w / 2 + 50} {h - 24} Z", fill=dress)
    face(c, w / 2, h * 0.42, 36, crown=True)
    sparkle(c, w - 40, 40, 10)


named("P10_Photo_Frame1.png", lambda c: photo_frame(c, YELLOW, PINK))
named("P10_Photo_Frame2.png", lambda c: photo_frame(c, PINK, LAVENDER))


@picture("P10_Photo_bg.png")
def p10_photo_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#3B2F5C", stroke=False)
    for i, (u, v) in enumerate(scatter(24, seed=5)):
        c.circle(w * u, h * v, 30 + (i % 3) * 14, fill=(PINK, YELLOW, SKY)[i % 3], stroke=False, opacity=0.25)


@picture("P10_Ramp_bg.png")
def p10_ramp_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, 0, fill="#2E3561", stroke=False)
    for x in (0.2, 0.5, 0.8):
        c.path(f"M{w * x} 0 L{w * x - 160} {h * 0.75} L{w * x + 160} {h * 0.75} Z", fill=SPARKLE_EDGE, stroke=False,
               opacity=0.4)
    c.path(f"M{w * 0.34} {h * 0.45} L{w * 0.66} {h * 0.45} L{w * 0.9} {h} L{w * 0.1} {h} Z", fill=RED)
    c.path(f"M{w * 0.1} {h} L{w * 0.34} {h * 0.45}", fill=None, stroke=YELLOW, width=c.line * 2)
    c.path(f"M{w * 0.9} {h} L{w * 0.66} {h * 0.45}", fill=None, stroke=YELLOW, width=c.line * 2)
    # the barrier the crowd stands behind, on both sides of the ramp
    for x0, x1 in ((0, w * 0.3), (w * 0.7, w)):
        c.rect(x0 - 10, h * 0.85, x1 - x0 + 10, h * 0.16, 8, fill="#4A3F6B")
        c.line_([(x0, h * 0.87), (x1, h * 0.87)], inner=False, stroke=YELLOW, width=c.line * 1.5)


@picture("P10_Use_Flower.png")
def p10_flower(c):
    fill(c, "flowers")


@picture("P10_Use_Flower_glow.png")
def p10_flower_glow(c):
    c.circle(120, 120, 116, fill=SPARKLE_EDGE, stroke=False, opacity=0.45)
    c.circle(120, 120, 80, fill=WHITE, stroke=False, opacity=0.35)


@picture("P10_rope1.png", "P10_rope2.png")
def p10_rope(c):
    w, h = c.width, c.height
    for x in (16, w - 16):
        c.rect(x - 8, 14, 16, h - 16, 6, fill=YELLOW)
        c.circle(x, 14, 10, fill=YELLOW)
    c.path(f"M16 20 Q{w / 2} {h * 0.7} {w - 16} 20", fill=None, width=c.line * 3)
    c.path(f"M16 20 Q{w / 2} {h * 0.7} {w - 16} 20", fill=None, stroke=RED, width=c.line * 1.6)
