"""Every picture's drawing, by the picture's name."""

PICTURES = {}


def picture(*names):
    """Registers the drawing for each of these pictures."""
    def register(fn):
        for name in names:
            PICTURES[name] = fn
        return fn
    return register


def named(name, fn):
    PICTURES[name] = fn
