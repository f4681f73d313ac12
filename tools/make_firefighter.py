#!/usr/bin/env python3
"""Writes the firefighter's arms as the player sees them: the sleeves of the turnout coat with their
reflective bands (yellow, silver, yellow) and knitted wristlets, and the leather gloves with gauntlets,
fingers, knuckle pads and thumbs, on the hose, on the axe and carrying a civilian.

The tools' own parts and behaviour are not this tool's: it rewrites only the parts of the objects named
below (each a joint of an arm or a hand) in assets/templates/FireFighter.json, FireHose.json and
FireAxe.json and leaves everything else in those files as it is. All of it is on the tool camera's layer
(16) and casts no shadow, like the rest of what the player holds.

    tools/make_firefighter.py            # rewrite the arms in the templates
    tools/make_firefighter.py --check    # exit 1 if they are not what this writes
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render, write_or_check  # noqa: E402
from model_parts import part  # noqa: E402
from turnout_kit import BAND, BAND_GLOW, COAT, LEATHER, SILVER, SILVER_GLOW  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

KNIT = [0.1, 0.1, 0.11, 1]
GAUNTLET = [0.66, 0.5, 0.22, 1]
FINGERS = [0.74, 0.56, 0.25, 1]
PAD = [0.3, 0.25, 0.2, 1]
SEAM = [0.45, 0.33, 0.15, 1]


def held(name, mesh, position, scale, color, rotation=None, emission=None):
    return part(name, mesh, position, scale, color, rotation=rotation, emission=emission, shadows=False,
                layer=16)


def sleeve(centre_y, radius, half, band_y, hand_end):
    """A coat sleeve along its joint's y: the cylinder, the triple band round it at band_y and the
    wristlet at the hand's end (+1: the top, -1: the bottom)."""
    r = radius
    parts = [
        held("Coat", "Cylinder", [0, centre_y, 0], [r, half, r], COAT),
        held("Stripe", "Cylinder", [0, band_y - 0.026, 0], [r * 1.04, 0.014, r * 1.04], BAND, emission=BAND_GLOW),
        held("StripeSilver", "Cylinder", [0, band_y, 0], [r * 1.045, 0.012, r * 1.045], SILVER,
             emission=SILVER_GLOW),
        held("Stripe2", "Cylinder", [0, band_y + 0.026, 0], [r * 1.04, 0.014, r * 1.04], BAND, emission=BAND_GLOW),
    ]
    parts.append(held("Wristlet", "Cylinder", [0, centre_y + hand_end * (half + 0.012), 0],
                      [r * 0.82, 0.014, r * 0.82], KNIT))
    return parts


def fist(prefix, centre, size, thumb_side, grip_axis="x"):
    """A gloved fist round a handle: the back of the hand (the glove), curled fingers in front of it with
    the seams between them, a knuckle pad on the back and the thumb over the fingers. size is the glove's
    (width, thickness, length); the fingers lie across grip_axis."""
    x, y, z = centre
    w, t, length = size
    fingers_rotation = [0, 0, 90] if grip_axis == "x" else [90, 0, 0]
    parts = [
        held(prefix + "Glove", "Sphere", centre, list(size), LEATHER),
        held(prefix + "Fingers", "Capsule", [x, y - t * 0.22, z + length * 0.3],
             [t * 0.55, w * 0.36, t * 0.55], FINGERS, rotation=fingers_rotation),
        held(prefix + "Knuckles", "Box", [x, y + t * 0.32, z + length * 0.12], [w * 0.62, t * 0.18, length * 0.3],
             PAD),
    ]
    for n, dx in enumerate((-0.25, 0.0, 0.25), 1):
        parts.append(held(f"{prefix}Seam{n}", "Box", [x + dx * w, y - t * 0.22, z + length * 0.3 + t * 0.26],
                          [0.004, t * 0.4, 0.006], SEAM))
    if thumb_side:
        parts.append(held(prefix + "Thumb", "Capsule", [x + thumb_side * w * 0.45, y + t * 0.05, z + length * 0.2],
                          [0.035, 0.04, 0.035], FINGERS, rotation=[60, 0, -thumb_side * 30]))
    return parts


