#!/usr/bin/env python3
"""Writes the city: assets/templates/City.json and the city's mission sites, tools/missions/sites_city.json.

The city is a grid of wide streets (four lanes, 14 m kerb to kerb) round three by three blocks, with a
ring of towers outside the outer streets. A block is one of:
- towers: four towers of offices and flats round a yard, each a box of walls wrapped in one band of glass
  per floor, with a lobby, a roof slab, a parapet and a plant room on the roof;
- station: the fire station facing the south street, the engines' start, two towers behind it;
- park: lawns, trees and a fountain in the middle of the city, open sky for the helicopter;
- old town: a terrace of low houses the firefighter can walk into (the House* templates of
  tools/make_houses.py) between towers.
Outside the ring street's north and south sides five more terraces of walk-in houses stand in front of
the skyline, so that each of the campaign's missions has a building of its own.

Streets are made with the village's road and footway builders (tools/make_village_roads.py), so both
worlds read alike. The sites are written in the site-table format that the mission generator reads (see
tools/missions/): every tower facing a street is a site whose ladder points are windows of its 2nd floor,
reached from the fire engine parked in the street's far lane; the houses are the sites with
rooms, doors and people for the missions on foot, each twice: from the far lane, and from the near lane
for a fire on its roof.

Other tools read City.json (tools/make_traffic_paths.py --world city drives its paths on the road
surfaces): after a change here, run `tools/make_traffic_paths.py --world city`.

    tools/make_city.py            # rewrite both files
    tools/make_city.py --check    # exit 1 if either file is not what this writes
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render  # noqa: E402
from make_village_roads import ASPHALT, KERB, PAVING, TRIM, crossing, footways, mesh, part, road  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUTPUT = os.path.join(ROOT, "assets", "templates", "City.json")
SITES = os.path.join(ROOT, "tools", "missions", "sites_city.json")
# The object the scene places this template as; site paths start there.
INSTANCE = "City"

ROAD_Y = 0.01
# Street centre lines, the same for the avenues (along z) and the streets (along x).
GRID = [-105, -35, 35, 105]
STREET_WIDTH = 14
# The surfaces run a little past the outer junctions, so the ring's lanes turn on asphalt.
STREET_END = 112
FOOTWAY = 4
# A block's buildings stand this far from the street's centre line.
FRONT = STREET_WIDTH / 2 + FOOTWAY
AVENUES = ["AvenueA", "AvenueB", "AvenueC", "AvenueD"]
STREETS = ["FirstStreet", "SecondStreet", "ThirdStreet", "FourthStreet"]

LOBBY = 3.6
# Piers across each face, so a face has PIERS windows on every floor.
PIERS = 5
FLOOR = 3.2
GLASS_BAND = 1.7
# The fire engine's ladder rises up to 35 degrees from its turntable, 2.6 m above the road, at the truck's
# back. The truck is held where it arrives, and one that comes across the street stops at a slant with
# the turntable near the centre line, 11 m from a tower's front: a window there may be up to about 9.5 m
# high. A tower's ladder points are three windows of its 2nd floor, 8.45 m up, as (floor, offset along
# the front); the 3rd floor would need 39 degrees from where such a truck stops.
PARK_FROM_CENTRE = 3.5
LADDER_WINDOWS = ((2, -3), (2, 3), (2, 0))
# The cannon's stream (12 m/s from 2.6 m up) comes down within about 13 m: a tower's fires burn on the
# pavement 3.5 m out from its front, by the kerb, along it by these offsets, 11 to 12 m from a truck in
# the far lane, and within reach of one that stops a metre further out.
TOWER_FIRES_OUT = 3.5
TOWER_FIRE_OFFSETS = (-2.5, 2.5, 0, -5)
# A house is two sites. From the far lane, like a tower, the ladder reaches its front windows and the
# cannon the fires by its garden; a fire on its roof is out of the cannon's reach from there, so the
# missions with one have the truck stop in the near lane (3.5 m short of the centre line), 7.5 m from the
# house's front: the site of the same name with "NearLane" after it.
HOUSE_PARK_FROM_CENTRE = -3.5
ARRIVE_PAST = 1.5
NEAR_LANE = "NearLane"

CONCRETE = [0.66, 0.65, 0.62, 1]
SANDSTONE = [0.8, 0.72, 0.58, 1]
SLATE_BLUE = [0.42, 0.48, 0.56, 1]
TERRACOTTA = [0.7, 0.42, 0.32, 1]
CREAM = [0.88, 0.85, 0.76, 1]
GRAPHITE = [0.3, 0.31, 0.33, 1]
TEAL = [0.32, 0.5, 0.5, 1]
WALLS = [CONCRETE, SANDSTONE, SLATE_BLUE, TERRACOTTA, CREAM, GRAPHITE, TEAL]
GLASS_DARK = [0.14, 0.22, 0.3, 1]
GLASS_GREEN = [0.16, 0.3, 0.3, 1]
GLASS_BLUE = [0.2, 0.3, 0.45, 1]
GLASSES = [GLASS_DARK, GLASS_BLUE, GLASS_GREEN]
ROOF = [0.28, 0.28, 0.3, 1]
PLANT = [0.55, 0.55, 0.56, 1]
LOBBY_GLASS = [0.3, 0.38, 0.42, 1]
DOOR = [0.18, 0.18, 0.2, 1]
LAWN = [0.3, 0.5, 0.24, 1]
PATH = [0.72, 0.68, 0.6, 1]
WATER = [0.3, 0.5, 0.7, 1]
STONE = [0.7, 0.7, 0.68, 1]

# Blocks by column (west to east) and row (south to north).
BLOCKS = {
    (0, 0): "towers", (1, 0): "station", (2, 0): "towers",
    (0, 1): "oldtown", (1, 1): "park", (2, 1): "towers",
    (0, 2): "towers", (1, 2): "towers", (2, 2): "oldtown",
}
# Floors of the four towers of each towers block (south-west, south-east, north-west, north-east), and
# of the two behind the station; varied so the skyline is not a wall.
FLOORS = {
    (0, 0): [8, 12, 6, 10], (2, 0): [11, 7, 9, 13], (2, 1): [6, 14, 10, 8],
    (0, 2): [12, 9, 7, 11], (1, 2): [10, 6, 13, 9], (1, 0): [9, 12],
}
# The ring of towers outside the outer streets: floors of each, along every side.
OUTER_FLOORS = [7, 10, 8, 12, 6, 9, 11, 8]
OUTER_DEPTH = 16

# The old town's houses: template, width along the terrace, depth and wall height. A house's front door
# faces its local -z, so a yaw of 90 puts it towards -x.
HOUSES = [("HouseThreeRooms", 10, 9, 3.2), ("HouseTwoRooms", 8, 8, 3.0), ("HouseOneRoom", 7, 6, 3.0)]
# Civilians are carried out of the front door and set down in the front garden beside the house, in the
# gap to the next one: the garden is the level of the house's floor, a step below the pavement.
DROP_OFF_IN = 0.75
# The roof's height above the walls (tools/make_houses.py's default).
HOUSE_ROOF = 2.4
# Fires and people inside each house, in the house's own frame (front door towards -z), with the doors
# on the way there.
ROOMS = {
    "HouseOneRoom": {
        "fires": [("RoomFire", (1.8, 1.2), ["FrontDoor"])],
        "civilians": [((-1.5, 1.2), 180, "Anim2Mission", ["FrontDoor"])],
    },
    "HouseTwoRooms": {
        "fires": [("FrontRoomFire", (2.2, -2.0), ["FrontDoor"]),
                  ("BackRoomFire", (2.0, 2.4), ["FrontDoor", "InnerDoor"])],
        "civilians": [((-2.2, -1.6), 90, "Anim1Mission", ["FrontDoor"]),
                      ((-1.8, 2.6), 200, "Anim3Mission", ["FrontDoor", "InnerDoor"])],
    },
    "HouseThreeRooms": {
        "fires": [("HallFire", (-3.0, -2.6), ["FrontDoor"]),
                  ("LeftRoomFire", (-2.8, 2.4), ["FrontDoor", "HallDoorLeft"]),
                  ("RightRoomFire", (2.8, 2.4), ["FrontDoor", "HallDoorRight"])],
        "civilians": [((3.0, -2.8), 270, "Anim4Mission", ["FrontDoor"]),
                      ((-2.0, 3.2), 30, "Anim3Mission", ["FrontDoor", "HallDoorLeft"]),
                      ((2.2, 3.0), 330, "Anim1Mission", ["FrontDoor", "HallDoorRight"])],
    },
}
CIVILIAN_COLORS = [[0.85, 0.7, 0.2, 1], [0.6, 0.3, 0.65, 1], [0.2, 0.5, 0.8, 1]]


def r3(v):
    return [round(x, 3) + 0.0 for x in v]


def rotate(yaw, x, z):
    """A local (x, z) offset turned by yaw degrees about y (yaw 90 turns +z towards +x)."""
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def box(name, position, scale, color, shadows=True):
    return part(name, r3(position), r3(scale), color, shadows)


# Streets ------------------------------------------------------------------------------------------------

# Zebra crossings before the junctions round the park, where people cross to it: (x, z, the axis of the
# road they cross).
CROSSINGS = [(-35, 35 - 11.5, "z"), (35, -35 + 11.5, "z"), (35 - 11.5, 35, "x"), (-35 + 11.5, -35, "x")]


def streets():
    junctions = [(g - STREET_WIDTH / 2 - 1, g + STREET_WIDTH / 2 + 1) for g in GRID]
    roads = []
    length = 2 * STREET_END

    def crossings_on(axis, at):
        """The stretches of a road that its zebra crossings take, kept free of lines."""
        return [((z if axis == "z" else x) - 2.5, (z if axis == "z" else x) + 2.5) for x, z, a in CROSSINGS
                if a == axis and (x if axis == "z" else z) == at]

    for name, x in zip(AVENUES, GRID):
        avenue = road(name, [x, ROAD_Y, 0], [STREET_WIDTH, 0.02, length], "z", junctions + crossings_on("z", x))
        avenue["children"] += lane_lines(x, "z", crossings_on("z", x))
        roads.append(avenue)
    for name, z in zip(STREETS, GRID):
        # The streets' surfaces stop at the avenues' edges, so two surfaces never lie on each other.
        pieces = []
        for i, (a, b) in enumerate(zip([-STREET_END] + [g + STREET_WIDTH / 2 for g in GRID],
                                       [g - STREET_WIDTH / 2 for g in GRID] + [STREET_END])):
            if b - a < 1:
                continue
            pieces.append(part(f"Surface{i}", [(a + b) / 2 - 0.0, 0, 0], [b - a, 0.02, STREET_WIDTH], ASPHALT,
                               False))
        street = road(name, [0, ROAD_Y, z], [length, 0.02, STREET_WIDTH], "x", junctions + crossings_on("x", z))
        street["children"] = pieces + street["children"][1:] + lane_lines(z, "x", crossings_on("x", z))
        roads.append(street)
    for i, (x, z, axis) in enumerate(CROSSINGS):
        roads.append(crossing(f"Crossing{i + 1}", [x, ROAD_Y, z], axis, stripes=11, first=-6.0))
    return roads


def lane_lines(at, axis, crossings):
    """A solid white line between the two lanes of each direction, broken at the junctions and the
    zebra crossings."""
    lines = []
    breaks = sorted([(g - STREET_WIDTH / 2 - 1, g + STREET_WIDTH / 2 + 1) for g in GRID] + crossings)
    edges = [-STREET_END] + [v for gap in breaks for v in gap] + [STREET_END]
    for side, offset in (("L", -STREET_WIDTH / 4), ("R", STREET_WIDTH / 4)):
        for i in range(0, len(edges), 2):
            a, b = edges[i], edges[i + 1]
            if b - a < 2:
                continue
            if axis == "z":
                lines.append(part(f"Lane{side}{i // 2}", [offset, 0.002, (a + b) / 2], [0.15, 0.01, b - a - 2], TRIM,
                                  False))
            else:
                lines.append(part(f"Lane{side}{i // 2}", [(a + b) / 2, 0.002, offset], [b - a - 2, 0.01, 0.15], TRIM,
                                  False))
    return lines


def block_footways():
    """A pavement round every block, its kerb on the street side, and one along the outer side of the
    ring streets."""
    table = []
    for c in range(3):
        for r in range(3):
            x0, x1 = GRID[c] + STREET_WIDTH / 2, GRID[c + 1] - STREET_WIDTH / 2
            z0, z1 = GRID[r] + STREET_WIDTH / 2, GRID[r + 1] - STREET_WIDTH / 2
            cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
            n = f"Block{c}{r}"
            table += [
                (n + "S", [cx, z0 + FOOTWAY / 2], [w, FOOTWAY], [cx, z0 + 0.15], [w, 0.3]),
                (n + "N", [cx, z1 - FOOTWAY / 2], [w, FOOTWAY], [cx, z1 - 0.15], [w, 0.3]),
                (n + "W", [x0 + FOOTWAY / 2, cz], [FOOTWAY, d - 2 * FOOTWAY], [x0 + 0.15, cz], [0.3, d - 2 * FOOTWAY]),
                (n + "E", [x1 - FOOTWAY / 2, cz], [FOOTWAY, d - 2 * FOOTWAY], [x1 - 0.15, cz], [0.3, d - 2 * FOOTWAY]),
            ]
    outer = GRID[-1] + STREET_WIDTH / 2
    span = 2 * (outer + FOOTWAY)
    table += [
        ("OuterS", [0, -outer - FOOTWAY / 2], [span, FOOTWAY], [0, -outer - 0.15], [span, 0.3]),
        ("OuterN", [0, outer + FOOTWAY / 2], [span, FOOTWAY], [0, outer + 0.15], [span, 0.3]),
        ("OuterW", [-outer - FOOTWAY / 2, 0], [FOOTWAY, 2 * outer], [-outer - 0.15, 0], [0.3, 2 * outer]),
        ("OuterE", [outer + FOOTWAY / 2, 0], [FOOTWAY, 2 * outer], [outer + 0.15, 0], [0.3, 2 * outer]),
    ]
    return footways(table)


# Buildings ----------------------------------------------------------------------------------------------

def tower(name, position, yaw, width, depth, floors, walls, glass):
    """A tower whose front (local +z) faces the street: walls wrapped in a glass band on every floor."""
    height = LOBBY + floors * FLOOR + 0.6
    children = [
        box("Walls", [0, height / 2, 0], [width, height, depth], walls),
        box("Lobby", [0, LOBBY / 2, 0], [width + 0.1, LOBBY - 0.4, depth + 0.1], LOBBY_GLASS, False),
        box("Canopy", [0, LOBBY - 0.2, depth / 2 + 0.8], [width * 0.4, 0.2, 1.6], walls),
        box("Door", [0, 1.2, depth / 2 + 0.06], [2.2, 2.4, 0.1], DOOR, False),
    ]
    for floor in range(1, floors + 1):
        y = LOBBY + (floor - 1) * FLOOR + 1.65
        children.append(box(f"Floor{floor}", [0, y, 0], [width + 0.08, GLASS_BAND, depth + 0.08], glass, False))
    # Piers stand proud of the glass and cut the bands into windows; each runs through the tower, so one
    # box makes a pier on two opposite faces.
    rise = height - LOBBY
    for k in range(1, PIERS):
        x = -width / 2 + width * k / PIERS
        children.append(box(f"PierX{k}", [x, LOBBY + rise / 2, 0], [0.45, rise, depth + 0.2], walls, False))
        z = -depth / 2 + depth * k / PIERS
        children.append(box(f"PierZ{k}", [0, LOBBY + rise / 2, z], [width + 0.2, rise, 0.45], walls, False))
    children += [
        box("Roof", [0, height + 0.1, 0], [width - 0.6, 0.2, depth - 0.6], ROOF, False),
        box("Parapet", [0, height - 0.2, 0], [width + 0.3, 0.4, depth + 0.3], TRIM, False),
        box("PlantRoom", [width * 0.18, height + 1.3, -depth * 0.15], [width * 0.3, 2.2, depth * 0.3], PLANT),
    ]
    return {"name": name, "transform": {"position": r3(position), "rotation": [0, yaw, 0]},
            "components": [{"type": "BoxCollider", "size": r3([width, height, depth]),
                            "center": r3([0, height / 2, 0])}],
            "children": children}


def front_yaw(dx, dz):
    """The yaw that turns a building's front (local +z) towards (dx, dz)."""
    return round(math.degrees(math.atan2(dx, dz))) % 360


