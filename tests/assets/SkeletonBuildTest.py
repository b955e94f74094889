#!/usr/bin/python3
"""The skeleton and particle build run as the build runs it: an unchanged source writes and
renders nothing the second time, a changed part renders only what uses it, and a rig that
strays from the manifest fails the build saying where.

  SkeletonBuildTest.py BUILD_PACK_PY SOURCES_DIR MANIFEST RSVG_CONVERT
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT, SOURCES, MANIFEST, RSVG = sys.argv[1:5]


def build(sources, manifest, out, cache):
    return subprocess.run([sys.executable, SCRIPT, "--sources", sources, "--manifest", manifest, "--out", out,
                           "--cache", cache, "--rsvg", RSVG], capture_output=True, text=True)


def stamps(directory):
    return {name: os.stat(os.path.join(directory, name)).st_mtime_ns for name in os.listdir(directory)}


class SkeletonBuild(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.out = os.path.join(self.dir, "out")
        self.cache = os.path.join(self.dir, "cache")
        self.sources = os.path.join(self.dir, "sources")
        shutil.copytree(SOURCES, self.sources)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_unchanged_sources_write_nothing_and_a_changed_part_renders_only_its_page(self):
        first = build(self.sources, MANIFEST, self.out, self.cache)
        self.assertEqual(first.returncode, 0, first.stderr)
        out, cache = stamps(self.out), stamps(self.cache)

        again = build(self.sources, MANIFEST, self.out, self.cache)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(stamps(self.out), out)
        self.assertEqual(stamps(self.cache), cache)

        # Only the germs use this part: their three pages change, nothing else is written.
        part = os.path.join(self.sources, "germs", "face_hit.svg")
        with open(part, encoding="utf-8") as f:
            text = f.read()
        with open(part, "w", encoding="utf-8") as f:
            f.write(text.replace('rx="7"', 'rx="8"'))
        changed = build(self.sources, MANIFEST, self.out, self.cache)
        self.assertEqual(changed.returncode, 0, changed.stderr)
        now = stamps(self.out)
        self.assertEqual(sorted(n for n in now if now[n] != out.get(n)), ["Germs1.png", "Germs2.png", "Germs3.png"])
        self.assertEqual(len(stamps(self.cache)), len(cache))

    def test_a_rig_whose_slots_are_not_the_manifests_fails_naming_the_skeleton(self):
        with open(MANIFEST, encoding="utf-8") as f:
            manifest = json.load(f)
        manifest["skeletons"]["Popup.json"]["slots"] = ["Mouth", "Body"]
        strayed = os.path.join(self.dir, "manifest.json")
        with open(strayed, "w", encoding="utf-8") as f:
            json.dump(manifest, f)
        result = build(self.sources, strayed, self.out, self.cache)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Popup.json: the rig's slots", result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
