#!/usr/bin/env python3
"""Plays visit.script headless with the built sounds mixed (--mix-audio) and listens to the mix
at the times its trace gives: the title music, each activity's story voice and the music
button's tap are audible when they start, and the mix is silent wherever the trace has the
music off and no effect playing.

    visit_heard.py --vantaloo EXE --assets SOUNDS_DIR --manifest MANIFEST --script visit.script
"""

import argparse
import array
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import wave

AUDIBLE_DB = -40.0
SILENT_DB = -60.0
# A sound the trace starts at t reaches the mix within a mixer buffer or two of t.
LATENCY = 0.15
STORIES = [
    "yew! The girl is so messy,Let's clean her up.mp3",
    "She is facing difficulty in finding out her stationery Let's find it.mp3",
    "All set to check the books Let's go!.mp3",
    "Foot problems needs to be solved.mp3",
    "It's necessary to have a clean and smooth skin.mp3",
    "Let's get ready for a workout.mp3",
    "Beautiful nails will add on more to the beauty!.mp3",
    "Help the girl to choose the best outfit for the party.mp3",
    "Makeup time with the latest trend.mp3",
    "Time for the prom night!!.mp3",
]


class Mix:
    def __init__(self, path):
        with wave.open(path) as w:
            self.rate, self.channels = w.getframerate(), w.getnchannels()
            self.samples = array.array("h", w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            self.samples.byteswap()
        self.seconds = len(self.samples) / self.channels / self.rate

    def span(self, start, end):
        first = max(0, int(start * self.rate)) * self.channels
        return self.samples[first:int(end * self.rate) * self.channels]

    def rms_db(self, start, end):
        part = self.span(start, end)
        mean = sum(s * s for s in part) / max(1, len(part))
        return 20 * math.log10(max(math.sqrt(mean), 1e-3) / 32768)

    def peak_db(self, start, end):
        part = self.span(start, end)
        return 20 * math.log10(max(max(map(abs, part), default=0), 1e-3) / 32768)


def read_trace(path):
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            time, _, rest = line.rstrip("\n").partition(" ")
            events.append((float(time), rest))
    return events


def quiet_spans(events, lengths, end):
    """The spans in which the trace has the music off (none playing, or its volume 0) and no
    effect playing, each effect lasting its length unless stopped first."""
    music_on = False
    volume = 1.0
    playing = {}  # effect id: the time it ends
    loud = []  # (start, end) of everything that sounds
    loud_from = None
    for time, rest in events:
        sound = re.match(r'sound play (\d+) "(.*)" loop=(\d)', rest)
        if sound:
            playing[sound.group(1)] = end if sound.group(3) == "1" else time + lengths[sound.group(2)]
        elif rest.startswith("sound stop-all"):
            playing = {k: min(v, time) for k, v in playing.items()}
        elif rest.startswith("sound stop "):
            key = rest.split()[2]
            playing[key] = min(playing.get(key, time), time)
        elif rest.startswith("music play"):
            music_on = True
        elif rest.startswith("music stop"):
            music_on = False
        elif rest.startswith("volume music "):
            volume = float(rest.split()[2])
        if music_on and volume > 0:
            loud_from = time if loud_from is None else loud_from
        elif loud_from is not None:
            loud.append((loud_from, time))
            loud_from = None
        loud.extend((time, stop) for stop in playing.values() if stop > time)
        playing = {k: v for k, v in playing.items() if v > time}
    if loud_from is not None:
        loud.append((loud_from, end))
    quiet, at = [], 0.0
    for start, stop in sorted(loud):
        if start > at:
            quiet.append((at, start))
        at = max(at, stop)
    return quiet + ([(at, end)] if at < end else [])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("--vantaloo", "--assets", "--manifest", "--script"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    with open(args.manifest, encoding="utf-8") as f:
        lengths = json.load(f)["sounds"]

    with tempfile.TemporaryDirectory() as work:
        trace, mixed = os.path.join(work, "visit.trace"), os.path.join(work, "visit.wav")
        subprocess.run([args.vantaloo, "--headless", "--assets", args.assets, "--script", args.script,
                        "--trace", trace, "--mix-audio", mixed], check=True)
        events = read_trace(trace)
        mix = Mix(mixed)

    failures = []
    # What must be heard: the trace line that starts it, and how long a stretch from its start to
    # measure (a tap is short; it is looked for from its very start, the others after LATENCY).
    checks = [("the title music", 'music play "main screen.mp3"', LATENCY, 0.5),
              ("the music button's tap", 'sound play 2 "Otherbutton.mp3"', 0, LATENCY + 0.1)]
    checks += [("the story \"%s\"" % s[: -len(".mp3")], '"%s" loop=0' % s, LATENCY, 0.5) for s in STORIES]
    for what, needle, delay, length in checks:
        time = next((t for t, rest in events if needle in rest), None)
        if time is None:
            failures.append("the trace never starts %s" % what)
            continue
        level = mix.rms_db(time + delay, time + delay + length)
        print("%-60s at %7.3f s: %6.1f dBFS" % (what, time, level))
        if level < AUDIBLE_DB:
            failures.append("%s is not audible at %.3f s (%.1f dBFS)" % (what, time, level))

    for start, end in quiet_spans(events, lengths, mix.seconds):
        if end - start < 2 * LATENCY + 0.1:
            continue
        peak = mix.peak_db(start + LATENCY, end - LATENCY)
        print("%-60s %7.3f-%7.3f s: peak %6.1f dBFS" % ("music off, nothing playing", start, end, peak))
        if peak > SILENT_DB:
            failures.append("not silent from %.3f to %.3f s (peak %.1f dBFS)" % (start, end, peak))

    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