class Site:
    def __init__(self, name, building, position, front, template=None):
        self.name, self.building, self.position, self.front, self.template = name, building, position, front, template


def towers_block(c, r, floors, sites, number):
    """Four towers in the corners of the block, each facing the street on its south or north side."""
    x0, x1 = GRID[c] + FRONT, GRID[c + 1] - FRONT
    z0, z1 = GRID[r] + FRONT, GRID[r + 1] - FRONT
    size = (x1 - x0 - 6) / 2
    children = []
    for i, (sx, sz) in enumerate([(0, 0), (1, 0), (0, 1), (1, 1)]):
        if floors[i] is None:
            continue
        cx = x0 + size / 2 + sx * (size + 6)
        cz = z0 + size / 2 + sz * (size + 6)
        facing = (0, -1) if sz == 0 else (0, 1)
        yaw = front_yaw(*facing)
        name = f"Tower{c}{r}{i + 1}"
        walls = WALLS[(c * 5 + r * 3 + i) % len(WALLS)]
        glass = GLASSES[(c + r + i) % len(GLASSES)]
        children.append(tower(name, [cx, 0, cz], yaw, size, size, floors[i], walls, glass))
        front = (cx + facing[0] * size / 2, cz + facing[1] * size / 2)
        sites.append(Site(f"{number}{name}", f"{INSTANCE}/Blocks/{number}/{name}", front, facing))
    return children


