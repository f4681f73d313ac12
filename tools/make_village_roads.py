#!/usr/bin/env python3
"""Writes the village's streets and town: assets/templates/VillageRoads.json.

Three groups under the template's root:
- Roads: a ring road round the village (north, south, east, west), the links and streets inside it, each
  an asphalt surface with its centre line dashed every 6 m, and zebra crossings on the ring.
- Footways: raised pavements along the ring and the market street, each with its kerb.
- Town: terraces of shop and town houses facing the ring road from outside. A house is a box of walls
  with a roof, a cornice, a door, a window above its sill on every floor, and on a shop's ground floor a
  shop window under an awning. Houses of a terrace stand side by side, each after its gap.

Other tools read this file (tools/make_traffic_paths.py drives its paths on the road surfaces): after a
change here, run `tools/make_traffic_paths.py --check`.

    tools/make_village_roads.py            # rewrite assets/templates/VillageRoads.json
    tools/make_village_roads.py --check    # exit 1 if the file is not what this writes
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render, write_or_check  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUTPUT = os.path.join(ROOT, "assets", "templates", "VillageRoads.json")

ASPHALT = [0.16, 0.16, 0.17, 1]
PAINT = [0.92, 0.92, 0.88, 1]
PAVING = [0.62, 0.6, 0.57, 1]
KERB = [0.78, 0.77, 0.74, 1]
ROOF_SLATE = [0.32, 0.3, 0.3, 1]
ROOF_BLUE = [0.25, 0.28, 0.3, 1]
ROOF_TILE = [0.42, 0.2, 0.16, 1]
GLASS = [0.16, 0.24, 0.34, 1]
TRIM = [0.93, 0.92, 0.88, 1]
DOOR = [0.3, 0.2, 0.14, 1]

BROWN = [0.55, 0.5, 0.46, 1]
SAND = [0.86, 0.78, 0.62, 1]
OCHRE = [0.88, 0.7, 0.5, 1]
WHITE = [0.8, 0.8, 0.76, 1]
GREY_BLUE = [0.6, 0.66, 0.72, 1]
ROSE = [0.78, 0.62, 0.6, 1]
BRICK = [0.72, 0.42, 0.32, 1]

RED_AWNING = [0.7, 0.12, 0.1, 1]
GREEN_AWNING = [0.1, 0.4, 0.2, 1]
BLUE_AWNING = [0.15, 0.25, 0.6, 1]
YELLOW_AWNING = [0.85, 0.6, 0.1, 1]

# Road surfaces lie just above the ground, their markings just above the surface.
ROAD_Y = 0.01
DASH_Y = 0.012
STRIPE_Y = 0.013
DASH_LENGTH = 2.5
DASH_WIDTH = 0.2
DASH_SPACING = 6
# The first dash starts this far from a road's end, and the last ends no nearer to the other.
DASH_MARGIN = 3

# Roads: name, centre, surface size (x, y, z), and the axis the road runs along.
ROADS = [
    ("NorthRoad", [0.0, ROAD_Y, 88.0], [200, 0.02, 10], "x"),
    ("SouthRoad", [0.0, ROAD_Y, -88.0], [200, 0.02, 10], "x"),
    ("EastRoad", [95.0, ROAD_Y, 0.0], [10, 0.02, 166], "z"),
    ("WestRoad", [-95.0, ROAD_Y, 0.0], [10, 0.02, 166], "z"),
    ("HighStreetNorth", [0.0, ROAD_Y, 79.0], [9.0, 0.02, 8], "z"),
    ("HighStreetSouth", [0.0, ROAD_Y, -79.0], [9.0, 0.02, 8], "z"),
    ("EastLaneLink", [70.0, ROAD_Y, 0.0], [40, 0.02, 8], "x"),
    ("WestLaneLink", [-67.0, ROAD_Y, 15.0], [46, 0.02, 8], "x"),
    ("MarketStreet", [0.0, ROAD_Y, 109.5], [9.0, 0.02, 33], "z"),
    ("StationStreet", [0.0, ROAD_Y, -109.5], [9.0, 0.02, 33], "z"),
]

# Zebra crossings on the ring: name, centre, and the axis the road runs along (stripes run across it).
CROSSINGS = [
    ("CrossingNorth", [0, ROAD_Y, 88], "x"),
    ("CrossingSouth", [0, ROAD_Y, -88], "x"),
    ("CrossingEast", [95, ROAD_Y, 0], "z"),
]
STRIPES = 8
STRIPE_FIRST = -4.4
STRIPE_SPACING = 1.2
STRIPE_WIDTH = 0.6
STRIPE_LENGTH = 3.0

# Footways: name, centre, size, and its kerb's centre and size on the road side.
FOOTWAY_Y = 0.075
KERB_Y = 0.08
FOOTWAYS = [
    ("NorthFootwayW", [-52.25, 95.0], [95.5, 4], [-52.25, 93], [95.5, 0.3]),
    ("NorthFootwayE", [52.25, 95.0], [95.5, 4], [52.25, 93], [95.5, 0.3]),
    ("SouthFootwayW", [-52.25, -95.0], [95.5, 4], [-52.25, -93], [95.5, 0.3]),
    ("SouthFootwayE", [52.25, -95.0], [95.5, 4], [52.25, -93], [95.5, 0.3]),
    ("EastFootway", [102.0, 0.0], [4, 80], [100, 0.0], [0.3, 80]),
    ("NorthInnerW", [-47.25, 81.0], [85.5, 4], [-47.25, 83], [85.5, 0.3]),
    ("NorthInnerE", [47.25, 81.0], [85.5, 4], [47.25, 83], [85.5, 0.3]),
    ("SouthInnerW", [-47.25, -81.0], [85.5, 4], [-47.25, -83], [85.5, 0.3]),
    ("SouthInnerE", [47.25, -81.0], [85.5, 4], [47.25, -83], [85.5, 0.3]),
    ("MarketFootwayW", [-6.5, 111.5], [4.0, 29], [-4.5, 111.5], [0.3, 29]),
    ("MarketFootwayE", [6.5, 111.5], [4.0, 29], [4.5, 111.5], [0.3, 29]),
]

FLOOR_HEIGHT = 3
# The walls rise this far above the top floor (the cornice's band).
PARAPET = 0.6
# A house's fronts stand this far from the ring road's centre line.
FRONT_LINE = 97
EAST_FRONT_LINE = 104

# Terraces: name prefix, the rotation that turns a house's front (local +z) to the street, where the
# terrace starts along the street, and its houses: (gap before it, width, depth, floors, walls, roof,
# awning of a shop or None).
TERRACES = [
    ("NorthWestHouse", 180, -96, [
        (0, 12, 9, 4, BROWN, ROOF_SLATE, RED_AWNING),
        (0, 9, 12, 3, SAND, ROOF_SLATE, None),
        (0, 11, 9, 4, SAND, ROOF_BLUE, GREEN_AWNING),
        (2, 9, 12, 4, SAND, ROOF_SLATE, GREEN_AWNING),
        (0, 14, 9, 2, OCHRE, ROOF_TILE, None),
        (2, 11, 9, 3, WHITE, ROOF_SLATE, None),
        (0, 9, 12, 3, GREY_BLUE, ROOF_BLUE, None),
    ]),
    ("NorthEastHouse", 180, 10, [
        (0, 14, 12, 4, WHITE, ROOF_TILE, GREEN_AWNING),
        (2, 11, 9, 3, OCHRE, ROOF_TILE, None),
        (2, 14, 10, 2, SAND, ROOF_BLUE, None),
        (0, 11, 10, 4, SAND, ROOF_BLUE, BLUE_AWNING),
        (0, 12, 12, 4, OCHRE, ROOF_TILE, RED_AWNING),
        (0, 14, 12, 2, SAND, ROOF_BLUE, None),
    ]),
    ("SouthWestHouse", 0, -96, [
        (0, 14, 10, 4, BROWN, ROOF_TILE, YELLOW_AWNING),
        (0, 11, 12, 2, GREY_BLUE, ROOF_SLATE, BLUE_AWNING),
        (0, 11, 10, 4, ROSE, ROOF_TILE, YELLOW_AWNING),
        (0, 12, 9, 4, ROSE, ROOF_BLUE, YELLOW_AWNING),
        (0, 14, 9, 3, SAND, ROOF_SLATE, GREEN_AWNING),
        (0, 14, 12, 3, WHITE, ROOF_TILE, YELLOW_AWNING),
    ]),
    ("SouthEastHouse", 0, 10, [
        (0, 12, 12, 3, BRICK, ROOF_BLUE, None),
        (2, 9, 10, 4, GREY_BLUE, ROOF_TILE, YELLOW_AWNING),
        (2, 14, 9, 3, SAND, ROOF_SLATE, None),
        (0, 12, 12, 2, SAND, ROOF_SLATE, None),
        (2, 9, 10, 2, SAND, ROOF_SLATE, None),
        (0, 12, 10, 3, GREY_BLUE, ROOF_SLATE, YELLOW_AWNING),
        (0, 12, 10, 3, SAND, ROOF_SLATE, BLUE_AWNING),
    ]),
    ("EastHouse", 270, -38, [
        (0, 12, 10, 4, BRICK, ROOF_BLUE, BLUE_AWNING),
        (0, 9, 12, 3, BROWN, ROOF_SLATE, None),
        (2, 12, 9, 3, ROSE, ROOF_SLATE, None),
        (2, 11, 12, 2, ROSE, ROOF_SLATE, None),
        (0, 11, 12, 3, WHITE, ROOF_BLUE, RED_AWNING),
        (2, 14, 10, 2, BROWN, ROOF_BLUE, None),
    ]),
]


# How much each surface's color varies over the world (the renderer's grain): asphalt and paving wear in
# patches, plaster less; paint, glass and trim stay clean.
GRAIN = {id(ASPHALT): 0.7, id(PAVING): 0.6, id(KERB): 0.4}
WALL_GRAIN = 0.35


def mesh(color, shadows=True, grain=None):
    renderer = {"type": "MeshRenderer", "mesh": "Box", "color": color}
    if not shadows:
        renderer["castShadows"] = False
    grain = GRAIN.get(id(color)) if grain is None else grain
    if grain:
        renderer["grain"] = grain
    return renderer


def part(name, position, scale, color, shadows=True, grain=None):
    return {"name": name, "transform": {"position": position, "scale": scale},
            "components": [mesh(color, shadows, grain)]}


def road(name, centre, size, axis, gaps=()):
    """A road surface with its dashed centre line; `gaps` are (from, to) stretches along the road, such
    as junctions, that get no dashes."""
    children = [part("Surface", [0, 0, 0], size, ASPHALT, shadows=False)]
    length = size[0] if axis == "x" else size[2]
    along = -length / 2 + DASH_MARGIN
    index = 1
    while along <= length / 2 - DASH_MARGIN:
        if any(a - DASH_LENGTH / 2 < along < b + DASH_LENGTH / 2 for a, b in gaps):
            along += DASH_SPACING
            continue
        if axis == "x":
            dash = part(f"Dash{index}", [along, DASH_Y, 0], [DASH_LENGTH, 0.01, DASH_WIDTH], PAINT, False)
        else:
            dash = part(f"Dash{index}", [0, DASH_Y, along], [DASH_WIDTH, 0.01, DASH_LENGTH], PAINT, False)
        children.append(dash)
        along += DASH_SPACING
        index += 1
    return {"name": name, "transform": {"position": centre}, "children": children}


def crossing(name, centre, axis, stripes=STRIPES, first=STRIPE_FIRST):
    children = []
    for i in range(stripes):
        across = first + i * STRIPE_SPACING
        if axis == "x":
            stripe = part(f"Stripe{i + 1}", [across, STRIPE_Y, 0], [STRIPE_WIDTH, 0.01, STRIPE_LENGTH], PAINT, False)
        else:
            stripe = part(f"Stripe{i + 1}", [0, STRIPE_Y, across], [STRIPE_LENGTH, 0.01, STRIPE_WIDTH], PAINT, False)
        children.append(stripe)
    return {"name": name, "transform": {"position": centre}, "children": children}


def footways(table=FOOTWAYS):
    objects = []
    for name, (x, z), (sx, sz), (kx, kz), (ksx, ksz) in table:
        objects.append({"name": name, "transform": {"position": [x, FOOTWAY_Y, z], "scale": [sx, 0.15, sz]},
                        "components": [mesh(PAVING, False), {"type": "BoxCollider"}]})
        objects.append(part(name + "Kerb", [kx, KERB_Y, kz], [ksx, 0.16, ksz], KERB, False))
    return objects


def house(name, position, rotation, width, depth, floors, walls, roof, awning):
    height = floors * FLOOR_HEIGHT + PARAPET
    front = depth / 2
    # Window columns spread over the front less a metre at each side; the door takes the middle one.
    usable = width - 2
    columns = usable // 3
    xs = [-usable / 2 + usable / columns * (c + 0.5) for c in range(columns)]
    door_column = columns // 2
    door = part("Door", [xs[door_column], 1.15, front + 0.03], [1.3, 2.3, 0.1], DOOR)

    children = [
        part("Walls", [0, height / 2, 0], [width, height, depth], walls, grain=WALL_GRAIN),
        part("Roof", [0, height + 0.15, 0], [width + 0.4, 0.3, depth + 0.4], roof),
        part("Cornice", [0, height - 0.3, front + 0.1], [width + 0.2, 0.3, 0.25], TRIM),
    ]
    # A shop's ground floor is its door and shop window; a town house has windows beside its door.
    if awning:
        children.append(door)
    for floor in range(1, floors + 1):
        if floor == 1 and awning:
            continue
        base = (floor - 1) * FLOOR_HEIGHT
        for c, x in enumerate(xs):
            if floor == 1 and c == door_column:
                children.append(door)
                continue
            children.append(part(f"Window{floor}_{c + 1}", [x, base + 1.9, front + 0.04], [1.2, 1.5, 0.08], GLASS,
                                 False))
            children.append(part(f"Sill{floor}_{c + 1}", [x, base + 1.08, front + 0.1], [1.4, 0.12, 0.2], TRIM, False))
    if awning:
        # The shop window fills the front from the left wall's pillar to beside the door.
        shop_width = width / 2 - 1.5
        children.append(part("ShopWindow", [-0.75 - shop_width / 2, 1.5, front + 0.04], [shop_width, 2.0, 0.08],
                             GLASS, False))
        children.append(part("Awning", [0, 2.9, front + 0.7], [width - 0.6, 0.12, 1.4], awning))
    return {"name": name, "transform": {"position": position, "rotation": [0, rotation, 0]},
            "components": [{"type": "BoxCollider", "size": [width, height, depth], "center": [0, height / 2, 0]}],
            "children": children}


def town():
    houses = []
    for prefix, rotation, start, row in TERRACES:
        edge = start
        for number, (gap, width, depth, floors, walls, roof, awning) in enumerate(row, 1):
            edge += gap
            along = edge + width / 2
            edge += width
            if rotation == 180:
                position = [along, 0, FRONT_LINE + depth / 2]
            elif rotation == 0:
                position = [along, 0, -(FRONT_LINE + depth / 2)]
            else:
                position = [EAST_FRONT_LINE + depth / 2, 0, along]
            houses.append(house(f"{prefix}{number}", position, rotation, width, depth, floors, walls, roof, awning))
    return houses


def village():
    roads = [road(*r) for r in ROADS] + [crossing(*c) for c in CROSSINGS]
    return {"name": "VillageRoads", "children": [
        {"name": "Roads", "children": roads},
        {"name": "Footways", "children": footways()},
        {"name": "Town", "children": town()},
    ]}


def main(args):
    return write_or_check(OUTPUT, render(village(), 0, 0) + "\n", "tools/make_village_roads.py", args[:1] == ["--check"])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
