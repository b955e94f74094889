#!/usr/bin/env python3
"""Builds the game's sounds from the sources in assets/sounds/ into a pack directory.

    build_sounds.py --sources assets/sounds --manifest assets/manifest.json --out DIR [--jobs N]

Every sound of the manifest comes from exactly one source: a line of voices.tsv (spoken by
festival), a line of effects.tsv (synthesised by sox) or a score "<name>.abc" (abc2midi, then
fluidsynth with the General MIDI sound font). Each is cut to its manifest length, set to its
loudness and encoded by lame. A sound is rebuilt only when its key changes: a hash of its source
line (and score), its length, these scripts and the versions of the packages that make it.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_sources  # noqa: E402

RATE = 44100
PACKAGES = ["festival", "festvox-us-slt-hts", "sox", "libsox-fmt-mp3", "lame", "fluidsynth", "fluid-soundfont-gm",
            "abcmidi"]
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
FESTIVAL_VOICE = "(voice_cmu_us_slt_arctic_hts)"

# Loudness is the RMS level of a sound between its first and last audible sample, in dBFS.
# Effects and music stand below the voices; no peak reaches PEAK_CEILING.
LOUDNESS = {"voice": -20.0, "effect": -26.0, "music": -27.0}
PEAK_CEILING = -1.0
# Each speaker's pace (the synthesizer's speaking rate) and the pitch shift sox gives her voice,
# in cents: the girl speaks quicker and higher, as a child does.
PACE = {"teller": 1.0, "girl": 1.1}
PITCH = {"teller": 0, "girl": 150}
# Silence kept before and after a spoken line, in seconds.
VOICE_EDGE = 0.04
# How far a spoken line may be hurried to fit its length before its manifest length must change.
MOST_TEMPO = 1.25
# The effects the game loops; their end is faded into their start.
LOOPS = {"cheer.mp3"}
LOOP_CROSSFADE = 0.25


class BuildError(Exception):
    pass


def run(args, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise BuildError("%s failed: %s" % (" ".join(args[:3]), done.stderr.strip()[-400:]))
    return done


def sox(args):
    """sox in its repeatable mode: its dither and noise seeded, so the same sources give the same
    bytes."""
    return run(["sox", "-R"] + args)


def samples(seconds):
    return int(round(seconds * RATE))


def level(wav):
    """The loudness and the peak (dBFS) of a WAV file."""
    stats = sox([wav, "-n", "silence", "1", "0.005", "-45d", "reverse", "silence", "1", "0.005", "-45d",
                 "reverse", "stats"]).stderr
    found = {key: float(value) for key, value in re.findall(r"^(RMS lev dB|Pk lev dB)\s+(-?[\d.]+)", stats, re.M)}
    if len(found) != 2:
        raise BuildError("%s has no audible part" % wav)
    return found["RMS lev dB"], found["Pk lev dB"]


def finish(wav, kind, seconds, out):
    """Sets `wav` to its kind's loudness, cuts or pads it to exactly `seconds` and encodes it."""
    rms, peak = level(wav)
    gain = min(LOUDNESS[kind] - rms, PEAK_CEILING - 0.5 - peak)
    final = wav + ".final.wav"
    sox([wav, "-b", "16", final, "gain", "%.2f" % gain, "pad", "0", "%.3f" % seconds,
         "trim", "0", "%ds" % samples(seconds)])
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96" if kind == "music" else "64", final, out])


def crossfade_loop(wav, seconds, work):
    """The first `seconds` of `wav` made to loop: what follows them is faded into their start."""
    head, tail, joint, body = (os.path.join(work, n + ".wav") for n in ("head", "tail", "joint", "body"))
    sox([wav, head, "trim", "0", "%ds" % samples(LOOP_CROSSFADE), "fade", "q", "%.3f" % LOOP_CROSSFADE])
    sox([wav, tail, "trim", "%ds" % samples(seconds), "%ds" % samples(LOOP_CROSSFADE),
         "fade", "q", "0", "-0", "%.3f" % LOOP_CROSSFADE])
    sox(["-m", "-v", "1", head, "-v", "1", tail, joint])
    sox([wav, body, "trim", "%ds" % samples(LOOP_CROSSFADE), "%ds" % samples(seconds - LOOP_CROSSFADE)])
    sox([joint, body, wav + ".loop.wav"])
    return wav + ".loop.wav"