def station_block(c, r, sites, number):
    x0, x1 = GRID[c] + FRONT, GRID[c + 1] - FRONT
    z0, z1 = GRID[r] + FRONT, GRID[r + 1] - FRONT
    cx = (x0 + x1) / 2
    children = [
        # The fire station faces the south street (its front is local -z), its apron in front.
        {"template": "FireStation", "name": "FireStation", "transform": {"position": [cx, 0, z0 + 4]}},
        box("Apron", [cx, 0.08, z0 - 2], [30, 0.02, 4], [0.5, 0.5, 0.5, 1], False),
    ]
    size = (x1 - x0 - 6) / 2
    for i, sx in enumerate((0, 1)):
        tx = x0 + size / 2 + sx * (size + 6)
        tz = z1 - size / 2
        name = f"Tower{c}{r}{i + 3}"
        children.append(tower(name, [tx, 0, tz], 0, size, size, FLOORS[(c, r)][i], WALLS[(i + 2) % len(WALLS)],
                              GLASSES[i]))
        sites.append(Site(f"{number}{name}", f"{INSTANCE}/Blocks/{number}/{name}", (tx, tz + size / 2), (0, 1)))
    return children


def park_block(c, r):
    x0, x1 = GRID[c] + FRONT, GRID[c + 1] - FRONT
    z0, z1 = GRID[r] + FRONT, GRID[r + 1] - FRONT
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    children = [
        box("Lawn", [cx, 0.05, cz], [w, 0.1, d], LAWN, False),
        box("PathNS", [cx, 0.11, cz], [3, 0.02, d], PATH, False),
        box("PathEW", [cx, 0.11, cz], [w, 0.02, 3], PATH, False),
        {"name": "Fountain", "transform": {"position": [cx, 0, cz]},
         "components": [{"type": "BoxCollider", "size": [7, 1.2, 7], "center": [0, 0.6, 0]}],
         "children": [
             box("Basin", [0, 0.3, 0], [7, 0.6, 7], STONE),
             box("Water", [0, 0.55, 0], [6.2, 0.1, 6.2], WATER, False),
             box("Column", [0, 1.4, 0], [0.8, 2.2, 0.8], STONE),
             box("Bowl", [0, 2.5, 0], [2.4, 0.3, 2.4], STONE),
         ]},
    ]
    trees = 0
    for tx in (-1, 1):
        for tz in (-1, 1):
            for k in range(3):
                trees += 1
                x = cx + tx * (6 + k * 6.5)
                z = cz + tz * (6 + (2 - k) * 6.5)
                children.append({"template": "Tree", "name": f"Tree{trees}", "transform": {"position": r3([x, 0, z])}})
    return children


