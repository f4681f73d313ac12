#!/usr/bin/env python3
"""Writes the people of the game as templates: the civilians the firefighter carries out and the fire
crew at the station (CrewStanding: in full kit with the breathing set, helmet and an axe).

Civilians (assets/templates/Civilian*.json): a man in a shirt and jeans (Civilian), a woman in a top and a
skirt with long hair (CivilianWoman), an older man in a cardigan with glasses (CivilianElder) and a young
man in a hoodie and a cap (CivilianYouth). Each has a face with eyes, brows, ears, nose and mouth, hair,
a shirt with collar, placket and buttons, sleeves with cuffs, hands with thumbs, trousers or a skirt,
shoes with soles. The variants are Civilian with its colors overridden and a few parts taken away or
added, so they share its joints (Figure/Torso, Torso/Head, Torso/ArmL/Elbow, LegL/Knee ...), which the
civilian animations turn, and its collider. A mission may paint a civilian's shirt (the parts in SHIRT of
tools/make_missions.py) over any variant.

    tools/make_people.py            # rewrite the templates
    tools/make_people.py --check    # exit 1 if a template is not what this writes
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render, write_or_check  # noqa: E402
from model_parts import joint, part, shade  # noqa: E402
from turnout_kit import BAND, BAND_GLOW, COAT, LEATHER, SILVER, SILVER_GLOW  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

EYE = [0.08, 0.06, 0.05, 1]
MOUTH = [0.62, 0.3, 0.28, 1]

# The man the other civilians are made from.
BASE = {
    "shirt": [0.2, 0.45, 0.75, 1],
    "trousers": [0.22, 0.25, 0.35, 1],
    "skin": [0.93, 0.74, 0.6, 1],
    "hair": [0.35, 0.22, 0.12, 1],
    "shoes": [0.3, 0.18, 0.1, 1],
    "sole": [0.12, 0.1, 0.09, 1],
    "belt": [0.18, 0.14, 0.1, 1],
}

# Which parts wear which color; a variant's colors are overrides of these parts.
ROLES = {
    "shirt": ["Figure/Torso/Body", "Figure/Torso/ShoulderL", "Figure/Torso/ShoulderR",
              "Figure/Torso/ArmL/UpperArm", "Figure/Torso/ArmL/Elbow/Forearm",
              "Figure/Torso/ArmR/UpperArm", "Figure/Torso/ArmR/Elbow/Forearm"],
    "collar": ["Figure/Torso/Collar", "Figure/Torso/Placket", "Figure/Torso/ArmL/Elbow/Cuff",
               "Figure/Torso/ArmR/Elbow/Cuff"],
    "trousers": ["Figure/Torso/Hips", "Figure/LegL/Thigh", "Figure/LegL/Knee/Shin", "Figure/LegR/Thigh",
                 "Figure/LegR/Knee/Shin"],
    "skin": ["Figure/Torso/Head/Neck", "Figure/Torso/Head/Face", "Figure/Torso/Head/EarL",
             "Figure/Torso/Head/EarR", "Figure/Torso/ArmL/Elbow/Hand", "Figure/Torso/ArmL/Elbow/Thumb",
             "Figure/Torso/ArmR/Elbow/Hand", "Figure/Torso/ArmR/Elbow/Thumb"],
    "nose": ["Figure/Torso/Head/Nose"],
    "hair": ["Figure/Torso/Head/Hair", "Figure/Torso/Head/Fringe", "Figure/Torso/Head/BrowL",
             "Figure/Torso/Head/BrowR"],
    "shoes": ["Figure/LegL/Knee/Shoe", "Figure/LegR/Knee/Shoe"],
    "sole": ["Figure/LegL/Knee/Sole", "Figure/LegR/Knee/Sole"],
    "belt": ["Figure/Torso/Belt"],
}


def colors(palette):
    """Every role's color; collar, cuffs and nose follow the shirt and the skin unless given."""
    out = dict(palette)
    out.setdefault("collar", shade(out["shirt"], 0.8))
    out.setdefault("nose", shade(out["skin"], 0.95))
    return out


