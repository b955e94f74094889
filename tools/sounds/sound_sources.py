"""Reads the sound sources in assets/sounds/: the voice table and the effect recipes.

Both are text tables, tab-separated, one sound a line; '#' starts a comment line.
"""

import collections

Voice = collections.namedtuple("Voice", "name speaker words line")
Effect = collections.namedtuple("Effect", "name layers line")

SPEAKERS = ("teller", "girl")


def _rows(path):
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            if text and not text.startswith("#"):
                yield number, text


def read_voices(path):
    """Each line: file name, speaker, and the words when the name spells them oddly."""
    voices = []
    for number, text in _rows(path):
        fields = text.split("\t")
        if len(fields) != 3 or fields[1] not in SPEAKERS or not fields[0].endswith(".mp3"):
            raise ValueError("%s:%d: expected 'name.mp3<TAB>teller|girl<TAB>[words]'" % (path, number))
        name, speaker, words = fields
        voices.append(Voice(name, speaker, words or name[: -len(".mp3")], text))
    return voices


def read_effects(path):
    """Each line: file name, then one or more layers separated by ' | ', each the arguments of a
    `sox -n` command that writes it; the layers are mixed."""
    effects = []
    for number, text in _rows(path):
        name, tab, recipe = text.partition("\t")
        layers = [layer.split() for layer in recipe.split(" | ")]
        if not tab or not name.endswith(".mp3") or not all(layers):
            raise ValueError("%s:%d: expected 'name.mp3<TAB>sox arguments [| sox arguments ...]'" % (path, number))
        effects.append(Effect(name, layers, text))
    return effects