def terrace(sites, number, path, centre, facing, along, prefix=""):
    """Three walk-in houses side by side (the House* templates of tools/make_houses.py), their fronts on
    the line through `centre` and looking along `facing`, one after the other along `along`; each is a
    site. A house's front door faces its local -z."""
    fx, fz = facing
    ax, az = along
    yaw = front_yaw(-fx, -fz)
    children = []
    t = -15
    for i, (template, width, depth, _) in enumerate(HOUSES):
        name = f"{prefix}House{i + 1}"
        t += width / 2
        front = (centre[0] + ax * t, centre[1] + az * t)
        position = [front[0] - fx * (depth / 2 + 1.5), 0, front[1] - fz * (depth / 2 + 1.5)]
        children.append({"template": template, "name": name, "transform": {"position": r3(position),
                                                                           "rotation": [0, yaw, 0]}})
        # A little front garden wall either side of the path to the door.
        wall = [front[0] - fx * 0.6, 0.4, front[1] - fz * 0.6]
        children.append(box(f"{prefix}Garden{i + 1}", wall, [0.3 if fx else width - 2.2, 0.8, width - 2.2 if fx else 0.3],
                            STONE))
        sites.append(Site(f"{number}{name}", f"{path}/{name}", front, facing, template))
        t += width / 2 + 3
    return children


