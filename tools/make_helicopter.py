#!/usr/bin/env python3
"""Writes the fire service's helicopter (assets/templates/Helicopter.json).

The nose faces +z. A red cabin with a tinted bubble canopy (framed by a centre post and door pillars),
oval rear windows, a white and yellow cheat line round the body, an engine cowling with
intakes and exhausts, a tail boom that tapers in steps to a swept fin, a stabiliser with end plates and
navigation lights, a four-bladed main rotor with yellow tips over a swashplate, a two-bladed tail rotor,
skids on bent cross tubes, a belly tank with its snorkel between the skids feeding the nose cannon, and a
pilot in a flight helmet at the controls behind the instrument panel.

The flight and cannon behaviour is the same as before: the objects the code and the data name keep their
names and places (Body with its collider, Look/Pilot, Searchlight, Mast, MainRotor, TailRotor, Cannon with
Nozzle/Spray, CockpitCamera, NoseCamera).

    tools/make_helicopter.py            # rewrite the template
    tools/make_helicopter.py --check    # exit 1 if the template is not what this writes
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render, write_or_check  # noqa: E402
from model_parts import along_z, joint, part, r, shade  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "templates", "Helicopter.json")

RED = [0.8, 0.07, 0.05, 1.0]
WHITE = [0.93, 0.93, 0.9, 1.0]
YELLOW = [0.98, 0.78, 0.08, 1.0]
GLASS = [0.28, 0.4, 0.5, 0.6]
FRAME = [0.14, 0.14, 0.15, 1.0]
STEEL = [0.6, 0.61, 0.63, 1.0]
DARK = [0.12, 0.12, 0.13, 1.0]
GRAPHITE = [0.3, 0.31, 0.33, 1.0]
NAVY = [0.1, 0.14, 0.3, 1.0]
SKIN = [0.93, 0.74, 0.6, 1.0]
BAND = [0.85, 0.95, 0.2, 1.0]
BAND_GLOW = [0.35, 0.4, 0.05]
# The paint is glossy: only a trace of the renderer's grain, so it does not read as plastic.
PAINT_GRAIN = 0.08

# The cabin is two capsules laid along z: the lower body with the nose, and the upper rear under the
# engine; the canopy, an ellipsoid, fills the space above the lower body in front of the upper one, so
# the pilot shows through it.
LOWER = {"z": 0.45, "y": 1.2, "length": 4.4, "width": 1.8, "height": 1.2}
UPPER = {"z": -0.6, "y": 1.75, "length": 2.6, "width": 1.7, "height": 1.1}
CANOPY = [0.0, 1.7, 1.25]
CANOPY_SIZE = [1.72, 1.2, 2.6]

ROTOR_RADIUS = 4.8
BLADES = 4


def capsule_factor(body, z):
    """How wide a capsule laid along z is at z, as a part of its full width (1 on its straight part)."""
    quarter = body["length"] / 4
    d = abs(z - body["z"]) - quarter
    return 1.0 if d <= 0 else math.sqrt(max(0.0, 1.0 - (d / quarter) ** 2))


def cabin_bottom(z):
    return LOWER["y"] - LOWER["height"] / 2 * capsule_factor(LOWER, z)


def body_part(name, body, color, grain=PAINT_GRAIN):
    s, rot = along_z(body["length"], body["width"], body["height"])
    return part(name, "Capsule", [0, body["y"], body["z"]], s, color, rotation=rot, grain=grain)


def canopy_ring(name, dz):
    """A pillar: a thin slice of the canopy's ellipsoid across z, at dz from its centre, a little proud."""
    k = math.sqrt(max(0.0, 1.0 - (dz / (CANOPY_SIZE[2] / 2)) ** 2))
    return part(name, "Sphere", [0, CANOPY[1], CANOPY[2] + dz],
                [CANOPY_SIZE[0] * k + 0.03, CANOPY_SIZE[1] * k + 0.03, 0.05], FRAME)


