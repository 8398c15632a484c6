#!/usr/bin/python3
"""The browser build's cut fonts draw every character that the string tables, scenes and templates hold.

    fonts_test.py ASSETS FONTS     (FONTS: the packed fonts folder, build-web/data/fonts)

A string added to any of those files whose characters the cut fonts lack fails here, naming the file, the
string and the characters, instead of showing empty boxes in the browser.
"""
import json
import os
import sys
import unittest

from fontTools.ttLib import TTFont

ASSETS = FONTS = None


def strings_in(value, where):
    if isinstance(value, str):
        yield where, value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield from strings_in(v, f"{where}/{k}")
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from strings_in(v, f"{where}[{i}]")


class CutFontsCoverTheStrings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cmaps = [set(TTFont(os.path.join(FONTS, name), fontNumber=0).getBestCmap())
                     for name in ("DejaVuSans.ttf", "wqy-microhei.ttc")]

    def missing(self, text):
        return sorted({c for c in text if c not in "\n\r\t" and not any(ord(c) in m for m in self.cmaps)})

    def test_every_string_of_the_drawn_files(self):
        checked = 0
        problems = []
        for folder in ("localization", "scenes", "templates"):
            for base, _, files in os.walk(os.path.join(ASSETS, folder)):
                for name in sorted(files):
                    if not name.endswith(".json"):
                        continue
                    path = os.path.join(base, name)
                    with open(path, encoding="utf-8") as f:
                        for where, text in strings_in(json.load(f), os.path.relpath(path, ASSETS)):
                            checked += 1
                            if gone := self.missing(text):
                                problems.append(f"{where}: {text!r} lacks {''.join(gone)!r}")
        self.assertGreater(checked, 100, "no strings found: wrong asset folder?")
        self.assertEqual(problems, [], "\n".join(problems[:20]))

    def test_the_texts_the_game_builds_itself(self):
        # Scores, coin counts and "{0}: {1}" labels are made from digits and ASCII at run time.
        for text in ("0123456789", "Score: 12345", "+5 x 1000 / -%", "\u2026"):
            self.assertEqual(self.missing(text), [], text)

    def test_a_character_no_string_uses_is_left_out(self):
        # The cut is real: a rare CJK character that no table holds is not shipped.
        self.assertEqual(self.missing("\u9f98"), ["\u9f98"])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ASSETS, FONTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