def oldtown_block(c, r, sites, number, floors_east):
    """The three walk-in houses in a terrace facing the avenue on the block's east or west side, with a
    tower behind them at each end of the block."""
    x0, x1 = GRID[c] + FRONT, GRID[c + 1] - FRONT
    z0, z1 = GRID[r] + FRONT, GRID[r + 1] - FRONT
    east = floors_east
    # The houses' fronts look at the avenue; front door at local -z.
    face_x = x1 if east else x0
    facing = (1, 0) if east else (-1, 0)
    yaw = front_yaw(-facing[0], -facing[1])
    children = terrace(sites, number, f"{INSTANCE}/Blocks/{number}", (face_x, (z0 + z1) / 2), facing, (0, 1))
    size = 18
    back_x = (x0 + size / 2) if east else (x1 - size / 2)
    for i, tz in enumerate((z0 + size / 2, z1 - size / 2)):
        name = f"Tower{c}{r}{i + 1}"
        facing_t = (0, -1) if i == 0 else (0, 1)
        children.append(tower(name, [back_x, 0, tz], front_yaw(*facing_t), size, size, [7, 9][i],
                              WALLS[(c + i + 4) % len(WALLS)], GLASSES[(i + 1) % 3]))
        sites.append(Site(f"{number}{name}", f"{INSTANCE}/Blocks/{number}/{name}", (back_x, tz + facing_t[1] * size / 2),
                          facing_t))
    return children


