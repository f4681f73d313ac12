#!/usr/bin/env python3
"""Writes the village's houses that the firefighter can walk into, as templates.

Each house is built from boxes: a floor, outer walls cut around the front door and the windows, inner
walls cut around their doorways, a gabled roof (the "Prism" primitive) that is also the ceiling, a lamp
in each room, and a breakable door (the "Door" template) in every doorway. The front faces local -z.

    tools/make_houses.py            # rewrite assets/templates/House*.json
"""
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
T = 0.2          # wall thickness
DOOR_W = 1.2     # doorway width and height
DOOR_H = 2.25
FLOOR = 0.1


# How much plaster, floorboards and tiles vary over the world (the renderer's grain), as on the village's
# other buildings; glass, frames and sills stay clean.
WALL_GRAIN = 0.35
INNER_GRAIN = 0.2
FLOOR_GRAIN = 0.6
ROOF_GRAIN = 0.5


def box(name, centre, size, color, collider=True, emission=None, grain=0.0):
    mr = {"type": "MeshRenderer", "mesh": "Box", "color": color}
    if emission:
        mr["emission"] = emission
    if grain:
        mr["grain"] = grain
    comps = [mr]
    if collider:
        comps.append({"type": "BoxCollider"})
    return {"name": name, "transform": {"position": [round(v, 3) for v in centre],
                                        "scale": [round(v, 3) for v in size]}, "components": comps}


def wall(name, axis, at, start, end, height, color, holes, grain=WALL_GRAIN):
    """A wall along `axis` ("x": running along x at z = at; "z": along z at x = at) from start to end,
    cut by holes (centre along the wall, width, bottom, top)."""
    parts = []
    holes = sorted(holes)
    cursor = start
    pieces = []
    for centre, width, bottom, top in holes:
        a, b = centre - width / 2, centre + width / 2
        if a > cursor:
            pieces.append((cursor, a, 0.0, height))
        if bottom > 0:
            pieces.append((a, b, 0.0, bottom))
        if top < height:
            pieces.append((a, b, top, height))
        cursor = b
    if cursor < end:
        pieces.append((cursor, end, 0.0, height))
    for i, (a, b, lo, hi) in enumerate(pieces):
        mid, length, y, h = (a + b) / 2, b - a, (lo + hi) / 2, hi - lo
        if axis == "x":
            parts.append(box(f"{name}{i}", (mid, y, at), (length, h, T), color, grain=grain))
        else:
            parts.append(box(f"{name}{i}", (at, y, mid), (T, h, length), color, grain=grain))
    return parts


def window_glass(name, axis, at, centre, bottom, top, width, outward):
    """Glass, frame and sill of a window hole, on the outside face."""
    glass = [0.45, 0.62, 0.78, 1]
    frame = [0.95, 0.95, 0.92, 1]
    y = (bottom + top) / 2
    h = top - bottom
    off = outward * (T / 2 - 0.03)
    sill_off = outward * (T / 2 + 0.06)
    if axis == "x":
        g = box(name + "Glass", (centre, y, at + off), (width, h, 0.04), glass, collider=True,
                emission=[0.08, 0.12, 0.16])
        s = box(name + "Sill", (centre, bottom - 0.05, at + sill_off), (width + 0.2, 0.1, 0.16), frame, False)
        m = box(name + "Bar", (centre, y, at + off + outward * 0.03), (0.06, h, 0.04), frame, False)
    else:
        g = box(name + "Glass", (at + off, y, centre), (0.04, h, width), glass, collider=True,
                emission=[0.08, 0.12, 0.16])
        s = box(name + "Sill", (at + sill_off, bottom - 0.05, centre), (0.16, 0.1, width + 0.2), frame, False)
        m = box(name + "Bar", (at + off + outward * 0.03, y, centre), (0.04, h, 0.06), frame, False)
    return [g, s, m]