def leg(side, x, c):
    return joint(f"Leg{side}", [x, 0.92, 0], [
        part("Thigh", "Cylinder", [0, -0.22, 0], [0.16, 0.22, 0.16], c["trousers"]),
        joint("Knee", [0, -0.44, 0], [
            part("Shin", "Cylinder", [0, -0.22, 0], [0.14, 0.22, 0.14], c["trousers"]),
            part("Shoe", "Capsule", [0, -0.43, 0.05], [0.12, 0.12, 0.1], c["shoes"], rotation=[90, 0, 0]),
            part("Sole", "Box", [0, -0.475, 0.05], [0.125, 0.025, 0.26], c["sole"]),
        ]),
    ])


def arm(side, x, c):
    sign = -1 if side == "L" else 1
    return joint(f"Arm{side}", [x, 0.55, 0], [
        part("UpperArm", "Capsule", [0, -0.15, 0], [0.12, 0.17, 0.12], c["shirt"]),
        joint("Elbow", [0, -0.3, 0], [
            part("Forearm", "Capsule", [0, -0.12, 0], [0.1, 0.14, 0.1], c["shirt"]),
            part("Cuff", "Cylinder", [0, -0.21, 0], [0.105, 0.03, 0.105], c["collar"]),
            part("Hand", "Sphere", [0, -0.29, 0.005], [0.085, 0.12, 0.1], c["skin"]),
            part("Thumb", "Box", [-sign * 0.035, -0.26, 0.035], [0.03, 0.07, 0.03], c["skin"],
                 rotation=[-20, 0, sign * 30]),
        ]),
    ])


def head(c):
    return joint("Head", [0, 0.6, 0], [
        part("Neck", "Cylinder", [0, 0.03, 0], [0.1, 0.05, 0.1], c["skin"]),
        part("Face", "Sphere", [0, 0.16, 0], [0.23, 0.26, 0.24], c["skin"]),
        part("Hair", "Sphere", [0, 0.22, -0.025], [0.25, 0.2, 0.25], c["hair"]),
        part("Fringe", "Sphere", [0, 0.265, 0.07], [0.2, 0.07, 0.1], c["hair"], rotation=[-20, 0, 0]),
        part("EarL", "Sphere", [-0.115, 0.16, -0.005], [0.03, 0.06, 0.045], c["skin"]),
        part("EarR", "Sphere", [0.115, 0.16, -0.005], [0.03, 0.06, 0.045], c["skin"]),
        part("EyeL", "Sphere", [-0.05, 0.18, 0.11], [0.035, 0.04, 0.02], EYE),
        part("EyeR", "Sphere", [0.05, 0.18, 0.11], [0.035, 0.04, 0.02], EYE),
        part("BrowL", "Box", [-0.05, 0.215, 0.108], [0.05, 0.012, 0.015], c["hair"], rotation=[0, 0, 6]),
        part("BrowR", "Box", [0.05, 0.215, 0.108], [0.05, 0.012, 0.015], c["hair"], rotation=[0, 0, -6]),
        part("Nose", "Sphere", [0, 0.14, 0.12], [0.04, 0.05, 0.04], c["nose"]),
        part("Mouth", "Box", [0, 0.085, 0.105], [0.05, 0.012, 0.02], MOUTH),
    ])


def civilian():
    c = colors(BASE)
    torso = joint("Torso", [0, 0.92, 0], [
        part("Body", "Capsule", [0, 0.3, 0], [0.44, 0.32, 0.26], c["shirt"]),
        part("ShoulderL", "Sphere", [-0.2, 0.5, 0], [0.17, 0.14, 0.2], c["shirt"]),
        part("ShoulderR", "Sphere", [0.2, 0.5, 0], [0.17, 0.14, 0.2], c["shirt"]),
        part("Collar", "Cylinder", [0, 0.585, 0], [0.17, 0.03, 0.15], c["collar"]),
        part("Placket", "Box", [0, 0.34, 0.122], [0.045, 0.42, 0.012], c["collar"]),
        part("Button1", "Box", [0, 0.46, 0.13], [0.018, 0.018, 0.01], [0.92, 0.9, 0.85, 1]),
        part("Button2", "Box", [0, 0.34, 0.131], [0.018, 0.018, 0.01], [0.92, 0.9, 0.85, 1]),
        part("Button3", "Box", [0, 0.22, 0.129], [0.018, 0.018, 0.01], [0.92, 0.9, 0.85, 1]),
        part("Hips", "Capsule", [0, 0.03, 0], [0.4, 0.1, 0.25], c["trousers"]),
        part("Belt", "Cylinder", [0, 0.1, 0], [0.41, 0.035, 0.255], c["belt"]),
        part("Buckle", "Box", [0, 0.1, 0.128], [0.05, 0.04, 0.01], [0.75, 0.68, 0.45, 1]),
        head(c),
        arm("L", -0.28, c),
        arm("R", 0.28, c),
    ])
    return {
        "name": "Civilian",
        "components": [
            {"type": "AIScript", "coughingSound": True, "startAnimation": "Random"},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.75, "center": [0, 0.875, 0]},
        ],
        "children": [{
            "name": "Figure",
            "components": [{"type": "Animator", "controller": "civilian"}],
            "children": [leg("L", -0.1, c), leg("R", 0.1, c), torso],
        }],
    }