def outer_ring():
    """Towers outside the ring streets on every side, facing in; they make the skyline. On the north and
    south sides they stand further back, behind the outskirts' terraces."""
    outer = GRID[-1] + FRONT
    children = []
    span = 2 * (outer - 4)
    width = span / len(OUTER_FLOORS) - 2
    for side, (ax, az, fx, fz) in enumerate([(1, 0, 0, 1), (1, 0, 0, -1), (0, 1, 1, 0), (0, 1, -1, 0)]):
        back = outer + (TERRACE_DEPTH if any(s == side for s, _, _ in OUTSKIRTS) else 0)
        for i, floors in enumerate(OUTER_FLOORS[side:] + OUTER_FLOORS[:side]):
            along = -span / 2 + (i + 0.5) * (width + 2)
            depth = OUTER_DEPTH
            x = ax * along - fx * (back + depth / 2)
            z = az * along - fz * (back + depth / 2)
            children.append(tower(f"Outer{side}{i + 1}", [x, 0, z], front_yaw(fx, fz), width, depth, floors,
                                  WALLS[(side * 3 + i) % len(WALLS)], GLASSES[(side + i) % 3]))
    return children


# Terraces of walk-in houses outside the ring street, facing in across it: (side of the outer ring, the
# terrace's name, where its middle stands along the side). The old town alone has six houses; the
# campaign has twenty-one missions on foot or at a roof, and each goes to a house of its own.
OUTSKIRTS = [(0, "South1", -70), (0, "South2", 70), (1, "North1", -70), (1, "North2", 0), (1, "North3", 70)]
# How far behind the ring street's pavement the skyline's towers stand where a terrace is in front.
TERRACE_DEPTH = 13


def outskirts(sites):
    outer = GRID[-1] + FRONT
    terraces = []
    for side, name, along in OUTSKIRTS:
        fz = 1 if side == 0 else -1
        children = terrace(sites, name, f"{INSTANCE}/Outskirts/{name}", (along, -fz * outer), (0, fz), (1, 0))
        terraces.append({"name": name, "children": children})
    return terraces


def ground():
    half = GRID[-1] + FRONT + OUTER_DEPTH + 40
    return {"name": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [2 * half, 1, 2 * half]},
            "components": [mesh([0.42, 0.43, 0.4, 1], False), {"type": "BoxCollider"}]}


