#!/usr/bin/env python3
"""Writes the village's street furniture: assets/templates/VillageFurniture.json.

Street lamps along the high street and the ring road's footways, fire hydrants by the streets, picket
fences behind the cottages, and signs: the village's name board where the high street leaves the ring,
give-way triangles where the lanes meet the high street, speed limit discs on the ring. Nothing here
collides (the trees do not either), so a truck that cuts a corner is never caught on a lamp post.

A lamp, a hydrant or a sign that would stand within reach of a building or a tree of the village
(assets/scenes/W0.json) or on a road surface of tools/make_village_roads.py is left out, so moving a
house or a road and running this again keeps the pavements clear.

    tools/make_village_furniture.py            # rewrite assets/templates/VillageFurniture.json
    tools/make_village_furniture.py --check    # exit 1 if the file is not what this writes
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render, write_or_check  # noqa: E402
import make_village_roads as roads  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUTPUT = os.path.join(ROOT, "assets", "templates", "VillageFurniture.json")
SCENE = os.path.join(ROOT, "assets", "scenes", "W0.json")

POLE = [0.2, 0.22, 0.24, 1]
LAMP_GLOW = [1.0, 0.93, 0.75, 1]
HYDRANT = [0.78, 0.08, 0.06, 1]
CAP = [0.85, 0.82, 0.78, 1]
PICKET = [0.93, 0.93, 0.9, 1]
SIGN_RED = [0.8, 0.08, 0.06, 1]
SIGN_WHITE = [0.95, 0.95, 0.93, 1]
SIGN_YELLOW = [0.96, 0.78, 0.12, 1]
SIGN_BLACK = [0.1, 0.1, 0.1, 1]

# Buildings of the village scene and how far around their centre nothing may stand (half their longest
# side plus a pavement); trees need their crown's room.
BUILDING_REACH = 7.5
TREE_REACH = 2.5


def r(v):
    return [round(x, 4) for x in v]


def part(name, position, scale, color, mesh="Box", rotation=None, emission=None, shadows=True):
    renderer = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emission:
        renderer["emission"] = emission
    if not shadows:
        renderer["castShadows"] = False
    transform = {"position": r(position)}
    if rotation:
        transform["rotation"] = rotation
    transform["scale"] = r(scale)
    return {"name": name, "transform": transform, "components": [renderer]}


def group(name, position, children, turn=0):
    transform = {"position": r(position)}
    if turn:
        transform["rotation"] = [0, turn, 0]
    return {"name": name, "transform": transform, "children": children}


def lamp(name, position, turn):
    """A post with an arm reaching towards local +z, its lamp under the arm's end."""
    return group(name, position, [
        part("Post", [0, 2.9, 0], [0.16, 2.9, 0.16], POLE, mesh="Cylinder"),
        part("Arm", [0, 5.7, 0.6], [0.08, 0.08, 1.3], POLE),
        part("Head", [0, 5.62, 1.2], [0.34, 0.14, 0.6], POLE),
        part("Light", [0, 5.53, 1.2], [0.26, 0.04, 0.48], LAMP_GLOW, emission=[0.6, 0.55, 0.4], shadows=False),
    ], turn)


def hydrant(name, position):
    return group(name, position, [
        part("Body", [0, 0.4, 0], [0.28, 0.4, 0.28], HYDRANT, mesh="Cylinder"),
        part("Collar", [0, 0.72, 0], [0.34, 0.04, 0.34], HYDRANT, mesh="Cylinder"),
        part("Cap", [0, 0.82, 0], [0.26, 0.16, 0.26], HYDRANT, mesh="Sphere"),
        part("Outlet", [0, 0.5, 0], [0.5, 0.1, 0.1], CAP, mesh="Cylinder", rotation=[0, 0, 90]),
    ])


