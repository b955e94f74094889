#!/usr/bin/env python3
"""Runs every voice line of a pack back through the speech recogniser and reports how many of
its words come back: the word error rate over all lines (substitutions, deletions and insertions
of the best alignment, over the words spoken).

    word_error_rate.py --voices assets/sounds/voices.tsv --pack DIR [--max-rate 0.35]

Prints one line a voice (the words spoken, the words heard) and the total; exits 1 when the rate
is above --max-rate or a file is missing.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_sources  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"


def words_of(text):
    return re.findall(r"[a-z']+", text.lower().replace("-", " "))


def edit_distance(said, heard):
    row = list(range(len(heard) + 1))
    for i, s in enumerate(said, 1):
        previous, row[0] = row[0], i
        for j, h in enumerate(heard, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (s != h))
    return row[-1]


def recognise(files, work):
    """The recogniser's words for each file, each in a run of its own (a run carries what it
    learnt of one line's sound into the next, so batches would hear a line by its company),
    as many at once as there are processors."""
    jobs = len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(recognise_one, files, [os.path.join(work, "line%03d" % n) for n in range(len(files))]))


def recognise_one(path, work):
    os.makedirs(work)
    subprocess.run(["sox", "-R", path, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer",
                    os.path.join(work, "line.raw")], check=True)
    ctl, hyp = os.path.join(work, "line.ctl"), os.path.join(work, "line.hyp")
    with open(ctl, "w") as f:
        f.write("line\n")
    subprocess.run(["pocketsphinx_batch", "-adcin", "yes", "-cepdir", work, "-cepext", ".raw", "-ctl", ctl,
                    "-hyp", hyp, "-hmm", os.path.join(MODEL, "en-us"), "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                    "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", os.devnull], check=True)
    with open(hyp) as f:
        text = f.read().rpartition(" (")[0]
    return words_of(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--voices", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--max-rate", type=float, default=1.0)
    args = parser.parse_args()

    lines = sound_sources.read_voices(args.voices)
    files = [os.path.join(args.pack, line.name) for line in lines]
    missing = [f for f in files if not os.path.isfile(f)]
    if missing:
        print("missing: " + ", ".join(missing))
        return 1
    with tempfile.TemporaryDirectory() as work:
        heard = recognise(files, work)
    errors = spoken = 0
    for line, got in zip(lines, heard):
        said = words_of(line.words)
        wrong = edit_distance(said, got)
        errors += wrong
        spoken += len(said)
        print("%d/%d  %-50s  heard: %s" % (wrong, len(said), line.words, " ".join(got)))
    rate = errors / spoken
    print("word error rate: %.3f (%d errors in %d words of %d lines)" % (rate, errors, spoken, len(lines)))
    if rate > args.max_rate:
        print("above the allowed %.3f" % args.max_rate)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
