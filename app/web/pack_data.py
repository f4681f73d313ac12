#!/usr/bin/env python3
"""Packs the game's data for the web page: a first package that the page downloads before the game starts,
and a later one (--later-scenes: the worlds a player reaches only from the world select) that it fetches
after the first frame.

A file goes into the later package when the later scenes reach it and nothing else does: a scene or
template reaches every file whose name one of its strings spells (templates, sounds, animations,
resources, sprites, scenes), and what those reach in turn. Everything else, and everything that no data
names (code may open it), stays in the first package.

The packages hold assets/ less the paths given to --leave-out, and the fonts of --fonts cut down to the
characters the page can show: every character of the data's texts (the localization table, labels in
scenes and templates), printable ASCII, the Latin letters of the game's European languages, Cyrillic
and common punctuation. The Chinese font alone is 5 MB whole and a few dozen KB so cut.

Usage (the web build runs it):
  pack_data.py --assets DIR --stage DIR --leave-out PATH... --fonts FILE... \
               --file-packager FILE --data OUT.data --js OUT.js \
               [--later-scenes NAME... --later-data OUT.data --later-js OUT.js]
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


def strings_in(value, with_keys, skipped=frozenset()):
    """Every string in a JSON value; with_keys: the objects' keys too; skipped: keys whose values are left
    out."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item, with_keys, skipped)
    elif isinstance(value, dict):
        for key, item in value.items():
            if with_keys:
                yield key
            if key not in skipped:
                yield from strings_in(item, with_keys, skipped)


def read_json(path):
    with open(path, encoding="utf-8") as f:
        try:
            return json.load(f)
        except json.JSONDecodeError as error:
            sys.exit(f"pack_data: {path}: not valid JSON: {error}")


def characters_in(stage):
    found = set()
    for relative in staged_files(stage):
        if relative.endswith(".json"):
            for text in strings_in(read_json(os.path.join(stage, relative)), with_keys=True):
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


# The folders whose files data names by their bare name, and the endings such a file may have.
NAMED = {"templates": (".json",), "sounds": (".wav", ".ogg"), "animations": (".json",),
         "resources": (".json",), "sprites": (".png",), "scenes": (".json",)}


# The folders whose files a scene or template brings in; the rest code opens by itself.
REACHED = ("templates", "sounds", "animations", "sprites")


# Keys whose strings are words on screen or an object's own name, never a file's.
NOT_A_FILE = {"text", "name", "type", "tag", "mesh"}


def staged_files(stage):
    found = []
    for folder, _, files in os.walk(stage):
        for name in files:
            found.append(os.path.relpath(os.path.join(folder, name), stage).replace(os.sep, "/"))
    return sorted(found)


def references(stage, relative, by_name):
    """The staged files that a JSON file names."""
    # The localization table holds only words.
    if not relative.endswith(".json") or relative.startswith("localization/"):
        return set()
    named = set()
    for text in strings_in(read_json(os.path.join(stage, relative)), with_keys=False, skipped=NOT_A_FILE):
        if not text:
            continue
        named.update(by_name.get(text, ()))
        # A path under assets/, as "sounds/siren.wav".
        if text in by_name[""]:
            named.add(text)
    named.discard(relative)
    return named


def reach(stage, roots, by_name, cache):
    seen = set(roots)
    todo = list(roots)
    while todo:
        relative = todo.pop()
        if relative not in cache:
            cache[relative] = references(stage, relative, by_name)
        for other in cache[relative]:
            if other not in seen:
                seen.add(other)
                todo.append(other)
    return seen


def split(stage, later_scenes):
    """The staged files that only the later scenes reach."""
    files = staged_files(stage)
    by_name = {"": set(files)}
    for relative in files:
        folder, _, name = relative.partition("/")
        for ending in NAMED.get(folder, ()):
            if "/" not in name and name.endswith(ending):
                by_name.setdefault(name[: -len(ending)], set()).add(relative)
    roots = []
    for scene in later_scenes:
        relative = f"scenes/{scene}.json"
        if relative not in by_name[""]:
            sys.exit(f"pack_data: the later scene {relative} is not in the data")
        roots.append(relative)
    cache = {}
    later = reach(stage, roots, by_name, cache)
    # The other scenes, and what code opens by itself (resources, localization, input...), start the first
    # package; so does every file that the later scenes do not reach.
    first_roots = [f for f in files if f not in roots and (f not in later or f.split("/")[0] not in REACHED)]
    first = reach(stage, first_roots, by_name, cache)
    return sorted(later - first)


def move(stage, files, target):
    if os.path.isdir(target):
        shutil.rmtree(target)
    for relative in files:
        destination = os.path.join(target, relative)
        os.makedirs(os.path.dirname(destination), exist_ok=True)
        shutil.move(os.path.join(stage, relative), destination)


def package(file_packager, folder, data, js):
    command = [sys.executable, file_packager, data, "--preload", f"{folder}@/assets", f"--js-output={js}",
               "--no-node"]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"pack_data: file_packager failed: {result.stderr.strip()}")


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
    parser.add_argument("--later-scenes", nargs="*", default=[])
    parser.add_argument("--later-data")
    parser.add_argument("--later-js")
    args = parser.parse_args()
    if args.later_scenes and not (args.later_data and args.later_js):
        sys.exit("pack_data: --later-scenes needs --later-data and --later-js")

    stage_assets(args.assets, args.stage, args.leave_out)
    characters = characters_in(args.stage)
    fonts = os.path.join(args.stage, "fonts")
    os.makedirs(fonts, exist_ok=True)
    subset_fonts(args.fonts, characters, fonts)

    # The fonts hold every character of both packages' texts, so they stay in the first.
    if args.later_scenes:
        later = split(args.stage, args.later_scenes)
        later_stage = args.stage.rstrip("/") + "-later"
        move(args.stage, later, later_stage)
        package(args.file_packager, later_stage, args.later_data, args.later_js)
        print(f"pack_data: {args.later_data}: {os.path.getsize(args.later_data) / 1024:.0f} KiB, "
              f"{len(later)} files")
    package(args.file_packager, args.stage, args.data, args.js)
    total = os.path.getsize(args.data)
    print(f"pack_data: {args.data}: {total / 1024:.0f} KiB, {len(characters)} characters in the fonts")


if __name__ == "__main__":
    main()