def cabin():
    parts = [
        body_part("Fuselage", LOWER, RED),
        body_part("UpperBody", UPPER, RED),
        part("Canopy", "Sphere", CANOPY, CANOPY_SIZE, GLASS, shadows=False),
        part("CanopyPost", "Sphere", CANOPY, [0.05, CANOPY_SIZE[1] + 0.03, CANOPY_SIZE[2] + 0.03], FRAME),
        canopy_ring("PillarFront", 0.55),
        canopy_ring("PillarDoor", -0.35),
    ]
    # Tinted windows in the rear doors, each half sunk in the cabin, and the front doors' handles.
    for side, x in (("L", -1), ("R", 1)):
        parts.append(part(f"RearWindow{side}", "Sphere", [x * 0.83, 1.82, -0.5], [0.14, 0.5, 1.05],
                          [0.24, 0.33, 0.42, 1]))
        parts.append(part(f"DoorHandle{side}", "Box", [x * 0.9, 1.32, 0.3], [0.04, 0.05, 0.18], STEEL))
    # The cheat line: thin slices of the lower body's capsule, so they wrap round the nose and the tail.
    for name, y, height, color in (("StripeWhite", 0.98, 0.22, WHITE), ("StripeYellow", 1.17, 0.11, YELLOW)):
        k = math.sqrt(1.0 - ((y - LOWER["y"]) / (LOWER["height"] / 2)) ** 2)
        s, rot = along_z(LOWER["length"] * (0.985 + 0.02 * k), LOWER["width"] * k + 0.05, height)
        parts.append(part(name, "Capsule", [0, y, LOWER["z"] - 0.02], s, color, rotation=rot))
    # Engine cowling on the roof with its intakes and two exhausts pointing back and out.
    s, rot = along_z(2.0, 1.0, 0.6)
    parts.append(part("Cowling", "Capsule", [0, 2.35, -0.55], s, RED, rotation=rot, grain=PAINT_GRAIN))
    for side, x in (("L", -1), ("R", 1)):
        parts.append(part(f"Intake{side}", "Box", [x * 0.45, 2.4, 0.1], [0.1, 0.2, 0.3], DARK,
                          rotation=[0, -x * 12, 0]))
        parts.append(part(f"Exhaust{side}", "Cylinder", [x * 0.3, 2.45, -1.5], [0.22, 0.16, 0.22], GRAPHITE,
                          rotation=[90, x * 25, 0]))
    parts.append(part("CowlingGrille", "Box", [0, 2.64, -0.75], [0.5, 0.02, 0.7], DARK))
    return parts


def cockpit():
    """What shows through the canopy: the panel, the seats, the controls and the pilot."""
    parts = [
        part("InstrumentPanel", "Box", [0, 1.65, 2.22], [1.0, 0.26, 0.08], DARK, rotation=[-25, 0, 0]),
        part("GlareShield", "Box", [0, 1.79, 2.17], [1.0, 0.04, 0.24], DARK),
        part("ScreenL", "Box", [-0.25, 1.66, 2.17], [0.26, 0.16, 0.02], [0.1, 0.2, 0.25, 1],
             emission=[0.05, 0.25, 0.3], rotation=[-25, 0, 0]),
        part("ScreenR", "Box", [0.25, 1.66, 2.17], [0.26, 0.16, 0.02], [0.1, 0.2, 0.25, 1],
             emission=[0.05, 0.25, 0.3], rotation=[-25, 0, 0]),
        part("Console", "Box", [0, 1.2, 1.75], [0.3, 0.5, 0.6], DARK),
    ]
    for side, x in (("L", -0.38), ("R", 0.38)):
        parts.append(part(f"Seat{side}", "Box", [x, 0.98, 0.92], [0.5, 0.12, 0.5], GRAPHITE))
        parts.append(part(f"SeatBack{side}", "Box", [x, 1.38, 0.66], [0.5, 0.75, 0.1], GRAPHITE,
                          rotation=[-10, 0, 0]))
    parts.append(part("Cyclic", "Cylinder", [0.38, 1.12, 1.42], [0.04, 0.2, 0.04], DARK, rotation=[-15, 0, 0]))
    parts.append(pilot())
    return parts


