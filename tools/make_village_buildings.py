#!/usr/bin/env python3
"""Writes the village's detached buildings (cottages, the high street house, the barn, the workshop) as
templates.

Each is walls with a plinth, a knee wall and a cornice, a gable at the front and at the back, and a roof of
two slabs with rows of tiles, a ridge cap and a chimney; windows with frames, glazing bars, sills and on
a cottage shutters; a door with its frame, step and canopy, or a barn's double doors, or a workshop's
roller door. The front faces local -z and the ridge runs along z, so the front is a gable.

The roof's outer faces lie where the missions' roof fires stand (tools/missions/sites_village.json): the
slopes are 45 degrees and the ridge stands 1.2 m + 0.509 x the width above the walls, whatever the details.
Only the walls collide; the rest is looks. A cottage of other colors is written as Cottage with its colors
overridden.

    tools/make_village_buildings.py            # rewrite the templates
    tools/make_village_buildings.py --check    # exit 1 if a template is not what this writes
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SQRT2 = math.sqrt(2.0)

GLASS = [0.3, 0.42, 0.54, 1]
GLASS_GLOW = [0.05, 0.08, 0.11]
WHITE = [0.93, 0.93, 0.9, 1]
STONE = [0.45, 0.43, 0.4, 1]
BRICK = [0.52, 0.26, 0.2, 1]
WOOD = [0.36, 0.21, 0.11, 1]
STEEL = [0.6, 0.62, 0.64, 1]
BRASS = [0.85, 0.68, 0.25, 1]

SLAB = 0.22       # roof slab thickness
EAVE = 0.45       # how far the roof reaches past the side walls
GABLE_OVER = 0.3  # and past the gables
TILE_ROWS = 5
# How much plaster and tiles vary over the world (the renderer's grain).
WALL_GRAIN = 0.35
ROOF_GRAIN = 0.5


def r(v):
    return [round(x, 4) for x in v]


def box(name, position, scale, color, rotation=None, emission=None, collider=False, mesh="Box", shadows=True,
        grain=0.0):
    renderer = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emission:
        renderer["emission"] = emission
    if grain:
        renderer["grain"] = grain
    if not shadows:
        renderer["castShadows"] = False
    transform = {"position": r(position)}
    if rotation:
        transform["rotation"] = rotation
    transform["scale"] = r(scale)
    components = [renderer]
    if collider:
        components.append({"type": "BoxCollider"})
    return {"name": name, "transform": transform, "components": components}


def shade(color, k):
    return [round(min(1.0, c * k), 3) for c in color[:3]] + [1]


def on_face(face, along, y, out, scale):
    """A part on a wall face: face is "front" (-z), "back" (+z), "left" (-x) or "right" (+x) of a building
    whose half sizes are given by out (distance of the face from the centre plus how far proud); along runs
    left to right seen from outside; scale is (width along the face, height, thickness out of it)."""
    w, h, t = scale
    if face == "front":
        return [along, y, -out], [w, h, t]
    if face == "back":
        return [-along, y, out], [w, h, t]
    if face == "left":
        return [-out, y, -along], [t, h, w]
    return [out, y, along], [t, h, w]


class Building:
    def __init__(self, plan):
        self.s = plan
        self.parts = []
        self.W, self.D, self.H = plan["width"], plan["depth"], plan["height"]
        self.ridge = self.H + 1.2 + 0.72 * self.W / SQRT2
        # The knee wall rises to where the slabs' undersides pass over the side walls.
        self.knee = self.ridge - SLAB * SQRT2 - self.W / 2 - self.H

    def half(self, face):
        return self.D / 2 if face in ("front", "back") else self.W / 2

    def add(self, part):
        self.parts.append(part)

    def face_part(self, name, face, along, y, proud, scale, color, **kw):
        position, size = on_face(face, along, y, self.half(face) + proud, scale)
        self.add(box(name, position, size, color, **kw))

    def shell(self):
        s, W, D, H = self.s, self.W, self.D, self.H
        self.add(box("Walls", [0, H / 2, 0], [W, H, D], s["walls"], collider=True, grain=WALL_GRAIN))
        self.add(box("Plinth", [0, 0.25, 0], [W + 0.08, 0.5, D + 0.08], STONE, grain=0.7))
        self.add(box("KneeWall", [0, H + self.knee / 2, 0], [W, self.knee, D], s["walls"], grain=WALL_GRAIN))
        self.add(box("Cornice", [0, H + 0.06, 0], [W + 0.12, 0.16, D + 0.12], s["trim"]))
        gable_base = H + self.knee
        self.add(box("Gable", [0, gable_base + W / 4, 0], [W, W / 2, D], s["walls"], mesh="Prism", grain=WALL_GRAIN))

    def roof(self):
        s, W, D = self.s, self.W, self.D
        run = W / 2 + EAVE
        length = run * SQRT2
        depth = D + 2 * GABLE_OVER
        inward = SLAB / 2 / SQRT2
        tile = shade(s["roof"], 0.8)
        for side, sign, angle in (("L", -1, 45), ("R", 1, -45)):
            # The slab's outer face runs from the ridge down to the eave at 45 degrees; the two slabs' ends
            # cross under the ridge, so they close it without a gap.
            mid = run / 2
            x, y = mid - inward, self.ridge - mid - inward
            self.add(box(f"Roof{side}", [sign * x, y, 0], [length, SLAB, depth], s["roof"], rotation=[0, 0, angle],
                         grain=ROOF_GRAIN))
            for row in range(TILE_ROWS):
                # Each row's lower lip stands a little proud, so the light draws the courses.
                d = run * (row + 0.7) / TILE_ROWS
                tx, ty = d + 0.02, self.ridge - d + 0.02
                self.add(box(f"Tiles{side}{row + 1}", [sign * tx, ty, 0], [0.12 * SQRT2, 0.05, depth - 0.02], tile,
                             rotation=[0, 0, angle], shadows=False))
        self.add(box("Ridge", [0, self.ridge - 0.04, 0], [0.3, 0.3, depth + 0.02], shade(s["roof"], 0.7),
                     rotation=[0, 0, 45]))
        if s.get("chimney"):
            cx, cz = s["chimney"]
            top = self.ridge + 0.9
            bottom = self.ridge - abs(cx) - 0.5
            self.add(box("Chimney", [cx, (top + bottom) / 2, cz], [0.7, top - bottom, 0.7], BRICK, grain=0.6))
            self.add(box("ChimneyCap", [cx, top + 0.05, cz], [0.85, 0.1, 0.85], STONE))

    def window(self, name, face, along, y, w=1.0, h=1.0):
        s = self.s
        self.face_part(name, face, along, y, 0.05, (w, h, 0.06), GLASS, emission=GLASS_GLOW, shadows=False)
        self.face_part(name + "Frame", face, along, y, 0.03, (w + 0.2, h + 0.2, 0.06), s["trim"], shadows=False)
        self.face_part(name + "BarV", face, along, y, 0.1, (0.06, h, 0.04), s["trim"], shadows=False)
        self.face_part(name + "BarH", face, along, y + h * 0.1, 0.1, (w, 0.06, 0.04), s["trim"], shadows=False)
        self.face_part(name + "Sill", face, along, y - h / 2 - 0.12, 0.1, (w + 0.35, 0.08, 0.2), s["trim"])
        if s.get("shutters"):
            for side, k in (("L", -1), ("R", 1)):
                self.face_part(name + "Shutter" + side, face, along + k * (w / 2 + 0.28), y, 0.04,
                               (0.45, h + 0.1, 0.05), s["shutters"], shadows=False)

    def house_door(self, along=0.0):
        s = self.s
        self.face_part("DoorFrame", "front", along, 1.15, 0.03, (1.45, 2.4, 0.06), s["trim"], shadows=False)
        self.face_part("Door", "front", along, 1.1, 0.06, (1.2, 2.2, 0.06), s["door"], shadows=False)
        for i, y in enumerate((0.65, 1.6)):
            self.face_part(f"DoorPanel{i + 1}", "front", along, y, 0.1, (0.8, 0.7, 0.03), shade(s["door"], 1.25),
                           shadows=False)
        self.face_part("DoorKnob", "front", along + 0.42, 1.05, 0.13, (0.08, 0.08, 0.06), BRASS, shadows=False)
        self.face_part("Step", "front", along, 0.08, 0.3, (1.8, 0.16, 0.6), STONE)
        self.face_part("Canopy", "front", along, 2.55, 0.35, (1.9, 0.1, 0.7), s["roof"])

    def barn_doors(self):
        s = self.s
        w, h = 3.4, 3.6
        self.face_part("DoorFrame", "front", 0, h / 2, 0.03, (w + 0.3, h + 0.15, 0.06), WHITE, shadows=False)
        for side, k in (("L", -1), ("R", 1)):
            along = k * w / 4
            self.face_part("Door" + side, "front", along, h / 2, 0.06, (w / 2 - 0.04, h, 0.06), s["door"],
                           shadows=False)
            # The white cross brace of each leaf, corner to corner.
            angle = math.degrees(math.atan2(h, w / 2)) * (-k)
            position, size = on_face("front", along, h / 2, self.D / 2 + 0.1, (math.hypot(w / 2, h) - 0.2, 0.14, 0.03))
            self.add(box("Brace" + side, position, size, WHITE, rotation=[0, 0, round(angle, 3)], shadows=False))
        self.face_part("BraceTop", "front", 0, h - 0.1, 0.1, (w, 0.14, 0.03), WHITE, shadows=False)
        self.face_part("BraceBottom", "front", 0, 0.1, 0.1, (w, 0.14, 0.03), WHITE, shadows=False)

    def roller_door(self):
        w, h = 3.2, 3.0
        self.face_part("DoorFrame", "front", 0, h / 2, 0.03, (w + 0.3, h + 0.15, 0.06), self.s["trim"], shadows=False)
        self.face_part("Door", "front", 0, h / 2, 0.06, (w, h, 0.06), STEEL, shadows=False)
        for i in range(7):
            self.face_part(f"DoorRib{i + 1}", "front", 0, 0.3 + i * 0.4, 0.1, (w, 0.06, 0.03), shade(STEEL, 0.75),
                           shadows=False)
        self.face_part("DoorBox", "front", 0, h + 0.2, 0.15, (w + 0.2, 0.4, 0.3), shade(STEEL, 0.9))

    def build(self):
        s = self.s
        self.shell()
        self.roof()
        door = s["door_kind"]
        if door == "house":
            self.house_door()
        elif door == "barn":
            self.barn_doors()
        else:
            self.roller_door()
        count = 0
        for face, along, y in s["windows"]:
            count += 1
            self.window(f"Window{count - 1}", face, along, y)
        if s.get("attic"):
            y = self.H + self.knee + self.W * 0.16
            self.window("AtticWindow", "front", 0, y, 0.7, 0.7)
            self.window("AtticWindowBack", "back", 0, y, 0.7, 0.7)
        return {"name": s["name"], "children": self.parts}


def cottage(name, walls, roof, shutters, door, base=None):
    # 7 m wide, 6 deep, 4.5 to the eaves; the windows of the old cottages are where the ladder reaches.
    return {
        "name": name, "base": base, "width": 7, "depth": 6, "height": 4.5, "walls": walls, "roof": roof, "trim": WHITE,
        "door": door, "door_kind": "house", "shutters": shutters, "chimney": [1.8, 1.2], "attic": True,
        "windows": [("front", -2.333, 2.7), ("front", 2.333, 2.7), ("back", -2.0, 2.7), ("back", 2.0, 2.7),
                    ("left", -1.3, 2.7), ("left", 1.3, 2.7), ("right", -1.3, 2.7), ("right", 1.3, 2.7)],
    }


BUILDINGS = [
    cottage("Cottage", [0.95, 0.93, 0.85, 1], [0.5, 0.25, 0.15, 1], [0.22, 0.38, 0.26, 1], [0.22, 0.38, 0.26, 1]),
    cottage("CottageCream", [0.93, 0.84, 0.68, 1], [0.32, 0.3, 0.34, 1], [0.55, 0.22, 0.16, 1],
            [0.55, 0.22, 0.16, 1], base="Cottage"),
    cottage("CottageBlue", [0.8, 0.87, 0.92, 1], [0.42, 0.22, 0.16, 1], [0.2, 0.3, 0.5, 1], [0.2, 0.3, 0.5, 1],
            base="Cottage"),
    cottage("CottageYellow", [0.96, 0.9, 0.66, 1], [0.55, 0.2, 0.15, 1], [0.3, 0.42, 0.3, 1], [0.45, 0.26, 0.14, 1],
            base="Cottage"),
    cottage("CottageSage", [0.83, 0.87, 0.78, 1], [0.3, 0.3, 0.33, 1], [0.48, 0.3, 0.2, 1], [0.48, 0.3, 0.2, 1],
            base="Cottage"),
    {
        "name": "VillageHouse", "width": 10, "depth": 8, "height": 6, "walls": [0.92, 0.86, 0.72, 1],
        "roof": [0.6, 0.2, 0.15, 1], "trim": WHITE, "door": [0.16, 0.24, 0.4, 1], "door_kind": "house",
        "shutters": None, "chimney": [-2.6, 2.0], "attic": True,
        "windows": [("front", -3.333, 3.6), ("front", 3.333, 3.6), ("front", -3.333, 1.5), ("front", 3.333, 1.5),
                    ("back", -3.333, 3.6), ("back", 3.333, 3.6), ("back", -3.333, 1.5), ("back", 3.333, 1.5),
                    ("left", -2.0, 3.6), ("left", 2.0, 3.6), ("right", -2.0, 3.6), ("right", 2.0, 3.6)],
    },
    {
        "name": "VillageBarn", "width": 12, "depth": 8, "height": 7, "walls": [0.62, 0.18, 0.12, 1],
        "roof": [0.3, 0.3, 0.32, 1], "trim": WHITE, "door": [0.5, 0.14, 0.1, 1], "door_kind": "barn",
        "shutters": None, "chimney": None, "attic": True,
        "windows": [("front", -4.0, 4.2), ("front", 4.0, 4.2), ("left", -2.0, 4.2), ("left", 2.0, 4.2),
                    ("right", -2.0, 4.2), ("right", 2.0, 4.2)],
    },
    {
        "name": "VillageWorkshop", "width": 10, "depth": 8, "height": 5, "walls": [0.7, 0.7, 0.66, 1],
        "roof": [0.25, 0.35, 0.5, 1], "trim": [0.3, 0.32, 0.35, 1], "door": STEEL, "door_kind": "roller",
        "shutters": None, "chimney": [2.8, 2.5], "attic": False,
        "windows": [("front", -3.333, 3.0), ("front", 3.333, 3.0), ("back", -3.0, 3.0), ("back", 0.0, 3.0),
                    ("back", 3.0, 3.0), ("left", -2.0, 3.0), ("left", 2.0, 3.0), ("right", -2.0, 3.0),
                    ("right", 2.0, 3.0)],
    },
]


def variant(plan, built):
    """A building that differs from its base only in colors, written as the base with its colors overridden,
    so that a change of shape made in the base reaches every variant."""
    base = {part["name"]: part for part in built[plan["base"]]["children"]}
    overrides = {}
    for part in Building(plan).build()["children"]:
        other = base[part["name"]]
        assert part["transform"] == other["transform"], part["name"] + " moves in " + plan["name"]
        mine, theirs = part["components"][0], other["components"][0]
        changed = {k: v for k, v in mine.items() if theirs.get(k) != v}
        assert set(mine) == set(theirs) and len(part["components"]) == len(other["components"]), part["name"]
        if changed:
            overrides[part["name"] + ":" + mine["type"]] = changed
    return {"template": plan["base"], "name": plan["name"], "overrides": overrides}


def outputs():
    built = {}
    for plan in BUILDINGS:
        path = os.path.join(ROOT, "assets", "templates", plan["name"] + ".json")
        if plan.get("base"):
            data = variant(plan, built)
        else:
            data = built[plan["name"]] = Building(plan).build()
        yield path, render(data, 0, 0) + "\n"


def main(args):
    check = args[:1] == ["--check"]
    stale = []
    for path, text in outputs():
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            if not same:
                stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print(", ".join(stale) + " not what tools/make_village_buildings.py writes; run it, or move the change "
              "into the tool")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
