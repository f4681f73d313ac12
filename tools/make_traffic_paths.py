#!/usr/bin/env python3
"""Lays a world's traffic paths along its roads and writes them as a template.

    tools/make_traffic_paths.py                       # rewrites assets/templates/VillageTraffic.json
    tools/make_traffic_paths.py --world city          # rewrites assets/templates/CityTraffic.json
    tools/make_traffic_paths.py [--world city] --check  # only drives the paths and reports how the cars keep to them
    tools/make_traffic_paths.py [--world city] --unchanged  # exit 1 if the file is not what this writes (no drive)

The streets are read from the road surfaces of the world (the village: assets/templates/VillageRoads.json
and the Village object of assets/scenes/W0.json; the city: assets/templates/City.json), so the paths
follow when a road moves. Traffic keeps to the right. Every block between the streets gets a path round
it clockwise in its kerb-side lanes, which only ever turns right; the ring road's outer lanes carry one
path round the whole world anticlockwise. Each lane therefore belongs to exactly one path and no two
paths share a piece of road. In the village, the high street's end by the big house, where the first
mission burns, and the dead-end streets carry no traffic; a stop volume across the far end of each dead
end takes a car that was knocked off its path off the road. The city's streets have no dead ends.

Waypoints stand about 6 units apart, further than the 3 units within which a car counts one as reached,
so a car never loses a frame to two waypoints at once; a corner is a curve of closer waypoints, set a
little inside it because the cars run wide of a curve. The check drives the largest car, the bus, round every path with the
game's own steering (turn toward the waypoint by 1.7 of the remaining turn a second, 7 units a second)
and fails when a corner of it leaves the road (by more than a little over plain grass) or touches a
kerb or a house, or when the ground a van covers on two different paths overlaps anywhere.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

SPACING = 6.0
# Along a corner's arc the waypoints stand closer, so the cars follow the curve.
ARC_SPACING = 4.0
# Corners by turn (+1 right, -1 left): the radius of the curve, and how far inside it its waypoints
# stand, because the cars run a little wide (they turn by a share of the remaining turn). Found by
# driving the bus through them: tight right turns keep the long bus off the inner kerb, wide left turns
# keep its tail off the outer one.
CORNERS = {1: (2.5, 0.5), -1: (12.0, 0.5)}
# A lane's middle lies this far inside the road's edge: room for the widest car and a little kerb.
LANE_FROM_EDGE = 1.75
# The game's steering, for the check.
MAX_DISTANCE = 3.0
ROTATION_SPEED = 1.7
SPEED = 7.0
# The grid the check lays over the ground to find where two paths' cars would meet.
CELL = 0.25
# How far a corner of the bus may cut over plain grass (no kerb there, nothing to hit).
GRASS_TOLERANCE = 0.5
# The bus: its footprint about its turning point (half width, front, back). It must keep to the road.
BUS = (1.03, 2.3, 4.5)
# The van's footprint: two vans of different paths must never meet. Two buses swinging wide of the
# same narrow junction at the same moment may touch (the cars then stop, honk and drive on).
VAN = (0.95, 2.1, 2.8)

# The village's streets: the road surfaces that make each one, by object name.
VILLAGE_STREETS = {
    "HighStreet": ["HighStreet", "HighStreetNorth", "HighStreetSouth"],
    "EastLane": ["EastLane", "EastLaneLink"],
    "WestLane": ["WestLane", "WestLaneLink"],
    "NorthRoad": ["NorthRoad"],
    "SouthRoad": ["SouthRoad"],
    "EastRoad": ["EastRoad"],
    "WestRoad": ["WestRoad"],
}

# Each path: the streets it drives, in order, and which way (+ toward growing x or z, - the other),
# optionally with the curve (radius, inset) of the corner at the leg's end where the corner's kind does
# not fit. Consecutive legs meet where their lanes cross.
VILLAGE_PATHS = {
    "TrafficSouthEast": [("HighStreet", "+"), ("EastLane", "+"), ("EastRoad", "-"), ("SouthRoad", "-")],
    "TrafficSouthWest": [("WestLane", "+"), ("HighStreet", "-"), ("SouthRoad", "-"), ("WestRoad", "+")],
    # Round the north of the village; it crosses the high street by the big house instead of driving up
    # to its door.
    "TrafficNorth": [("EastRoad", "-"), ("EastLane", "-"), ("HighStreet", "+", 6.0, 1.0), ("WestLane", "-"), ("WestRoad", "+"),
                     ("NorthRoad", "+")],
    "TrafficRing": [("SouthRoad", "+"), ("EastRoad", "+"), ("NorthRoad", "-"), ("WestRoad", "-")],
}

# Stop volumes: across the far ends of the dead-end streets that no path drives, as (name, centre,
# size). A car knocked off its path that drives into one stops for good there and, out of sight, leaves
# the road, instead of driving into the houses at the end. The high street's end by the big house gets
# none: a car stopped there for good would stand in the way of the first mission's fire engine.
VILLAGE_STOP_VOLUMES = [
    ("StopHighStreetNorthEnd", (0.0, 1.0, 49.0), (9.0, 2.0, 1.0)),
    ("StopMarketStreetEnd", (0.0, 1.0, 123.0), (9.0, 2.0, 1.0)),
    ("StopStationStreetEnd", (0.0, 1.0, -123.0), (9.0, 2.0, 1.0)),
]


# The city: a street of each avenue (along z, west to east) and street (along x, south to north).
CITY_AVENUES = ["AvenueA", "AvenueB", "AvenueC", "AvenueD"]
CITY_CROSS_STREETS = ["FirstStreet", "SecondStreet", "ThirdStreet", "FourthStreet"]
CITY_STREETS = {name: [name] for name in CITY_AVENUES + CITY_CROSS_STREETS}
# Round each of the three by three blocks clockwise, and round the whole city on the outer lanes.
CITY_PATHS = {
    f"TrafficBlock{c}{r}": [(CITY_AVENUES[c], "+"), (CITY_CROSS_STREETS[r + 1], "+"), (CITY_AVENUES[c + 1], "-"),
                            (CITY_CROSS_STREETS[r], "-")]
    for r in range(3) for c in range(3)
}
CITY_PATHS["TrafficRing"] = [("FirstStreet", "+"), ("AvenueD", "+"), ("FourthStreet", "-"), ("AvenueA", "-")]


class World:
    def __init__(self, name, roads, scene_object, streets, paths, stop_volumes, output):
        self.name, self.roads, self.scene_object = name, roads, scene_object
        self.streets, self.paths, self.stop_volumes, self.output = streets, paths, stop_volumes, output


WORLDS = {
    "village": World("VillageTraffic", os.path.join(TEMPLATES, "VillageRoads.json"),
                     (os.path.join(ROOT, "assets", "scenes", "W0.json"), "Village"), VILLAGE_STREETS,
                     VILLAGE_PATHS, VILLAGE_STOP_VOLUMES, os.path.join(TEMPLATES, "VillageTraffic.json")),
    "city": World("CityTraffic", os.path.join(TEMPLATES, "City.json"), None, CITY_STREETS, CITY_PATHS, [],
                  os.path.join(TEMPLATES, "CityTraffic.json")),
}


def city_rectangles(world):
    """Road surfaces and solid colliders of a world laid out in one template, at any depth: every
    "Surface..." box under Roads/NAME belongs to street NAME; every solid box collider, also of the
    templates placed in it, is an obstacle."""
    surfaces, solids = {}, []

    def merge(name, r):
        old = surfaces.get(name)
        surfaces[name] = r if old is None else (min(old[0], r[0]), min(old[1], r[1]), max(old[2], r[2]),
                                                max(old[3], r[3]))

    def walk(o, origin, yaw, street):
        t = o.get("transform", {})
        px, _, pz = t.get("position", [0, 0, 0])
        a = math.radians(yaw)
        x = origin[0] + px * math.cos(a) + pz * math.sin(a)
        z = origin[1] - px * math.sin(a) + pz * math.cos(a)
        own = yaw + t.get("rotation", [0, 0, 0])[1]
        scale = t.get("scale", [1, 1, 1])
        if street and o["name"].startswith("Surface"):
            # Street pieces are laid along the axes: their rectangle is their scale.
            merge(street, (x - scale[0] / 2, z - scale[2] / 2, x + scale[0] / 2, z + scale[2] / 2))
        for comp in o.get("components", []):
            if comp["type"] == "BoxCollider" and not comp.get("isTrigger") and o["name"] != "Ground":
                size = comp.get("size", [1, 1, 1])
                centre = comp.get("center", [0, 0, 0])
                sx, sz = size[0] * scale[0], size[2] * scale[2]
                if round(own) % 180 == 90:
                    sx, sz = sz, sx
                cx = x + centre[0] * math.cos(math.radians(own)) + centre[2] * math.sin(math.radians(own))
                cz = z - centre[0] * math.sin(math.radians(own)) + centre[2] * math.cos(math.radians(own))
                solids.append((o["name"], (cx - sx / 2, cz - sz / 2, cx + sx / 2, cz + sz / 2)))
        children = list(o.get("children", []))
        if "template" in o:
            with open(os.path.join(TEMPLATES, o["template"] + ".json"), encoding="utf-8") as f:
                children += json.load(f).get("children", [])
        for c in children:
            walk(c, (x, z), own, street)

    with open(world.roads, encoding="utf-8") as f:
        data = json.load(f)
    for group in data["children"]:
        if group["name"] == "Roads":
            for o in group.get("children", []):
                walk(o, (0.0, 0.0), 0.0, o["name"])
        else:
            walk(group, (0.0, 0.0), 0.0, None)
    return surfaces, solids


def load_rectangles(world):
    """Road surfaces and solid colliders (footways, houses) as axis-aligned rectangles on the ground."""
    if world.scene_object is None:
        return city_rectangles(world)
    with open(world.roads, encoding="utf-8") as f:
        roads = json.load(f)
    with open(world.scene_object[0], encoding="utf-8") as f:
        scene = json.load(f)
    surfaces, solids = {}, []

    def rect(centre, size, yaw=0.0):
        sx, sz = size[0], size[2]
        if round(yaw) % 180 == 90:
            sx, sz = sz, sx
        return (centre[0] - sx / 2, centre[2] - sz / 2, centre[0] + sx / 2, centre[2] + sz / 2)

    for group in roads["children"]:
        for o in group.get("children", []):
            pos = o.get("transform", {}).get("position", [0, 0, 0])
            yaw = o.get("transform", {}).get("rotation", [0, 0, 0])[1]
            if group["name"] == "Roads":
                for c in o.get("children", []):
                    if c["name"] == "Surface":
                        surfaces[o["name"]] = rect(pos, c["transform"]["scale"])
            for comp in o.get("components", []):
                if comp["type"] == "BoxCollider" and not comp.get("isTrigger"):
                    scale = o.get("transform", {}).get("scale", [1, 1, 1])
                    size = comp.get("size", [1, 1, 1])
                    solids.append((o["name"], rect(pos, [size[0] * scale[0], 0, size[2] * scale[2]], yaw)))
    village = next(o for o in scene["objects"] if o.get("name") == world.scene_object[1])
    for o in village["children"]:
        t = o.get("transform", {})
        if o["name"] in ("HighStreet", "EastLane", "WestLane"):
            surfaces[o["name"]] = rect(t["position"], t["scale"])
        for c in o.get("children", []):
            if any(k["type"] == "BoxCollider" for k in c.get("components", [])):
                p = t.get("position", [0, 0, 0])
                cp = c["transform"]["position"]
                solids.append((o["name"], rect([p[0] + cp[0], 0, p[2] + cp[2]], c["transform"]["scale"],
                                               t.get("rotation", [0, 0, 0])[1])))
    return surfaces, solids


class Street:
    def __init__(self, name, rects):
        x0 = min(r[0] for r in rects)
        z0 = min(r[1] for r in rects)
        x1 = max(r[2] for r in rects)
        z1 = max(r[3] for r in rects)
        self.name = name
        # A street runs along its longer side.
        self.along_z = (z1 - z0) > (x1 - x0)
        widths = [(r[2] - r[0]) if self.along_z else (r[3] - r[1]) for r in rects]
        self.width = min(widths)
        self.middle = (x0 + x1) / 2 if self.along_z else (z0 + z1) / 2
        self.lane = self.width / 2 - LANE_FROM_EDGE

    def lane_line(self, sign):
        """The lane on the right of a car driving the street in direction sign: (axis, coordinate)."""
        # +Z forward, +X right: driving +z the right is +x; driving +x the right is -z.
        if self.along_z:
            return "x", self.middle + (self.lane if sign > 0 else -self.lane)
        return "z", self.middle + (-self.lane if sign > 0 else self.lane)


def corners_of(path, streets):
    """The lane crossings of consecutive legs, each with its curve (radius, inset) or None."""
    legs, curves = [], []
    for name, direction, *curve in path:
        curves.append(tuple(curve) if curve else None)
        sign = 1 if direction == "+" else -1
        axis, value = streets[name].lane_line(sign)
        legs.append((name, sign, axis, value))
    corners = []
    for i, leg in enumerate(legs):
        nxt = legs[(i + 1) % len(legs)]
        assert leg[2] != nxt[2], "consecutive legs must cross: " + leg[0] + ", " + nxt[0]
        x = leg[3] if leg[2] == "x" else nxt[3]
        z = leg[3] if leg[2] == "z" else nxt[3]
        corners.append((x, z))
    # Leg i runs from corners[i-1] to corners[i]; curves[i] shapes the corner at its end.
    return corners, curves


def turn_of(before, corner, after):
    """+1 for a right turn at the corner, -1 for a left one."""
    ax, az = corner[0] - before[0], corner[1] - before[1]
    bx, bz = after[0] - corner[0], after[1] - corner[1]
    # +X right, +Z forward: heading +z and turning to +x is a right turn.
    return 1 if az * bx - ax * bz > 0 else -1


def waypoints_of(corners, curves, ideal=False):
    """Straight legs every SPACING units, each corner rounded on an arc of its radius. The ideal path
    is the curve itself, finely sampled, for measuring how far the cars stray."""
    n = len(corners)
    entries, exits, arcs = [], [], []
    for i, c in enumerate(corners):
        before, after = corners[i - 1], corners[(i + 1) % n]
        radius, inset = curves[i] or CORNERS[turn_of(before, c, after)]
        if ideal:
            inset = 0.0
        din = ((c[0] - before[0]) / math.dist(before, c), (c[1] - before[1]) / math.dist(before, c))
        dout = ((after[0] - c[0]) / math.dist(c, after), (after[1] - c[1]) / math.dist(c, after))
        entry = (c[0] - din[0] * radius, c[1] - din[1] * radius)
        exit_ = (c[0] + dout[0] * radius, c[1] + dout[1] * radius)
        # The arc's centre is one radius in from both tangent points.
        centre = (entry[0] + dout[0] * radius, entry[1] + dout[1] * radius)
        a0 = math.atan2(entry[0] - centre[0], entry[1] - centre[1])
        a1 = math.atan2(exit_[0] - centre[0], exit_[1] - centre[1])
        sweep = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
        steps = max(1, math.ceil(abs(sweep) * radius / (0.5 if ideal else ARC_SPACING)))
        inner = radius - inset
        arcs.append([(centre[0] + inner * math.sin(a0 + sweep * k / steps),
                      centre[1] + inner * math.cos(a0 + sweep * k / steps)) for k in range(1, steps)])
        entries.append(entry)
        # The car leaves the curve from inside it too, and straightens out onto its lane.
        exits.append((centre[0] + (exit_[0] - centre[0]) * inner / radius, centre[1] + (exit_[1] - centre[1]) * inner / radius))
    points = []
    for i in range(n):
        start, end = exits[i - 1], entries[i]
        length = math.dist(start, end)
        ahead = (end[0] - start[0]) * (corners[i][0] - corners[i - 1][0]) + (end[1] - start[1]) * (corners[i][1] - corners[i - 1][1])
        assert ahead > 0, "the curves at both ends of a leg overlap: %s to %s" % (corners[i - 1], corners[i])
        steps = max(1, round(length / SPACING))
        for k in range(0, steps + 1):
            t = k / steps
            points.append((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
        points.extend(arcs[i])
    return points


def yaw_of(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def inside(rect, p, margin=0.0):
    return rect[0] - margin <= p[0] <= rect[2] + margin and rect[1] - margin <= p[1] <= rect[3] + margin


def outside_by(rect, p):
    return math.hypot(max(rect[0] - p[0], 0.0, p[0] - rect[2]), max(rect[1] - p[1], 0.0, p[1] - rect[3]))


def deviation(pos, ideal):
    """Distance from a point to the nearest segment of the ideal path."""
    best = 1e9
    for i in range(len(ideal)):
        a, b = ideal[i - 1], ideal[i]
        abx, abz = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((pos[0] - a[0]) * abx + (pos[1] - a[1]) * abz) / max(abx * abx + abz * abz, 1e-9)))
        best = min(best, math.dist(pos, (a[0] + abx * t, a[1] + abz * t)))
    return best


def drive(points, surfaces, solids, ideal, laps=2):
    """Drives the bus round the path from waypoint 0; returns the problems found, at most one per spot."""
    dt = 1.0 / 60.0
    pos = points[0]
    yaw = math.radians(yaw_of(points[0], points[1]))
    target, speed = 1, 0.0
    travelled, goal = 0.0, laps * sum(math.dist(points[i - 1], points[i]) for i in range(len(points)))
    problems, stalls, worst = {}, 0, 0.0
    half, front, back = BUS
    # The ground a van covers on its way round, in cells of CELL units, to tell paths that meet.
    swept = set()
    while travelled < goal:
        tx, tz = points[target]
        want = math.atan2(tx - pos[0], tz - pos[1])
        turn = (want - yaw + math.pi) % (2 * math.pi) - math.pi
        yaw += turn * min(ROTATION_SPEED * dt, 1.0)
        speed += (SPEED - speed) * min(dt * 10, 1.0)
        if math.dist(pos, points[target]) > MAX_DISTANCE:
            step = speed * dt
            pos = (pos[0] + math.sin(yaw) * step, pos[1] + math.cos(yaw) * step)
            travelled += step
            stalls = 0
        else:
            target = (target + 1) % len(points)
            stalls += 1
            if stalls > 1:
                problems.setdefault(("two waypoints at once", target), pos)
        worst = max(worst, deviation(pos, ideal))
        fx, fz = math.sin(yaw), math.cos(yaw)
        rx, rz = fz, -fx
        vhalf, vfront, vback = VAN
        steps_along, steps_across = int((vfront + vback) / CELL) + 1, int(2 * vhalf / CELL) + 1
        for i in range(steps_along + 1):
            a = -vback + (vfront + vback) * i / steps_along
            for j in range(steps_across + 1):
                c = -vhalf + 2 * vhalf * j / steps_across
                swept.add((round((pos[0] + fx * a + rx * c) / CELL), round((pos[1] + fz * a + rz * c) / CELL)))
        for a, s in ((front, 1), (front, -1), (-back, 1), (-back, -1)):
            corner = (pos[0] + fx * a + rx * half * s, pos[1] + fz * a + rz * half * s)
            off = min(outside_by(r, corner) for r in surfaces.values())
            if off > GRASS_TOLERANCE:
                problems.setdefault(("%.2f off the road" % off, round(corner[0] / 5), round(corner[1] / 5)), corner)
            for name, r in solids:
                if inside(r, corner):
                    problems.setdefault(("into " + name, round(corner[0] / 5), round(corner[1] / 5)), corner)
    return problems, worst, swept


def meetings(swept):
    """Where the ground two paths' buses cover overlaps: (path, path, a cell of the overlap, cells)."""
    found = []
    names = list(swept)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            common = swept[a] & swept[b]
            if common:
                x, z = min(common)
                found.append((a, b, (x * CELL, z * CELL), len(common)))
    return found