def pilot():
    """A seated firefighter pilot in a navy flight suit and a white helmet with a tinted visor; the chase
    camera hides him in the cockpit view."""
    return joint("Pilot", [0.38, 1.05, 0.95], [
        part("Torso", "Capsule", [0, 0.42, -0.05], [0.42, 0.27, 0.27], NAVY, rotation=[-8, 0, 0]),
        part("ChestBand", "Cylinder", [0, 0.5, -0.06], [0.43, 0.025, 0.28], BAND, emission=BAND_GLOW,
             rotation=[-8, 0, 0]),
        part("Neck", "Cylinder", [0, 0.8, -0.02], [0.11, 0.05, 0.11], SKIN),
        part("Head", "Sphere", [0, 0.95, 0.0], [0.21, 0.24, 0.22], SKIN),
        part("Helmet", "Sphere", [0, 1.0, -0.02], [0.29, 0.28, 0.31], WHITE),
        part("Visor", "Sphere", [0, 0.97, 0.07], [0.25, 0.13, 0.2], [0.06, 0.08, 0.1, 1]),
        part("Mic", "Cylinder", [0.1, 0.88, 0.14], [0.02, 0.06, 0.02], DARK, rotation=[0, 0, -60]),
        part("ThighL", "Cylinder", [-0.11, 0.05, 0.22], [0.15, 0.22, 0.15], NAVY, rotation=[85, 0, 0]),
        part("ThighR", "Cylinder", [0.11, 0.05, 0.22], [0.15, 0.22, 0.15], NAVY, rotation=[85, 0, 0]),
        part("ShinL", "Cylinder", [-0.11, -0.18, 0.45], [0.13, 0.2, 0.13], NAVY, rotation=[15, 0, 0]),
        part("ShinR", "Cylinder", [0.11, -0.18, 0.45], [0.13, 0.2, 0.13], NAVY, rotation=[15, 0, 0]),
        part("BootL", "Box", [-0.11, -0.38, 0.54], [0.13, 0.1, 0.26], DARK),
        part("BootR", "Box", [0.11, -0.38, 0.54], [0.13, 0.1, 0.26], DARK),
        part("ArmL", "Cylinder", [-0.25, 0.42, 0.08], [0.11, 0.2, 0.11], NAVY, rotation=[50, 0, 10]),
        part("ArmR", "Cylinder", [0.25, 0.42, 0.08], [0.11, 0.2, 0.11], NAVY, rotation=[50, 0, -10]),
        part("GloveL", "Box", [-0.22, 0.28, 0.3], [0.09, 0.08, 0.1], DARK),
        part("GloveR", "Box", [0.0, 0.2, 0.45], [0.09, 0.08, 0.1], DARK),
    ])


def tail():
    parts = []
    # The boom rises a little towards the tail: 3.5 degrees.
    tilt = 93.5
    slope = math.tan(math.radians(tilt - 90))

    def boom_y(z):
        return 1.78 + (-1.3 - z) * slope

    def along(name, mesh, z0, z1, diameter, color, grain=PAINT_GRAIN):
        mid = (z0 + z1) / 2
        length = abs(z1 - z0)
        sy = length if mesh == "Cone" else length / 2
        rot = [-(180 - tilt), 0, 0] if mesh == "Cone" else [tilt, 0, 0]
        return part(name, mesh, [0, boom_y(mid), mid], [diameter, sy, diameter], color, rotation=rot,
                    grain=grain)

    # A cone fairs the cabin into the boom; its thin end is hidden inside the boom's first section.
    parts.append(along("BoomFairing", "Cone", -1.2, -4.0, 1.05, RED))
    parts.append(along("TailBoom", "Cylinder", -2.2, -4.1, 0.52, RED))
    parts.append(along("BoomJoint", "Cylinder", -4.05, -4.2, 0.55, WHITE, grain=0.0))
    parts.append(along("TailBoomEnd", "Cylinder", -4.1, -6.6, 0.4, RED))
    parts.append(along("BoomStripe", "Cylinder", -2.6, -3.0, 0.53, WHITE, grain=0.0))
    parts.append(along("TailBand", "Cylinder", -4.9, -5.15, 0.42, WHITE, grain=0.0))
    # The swept fin, its leading edge, the lower fin with the tail skid.
    fin_top = [0, 2.75 + 0.75 * math.cos(math.radians(20)), -6.45 - 0.75 * math.sin(math.radians(20))]
    parts.append(part("Fin", "Box", [0, 2.75, -6.45], [0.08, 1.5, 0.9], RED, rotation=[-20, 0, 0],
                      grain=PAINT_GRAIN))
    parts.append(part("FinTip", "Box", [0, 3.38, -6.68], [0.09, 0.22, 0.92], WHITE, rotation=[-20, 0, 0]))
    parts.append(part("LowerFin", "Box", [0, 1.82, -6.42], [0.07, 0.6, 0.5], RED, rotation=[25, 0, 0]))
    parts.append(part("TailSkid", "Cylinder", [0, 1.52, -6.35], [0.05, 0.2, 0.05], STEEL, rotation=[60, 0, 0]))
    parts.append(part("Gearbox", "Cylinder", [0.1, 2.7, -6.35], [0.22, 0.12, 0.22], GRAPHITE,
                      rotation=[0, 0, 90]))
    # The stabiliser with its end plates and the navigation lights: red to port, green to starboard.
    parts.append(part("Stabiliser", "Box", [0, boom_y(-5.5), -5.5], [1.9, 0.07, 0.45], WHITE))
    for side, x, light in (("L", -1, [1.0, 0.1, 0.05]), ("R", 1, [0.1, 1.0, 0.3])):
        parts.append(part(f"EndPlate{side}", "Box", [x * 0.95, boom_y(-5.5) + 0.08, -5.55], [0.05, 0.42, 0.38],
                          RED))
        parts.append(part(f"NavLight{side}", "Box", [x * 0.99, boom_y(-5.5) + 0.02, -5.35], [0.08, 0.08, 0.1],
                          light + [1], emission=light, lit=False, shadows=False))
    parts.append(part("Beacon", "Sphere", r(fin_top), [0.16, 0.16, 0.16], [1, 0.15, 0.1, 1],
                      emission=[1.0, 0.1, 0.05], lit=False, shadows=False))
    return parts


