#!/usr/bin/env python3
"""Packs the game's data for the web page: one package that the page downloads before the game starts.

The package holds assets/ less the paths given to --leave-out, and the fonts of --fonts cut down to the
characters the page can show: every character of the data's texts (the localization table, labels in
scenes and templates), printable ASCII, the Latin letters of the game's European languages, Cyrillic
and common punctuation. The Chinese font alone is 5 MB whole and a few dozen KB so cut.

Usage (the web build runs it):
  pack_data.py --assets DIR --stage DIR --leave-out PATH... --fonts FILE... \
               --file-packager FILE --data OUT.data --js OUT.js
"""

import argparse
import json
import logging
import os
import shutil
import subprocess
import sys

# Characters a text may show that the data does not spell out: numbers, times and prices built in code,
# and the letters of the game's languages written with Latin and Cyrillic script.
ALWAYS = [(0x20, 0x7E), (0xA0, 0x17F), (0x400, 0x4FF), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC)]


def texts_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from texts_of(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from texts_of(item)


def characters_in(stage):
    found = set()
    for folder, _, files in os.walk(stage):
        for name in files:
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                try:
                    data = json.load(f)
                except json.JSONDecodeError as error:
                    sys.exit(f"pack_data: {path}: not valid JSON: {error}")
            for text in texts_of(data):
                found.update(ord(c) for c in text)
    for first, last in ALWAYS:
        found.update(range(first, last + 1))
    return found


def left_out(relative, leave_out):
    return any(relative == path or relative.startswith(path.rstrip("/") + "/") for path in leave_out)


def stage_assets(assets, stage, leave_out):
    if os.path.isdir(stage):
        shutil.rmtree(stage)
    for folder, _, files in os.walk(assets):
        for name in files:
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, assets).replace(os.sep, "/")
            if left_out(relative, leave_out):
                continue
            target = os.path.join(stage, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)


def subset_fonts(fonts, characters, folder):
    """Cuts each font to the characters that the fonts before it lack, as the engine picks the first font
    of the chain that has a character."""
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        sys.exit("pack_data: fontTools is missing (Debian's fonttools; scripts/setup-web installs it)")
    # Tables it drops (a font's own tool data) are no news.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    covered = set()
    for path in fonts:
        if not os.path.isfile(path):
            sys.exit(f"pack_data: font {path} is missing (scripts/setup installs the font packages)")
        font = TTFont(path, fontNumber=0)
        wanted = (characters - covered) & set(font.getBestCmap())
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=wanted)
        subsetter.subset(font)
        # The cut font is always a single TrueType font, whatever the original held.
        font.save(os.path.join(folder, os.path.splitext(os.path.basename(path))[0] + ".ttf"))
        covered |= wanted
    missing = sorted(c for c in characters - covered if c > 0x20 and chr(c).isprintable())
    if missing:
        print("pack_data: no font has " + " ".join(f"U+{c:04X}" for c in missing[:20]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("--leave-out", nargs="*", default=[])
    parser.add_argument("--fonts", nargs="+", required=True)
    parser.add_argument("--file-packager", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--js", required=True)
    args = parser.parse_args()

    stage_assets(args.assets, args.stage, args.leave_out)
    characters = characters_in(args.stage)
    fonts = os.path.join(args.stage, "fonts")
    os.makedirs(fonts, exist_ok=True)
    subset_fonts(args.fonts, characters, fonts)

    command = [sys.executable, args.file_packager, args.data, "--preload", f"{args.stage}@/assets",
               f"--js-output={args.js}", "--no-node"]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"pack_data: file_packager failed: {result.stderr.strip()}")
    total = os.path.getsize(args.data)
    print(f"pack_data: {args.data}: {total / 1024:.0f} KiB, {len(characters)} characters in the fonts")


if __name__ == "__main__":
    main()
