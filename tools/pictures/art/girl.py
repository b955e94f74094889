"""The girl in the pictures that show her without a skeleton: her face, her leg, back and hand.

The same face, hair and colours as her skeletons (docs/art.md): round head, big round eyes with
white shine dots, a small smile, caramel hair with a fringe and two bunches.
"""
from .canvas import *  # noqa: F401,F403
from .canvas import blob_points
from .things import mud, shine, sparkle, stink


def face(c, cx, cy, r, messy=False, happy=True, crown=False):
    """Her head of radius r centred at (cx, cy)."""
    for side in (-1, 1):
        c.circle(cx + side * r * 0.95, cy + r * 0.05, r * 0.42, fill=HAIR)
    c.circle(cx, cy - r * 0.05, r * 1.02, fill=HAIR)
    c.circle(cx, cy + r * 0.08, r * 0.86, fill=SKIN)
    c.path(f"M{cx - r * 0.9} {cy - r * 0.05} Q{cx - r * 0.6} {cy - r * 0.95} {cx} {cy - r * 0.8}"
           f" Q{cx + r * 0.6} {cy - r * 0.95} {cx + r * 0.9} {cy - r * 0.05} Q{cx + r * 0.5} {cy - r * 0.55}"
           f" {cx + r * 0.1} {cy - r * 0.35} Q{cx - r * 0.4} {cy - r * 0.6} {cx - r * 0.9} {cy - r * 0.05} Z", fill=HAIR)
    for side in (-1, 1):
        ex = cx + side * r * 0.34
        c.ellipse(ex, cy + r * 0.12, r * 0.13, r * 0.17, fill=EYES, stroke=False)
        c.circle(ex + r * 0.05, cy + r * 0.05, r * 0.05, fill=WHITE, stroke=False)
        c.circle(ex + side * r * 0.14, cy + r * 0.42, r * 0.11, fill=BLUSH, stroke=False, opacity=0.8)
    if happy:
        c.path(f"M{cx - r * 0.2} {cy + r * 0.45} Q{cx} {cy + r * 0.65} {cx + r * 0.2} {cy + r * 0.45}", fill=None,
               inner=True)
    else:
        c.path(f"M{cx - r * 0.18} {cy + r * 0.58} Q{cx} {cy + r * 0.45} {cx + r * 0.18} {cy + r * 0.58}", fill=None,
               inner=True)
    if messy:
        for i, (dx, dy) in enumerate(((-1.0, -0.6), (0.9, -0.7), (-0.2, -1.05), (1.1, 0.2))):
            x, y = cx + dx * r, cy + dy * r
            c.path(f"M{x} {y} l{r * 0.12} {-r * 0.16} l{r * 0.08} {r * 0.14} l{r * 0.12} {-r * 0.16}", fill=None,
                   stroke=HAIR_SHADE, width=max(1.5, r * 0.05))
        mud(c, cx - r * 0.45, cy + r * 0.55, r * 0.16, r * 0.11, 0.4)
    if crown:
        c.path(f"M{cx - r * 0.45} {cy - r * 0.8} L{cx - r * 0.5} {cy - r * 1.25} L{cx - r * 0.22} {cy - r * 1.0}"
               f" L{cx} {cy - r * 1.35} L{cx + r * 0.22} {cy - r * 1.0} L{cx + r * 0.5} {cy - r * 1.25}"
               f" L{cx + r * 0.45} {cy - r * 0.8} Z", fill=YELLOW)


def leg(c, w, h):
    """The girl's bare leg from the knee, the foot at the bottom, toes to the right (500 × 800)."""
    c.path(f"M{w * 0.28} 0 L{w * 0.62} 0 Q{w * 0.66} {h * 0.45} {w * 0.64} {h * 0.68} Q{w * 0.66} {h * 0.76}"
           f" {w * 0.80} {h * 0.80} Q{w * 0.97} {h * 0.84} {w * 0.96} {h * 0.92} Q{w * 0.95} {h * 0.98} {w * 0.80} {h * 0.98}"
           f" L{w * 0.30} {h * 0.98} Q{w * 0.18} {h * 0.98} {w * 0.20} {h * 0.86} Q{w * 0.24} {h * 0.70}"
           f" {w * 0.26} {h * 0.5} Z", fill=SKIN)
    c.path(f"M{w * 0.30} {h * 0.1} Q{w * 0.26} {h * 0.4} {w * 0.3} {h * 0.6}", fill=None, stroke=SKIN_SHADE,
           width=c.line * 2)
    c.ellipse(w * 0.29, h * 0.88, w * 0.04, h * 0.03, fill=SKIN_SHADE, stroke=False)