# The variants: colors, parts left out, parts added under a joint.
VARIANTS = {
    "CivilianWoman": {
        "colors": {"shirt": [0.85, 0.36, 0.3, 1], "trousers": [0.18, 0.2, 0.32, 1], "skin": [0.95, 0.78, 0.66, 1],
                   "hair": [0.2, 0.12, 0.08, 1], "shoes": [0.45, 0.1, 0.12, 1], "belt": [0.18, 0.2, 0.32, 1]},
        # Tights under the skirt.
        "parts": {"Figure/LegL/Thigh": [0.3, 0.22, 0.22, 1], "Figure/LegR/Thigh": [0.3, 0.22, 0.22, 1],
                  "Figure/LegL/Knee/Shin": [0.3, 0.22, 0.22, 1], "Figure/LegR/Knee/Shin": [0.3, 0.22, 0.22, 1]},
        "remove": ["Figure/Torso/Placket", "Figure/Torso/Button1", "Figure/Torso/Button2", "Figure/Torso/Button3",
                   "Figure/Torso/Buckle"],
        "add": {
            # An A-line skirt: a cone whose tip stays inside the body.
            "Figure/Torso": lambda c: [
                part("Skirt", "Cone", [0, 0.1, 0], [0.5, 0.9, 0.34], c["trousers"]),
                part("Necklace", "Cylinder", [0, 0.57, 0.02], [0.19, 0.01, 0.17], [0.85, 0.75, 0.4, 1])],
            "Figure/Torso/Head": lambda c: [
                part("HairLong", "Capsule", [0, 0.1, -0.07], [0.27, 0.17, 0.16], c["hair"]),
                part("HairSideL", "Capsule", [-0.1, 0.11, -0.01], [0.07, 0.12, 0.12], c["hair"]),
                part("HairSideR", "Capsule", [0.1, 0.11, -0.01], [0.07, 0.12, 0.12], c["hair"])],
        },
    },
    "CivilianElder": {
        "colors": {"shirt": [0.36, 0.45, 0.3, 1], "trousers": [0.6, 0.54, 0.42, 1], "skin": [0.9, 0.72, 0.62, 1],
                   "hair": [0.78, 0.78, 0.76, 1], "shoes": [0.22, 0.15, 0.1, 1], "collar": [0.88, 0.86, 0.8, 1]},
        "remove": ["Figure/Torso/Head/Fringe"],
        "add": {
            "Figure/Torso/Head": lambda c: [
                part("RimL", "Cylinder", [-0.05, 0.18, 0.121], [0.068, 0.004, 0.058], [0.15, 0.13, 0.12, 1],
                     rotation=[90, 0, 0]),
                part("RimR", "Cylinder", [0.05, 0.18, 0.121], [0.068, 0.004, 0.058], [0.15, 0.13, 0.12, 1],
                     rotation=[90, 0, 0]),
                part("GlassL", "Cylinder", [-0.05, 0.18, 0.124], [0.056, 0.004, 0.046], [0.72, 0.8, 0.86, 1],
                     rotation=[90, 0, 0]),
                part("GlassR", "Cylinder", [0.05, 0.18, 0.124], [0.056, 0.004, 0.046], [0.72, 0.8, 0.86, 1],
                     rotation=[90, 0, 0]),
                part("Bridge", "Box", [0, 0.185, 0.127], [0.04, 0.008, 0.008], [0.15, 0.13, 0.12, 1]),
                part("Moustache", "Sphere", [0, 0.105, 0.112], [0.07, 0.02, 0.025], c["hair"])],
            # The cardigan's pockets.
            "Figure/Torso": lambda c: [
                part("PocketL", "Box", [-0.1, 0.16, 0.12], [0.09, 0.07, 0.012], shade(c["shirt"], 0.8)),
                part("PocketR", "Box", [0.1, 0.16, 0.12], [0.09, 0.07, 0.012], shade(c["shirt"], 0.8))],
        },
    },
    "CivilianYouth": {
        "colors": {"shirt": [0.95, 0.72, 0.15, 1], "trousers": [0.15, 0.15, 0.16, 1], "skin": [0.62, 0.44, 0.32, 1],
                   "hair": [0.08, 0.06, 0.05, 1], "shoes": [0.92, 0.92, 0.9, 1], "sole": [0.75, 0.2, 0.15, 1],
                   "collar": [0.8, 0.58, 0.1, 1], "belt": [0.15, 0.15, 0.16, 1]},
        "remove": ["Figure/Torso/Placket", "Figure/Torso/Button1", "Figure/Torso/Button2", "Figure/Torso/Button3",
                   "Figure/Torso/Buckle", "Figure/Torso/Head/Fringe"],
        "add": {
            # The hoodie's hood down on his back, its front pocket and strings, and a cap.
            "Figure/Torso": lambda c: [
                part("Hood", "Sphere", [0, 0.55, -0.11], [0.3, 0.16, 0.14], c["collar"]),
                part("Pouch", "Box", [0, 0.15, 0.12], [0.24, 0.11, 0.015], c["collar"]),
                part("StringL", "Box", [-0.04, 0.48, 0.127], [0.01, 0.1, 0.01], [0.95, 0.95, 0.92, 1]),
                part("StringR", "Box", [0.04, 0.48, 0.127], [0.01, 0.1, 0.01], [0.95, 0.95, 0.92, 1])],
            "Figure/Torso/Head": lambda c: [
                part("Cap", "Sphere", [0, 0.24, -0.01], [0.255, 0.17, 0.265], [0.75, 0.12, 0.1, 1]),
                part("Peak", "Box", [0, 0.245, 0.15], [0.2, 0.018, 0.12], [0.75, 0.12, 0.1, 1],
                     rotation=[-8, 0, 0])],
        },
    },
}