# --- voices ------------------------------------------------------------------------------------


def speak(voices, work):
    """One festival run says every line of `voices`; returns each line's WAV."""
    script = os.path.join(work, "say.scm")
    wavs = [os.path.join(work, "said%03d.wav" % n) for n in range(len(voices))]
    with open(script, "w", encoding="utf-8") as f:
        f.write(FESTIVAL_VOICE + "\n(set! base_params hts_engine_params)\n")
        for voice, wav in zip(voices, wavs):
            text = voice.words.replace("\\", "").replace('"', "")
            f.write("(set! hts_engine_params (append base_params '((\"-r\" %.2f))))\n" % PACE[voice.speaker])
            f.write('(utt.save.wave (utt.synth (Utterance Text "%s")) "%s" \'riff)\n' % (text, wav))
    run(["festival", "-b", script])
    return wavs


def fit_voice(voice, said, seconds, out, work):
    speech = said + ".speech.wav"
    pitch = ["pitch", str(PITCH[voice.speaker])] if PITCH[voice.speaker] else []
    sox([said, "-r", str(RATE), "-c", "1", "-b", "16", speech] + pitch +
        ["rate", str(RATE), "silence", "1", "0.01", "-45d", "reverse", "silence", "1", "0.01", "-45d", "reverse"])
    spoken = float(run(["soxi", "-D", speech]).stdout)
    room = seconds - 2 * VOICE_EDGE
    hurry = spoken / room
    if hurry > MOST_TEMPO:
        raise BuildError("\"%s\" needs %.2f s said at its most hurried; its manifest length is %.2f s"
                         % (voice.name, spoken / MOST_TEMPO + 2 * VOICE_EDGE, seconds))
    placed = said + ".placed.wav"
    sox([speech, placed] + (["tempo", "-s", "%.4f" % hurry] if hurry > 1 else []) +
        ["pad", "%.3f" % VOICE_EDGE, "0"])
    finish(placed, "voice", seconds, out)


def build_voices(voices, lengths, out, work):
    said = speak(voices, work)
    for voice, wav in zip(voices, said):
        fit_voice(voice, wav, lengths[voice.name], os.path.join(out, voice.name), work)


# --- effects and music ---------------------------------------------------------------------------


def build_effect(effect, seconds, loop, out, work):
    layers = []
    for n, layer in enumerate(effect.layers):
        wav = os.path.join(work, "layer%d.wav" % n)
        sox(["-n", "-r", str(RATE), "-c", "1", "-b", "16", wav] + layer)
        layers.append(wav)
    mixed = os.path.join(work, "mixed.wav")
    if len(layers) == 1:
        shutil.copy(layers[0], mixed)
    else:
        sox(["-m"] + sum((["-v", "1", w] for w in layers), []) + [mixed])
    finish(crossfade_loop(mixed, seconds, work) if loop else mixed, "effect", seconds, out)


def build_music(name, score, seconds, out, work):
    """The score plays its tune twice; the second time round, with the first one's notes still
    ringing into its start, is the loop."""
    midi, rendered, second = (os.path.join(work, n) for n in ("tune.mid", "tune.wav", "second.wav"))
    run(["abc2midi", score, "-o", midi])
    run(["fluidsynth", "-n", "-i", "-q", "-F", rendered, "-r", str(RATE), SOUND_FONT, midi])
    sox([rendered, "-c", "1", second, "trim", "%ds" % samples(seconds), "%ds" % samples(seconds)])
    if float(run(["soxi", "-D", second]).stdout) < seconds - 0.001:
        raise BuildError("the score of \"%s\" lasts less than twice %.2f s" % (name, seconds))
    finish(second, "music", seconds, out)


# --- the pack ------------------------------------------------------------------------------------