def path_object(name, points):
    children = []
    for i, p in enumerate(points):
        nxt = points[(i + 1) % len(points)]
        children.append({"name": "WP" + str(i),
                         "transform": {"position": [round(p[0], 3), 0, round(p[1], 3)],
                                       "rotation": [0, round(yaw_of(p, nxt), 2), 0]}})
    return {"name": name, "components": [{"type": "MyWPSystem"}, {"type": "CarWPSpawner"}], "children": children}


def stop_volume(name, centre, size):
    return {"name": name, "transform": {"position": list(centre), "scale": list(size)},
            "components": [{"type": "BoxCollider", "isTrigger": True},
                           {"type": "MeshRenderer", "mesh": "Box", "color": [1, 0.2, 0.1, 0.35], "castShadows": False},
                           {"type": "CarAIStopScript"}]}


def text_of(world, paths):
    data = {"name": world.name, "children": [{"name": "Paths", "children": paths}]}
    if world.stop_volumes:
        data["children"].append({"name": "StopVolumes", "children": [stop_volume(*v) for v in world.stop_volumes]})
    return render(data, 0, 0) + "\n"


def main(args):
    check_only = "--check" in args
    world = WORLDS[args[args.index("--world") + 1] if "--world" in args else "village"]
    surfaces, solids = load_rectangles(world)
    streets = {name: Street(name, [surfaces[s] for s in parts]) for name, parts in world.streets.items()}
    paths, failed, swept = [], False, {}
    if "--unchanged" in args:
        for name, legs in world.paths.items():
            paths.append(path_object(name, waypoints_of(*corners_of(legs, streets))))
        with open(world.output, encoding="utf-8") as f:
            if f.read() == text_of(world, paths):
                return 0
        print(f"{os.path.relpath(world.output, ROOT)} is not what tools/make_traffic_paths.py writes; run it")
        return 1
    for name, legs in world.paths.items():
        corners, curves = corners_of(legs, streets)
        points = waypoints_of(corners, curves)
        ideal = waypoints_of(corners, curves, ideal=True)
        problems, worst, swept[name] = drive(points, surfaces, solids, ideal)
        length = sum(math.dist(points[i - 1], points[i]) for i in range(len(points)))
        print("%-18s %3d waypoints, %4.0f units round, at most %.2f off the lane, %s" %
              (name, len(points), length, worst, "keeps to the road" if not problems else "problems:"))
        for what, where in sorted(problems.items(), key=lambda kv: str(kv[0])):
            print("    %s at (%.1f, %.1f)" % (what[0], where[0], where[1]))
        failed |= bool(problems)
        paths.append(path_object(name, points))
    # No two paths share a piece of road, so cars of different paths never meet, not even swinging wide
    # of a corner.
    for a, b, (x, z), cells in meetings(swept):
        print("%s and %s meet near (%.1f, %.1f), %.1f square units" % (a, b, x, z, cells * CELL * CELL))
        failed = True
    if failed:
        print("the paths do not fit the roads; nothing written")
        return 1
    if check_only:
        return 0
    with open(world.output, "w", encoding="utf-8") as f:
        f.write(text_of(world, paths))
    print(os.path.relpath(world.output, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
