#!/usr/bin/env python3
"""Writes the campaign's missions of every world from two kinds of table:

- tools/missions/mission_rules.json: the forty missions in play order, the same in every world: whether
  the mission starts at the site, the health of each fire for the cannon (on the ground and on roofs) and
  on foot, how many ladder points and civilians, and the star times of the task.
- tools/missions/sites_*.json, one per world: the world's scene and template prefix, its sites (where the
  truck stops, the seconds its drive takes, how far beyond that a driven truck's destination point lies
  (`arrive`, optional), and the places of fires, ladder points, the firefighter's
  spawn point, the drop-off point, the fires and people inside with the doors on their way) and the
  sequence that names the site of each mission.

A mission takes the first places of its site for each kind. For each world the tool writes the mission
templates assets/templates/<prefix><index>.json, the world scene's `world1MissionList`, and one section
of docs/missions.md, the campaign's table.

    tools/make_missions.py            # rewrite the templates, the mission lists and docs/missions.md
    tools/make_missions.py --check    # exit 1 if a file is not what this writes
"""
import glob
import json
import os
import re
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TABLES = os.path.join(ROOT, "tools", "missions")
RULES = os.path.join(TABLES, "mission_rules.json")
DOCS = os.path.join(ROOT, "docs", "missions.md")

# The glow of a fire inside a house lights its room; fires outdoors have the daylight.
ROOM_GLOW = {"name": "Glow", "transform": {"position": [0, 1.2, 0]},
             "components": [{"type": "Light", "lightType": "Point", "color": [1.0, 0.55, 0.2, 1], "intensity": 0.8,
                             "range": 5}]}
# The civilian's clothes: every part of the figure that wears the shirt.
SHIRT = ["Figure/Torso/Body", "Figure/Torso/ArmL/UpperArm", "Figure/Torso/ArmL/Elbow/Forearm",
         "Figure/Torso/ArmR/UpperArm", "Figure/Torso/ArmR/Elbow/Forearm"]

# The people a mission's civilians may be (tools/make_people.py).
LOOKS = ["Civilian", "CivilianWoman", "CivilianElder", "CivilianYouth"]


class TableError(Exception):
    pass


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise TableError(f"{os.path.relpath(path, ROOT)}: {e}")


def fire(name, spot, health, indoors=False):
    overrides = {"health": health}
    if not spot.get("flare", False):
        overrides["additionalFire"] = None
    obj = {"template": "Fire", "name": name, "transform": {"position": spot["position"]},
           "overrides": {"FireScript": overrides}}
    if indoors:
        obj["children"] = [ROOM_GLOW]
    return obj


def civilian(name, spot, site_name, n):
    """A civilian at a spot of a site. Who it is (one of LOOKS) is the spot's "look", or follows from the site
    and the spot, so the same house keeps the same resident from mission to mission."""
    look = spot.get("look", LOOKS[zlib.crc32(f"{site_name}/{n}".encode()) % len(LOOKS)])
    if look not in LOOKS:
        raise TableError(f"site \"{site_name}\" civilian {n}: expected a look of {', '.join(LOOKS)}, not \"{look}\"")
    overrides = {"AIScript": {"startAnimation": spot["animation"], "coughingSound": spot["cough"]}}
    for part in SHIRT if "color" in spot else []:
        overrides[part + ":MeshRenderer"] = {"color": spot["color"]}
    return {"template": look, "name": name,
            "transform": {"position": spot["position"], "rotation": spot["rotation"]}, "overrides": overrides}


def take(where, site_name, spots, count, what, rule):
    if count > len(spots):
        raise TableError(f"{where}: mission {rule['index']} needs {count} {what} at site \"{site_name}\", "
                         f"which has {len(spots)}")
    return spots[:count]


