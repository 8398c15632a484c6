#!/usr/bin/python3
"""Packs the asset folder for the browser build: sounds as Ogg Vorbis, fonts cut to the characters used.

    pack_assets.py ASSETS OUT [--quality Q]

OUT/assets is the asset folder with every audio/*.wav replaced by audio/*.ogg (the clip loader finds the
compressed twin under the scenes' .wav names); OUT/fonts holds DejaVu Sans and WenQuanYi Micro Hei cut to
the code points of every string in the asset files (string tables, scenes, templates) plus printable ASCII,
which the game builds numbers and labels from. Runs on Debian's python3 with python3-fonttools and
vorbis-tools.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
WENQUANYI = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
# Drawn by code rather than read from a file: digits, signs and the Latin letters of formats and names.
ALWAYS = set(range(0x20, 0x7F)) | {0xA0, 0x2026, 0xFFFD}
MUSIC_SETTINGS = ["-q", "-1", "--resample", "16000"]


def json_strings(value):
    """Every string in a JSON value, keys included (a table's keys are never drawn, but cost nothing)."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def used_code_points(assets):
    points = set(ALWAYS)
    for folder, _, files in os.walk(assets):
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for s in json_strings(json.load(f)):
                        points.update(ord(c) for c in s if c not in "\n\r\t")
    return points


def cut_font(source, points, out):
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.drop_tables += ["FFTM"]
    font = subset.load_font(source, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(points))
    sub.subset(font)
    subset.save_font(font, out, options)


def pack_fonts(assets, out):
    points = used_code_points(assets)
    dejavu = set(TTFont(DEJAVU).getBestCmap())
    # The game draws each code point with DejaVu where it has a glyph and with WenQuanYi otherwise; spaces and
    # ASCII stay in both, as a run of the fallback face measures its own spaces and digits.
    primary = points & dejavu
    fallback = (points - dejavu) | ALWAYS
    os.makedirs(out, exist_ok=True)
    cut_font(DEJAVU, primary, os.path.join(out, "DejaVuSans.ttf"))
    cut_font(WENQUANYI, fallback, os.path.join(out, "wqy-microhei.ttc"))
    print(f"fonts: {len(points)} code points, {len(primary)} in DejaVu Sans, {len(points - dejavu)} from WenQuanYi")


def pack_assets(assets, out, quality):
    if os.path.isdir(out):
        shutil.rmtree(out)
    shutil.copytree(assets, out, ignore=shutil.ignore_patterns("*.wav", "replays"))
    audio_in = os.path.join(assets, "audio")
    audio_out = os.path.join(out, "audio")
    os.makedirs(audio_out, exist_ok=True)
    raw = packed = 0
    for name in sorted(os.listdir(audio_in)):
        if not name.endswith(".wav"):
            continue
        src = os.path.join(audio_in, name)
        dst = os.path.join(audio_out, name[:-4] + ".ogg")
        # A fixed stream serial (oggenc picks a random one) keeps the packed data the same from run to run,
        # so an unchanged asset folder does not relink the page.
        # Music is most of the sound by length and plays under the effects, so it ships at a lower rate and
        # quality: about 100 KiB a minute instead of 260.
        settings = MUSIC_SETTINGS if name.startswith("music_") else ["-q", str(quality)]
        subprocess.run(["oggenc", "--quiet", *settings, "--serial", "1", "-o", dst, src], check=True)
        raw += os.path.getsize(src)
        packed += os.path.getsize(dst)
    print(f"sounds: {raw / 1024:.0f} KiB of WAV -> {packed / 1024:.0f} KiB of Ogg Vorbis")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--quality", type=int, default=3)
    args = parser.parse_args()
    pack_assets(args.assets, os.path.join(args.out, "assets"), args.quality)
    pack_fonts(args.assets, os.path.join(args.out, "fonts"))
    with open(os.path.join(args.out, "stamp"), "w") as f:
        f.write("packed\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
