#!/usr/bin/env python3
"""Writes the game's JSON data in the layout a person edits by hand.

Vectors, colors and other lists of plain values stay on one line; a small object of plain values
(a component with a few fields, a transform) stays on one line when it fits; everything else opens
up with two spaces a level. Key order is kept.

    tools/format_json.py assets/templates/HUD.json ...    # rewrite in place
    tools/format_json.py --check FILE ...                  # exit 1 if a file would change
"""
import json
import os
import sys

WIDTH = 110


def is_plain(value):
    if isinstance(value, (dict, list)):
        return isinstance(value, list) and all(not isinstance(v, (dict, list)) or is_plain(v) for v in value)
    return True


def inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def render(value, indent, lead):
    """lead is the text already on the line (indent plus the key), for the width check."""
    text = inline(value)
    fits = lead + len(text) <= WIDTH
    if not isinstance(value, (dict, list)) or not value:
        return text
    if isinstance(value, list) and is_plain(value):
        return text
    if fits and isinstance(value, dict) and all(is_plain(v) for v in value.values()):
        return text
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + render(v, indent + 2, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for key, v in value.items():
        head = pad + json.dumps(key, ensure_ascii=False) + ": "
        items.append(head + render(v, indent + 2, len(head)))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write_or_check(path, text, tool, check):
    """Writes a generated file; with check, only says whether the file is what the tool writes (exit 1 if not)."""
    if check:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return 0
        root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
        print(f"{os.path.relpath(path, root)} is not what {tool} writes; run it, or move the change into the tool")
        return 1
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


def formatted(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return render(data, 0, 0) + "\n"


def main(args):
    check = args[:1] == ["--check"]
    paths = args[1:] if check else args
    changed = []
    for path in paths:
        text = formatted(path)
        with open(path, encoding="utf-8") as f:
            old = f.read()
        if text == old:
            continue
        changed.append(path)
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in changed:
        print(("would reformat " if check else "reformatted ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