def mission(world, where, rule):
    index = rule["index"]
    site_name = world["sequence"][index]
    if site_name not in world["sites"]:
        raise TableError(f"{where}: sequence[{index}] names site \"{site_name}\", which the table does not have")
    site = world["sites"][site_name]
    on_foot = site.get("onFoot", {})
    car = rule["carFires"]
    roof = rule.get("roofFires", [])
    fps = rule["fpsFires"]
    if rule["civilians"] and not fps:
        raise TableError(f"{RULES}: mission {index} has civilians but no fire on foot, so no firefighter comes")

    children, car_names = [], []
    for n, (spot, health) in enumerate(zip(take(where, site_name, site.get("carFires", []), len(car), "fires",
                                                rule), car), 1):
        children.append(fire(f"Fire{n}", spot, health))
        car_names.append(f"Fire{n}")
    for n, (spot, health) in enumerate(zip(take(where, site_name, site.get("roofFires", []), len(roof),
                                                "roof fires", rule), roof), 1):
        children.append(fire(f"RoofFire{n}", spot, health))
        car_names.append(f"RoofFire{n}")
    fps_spots = take(where, site_name, on_foot.get("fires", []), len(fps), "fires on foot", rule)
    for spot, health in zip(fps_spots, fps):
        children.append(fire(spot["name"], spot, health, indoors=True))
    ladder_names = []
    for n, position in enumerate(take(where, site_name, site.get("ladderPoints", []), rule["ladderPoints"],
                                      "ladder points", rule), 1):
        children.append({"template": "LadderPoint", "name": f"LadderPoint{n}", "transform": {"position": position}})
        ladder_names.append(f"LadderPoint{n}")
    people = take(where, site_name, on_foot.get("civilians", []), rule["civilians"], "civilians", rule)
    for n, spot in enumerate(people, 1):
        children.append(civilian(f"Civilian{n}", spot, site_name, n))
    if fps:
        children.append({"name": "FpsSpawnPoint", "transform": on_foot["spawn"]})
        children.append({"template": "DropOffPoint", "name": "DropOff", "transform": {"position": on_foot["dropOff"]}})

    drive = 0 if rule["startAtSite"] else site["drive"]
    star1, star2, star3 = (t + drive for t in rule["starTimes"])
    script = {"type": "MissionScript", "star1Time": star1, "star2Time": star2, "star3Time": star3}
    if rule["startAtSite"]:
        script["startFromDP"] = True
    script["carFireList"] = car_names
    script["fpsFireList"] = [spot["name"] for spot in fps_spots]
    if ladder_names:
        script["ladderPointList"] = ladder_names
    if people:
        script["aiList"] = [f"Civilian{n}" for n in range(1, len(people) + 1)]
    if fps:
        script["fpsSpawnPoint"] = "FpsSpawnPoint"

    phases = ["StartAtSite" if rule["startAtSite"] else "Drive"]
    phases += ["Ladder"] if ladder_names else []
    phases += ["Cannon"] if car_names else []
    phases += ["OnFoot"] if fps else []
    doors = []
    for spot in fps_spots + people:
        doors += [d for d in spot.get("doors", []) if d not in doors]
    brief = {"type": "MissionBrief", "phases": phases, "doors": doors, "site": site["building"]}

    # A driven truck stops where its body first touches the destination point, short of the point's
    # middle when it comes across the street: a site may move the point on by `arrive` for a drive, so
    # that the truck stops where its fires and windows were laid out from. Everything else keeps its place.
    origin = site["position"]
    arrive = [0.0, 0.0, 0.0] if rule["startAtSite"] else site.get("arrive", [0.0, 0.0, 0.0])
    if any(arrive):
        origin = [round(o + a, 3) + 0.0 if a else o for o, a in zip(origin, arrive)]
        for child in children:
            moved = dict(child["transform"])
            moved["position"] = [round(p - a, 3) + 0.0 if a else p for p, a in zip(moved["position"], arrive)]
            child["transform"] = moved
    name = f"{world['prefix']}{index}"
    template = {"name": name, "transform": {"position": origin}, "components": [script, brief],
                "children": children}
    row = {"index": index, "name": name, "site": site_name, "phases": phases, "carFires": len(car) + len(roof),
           "roofFires": len(roof), "fpsFires": len(fps), "ladderPoints": len(ladder_names), "civilians": len(people),
           "doors": len(doors), "stars": (star1, star2, star3), "teaches": rule.get("teaches", "")}
    return name, template, row


