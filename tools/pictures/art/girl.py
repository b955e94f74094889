"""The girl's face, in the pictures that show her without a skeleton.

The same face, hair and colours as her skeletons (docs/art.md): round head, big round eyes with
white shine dots, a small smile, caramel hair with a fringe and two bunches.
"""
from .canvas import *  # noqa: F401,F403
from .things import mud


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