def tools_key():
    versions = run(["dpkg-query", "-W", "-f", "${Package} ${Version}\n"] + PACKAGES).stdout
    here = os.path.dirname(os.path.abspath(__file__))
    digest = hashlib.sha256(versions.encode())
    for script in ("build_sounds.py", "sound_sources.py"):
        with open(os.path.join(here, script), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


class Pack:
    """The output directory and its cache of keys (.keys/<name>)."""

    MARKER = ".sounds-pack"

    def __init__(self, out, tools):
        self.out = out
        self.keys = os.path.join(out, ".keys")
        self.tools = tools
        # It removes what it did not make: only ever in a directory of its own.
        if os.path.isdir(out) and os.listdir(out) and not os.path.isfile(os.path.join(out, self.MARKER)):
            raise BuildError("%s is neither empty nor a sound pack (no %s); not writing there" % (out, self.MARKER))
        os.makedirs(self.keys, exist_ok=True)
        open(os.path.join(out, self.MARKER), "w").close()

    def key(self, *parts):
        digest = hashlib.sha256(self.tools.encode())
        for part in parts:
            digest.update(b"\0" + (part if isinstance(part, bytes) else str(part).encode()))
        return digest.hexdigest()

    def fresh(self, name, key):
        try:
            with open(os.path.join(self.keys, name)) as f:
                return f.read() == key and os.path.isfile(os.path.join(self.out, name))
        except OSError:
            return False

    def done(self, name, key):
        with open(os.path.join(self.keys, name), "w") as f:
            f.write(key)

    def tidy(self, names):
        """Removes what no source makes any more."""
        for folder in (self.out, self.keys):
            for entry in os.listdir(folder):
                path = os.path.join(folder, entry)
                if entry not in names and entry != self.MARKER and os.path.isfile(path):
                    os.remove(path)


def plan(sources, manifest):
    """Every sound of the manifest with its kind and source, or a BuildError naming the gaps."""
    with open(manifest, encoding="utf-8") as f:
        listed = json.load(f)
    lengths = listed["sounds"]
    voices = sound_sources.read_voices(os.path.join(sources, "voices.tsv"))
    effects = sound_sources.read_effects(os.path.join(sources, "effects.tsv"))
    made = {}
    for voice in voices:
        made.setdefault(voice.name, []).append(("voice", voice))
    for effect in effects:
        made.setdefault(effect.name, []).append(("effect", effect))
    for name in lengths:
        score = os.path.join(sources, name[: -len(".mp3")] + ".abc")
        if os.path.isfile(score):
            made.setdefault(name, []).append(("music", score))
    problems = ["no source for \"%s\"" % n for n in lengths if n not in made]
    problems += ["\"%s\" is not a sound of the manifest" % n for n in made if n not in lengths]
    problems += ["more than one source for \"%s\"" % n for n, s in made.items() if len(s) > 1]
    problems += ["\"%s\" is a voice of the manifest but not of voices.tsv" % n
                 for n in listed["voices"] if made.get(n, [("", None)])[0][0] != "voice"]
    problems += ["\"%s\" is in voices.tsv but not a voice of the manifest" % v.name
                 for v in voices if v.name not in listed["voices"]]
    if problems:
        raise BuildError("\n".join(problems))
    return {name: made[name][0] for name in lengths}, lengths


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    args = parser.parse_args()

    try:
        sounds, lengths = plan(args.sources, args.manifest)
        pack = Pack(args.out, tools_key())
        stale = {}
        for name, (kind, source) in sounds.items():
            if kind == "music":
                with open(source, "rb") as f:
                    key = pack.key(kind, lengths[name], f.read())
            else:
                key = pack.key(kind, lengths[name], source.line, name in LOOPS)
            if not pack.fresh(name, key):
                stale[name] = key
        pack.tidy(set(sounds))

        jobs = max(1, args.jobs)
        voices = [source for name, (kind, source) in sounds.items() if kind == "voice" and name in stale]
        with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            def task(folder, build, *build_args):
                place = os.path.join(work, folder)
                os.makedirs(place)
                return pool.submit(build, *build_args, place)

            futures = [task("voices%d" % n, build_voices, voices[n::jobs], lengths, args.out) for n in range(jobs)
                       if voices[n::jobs]]
            for n, (name, (kind, source)) in enumerate(sorted(sounds.items())):
                if name not in stale or kind == "voice":
                    continue
                out = os.path.join(args.out, name)
                if kind == "effect":
                    futures.append(task("sound%d" % n, build_effect, source, lengths[name], name in LOOPS, out))
                else:
                    futures.append(task("sound%d" % n, build_music, name, source, lengths[name], out))
            problems = [str(f.exception()) for f in futures if f.exception()]
        if problems:
            raise BuildError("\n".join(problems))
        for name, key in stale.items():
            pack.done(name, key)
        print("sounds: %d built, %d unchanged" % (len(stale), len(sounds) - len(stale)))
    except (BuildError, ValueError, OSError) as error:
        print("build_sounds: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