def house(plan):
    W, D, H = plan["width"], plan["depth"], plan["height"]
    wc, rc, fc, ic = plan["wallColor"], plan["roofColor"], plan["floorColor"], plan["innerColor"]
    hx, hz = W / 2, D / 2
    children = [box("Floor", (0, FLOOR / 2, 0), (W, FLOOR, D), fc, collider=False, grain=FLOOR_GRAIN)]
    # Outer walls: front (z = -hz) with the door and windows, back, left, right.
    front_holes = [(plan["frontDoor"], DOOR_W, 0.0, DOOR_H)]
    front_windows = [(x, 1.1, 1.0, 2.2) for x in plan.get("frontWindows", [])]
    children += wall("Front", "x", -hz + T / 2, -hx, hx, H, wc, front_holes + [(x, w, b, t) for x, w, b, t in front_windows])
    for i, (x, w, b, t) in enumerate(front_windows):
        children += window_glass(f"FrontWindow{i}", "x", -hz + T / 2, x, b, t, w, -1)
    back_windows = [(x, 1.1, 1.0, 2.2) for x in plan.get("backWindows", [])]
    children += wall("Back", "x", hz - T / 2, -hx, hx, H, wc, back_windows)
    for i, (x, w, b, t) in enumerate(back_windows):
        children += window_glass(f"BackWindow{i}", "x", hz - T / 2, x, b, t, w, 1)
    for side, sx in (("Left", -1), ("Right", 1)):
        wins = [(z, 1.1, 1.0, 2.2) for z in plan.get(side.lower() + "Windows", [])]
        children += wall(side, "z", sx * (hx - T / 2), -hz + T, hz - T, H, wc, wins)
        for i, (z, w, b, t) in enumerate(wins):
            children += window_glass(f"{side}Window{i}", "z", sx * (hx - T / 2), z, b, t, w, sx)
    # Inner walls with their doorways.
    doors = [("FrontDoor", (plan["frontDoor"], 0, -hz + T / 2), 0)]
    for i, inner in enumerate(plan.get("inner", [])):
        axis, at, a, b, door = inner["axis"], inner["at"], inner["from"], inner["to"], inner.get("door")
        children += wall(f"Inner{i}_", axis, at, a, b, H, ic, [] if door is None else [(door, DOOR_W, 0.0, DOOR_H)],
                         INNER_GRAIN)
        if door is None:
            continue
        if axis == "x":
            doors.append((inner["name"], (door, 0, at), 0))
        else:
            doors.append((inner["name"], (at, 0, door), inner.get("yaw", 90)))
    # Above every doorway a header keeps the wall's line; the doors themselves break.
    for name, (x, y, z), yaw in doors:
        children.append({"template": "Door", "name": name,
                         "transform": {"position": [round(x, 3), FLOOR, round(z, 3)], "rotation": [0, yaw, 0]}})
    # Doorstep and a porch light outside the front door.
    children.append(box("Step", (plan["frontDoor"], 0.06, -hz - 0.35), (1.6, 0.12, 0.6), [0.6, 0.6, 0.62, 1], False))
    # Roof: a gable along z, its underside the rooms' ceiling.
    roof_h = plan.get("roofHeight", 2.4)
    children.append({"name": "Roof", "transform": {"position": [0, H + roof_h / 2, 0],
                                                   "scale": [W + 0.7, roof_h, D + 0.5]},
                     "components": [{"type": "MeshRenderer", "mesh": "Prism", "color": rc, "grain": ROOF_GRAIN}]})
    children.append(box("Chimney", (hx * 0.5, H + roof_h * 0.75, hz * 0.4), (0.6, roof_h, 0.6), [0.55, 0.3, 0.25, 1], False,
                        grain=0.6))
    # A warm lamp in each room, so that the rooms read inside the roof's shadow.
    for i, (x, z) in enumerate(plan["lamps"]):
        children.append({"name": f"Lamp{i}", "transform": {"position": [x, H - 0.4, z]},
                         "components": [{"type": "Light", "lightType": "Point", "color": [1.0, 0.85, 0.65, 1],
                                         "intensity": 0.45, "range": 6}]})
        children.append({"name": f"LampShade{i}", "transform": {"position": [x, H - 0.25, z], "scale": [0.35, 0.2, 0.35]},
                         "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": [1.0, 0.9, 0.7, 1],
                                         "emission": [0.9, 0.75, 0.5], "castShadows": False}]})
    return {"name": plan["name"], "children": children}


HOUSES = [
    # One room: the first mission on foot.
    {"name": "HouseOneRoom", "width": 7, "depth": 6, "height": 3.0, "frontDoor": -1.2,
     "frontWindows": [1.6], "leftWindows": [0.0], "rightWindows": [0.0], "backWindows": [0.0],
     "wallColor": [0.95, 0.92, 0.84, 1], "innerColor": [0.86, 0.8, 0.7, 1], "floorColor": [0.55, 0.4, 0.28, 1],
     "roofColor": [0.55, 0.24, 0.16, 1], "lamps": [(0, 0)]},
    # Two rooms, front and back, a doorway between them.
    {"name": "HouseTwoRooms", "width": 8, "depth": 8, "height": 3.0, "frontDoor": 1.6,
     "frontWindows": [-1.8], "leftWindows": [-2.0, 2.0], "rightWindows": [2.0], "backWindows": [1.5],
     "inner": [{"name": "InnerDoor", "axis": "x", "at": 0.3, "from": -3.8, "to": 3.8, "door": -1.8}],
     "wallColor": [0.85, 0.9, 0.95, 1], "innerColor": [0.9, 0.86, 0.76, 1], "floorColor": [0.5, 0.36, 0.25, 1],
     "roofColor": [0.32, 0.33, 0.38, 1], "lamps": [(0, -2), (0, 2.2)]},
    # A hall across the front and two rooms behind it, each with its own door.
    {"name": "HouseThreeRooms", "width": 10, "depth": 9, "height": 3.2, "frontDoor": 0.0,
     "frontWindows": [-3.2, 3.2], "leftWindows": [2.2], "rightWindows": [2.2], "backWindows": [-2.5, 2.5],
     "inner": [{"name": "HallDoorLeft", "axis": "x", "at": -1.0, "from": -4.8, "to": 0.0, "door": -2.4},
               {"name": "HallDoorRight", "axis": "x", "at": -1.0, "from": 0.0, "to": 4.8, "door": 2.4},
               {"name": "Partition", "axis": "z", "at": 0.0, "from": -0.9, "to": 4.3}],
     "wallColor": [0.93, 0.85, 0.7, 1], "innerColor": [0.88, 0.84, 0.78, 1], "floorColor": [0.52, 0.38, 0.26, 1],
     "roofColor": [0.45, 0.2, 0.14, 1], "lamps": [(0, -2.8), (-2.5, 1.8), (2.5, 1.8)]},
]


def main():
    out = os.path.join(ROOT, "assets", "templates")
    files = []
    for plan in HOUSES:
        path = os.path.join(out, plan["name"] + ".json")
        with open(path, "w") as f:
            json.dump(house(plan), f, indent=2)
        files.append(path)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "format_json.py")] + files, check=True)


if __name__ == "__main__":
    main()