def undercarriage():
    parts = []
    skid_y = 0.1
    for side, x in (("L", -1), ("R", 1)):
        parts.append(part(f"Skid{side}", "Cylinder", [x * 1.0, skid_y, 0.2], [0.12, 2.0, 0.12], STEEL,
                          rotation=[90, 0, 0]))
        parts.append(part(f"SkidTip{side}", "Cylinder", [x * 1.0, 0.24, 2.32], [0.12, 0.22, 0.12], STEEL,
                          rotation=[35, 0, 0]))
        for n, z in ((1, 1.2), (2, -0.9)):
            # A leg from the skid up and in to the cross tube.
            dx, dy = 0.28, 0.52
            angle = math.degrees(math.atan2(dx, dy))
            parts.append(part(f"Strut{side}{n}", "Cylinder", [x * (1.0 - dx / 2), skid_y + dy / 2, z],
                              [0.085, math.hypot(dx, dy) / 2, 0.085], STEEL, rotation=[0, 0, x * angle]))
            parts.append(part(f"SkidShoe{side}{n}", "Box", [x * 1.0, 0.05, z], [0.14, 0.04, 0.3], DARK))
    for name, z in (("CrossFront", 1.2), ("CrossRear", -0.9)):
        parts.append(part(name, "Cylinder", [0, 0.64, z], [0.085, 0.74, 0.085], STEEL, rotation=[0, 0, 90]))
    # The belly tank between the skids, its snorkel folded back under the tail, and the pipe to the cannon.
    s, rot = along_z(2.3, 1.25, 0.42)
    parts.append(part("BellyTank", "Capsule", [0, 0.44, 0.15], s, GRAPHITE, grain=0.15, rotation=rot))
    s, rot = along_z(0.3, 1.27, 0.44)
    parts.append(part("TankBand", "Cylinder", [0, 0.44, 0.15], s, RED, rotation=rot))
    parts.append(part("TankDoor", "Box", [0, 0.235, 0.15], [0.8, 0.02, 1.2], DARK))
    parts.append(part("Snorkel", "Cylinder", [0, 0.32, -1.35], [0.14, 0.45, 0.14], DARK, rotation=[95, 0, 0]))
    parts.append(part("SnorkelPump", "Cylinder", [0, 0.36, -1.85], [0.22, 0.1, 0.22], YELLOW,
                      rotation=[95, 0, 0]))
    parts.append(part("FeedPipe", "Cylinder", [0, 0.45, 1.75], [0.12, 0.45, 0.12], STEEL, rotation=[90, 0, 0]))
    parts.append(part("CannonPylon", "Box", [0, 0.72, 2.22], [0.26, 0.44, 0.42], GRAPHITE))
    parts.append(part("BellyBeacon", "Sphere", [0, cabin_bottom(-1.45) - 0.02, -1.45], [0.16, 0.12, 0.16],
                      [1, 0.15, 0.1, 1], emission=[1.0, 0.1, 0.05], lit=False, shadows=False))
    # The searchlight's housing hangs from the chin on a bracket.
    parts.append(part("LampBracket", "Box", [0, 0.98, 2.55], [0.12, 0.5, 0.12], GRAPHITE))
    parts.append(part("LampHousing", "Cylinder", [0, 0.72, 2.6], [0.36, 0.14, 0.36], STEEL,
                      rotation=[125, 0, 0]))
    return parts