def variant(name, recipe):
    c = colors({**BASE, **recipe["colors"]})
    base = colors(BASE)
    overrides = {}
    removed = set(recipe.get("remove", []))
    for role, paths in ROLES.items():
        if c[role] == base[role]:
            continue
        for path in paths:
            if path not in removed:
                overrides[path + ":MeshRenderer"] = {"color": c[role]}
    for path, color in recipe.get("parts", {}).items():
        overrides[path + ":MeshRenderer"] = {"color": color}
    out = {"template": "Civilian", "name": name}
    if removed:
        out["remove"] = recipe["remove"]
    adds = [{"under": under, "children": make(c)} for under, make in recipe.get("add", {}).items()]
    if adds:
        out["add"] = adds
    out["overrides"] = overrides
    return out


# The fire crew: a turnout coat with triple reflective bands, a helmet with a brim, a reflective band
# and a visor, and the breathing set's air cylinder in the seat back with its harness over the shoulders.
HARNESS = [0.08, 0.08, 0.09, 1]
HELMET = [0.95, 0.95, 0.95, 1]


def triple_band(prefix, y, scale):
    """Yellow, silver, yellow rings round a part of the given cross-section (x, z) at height y."""
    w, d = scale
    return [
        part(prefix + "Band", "Cylinder", [0, y - 0.03, 0], [w, 0.014, d], BAND, emission=BAND_GLOW),
        part(prefix + "Silver", "Cylinder", [0, y, 0], [w + 0.005, 0.012, d + 0.005], SILVER, emission=SILVER_GLOW),
        part(prefix + "Band2", "Cylinder", [0, y + 0.03, 0], [w, 0.014, d], BAND, emission=BAND_GLOW),
    ]