def gauntlet(name, position, rotation, radius):
    return held(name, "Cylinder", position, [radius, 0.045, radius], GAUNTLET, rotation=rotation)


# Each entry: a template, the path of a joint in it, and the parts that joint gets.
ARMS = [
    ("FireFighter", "FPSCamera/Holder/CarryArms/LeftArm",
     lambda: sleeve(0.0, 0.13, 0.24, 0.1, 1) + [gauntlet("Cuff", [0, 0.22, 0], None, 0.125)]
     + fist("", [0, 0.28, 0.01], (0.11, 0.1, 0.13), 1)),
    ("FireFighter", "FPSCamera/Holder/CarryArms/RightArm",
     lambda: sleeve(0.0, 0.13, 0.24, 0.1, 1) + [gauntlet("Cuff", [0, 0.22, 0], None, 0.125)]
     + fist("", [0, 0.28, 0.01], (0.11, 0.1, 0.13), -1)),
    ("FireHose", "RightSleeve", lambda: sleeve(0.0, 0.13, 0.22, 0.08, 1)),
    ("FireHose", "LeftSleeve", lambda: sleeve(0.0, 0.12, 0.22, 0.08, 1)),
    ("FireHose", "RightHand",
     lambda: fist("", [0, 0, 0], (0.1, 0.09, 0.13), -1)
     + [gauntlet("Cuff", [0.01, -0.03, -0.09], [70, 0, 0], 0.115)]),
    ("FireHose", "LeftHand",
     lambda: fist("", [0, 0, 0], (0.1, 0.085, 0.12), 1)
     + [gauntlet("Cuff", [0, -0.06, -0.06], [45, 0, 0], 0.11)]),
    ("FireAxe", "Rig/LowerCuff", lambda: sleeve(0.13, 0.11, 0.1, 0.16, -1)),
    ("FireAxe", "Rig/UpperCuff", lambda: sleeve(0.17, 0.1, 0.08, 0.2, -1)),
]

# The hands on the axe's handle are parts of its rig among the axe's own; they are replaced in place.
AXE_HANDS = [
    ("Lower", [0, 0.04, 0], (0.1, 0.12, 0.1), 1),
    ("Upper", [0, 0.26, 0], (0.1, 0.11, 0.1), -1),
]


def find(node, path):
    for name in path.split("/"):
        node = next(c for c in node.get("children", []) if c.get("name") == name)
    return node


def axe_hands(rig):
    prefixes = [p for p, _, _, _ in AXE_HANDS]
    kept = [c for c in rig["children"] if not any(c["name"].startswith(p) and not c["name"].endswith("Cuff")
                                                  for p in prefixes)]
    at = next(i for i, c in enumerate(kept) if c["name"] == "LowerCuff")
    hands = []
    for prefix, centre, size, thumb in AXE_HANDS:
        # Round the handle, which runs along the rig's y: the fingers lie across z.
        hands += fist(prefix, centre, size, thumb, grip_axis="z")
    rig["children"] = kept[:at] + hands + kept[at:]


def templates():
    out = {}
    for name in sorted({t for t, _, _ in ARMS}):
        with open(os.path.join(TEMPLATES, name + ".json"), encoding="utf-8") as f:
            out[name] = json.load(f)
    for name, path, make in ARMS:
        find(out[name], path)["children"] = make()
    axe_hands(find(out["FireAxe"], "Rig"))
    return out


def main(args):
    check = args[:1] == ["--check"]
    failed = 0
    for name, data in templates().items():
        text = render(data, 0, 0) + "\n"
        failed |= write_or_check(os.path.join(TEMPLATES, name + ".json"), text, "tools/make_firefighter.py", check)
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