def fence(name, start, end):
    """A picket fence from start to end (x, z), a post every 1.5 m and a picket every 0.3 m between."""
    (x0, z0), (x1, z1) = start, end
    along_x = abs(x1 - x0) > abs(z1 - z0)
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    centre = [(x0 + x1) / 2, 0, (z0 + z1) / 2]
    children = []
    for i, y in enumerate((0.35, 0.75)):
        size = [length, 0.07, 0.04] if along_x else [0.04, 0.07, length]
        children.append(part(f"Rail{i + 1}", [0, y, 0], size, PICKET))
    count = int(length / 0.3)
    for i in range(count + 1):
        d = -length / 2 + i * length / count
        post = i % 5 == 0
        size = [0.09, 1.0, 0.09] if post else [0.07, 0.9, 0.025]
        if not along_x:
            size = [size[2], size[1], size[0]] if not post else size
        position = [d, size[1] / 2, 0] if along_x else [0, size[1] / 2, d]
        children.append(part(f"{'Post' if post else 'Picket'}{i + 1}", position, size, PICKET, shadows=post))
    return group(name, centre, children)


def give_way(name, position, turn):
    """An inverted red triangle with its white middle, facing local -z."""
    return group(name, position, [
        part("Post", [0, 1.1, 0], [0.07, 1.1, 0.07], POLE, mesh="Cylinder"),
        part("Plate", [0, 2.2, -0.05], [0.8, 0.7, 0.03], SIGN_RED, mesh="Prism", rotation=[0, 0, 180]),
        part("Inner", [0, 2.25, -0.07], [0.5, 0.44, 0.02], SIGN_WHITE, mesh="Prism", rotation=[0, 0, 180]),
    ], turn)


def speed_limit(name, position, turn):
    """A white disc in a red ring with a black bar for its figure, facing local -z."""
    return group(name, position, [
        part("Post", [0, 1.1, 0], [0.07, 1.1, 0.07], POLE, mesh="Cylinder"),
        part("Ring", [0, 2.4, -0.05], [0.7, 0.015, 0.7], SIGN_RED, mesh="Cylinder", rotation=[90, 0, 0]),
        part("Disc", [0, 2.4, -0.07], [0.52, 0.015, 0.52], SIGN_WHITE, mesh="Cylinder", rotation=[90, 0, 0]),
        part("FigureL", [-0.09, 2.4, -0.085], [0.06, 0.26, 0.01], SIGN_BLACK),
        part("FigureR", [0.09, 2.4, -0.085], [0.16, 0.26, 0.01], SIGN_BLACK),
    ], turn)


def name_board(name, position, turn):
    """The village's name: a yellow board with a black border on two posts, facing local -z."""
    return group(name, position, [
        part("PostL", [-0.9, 1.0, 0], [0.08, 1.0, 0.08], POLE, mesh="Cylinder"),
        part("PostR", [0.9, 1.0, 0], [0.08, 1.0, 0.08], POLE, mesh="Cylinder"),
        part("Border", [0, 1.9, -0.06], [2.2, 0.9, 0.04], SIGN_BLACK),
        part("Board", [0, 1.9, -0.085], [2.06, 0.76, 0.02], SIGN_YELLOW),
        part("Lettering", [0, 1.9, -0.1], [1.5, 0.16, 0.01], SIGN_BLACK),
    ], turn)


def obstacles():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    village = next(o for o in scene["objects"] if o.get("name") == "Village")
    spots = []
    for child in village.get("children", []):
        position = child.get("transform", {}).get("position", [0, 0, 0])
        if child["name"].startswith("Tree"):
            spots.append((position[0], position[2], TREE_REACH))
        elif child.get("template"):
            spots.append((position[0], position[2], BUILDING_REACH))
    return spots