def crew_standing():
    """A firefighter standing in full kit with an axe in the right hand. The origin is between the feet;
    the figure faces +z."""
    skin = BASE["skin"]
    boots = [0.08, 0.08, 0.08, 1]
    parts = []
    for side, x in (("L", -1), ("R", 1)):
        parts += [
            part(f"Boot{side}", "Box", [x * 0.11, 0.06, 0.04], [0.14, 0.12, 0.3], boots),
            part(f"BootToe{side}", "Sphere", [x * 0.11, 0.07, 0.17], [0.14, 0.12, 0.1], boots),
            part(f"BootShaft{side}", "Cylinder", [x * 0.11, 0.22, 0], [0.15, 0.12, 0.15], boots),
            part(f"Leg{side}", "Cylinder", [x * 0.11, 0.56, 0], [0.17, 0.24, 0.17], COAT),
            *[dict(p, name=f"Shin{side}" + p["name"], transform=dict(p["transform"], position=[
                x * 0.11, p["transform"]["position"][1], 0])) for p in triple_band("", 0.45, (0.175, 0.175))],
        ]
    parts += [
        part("Torso", "Capsule", [0, 1.17, 0], [0.48, 0.38, 0.34], COAT),
        *triple_band("Chest", 1.22, (0.49, 0.35)),
        *triple_band("Hem", 0.9, (0.49, 0.35)),
        part("Collar", "Cylinder", [0, 1.5, 0], [0.27, 0.06, 0.25], shade(COAT, 0.8)),
        part("Zip", "Box", [0, 1.12, 0.168], [0.02, 0.6, 0.01], HARNESS),
        # The breathing set: back plate, air cylinder, harness and the mask hanging on the chest.
        part("BackPlate", "Box", [0, 1.2, -0.19], [0.3, 0.5, 0.05], HARNESS),
        part("AirCylinder", "Capsule", [0, 1.18, -0.3], [0.18, 0.26, 0.18], SILVER),
        part("CylinderValve", "Cylinder", [0, 0.88, -0.3], [0.07, 0.05, 0.07], HARNESS),
        part("StrapL", "Box", [-0.1, 1.2, 0.168], [0.05, 0.42, 0.012], HARNESS),
        part("StrapR", "Box", [0.1, 1.2, 0.168], [0.05, 0.42, 0.012], HARNESS),
        part("StrapOverL", "Box", [-0.12, 1.47, -0.02], [0.05, 0.025, 0.34], HARNESS),
        part("StrapOverR", "Box", [0.12, 1.47, -0.02], [0.05, 0.025, 0.34], HARNESS),
        part("WaistBelt", "Cylinder", [0, 0.98, 0], [0.5, 0.025, 0.36], HARNESS),
        part("Mask", "Sphere", [0, 1.3, 0.2], [0.2, 0.2, 0.1], [0.15, 0.15, 0.16, 1]),
        part("MaskGlass", "Sphere", [0, 1.32, 0.23], [0.15, 0.13, 0.05], [0.35, 0.45, 0.5, 1]),
        part("MaskHose", "Cylinder", [0.08, 1.1, 0.19], [0.035, 0.16, 0.035], HARNESS, rotation=[0, 0, 20]),
        part("Neck", "Cylinder", [0, 1.57, 0.01], [0.11, 0.05, 0.11], skin),
        part("Head", "Sphere", [0, 1.7, 0.02], [0.22, 0.25, 0.23], skin),
        part("EyeL", "Sphere", [-0.045, 1.72, 0.125], [0.03, 0.035, 0.02], EYE),
        part("EyeR", "Sphere", [0.045, 1.72, 0.125], [0.03, 0.035, 0.02], EYE),
        part("Nose", "Sphere", [0, 1.68, 0.135], [0.04, 0.05, 0.04], shade(skin, 0.95)),
        part("Mouth", "Sphere", [0, 1.62, 0.118], [0.05, 0.013, 0.02], MOUTH),
        part("Helmet", "Sphere", [0, 1.82, -0.01], [0.29, 0.25, 0.32], HELMET),
        part("HelmetBand", "Cylinder", [0, 1.8, -0.01], [0.295, 0.014, 0.325], SILVER, emission=SILVER_GLOW),
        part("Brim", "Cylinder", [0, 1.755, -0.04], [0.36, 0.012, 0.42], shade(HELMET, 0.85)),
        part("Visor", "Sphere", [0, 1.765, 0.135], [0.22, 0.05, 0.06], [0.3, 0.26, 0.18, 1]),
    ]
    for side, x in (("L", -1), ("R", 1)):
        parts += [
            part(f"Shoulder{side}", "Sphere", [x * 0.22, 1.42, 0], [0.17, 0.16, 0.21], COAT),
            part(f"UpperArm{side}", "Capsule", [x * 0.27, 1.24, 0], [0.13, 0.17, 0.13], COAT,
                 rotation=[0, 0, x * 8]),
            part(f"Forearm{side}", "Capsule", [x * 0.3, 0.98, 0.03], [0.12, 0.15, 0.12], COAT,
                 rotation=[-10, 0, x * 4]),
            part(f"ArmBand{side}", "Cylinder", [x * 0.3, 0.98, 0.03], [0.125, 0.015, 0.125], BAND,
                 emission=BAND_GLOW, rotation=[-10, 0, x * 4]),
            part(f"Glove{side}", "Sphere", [x * 0.31, 0.8, 0.05], [0.1, 0.13, 0.11], LEATHER),
        ]
    # The axe hangs from the right glove, head down by the boot.
    parts += [
        part("AxeHandle", "Cylinder", [0.31, 0.6, 0.08], [0.04, 0.34, 0.04], [0.58, 0.38, 0.2, 1]),
        part("AxeHead", "Box", [0.31, 0.28, 0.09], [0.05, 0.08, 0.19], [0.78, 0.1, 0.07, 1]),
        part("AxeBlade", "Box", [0.31, 0.28, 0.21], [0.02, 0.16, 0.07], [0.82, 0.84, 0.88, 1]),
        part("AxePick", "Cone", [0.31, 0.28, -0.07], [0.05, 0.13, 0.05], [0.8, 0.82, 0.86, 1],
             rotation=[-90, 0, 0]),
    ]
    return {"name": "CrewStanding", "children": parts}


