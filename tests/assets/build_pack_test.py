#!/usr/bin/env python3
"""The pictures' pack step: each picture at its manifest size, renderings kept by content, only
changed sources rendered again, pictures without a source removed, a foreign directory left
alone. rsvg-convert runs behind a wrapper that counts its renderings.

usage: build_pack_test.py BUILD_PACK RSVG_CONVERT
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD_PACK, RSVG = sys.argv[1], sys.argv[2]
SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"><rect width="{w}" height="{h}" fill="{fill}"/></svg>'


class BuildPack(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        self.sources, self.out, self.cache = (os.path.join(d, n) for n in ("sources", "out", "cache"))
        os.makedirs(self.sources)
        self.log = os.path.join(d, "renderings")
        self.rsvg = os.path.join(d, "rsvg")
        with open(self.rsvg, "w") as f:
            f.write(f'#!/bin/sh\n[ "$1" = --version ] || echo "$@" >> "{self.log}"\nexec "{RSVG}" "$@"\n')
        os.chmod(self.rsvg, 0o755)
        self.manifest = os.path.join(d, "manifest.json")
        with open(self.manifest, "w") as f:
            json.dump({"pictures": {"A.png": [30, 20], "B.png": [8, 50], "Spark.png": [4, 4]},
                       "particles": {"Spark.plist": {"texture": "Spark.png", "duration": 1}},
                       "fonts": ["Round.ttf"]}, f)
        self.font = os.path.join(d, "font.ttf")
        with open(self.font, "wb") as f:
            f.write(b"font bytes")

    def tearDown(self):
        self.dir.cleanup()

    def source(self, name, fill, w=10, h=10):
        with open(os.path.join(self.sources, name + ".svg"), "w") as f:
            f.write(SVG.format(w=w, h=h, fill=fill))

    def build(self):
        return subprocess.run([sys.executable, BUILD_PACK, "--manifest", self.manifest, "--sources", self.sources,
                               "--out", self.out, "--cache", self.cache, "--rsvg", self.rsvg,
                               f"--font=Round.ttf={self.font}"], capture_output=True, text=True)

    def renderings(self):
        if not os.path.exists(self.log):
            return 0
        with open(self.log) as f:
            return len(f.readlines())

    def size(self, name):
        with open(os.path.join(self.out, name), "rb") as f:
            return list(struct.unpack(">II", f.read(24)[16:24]))

    def test_renders_each_picture_at_its_manifest_size_and_copies_the_fonts(self):
        self.source("A", "#ff0000")
        self.source("B", "#00ff00")
        self.assertEqual(self.build().returncode, 0)
        self.assertEqual(self.size("A.png"), [30, 20])
        self.assertEqual(self.size("B.png"), [8, 50])
        with open(os.path.join(self.out, "Round.ttf"), "rb") as f:
            self.assertEqual(f.read(), b"font bytes")

    def test_renders_again_only_what_changed_and_removes_what_is_gone(self):
        self.source("A", "#ff0000")
        self.source("B", "#00ff00")
        self.build()
        self.assertEqual(self.renderings(), 2)
        stamp = os.stat(os.path.join(self.out, "A.png")).st_mtime_ns
        self.build()
        self.assertEqual(self.renderings(), 2)
        self.assertEqual(os.stat(os.path.join(self.out, "A.png")).st_mtime_ns, stamp)
        self.source("B", "#0000ff")
        os.unlink(os.path.join(self.sources, "A.svg"))
        self.assertEqual(self.build().returncode, 0)
        self.assertEqual(self.renderings(), 3)
        self.assertFalse(os.path.exists(os.path.join(self.out, "A.png")))
        # A title word may be set in one of the fonts: a new font renders everything again.
        with open(self.font, "wb") as f:
            f.write(b"other font bytes")
        self.build()
        self.assertEqual(self.renderings(), 4)

    def test_refuses_a_source_of_no_picture_and_a_directory_it_did_not_make(self):
        self.source("Spark", "#ffffff")
        result = self.build()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Spark.svg draws no picture", result.stderr)
        os.unlink(os.path.join(self.sources, "Spark.svg"))
        os.makedirs(self.out)
        with open(os.path.join(self.out, "keep.txt"), "w") as f:
            f.write("mine")
        result = self.build()
        self.assertNotEqual(result.returncode, 0)
        self.assertTrue(os.path.exists(os.path.join(self.out, "keep.txt")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