def city():
    sites, blocks = [], []
    for (c, r), kind in sorted(BLOCKS.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        number = f"Block{c}{r}"
        if kind == "towers":
            children = towers_block(c, r, FLOORS[(c, r)], sites, number)
        elif kind == "station":
            children = station_block(c, r, sites, number)
        elif kind == "park":
            children = park_block(c, r)
        else:
            children = oldtown_block(c, r, sites, number, floors_east=(c == 0))
        blocks.append({"name": number, "children": children})
    data = {"name": INSTANCE, "children": [
        ground(),
        {"name": "Roads", "children": streets()},
        {"name": "Footways", "children": block_footways()},
        {"name": "Blocks", "children": blocks},
        {"name": "Skyline", "children": outer_ring()},
        {"name": "Outskirts", "children": outskirts(sites)},
    ]}
    return data, sites


# Sites --------------------------------------------------------------------------------------------------

def site_entry(site, near_lane=False):
    """One site in the mission generator's format: positions relative to where the engine parks."""
    fx, fz = site.front
    # The engine parks across the street from the front, in the far lane or, for a house's fire on the
    # roof, in the near lane.
    sx, sz = site.position
    street_centre = street_in_front(site)
    past = HOUSE_PARK_FROM_CENTRE if near_lane else PARK_FROM_CENTRE
    park = (sx + fx * (street_centre + past), sz + fz * (street_centre + past))
    park = (round(park[0], 2), round(park[1], 2))

    def rel(x, y, z):
        return r3([x - park[0], y, z - park[1]])

    # Along the front: the offset right of the front's outward direction.
    ax, az = -fz, fx
    # A truck that comes across the street stops where its body first touches the destination point's
    # 4 m square, short of its middle and at a slant: a driven truck's point lies 1.5 m further on, so that
    # it stops near the lane that the fires and windows below are laid out from, and one that keeps to
    # that lane still runs into the point (it needs about 1.5 m of its width over the square).
    on = -ARRIVE_PAST if near_lane else ARRIVE_PAST
    entry = {"building": site.building, "position": [park[0], 0, park[1]], "drive": 0,
             "arrive": r3([fx * on, 0, fz * on])}
    if site.template is None:
        # Fires at the tower's foot on the pavement, ladder points at its windows above.
        out = TOWER_FIRES_OUT
        entry["carFires"] = [{"position": rel(sx + fx * out + ax * o, 0.15, sz + fz * out + az * o), "flare": k == 0}
                             for k, o in enumerate(TOWER_FIRE_OFFSETS)]
        entry["ladderPoints"] = [rel(sx + fx * 0.6 + ax * o, LOBBY + (f - 1) * FLOOR + 1.65, sz + fz * 0.6 + az * o)
                                 for f, o in LADDER_WINDOWS]
        return entry
    # A walk-in house: fires by the garden, ladder points at its front, a fire on its roof, rooms and
    # people inside.
    house_yaw = front_yaw(-fx, -fz)
    width, depth, walls = next((w, d, h) for t, w, d, h in HOUSES if t == site.template)
    hx, hz = sx - fx * (depth / 2 + 1.5), sz - fz * (depth / 2 + 1.5)

    def inside(x, z):
        ox, oz = rotate(house_yaw, x, z)
        return hx + ox, hz + oz

    # From the far lane fires on the pavement by the kerb are 11 to 12 m from the truck, as a tower's
    # are: by the garden wall they would be at the end of the cannon's reach, where most of the water
    # falls short. From the near lane the truck stands 6 m from the garden: fires by the gate would
    # be too close below its cannon, so they burn further along, by the garden's corners and in the gaps
    # to the next houses.
    out, offsets = (1.2, (-4.5, 4.5, -6.0, 6.0)) if near_lane else (TOWER_FIRES_OUT, (-4.5, 4.5, -2.5, 2.5))
    entry["carFires"] = [{"position": rel(sx + fx * out + ax * o, 0.15, sz + fz * out + az * o), "flare": k == 0}
                         for k, o in enumerate(offsets)]
    entry["ladderPoints"] = [rel(sx - fx * 0.4 + ax * o, 3.4, sz - fz * 0.4 + az * o) for o in (-2.2, 2.2)]
    if near_lane:
        # On the roof's slope just behind the front gable, in reach of the cannon and of the helicopter.
        rx, rz = inside(width / 4, -depth / 2 + 0.6)
        entry["roofFires"] = [{"position": rel(rx, walls + HOUSE_ROOF / 2, rz), "flare": False}]
    rooms = ROOMS[site.template]
    door = f"{site.building}/"
    spawn = (sx + fx * 2.5, sz + fz * 2.5)
    entry["onFoot"] = {
        "spawn": {"position": rel(spawn[0], 0, spawn[1]), "rotation": [0, front_yaw(-fx, -fz), 0]},
        "dropOff": rel(sx - fx * DROP_OFF_IN + ax * (width / 2 + 1.5), 0, sz - fz * DROP_OFF_IN + az * (width / 2 + 1.5)),
        "fires": [{"name": name, "position": rel(inside(*xz)[0], 0.1, inside(*xz)[1]),
                   "doors": [door + d for d in doors]} for name, xz, doors in rooms["fires"]],
        "civilians": [{"position": rel(inside(*xz)[0], 0.1, inside(*xz)[1]),
                       "rotation": [0, (house_yaw + turn) % 360, 0], "animation": anim, "cough": True,
                       "color": CIVILIAN_COLORS[k % 3], "doors": [door + d for d in doors]}
                      for k, (xz, turn, anim, doors) in enumerate(rooms["civilians"])],
    }
    return entry


def street_in_front(site):
    """How far the centre line of the street in front of a site's front lies from its block's edge."""
    fx, fz = site.front
    sx, sz = site.position
    coordinate = sx if fx else sz
    facing = fx or fz
    centre = min((g for g in GRID if (g - coordinate) * facing > 0), key=lambda g: abs(g - coordinate))
    return abs(centre - coordinate)


def site_table(sites):
    entries = {}
    for s in sites:
        entries[s.name] = site_entry(s)
        if s.template is not None:
            entries[s.name + NEAR_LANE] = site_entry(s, near_lane=True)
    # The drive from the station: a rough time at a city pace, so the star times stay fair for far sites.
    start = START
    for s in entries.values():
        x, z = s["position"][0], s["position"][2]
        s["drive"] = int(round((abs(x - start[0]) + abs(z - start[2])) / 8.0 / 5.0) * 5) + 10
    return {"world": "WorldCity", "scene": "assets/scenes/WorldCity.json", "prefix": "CityMission",
            "title": "City", "sites": entries, "sequence": sequence(entries)}


# The engines start in front of the fire station, in the south street's inner lane towards the west (the
# block's traffic keeps to the kerb-side lane).
START = [0.0, 0.0, GRID[0] + STREET_WIDTH / 4 - 0.25]


def capabilities(entry):
    on_foot = entry.get("onFoot", {})
    return (len(entry.get("carFires", [])), len(entry.get("roofFires", [])), len(entry.get("ladderPoints", [])),
            len(on_foot.get("fires", [])), len(on_foot.get("civilians", [])))


def sequence(entries):
    """A site for each of the campaign's missions, each at a building of its own while the city has
    buildings enough. Missions on foot or with a fire on a roof go to the walk-in houses, the others to
    the towers, whose windows are high; a house's near-lane site is only for a fire on its roof. The
    houses go to the missions that need the most rooms first, each taking the smallest house that holds
    it; within each kind the later missions get the longer drives."""
    with open(os.path.join(ROOT, "tools", "missions", "mission_rules.json"), encoding="utf-8") as f:
        rules = json.load(f)["missions"]

    def need(rule):
        return (len(rule["carFires"]), len(rule.get("roofFires", [])), rule["ladderPoints"], len(rule["fpsFires"]),
                rule["civilians"])

    def fits(name, rule):
        near = name.endswith(NEAR_LANE)
        return near == bool(need(rule)[1]) and all(h >= n for h, n in zip(capabilities(entries[name]), need(rule)))

    def rooms(name):
        return len(entries[name].get("onFoot", {}).get("fires", []))

    def by_drive(names):
        return sorted(names, key=lambda n: (entries[n]["drive"], n))

    houses = by_drive(n for n, e in entries.items() if "onFoot" in e)
    towers = by_drive(n for n, e in entries.items() if "onFoot" not in e)
    chosen = {}
    on_foot = [r for r in rules if any(need(r)[1:2] + need(r)[3:])]
    used = set()
    for size in sorted({max(need(r)[3:]) for r in on_foot}, reverse=True):
        missions = [r for r in on_foot if max(need(r)[3:]) == size]
        for rule in missions:
            fitting = [n for n in houses if fits(n, rule)]
            fresh = [n for n in fitting if entries[n]["building"] not in used] or fitting
            if not fresh:
                raise SystemExit(f"no city site holds mission {rule['index']}")
            pick = min(fresh, key=lambda n: (rooms(n), entries[n]["drive"], n))
            chosen[rule["index"]] = pick
            used.add(entries[pick]["building"])
        # Then the picks in play order get the drives from the shortest to the longest.
        picks = by_drive(chosen[r["index"]] for r in missions)
        for rule, pick in zip(missions, picks):
            chosen[rule["index"]] = pick
    # The towers all hold the same: the missions spread over them from the nearest to the furthest.
    rest = [r for r in rules if r not in on_foot]
    for k, rule in enumerate(rest):
        spread = towers[round(k * (len(towers) - 1) / max(1, len(rest) - 1))] if len(rest) <= len(towers) \
            else towers[k % len(towers)]
        if not fits(spread, rule):
            raise SystemExit(f"no city site holds mission {rule['index']}")
        chosen[rule["index"]] = spread
    return [chosen[r["index"]] for r in rules]


def main(args):
    data, sites = city()
    outputs = {OUTPUT: render(data, 0, 0) + "\n", SITES: render(site_table(sites), 0, 0) + "\n"}
    if args[:1] == ["--check"]:
        stale = []
        for path, text in outputs.items():
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                stale.append(os.path.relpath(path, ROOT))
        if stale:
            print(", ".join(stale) + " not what tools/make_city.py writes; run it, or move the change into the tool")
            return 1
        return 0
    for path, text in outputs.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