# Small parts inside the figure's outline cast no shadow of their own.
NO_SHADOW = {"EyeL", "EyeR", "BrowL", "BrowR", "EarL", "EarR", "Nose", "Mouth", "Fringe", "Button1", "Button2",
             "Button3", "Placket", "Collar", "Buckle", "Belt", "Cuff", "Thumb", "Sole", "Necklace", "RimL", "RimR",
             "GlassL", "GlassR", "Bridge", "Moustache", "PocketL", "PocketR", "Pouch", "StringL", "StringR",
             "Peak", "HairSideL", "HairSideR", "ShoulderL", "ShoulderR", "Zip", "StrapL", "StrapR", "StrapOverL",
             "StrapOverR", "WaistBelt", "Mask", "MaskGlass", "MaskHose", "CylinderValve", "HelmetBand", "Visor",
             "ArmBandL", "ArmBandR", "GloveL", "GloveR", "BootToeL", "BootToeR", "BackPlate", "ChestBand",
             "ChestSilver", "ChestBand2", "HemBand", "HemSilver", "HemBand2", "ShinLBand", "ShinLSilver",
             "ShinLBand2", "ShinRBand", "ShinRSilver", "ShinRBand2"}


def quiet_details(node):
    if isinstance(node, list):
        for n in node:
            quiet_details(n)
        return
    for c in node.get("components", []):
        if c["type"] == "MeshRenderer" and node.get("name") in NO_SHADOW:
            c["castShadows"] = False
    for key in ("children", "add"):
        quiet_details(node.get(key, []))


def templates():
    out = {"Civilian": civilian(), "CrewStanding": crew_standing()}
    for name, recipe in VARIANTS.items():
        out[name] = variant(name, recipe)
    for name in out:
        quiet_details(out[name])
    return out


def main(args):
    check = args[:1] == ["--check"]
    failed = 0
    for name, data in templates().items():
        text = render(copy.deepcopy(data), 0, 0) + "\n"
        failed |= write_or_check(os.path.join(TEMPLATES, name + ".json"), text, "tools/make_people.py", check)
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