def surfaces():
    """Road surfaces as (x0, z0, x1, z1): the village's own streets of W0 and the ring's roads."""
    rects = []
    for name, centre, size, _ in roads.ROADS:
        rects.append((centre[0] - size[0] / 2, centre[2] - size[2] / 2, centre[0] + size[0] / 2,
                      centre[2] + size[2] / 2))
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    village = next(o for o in scene["objects"] if o.get("name") == "Village")
    for child in village.get("children", []):
        if child["name"] in ("HighStreet", "EastLane", "WestLane", "EastYard", "WestYard"):
            t = child["transform"]
            (x, _, z), (sx, _, sz) = t["position"], t["scale"]
            rects.append((x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2))
    return rects


def clear(x, z, spots, rects, margin=0.6):
    for sx, sz, reach in spots:
        if (x - sx) ** 2 + (z - sz) ** 2 < reach * reach:
            return False
    for x0, z0, x1, z1 in rects:
        if x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin:
            return False
    return True


def furniture():
    spots, rects = obstacles(), surfaces()
    lamps, hydrants, signs = [], [], []

    def add_lamp(x, z, turn):
        if clear(x, z, spots, rects):
            lamps.append(lamp(f"Lamp{len(lamps) + 1}", [x, 0, z], turn))

    # The high street: both sides, staggered, the arms over the road.
    for i in range(12):
        z = -66 + i * 12
        if i % 2 == 0:
            add_lamp(-5.4, z, 90)
        else:
            add_lamp(5.4, z, -90)
    # The ring's inner footways and its outer ones on the north and south, the arms over the road.
    for x in range(-84, 85, 24):
        add_lamp(x, 80.0, 0)
        add_lamp(x + 12, 95.8, 180)
        add_lamp(x, -80.0, 180)
        add_lamp(x + 12, -95.8, 0)
    for z in range(-36, 37, 24):
        add_lamp(101.0, z, -90)

    for x, z in ((-5.3, -50), (5.3, -30), (-5.3, 5), (5.3, 22), (-5.3, 58), (5.3, 70), (22, -5.2), (-30, 19.6),
                 (-40, 81.5), (40, -81.5), (60, 81.5), (-60, -81.5)):
        if clear(x, z, spots, rects, 0.2):
            hydrants.append(hydrant(f"Hydrant{len(hydrants) + 1}", [x, 0, z]))

    # Where the high street meets the ring, the name board faces those coming in.
    for name, position, turn in (("NameBoardNorth", [-6.2, 0, 73], 180), ("NameBoardSouth", [6.2, 0, -73], 0)):
        if clear(position[0], position[2], spots, rects):
            signs.append(name_board(name, position, turn))
    for name, position, turn in (("GiveWayEast", [5.2, 0, 5.0], 90), ("GiveWayWest", [-5.2, 0, 20.0], -90),
                                 ("GiveWayNorth", [5.6, 0, 76], 180), ("GiveWaySouth", [-5.6, 0, -76], 0)):
        if clear(position[0], position[2], spots, rects, 0.2):
            signs.append(give_way(name, position, turn))
    for name, position, turn in (("LimitNorth", [30, 0, 79.6], 90), ("LimitSouth", [-30, 0, -79.6], -90),
                                 ("LimitEast", [89.4, 0, -40], 0)):
        if clear(position[0], position[2], spots, rects, 0.2):
            signs.append(speed_limit(name, position, turn))

    # Behind the cottages on either side of the high street, their back gardens' fences.
    fences = [fence("FenceWest", (-18.5, -31), (-18.5, -9)), fence("FenceEast", (18.5, -36), (18.5, -14)),
              fence("FenceNorthWest", (-19.5, 42), (-19.5, 58)), fence("FenceNorthEast", (19.5, 46), (19.5, 64))]
    return {"name": "VillageFurniture", "children": [
        {"name": "Lamps", "children": lamps},
        {"name": "Hydrants", "children": hydrants},
        {"name": "Signs", "children": signs},
        {"name": "Fences", "children": fences},
    ]}


def main(args):
    return write_or_check(OUTPUT, render(furniture(), 0, 0) + "\n", "tools/make_village_furniture.py", args[:1] == ["--check"])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