def world_section(world, rows):
    lines = [f"## {world['title']} ({world['world']})", "",
             "| # | template | site | phases | fires (cannon, of them on roofs / on foot) | ladder points | civilians "
             "| doors | star times (countdown / 2nd / 3rd star, s) | teaches |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        fires = f"{r['carFires']}" + (f" ({r['roofFires']} on roofs)" if r["roofFires"] else "") + f" / {r['fpsFires']}"
        lines.append(f"| {r['index'] + 1} | {r['name']} | {r['site']} | {', '.join(r['phases'])} | {fires} | "
                     f"{r['ladderPoints']} | {r['civilians']} | {r['doors']} | {r['stars'][0]} / {r['stars'][1]} / "
                     f"{r['stars'][2]} | {r['teaches']} |")
    return lines


DOCS_HEAD = """# The campaign's missions

Forty missions in play order, the same rules in every world: each world's site table places them on its
own buildings. Written by `tools/make_missions.py` from `tools/missions/mission_rules.json` (the rules) and
`tools/missions/sites_*.json` (one table per world); do not edit by hand, run the tool.

Phases: Drive (from the fire station) or StartAtSite (the truck stands at the site), then Ladder (reach the
ladder points), Cannon (the fires for the truck's water cannon), OnFoot (the fires inside, the doors on the
way and the civilians carried to the drop-off point). The countdown starts at the first star time; the
second and third stars need the mission done within their seconds. A drive's seconds are the site's.

Ten of them at their sites, as the player finds them: `docs/screenshots/mission_NN.png` (NN the number
below), taken by `tools/screenshots/missions.scenario`; ten in the city: `docs/screenshots/city_mission_NN.png`,
taken by `tools/screenshots/city_missions.scenario`.
"""


def build():
    rules_doc = load(RULES)
    rules = rules_doc["missions"]
    for i, rule in enumerate(rules):
        if rule.get("index") != i:
            raise TableError(f"{RULES}: missions[{i}] has index {rule.get('index')}, expected {i}")
    outputs = {}
    docs = [DOCS_HEAD]
    for path in sorted(glob.glob(os.path.join(TABLES, "sites_*.json"))):
        where = os.path.relpath(path, ROOT)
        world = load(path)
        if len(world.get("sequence", [])) != len(rules):
            raise TableError(f"{where}: sequence has {len(world.get('sequence', []))} sites, the rules "
                             f"{len(rules)} missions")
        rows, names = [], []
        for rule in rules:
            name, template, row = mission(world, where, rule)
            outputs[os.path.join(ROOT, "assets", "templates", name + ".json")] = render(template, 0, 0) + "\n"
            rows.append(row)
            names.append(name)
        scene_path = os.path.join(ROOT, world["scene"])
        with open(scene_path, encoding="utf-8") as f:
            scene = f.read()
        line = '"world1MissionList": ' + json.dumps(names, separators=(", ", ": "))
        scene, found = re.subn(r'"world1MissionList": \[[^\]]*\]', lambda m: line, scene)
        if found != 1:
            raise TableError(f"{world['scene']}: expected one world1MissionList, found {found}")
        outputs[scene_path] = scene
        docs += world_section(world, rows) + [""]
    outputs[DOCS] = "\n".join(docs)
    return outputs


def main(args):
    try:
        outputs = build()
    except (TableError, KeyError) as e:
        print(f"make_missions: {e}", file=sys.stderr)
        return 1
    stale = []
    for path, text in outputs.items():
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if same:
            continue
        if "--check" in args:
            stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("make_missions: not what tools/make_missions.py writes (run it): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