def main_rotor():
    children = [
        part("Hub", "Cylinder", [0, 0, 0], [0.4, 0.09, 0.4], STEEL),
        part("HubCap", "Cylinder", [0, 0.1, 0], [0.24, 0.06, 0.24], GRAPHITE),
        part("Swashplate", "Cylinder", [0, -0.12, 0], [0.52, 0.03, 0.52], GRAPHITE),
    ]
    root = 0.32
    tip = 0.3
    length = ROTOR_RADIUS - root - tip
    for n in range(BLADES):
        a = 360.0 / BLADES * n
        s, c = math.sin(math.radians(a)), math.cos(math.radians(a))
        rr = root + length / 2
        children.append(part(f"Grip{n + 1}", "Box", [s * 0.38, 0.02, c * 0.38], [0.16, 0.09, 0.42], STEEL,
                             rotation=[0, a, 0]))
        children.append(part(f"Blade{n + 1}", "Box", [s * rr, 0.05, c * rr], [0.3, 0.04, length], DARK,
                             rotation=[0, a, 0]))
        rt = ROTOR_RADIUS - tip / 2
        children.append(part(f"BladeTip{n + 1}", "Box", [s * rt, 0.05, c * rt], [0.3, 0.042, tip], YELLOW,
                             rotation=[0, a, 0]))
    children.append(part("Disc", "Cylinder", [0, 0.05, 0], [ROTOR_RADIUS * 2, 0.01, ROTOR_RADIUS * 2],
                         [0.15, 0.15, 0.17, 0.1], shadows=False))
    return {
        "name": "MainRotor",
        "transform": {"position": [0, 2.95, 0.1]},
        "components": [{"type": "HeliRotorController", "RotateAxis": "Y", "startRotate": False}],
        "children": children,
    }


def tail_rotor():
    children = [part("Hub", "Cylinder", [0, 0, 0], [0.18, 0.06, 0.18], STEEL, rotation=[0, 0, 90])]
    for name, rotation in (("BladeA", [0, 0, 0]), ("BladeB", [90, 0, 0])):
        children.append(part(name, "Box", [0.05, 0, 0], [0.04, 1.5, 0.14], DARK, rotation=rotation))
        for end, sign in (("1", 1), ("2", -1)):
            offset = [0.05, sign * 0.68, 0] if name == "BladeA" else [0.05, 0, sign * 0.68]
            children.append(part(f"{name}Tip{end}", "Box", offset, [0.042, 0.14, 0.142] if name == "BladeA"
                                 else [0.042, 0.142, 0.14], YELLOW))
    children.append(part("Disc", "Cylinder", [0.05, 0, 0], [1.5, 0.01, 1.5], [0.15, 0.15, 0.17, 0.1],
                         rotation=[0, 0, 90], shadows=False))
    return {
        "name": "TailRotor",
        "transform": {"position": [0.22, 2.7, -6.35]},
        "components": [{"type": "HeliRotorController", "RotateAxis": "X", "startRotate": False}],
        "children": children,
    }