def back(c, w, h):
    """The girl lying face down, seen from above, head at the top: back, arms and hair (440 × 940)."""
    c.circle(w * 0.5, h * 0.1, w * 0.2, fill=HAIR)
    c.path(f"M{w * 0.36} {h * 0.13} Q{w * 0.5} {h * 0.22} {w * 0.64} {h * 0.13} L{w * 0.6} {h * 0.2}"
           f" L{w * 0.4} {h * 0.2} Z", fill=HAIR_SHADE, inner=True)
    for side in (-1, 1):
        x = w * 0.5 + side * w * 0.33
        c.path(f"M{w * 0.5 + side * w * 0.22} {h * 0.22} Q{x + side * w * 0.1} {h * 0.3} {x + side * w * 0.08} {h * 0.5}"
               f" L{x - side * w * 0.02} {h * 0.62} Q{x - side * w * 0.08} {h * 0.64} {x - side * w * 0.08} {h * 0.58}"
               f" L{x - side * w * 0.02} {h * 0.36} Z", fill=SKIN)
    c.path(f"M{w * 0.26} {h * 0.22} Q{w * 0.5} {h * 0.18} {w * 0.74} {h * 0.22} Q{w * 0.8} {h * 0.45} {w * 0.7}"
           f" {h * 0.62} L{w * 0.3} {h * 0.62} Q{w * 0.2} {h * 0.45} {w * 0.26} {h * 0.22} Z", fill=SKIN)
    c.path(f"M{w * 0.5} {h * 0.26} L{w * 0.5} {h * 0.56}", fill=None, stroke=SKIN_SHADE, width=c.line * 1.5)
    c.path(f"M{w * 0.28} {h * 0.6} L{w * 0.72} {h * 0.6} L{w * 0.76} {h * 0.98} L{w * 0.24} {h * 0.98} Z", fill=WHITE)
    c.path(f"M{w * 0.28} {h * 0.6} L{w * 0.72} {h * 0.6}", fill=None)


def hand(c, w, h, colour=SKIN):
    """Her open hand, palm down, fingers up (420 × 700)."""
    fingers = [(0.22, 0.22, 0.07), (0.38, 0.08, 0.075), (0.54, 0.06, 0.075), (0.70, 0.12, 0.07)]
    for x, top, fw in fingers:
        c.rect(w * (x - fw), h * top, w * fw * 2, h * 0.45, w * fw, fill=colour)
    c.path(f"M{w * 0.86} {h * 0.50} Q{w * 0.98} {h * 0.38} {w * 0.95} {h * 0.30} Q{w * 0.9} {h * 0.26} {w * 0.82}"
           f" {h * 0.36} L{w * 0.76} {h * 0.46} Z", fill=colour)
    c.path(f"M{w * 0.14} {h * 0.40} L{w * 0.80} {h * 0.40} Q{w * 0.88} {h * 0.62} {w * 0.74} {h * 0.80}"
           f" L{w * 0.70} {h * 1.0} L{w * 0.28} {h * 1.0} L{w * 0.24} {h * 0.80} Q{w * 0.12} {h * 0.62} {w * 0.14}"
           f" {h * 0.40} Z", fill=colour)
    for x, top, fw in fingers:
        c.path(f"M{w * (x - fw * 0.6)} {h * (top + 0.28)} Q{w * x} {h * (top + 0.3)} {w * (x + fw * 0.6)}"
               f" {h * (top + 0.28)}", fill=None, inner=True)


# Where her nails lie on the 420 × 700 hand (the nail pictures are drawn for these tips).
NAIL_TIPS = [(0.22, 0.22), (0.38, 0.08), (0.54, 0.06), (0.70, 0.12), (0.92, 0.30)]


def dirty_layer(c, w, h, spots):
    for i, (x, y, r) in enumerate(spots):
        mud(c, w * x, h * y, w * r, w * r * 0.7, phase=i * 0.9)


def clean_marks(c, w, h, marks):
    for x, y, r in marks:
        sparkle(c, w * x, h * y, r)


__all__ = ["face", "leg", "back", "hand", "NAIL_TIPS", "dirty_layer", "clean_marks", "stink", "shine", "blob_points"]