def cannon():
    spray = {
        "type": "ParticleEmitter",
        "playOnAwake": False,
        "rate": 120,
        "lifetimeMin": 0.6,
        "lifetimeMax": 1.0,
        "speedMin": 13,
        "speedMax": 16,
        "spreadAngle": 4,
        "direction": [0, 0, 1],
        "sizeMin": 0.35,
        "sizeMax": 0.7,
        "startColor": [0.75, 0.88, 1.0, 0.7],
        "sizeOverLife": [0.6, 1.2, 2.0],
        "colorOverLife": [[0.8, 0.9, 1.0, 0.7], [0.8, 0.9, 1.0, 0.0]],
        "gravity": 9.81,
        "maxParticles": 260,
    }
    return {
        "name": "Cannon",
        "transform": {"position": [0, 0.5, 2.3]},
        "components": [
            {"type": "GunScript", "bulletForce": 30, "shootSpeed": 0.1, "bulletSpawnPoint": "./Nozzle",
             "waterEffect": "./Nozzle/Spray"},
            {"type": "AudioSource", "clip": "spray", "loop": True, "playOnAwake": False, "volume": 0.7},
        ],
        "children": [
            part("Mount", "Cylinder", [0, 0.05, 0], [0.5, 0.12, 0.5], GRAPHITE),
            part("Head", "Sphere", [0, 0, 0], [0.45, 0.4, 0.45], RED),
            part("Barrel", "Cylinder", [0, 0, 0.7], [0.14, 0.6, 0.14], STEEL, rotation=[90, 0, 0]),
            part("BarrelRing", "Cylinder", [0, 0, 0.45], [0.18, 0.04, 0.18], GRAPHITE, rotation=[90, 0, 0]),
            part("Muzzle", "Cylinder", [0, 0, 1.3], [0.2, 0.06, 0.2], DARK, rotation=[90, 0, 0]),
            {"name": "Nozzle", "transform": {"position": [0, 0, 1.4]},
             "children": [{"name": "Spray", "components": [spray]}]},
        ],
    }


def searchlight():
    return {
        "name": "Searchlight",
        "active": False,
        "transform": {"position": [0, 0.72, 2.7], "rotation": [35, 0, 0]},
        "components": [
            {"type": "Light", "lightType": "Spot", "color": [1.0, 0.96, 0.85, 1.0], "intensity": 2.5,
             "range": 45.0, "spotAngle": 40.0}
        ],
        "children": [
            part("Lamp", "Sphere", [0, 0, 0], [0.3, 0.3, 0.12], [1, 1, 0.9, 1.0], emission=[1.0, 0.95, 0.8],
                 lit=False, shadows=False)
        ],
    }


# Only the big shapes cast shadows; the details lie inside their shadow anyway, and each caster is drawn
# once more into the shadow map.
CASTERS = {"Fuselage", "UpperBody", "Cowling", "BoomFairing", "TailBoom", "TailBoomEnd", "Fin", "LowerFin",
           "Stabiliser", "SkidL", "SkidR", "StrutL1", "StrutL2", "StrutR1", "StrutR2", "CrossFront", "CrossRear",
           "BellyTank", "Mast", "Blade1", "Blade2", "Blade3", "Blade4", "BladeA", "BladeB", "Head", "Barrel",
           "Mount"}


def details_cast_no_shadow(node):
    for c in node.get("components", []):
        if c["type"] == "MeshRenderer" and node["name"] not in CASTERS:
            c["castShadows"] = False
    for child in node.get("children", []):
        details_cast_no_shadow(child)


def helicopter():
    look = cabin() + cockpit() + tail() + undercarriage()
    return {
        "name": "Helicopter",
        "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 1200, "drag": 0.8, "angularDrag": 2.0, "constraints": 40},
            {"type": "PlayerCar", "rulCamPosition": "./CockpitCamera", "bumperCamera": "./NoseCamera",
             "manModel": "./Look/Pilot", "frontLights": "./Searchlight"},
            {"type": "HelicopterController", "HelicopterSound": ".", "MainRotorController": "./MainRotor",
             "SubRotorController": "./TailRotor"},
            {"type": "AudioSource", "clip": "heli_rotor", "loop": True, "playOnAwake": True, "volume": 0.7,
             "pitch": 0},
        ],
        "children": [
            {"name": "Body", "tag": "TruckBody", "transform": {"position": [0, 1.35, 0.4]},
             "components": [{"type": "BoxCollider", "size": [2.2, 2.6, 5.6]}]},
            {"name": "Look", "children": look},
            searchlight(),
            part("Mast", "Cylinder", [0, 2.8, 0.1], [0.16, 0.18, 0.16], STEEL),
            main_rotor(),
            tail_rotor(),
            cannon(),
            {"name": "CockpitCamera", "transform": {"position": [0, 1.95, 1.9]}},
            {"name": "NoseCamera", "transform": {"position": [0, 0.45, 4.0], "rotation": [15, 0, 0]}},
        ],
    }


def main(args):
    check = args[:1] == ["--check"]
    model = helicopter()
    details_cast_no_shadow(model)
    text = render(model, 0, 0) + "\n"
    return write_or_check(OUT, text, "tools/make_helicopter.py", check)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
