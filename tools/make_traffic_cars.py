#!/usr/bin/env python3
"""Writes the village's traffic car templates and the wreck effect of a rammed car.

    tools/make_traffic_cars.py            # rewrites assets/templates/Traffic*.json and CarCrush.json

Each car is built from boxes and cylinders like the fire engines: a painted shell, glass, lamps that
glow, bumpers and plates, and wheels with rims and spokes so that their turning shows. Measures are in
metres with +Z forward; a car's origin is on the ground at the point it turns about, which sits forward
of the middle on the long ones so that the obstacle probe, cast from the origin, still looks far enough
beyond the front bumper.

The painted parts hang under a small hidden core block ("Body"), the renderer that CarAIScript paints:
its colors in hierarchy order are the body's materials, 0 the core's own dark grey and 1 the paint.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import render  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

# The color the painted parts carry in data; CarAIScript replaces it with a paint from the car's list.
PAINT = [0.8, 0.8, 0.8, 1.0]
CORE = [0.1, 0.1, 0.1, 1.0]
GLASS = [0.3, 0.38, 0.46, 1.0]
TRIM = [0.09, 0.09, 0.1, 1.0]
CHROME = [0.72, 0.73, 0.75, 1.0]
TYRE = [0.06, 0.06, 0.06, 1.0]
RIM = [0.62, 0.63, 0.65, 1.0]
PLATE = [0.93, 0.93, 0.9, 1.0]
PLATE_REAR = [0.95, 0.8, 0.15, 1.0]
HEAD = [1.0, 0.98, 0.85, 1.0]
HEAD_GLOW = [0.9, 0.88, 0.7]
TAIL = [0.75, 0.04, 0.04, 1.0]
TAIL_GLOW = [0.6, 0.02, 0.02]
INDICATOR = [1.0, 0.55, 0.1, 1.0]

CORE_SCALE = 0.4


def r3(v):
    return [round(x, 4) + 0.0 for x in v]


def mesh_part(name, centre, size, color, mesh="Box", rotation=None, emission=None, shadows=True):
    transform = {"position": r3(centre)}
    if rotation:
        transform["rotation"] = r3(rotation)
    transform["scale"] = r3(size)
    renderer = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emission:
        renderer["emission"] = emission
    if not shadows:
        renderer["castShadows"] = False
    return {"name": name, "transform": transform, "components": [renderer]}


def group(name, children, position=(0, 0, 0)):
    return {"name": name, "transform": {"position": r3(position)}, "children": children}


class Car:
    """Parts are given in the car's own space, centred on the middle of the body; `pivot` is how far
    forward of the middle the origin (the turning point) lies."""

    def __init__(self, name, length, width, height, pivot):
        self.name, self.length, self.width, self.height, self.pivot = name, length, width, height, pivot
        self.core_at = (0.0, 0.55, 0.0)
        self.painted, self.glass, self.lamps, self.details, self.wheels = [], [], [], [], []
        self.wheel_radius = 0.3

    def at(self, c):
        return (c[0], c[1], c[2] - self.pivot)

    def paint(self, name, centre, size, rotation=None):
        # Under the core block, whose uniform scale keeps rotated children unsheared.
        cx, cy, cz = self.core_at
        local = ((centre[0] - cx) / CORE_SCALE, (centre[1] - cy) / CORE_SCALE, (centre[2] - cz) / CORE_SCALE)
        self.painted.append(mesh_part(name, local, [s / CORE_SCALE for s in size], PAINT, rotation=rotation))

    def window(self, name, centre, size, rotation=None):
        self.glass.append(mesh_part(name, self.at(centre), size, GLASS, rotation=rotation))

    def detail(self, name, centre, size, color, mesh="Box", rotation=None):
        self.details.append(mesh_part(name, self.at(centre), size, color, mesh=mesh, rotation=rotation))

    def lamp(self, name, centre, size, color, glow):
        self.lamps.append(mesh_part(name, self.at(centre), size, color, emission=glow, shadows=False))

    def pair(self, kind, name, x, centre, size, *args):
        for side, sx in (("L", -1), ("R", 1)):
            getattr(self, kind)(name + side, (sx * x, centre[1], centre[2]), size, *args)

    def lamps_front_back(self, head_x, head_y, head_size, tail_x, tail_y, tail_size):
        front, back = self.length / 2 + 0.005, -self.length / 2 - 0.005
        self.pair("lamp", "HeadLight", head_x, (0, head_y, front), head_size, HEAD, HEAD_GLOW)
        self.pair("lamp", "TailLight", tail_x, (0, tail_y, back), tail_size, TAIL, TAIL_GLOW)
        self.pair("lamp", "Indicator", head_x + head_size[0] / 2 + 0.07, (0, head_y, front), (0.1, head_size[1], 0.04),
                  INDICATOR, [0.5, 0.25, 0.0])

    def axle(self, z, x, radius, width):
        self.wheel_radius = radius
        for side, sx in (("L", -1), ("R", 1)):
            label = ("F" if z > 0 else "R") + side
            hub = 1.25 * radius
            spoke = [width + 0.03, 0.09, 1.05 * radius]
            self.wheels.append({
                "name": "Wheel" + label,
                "transform": {"position": r3(self.at((sx * x, radius, z)))},
                "children": [
                    mesh_part("Tyre", (0, 0, 0), [2 * radius, width / 2, 2 * radius], TYRE, mesh="Cylinder",
                              rotation=[0, 0, 90]),
                    mesh_part("Rim", (0, 0, 0), [hub, width / 2 + 0.01, hub], RIM, mesh="Cylinder", rotation=[0, 0, 90],
                              shadows=False),
                    mesh_part("SpokeA", (0, 0, 0), spoke, TRIM, shadows=False),
                    mesh_part("SpokeB", (0, 0, 0), spoke, TRIM, rotation=[90, 0, 0], shadows=False),
                ],
            })

    def template(self, engine_clip, pitch, volume, colors):
        wheels = ["./Wheels/" + w["name"] for w in self.wheels]
        core = mesh_part("Body", self.at(self.core_at), [CORE_SCALE] * 3, CORE)
        core["children"] = self.painted
        return {
            "name": self.name,
            "tag": "CarAI",
            "components": [
                {"type": "Rigidbody", "mass": 100, "angularDrag": 2.0},
                {"type": "BoxCollider", "size": r3([self.width, self.height, self.length]),
                 "center": r3([0, self.height / 2, -self.pivot])},
                {"type": "AudioSource", "clip": engine_clip, "loop": True, "playOnAwake": True, "volume": volume,
                 "pitch": pitch, "spatialBlend": 1.0},
                {"type": "CarAIScript", "colorBody": "./Body", "materialNumber": 1, "colorList": colors,
                 "cWheels": wheels, "wheelRadius": self.wheel_radius},
            ],
            "children": [
                core,
                group("Glass", self.glass),
                group("Lights", self.lamps),
                group("Details", self.details),
                group("Wheels", self.wheels),
                {"name": "Watcher", "components": [{"type": "CarAIOptimizationScript"}]},
            ],
        }


def hatchback():
    car = Car("TrafficHatchback", 3.8, 1.7, 1.46, 0.0)
    car.paint("Shell", (0, 0.64, 0), (1.7, 0.46, 3.8))
    car.paint("Bonnet", (0, 0.9, 1.3), (1.62, 0.1, 1.2), rotation=[5, 0, 0])
    car.paint("Cabin", (0, 1.14, -0.35), (1.58, 0.5, 2.1))
    car.paint("Roof", (0, 1.41, -0.45), (1.5, 0.06, 1.8))
    car.paint("MirrorL", (-0.9, 1.02, 0.62), (0.14, 0.1, 0.12))
    car.paint("MirrorR", (0.9, 1.02, 0.62), (0.14, 0.1, 0.12))
    car.window("Windscreen", (0, 1.13, 0.76), (1.44, 0.52, 0.05), rotation=[-32, 0, 0])
    car.window("RearWindow", (0, 1.15, -1.43), (1.4, 0.42, 0.05), rotation=[22, 0, 0])
    car.pair("window", "SideWindow", 0.795, (0, 1.16, -0.32), (0.03, 0.36, 1.86))
    car.pair("detail", "DoorLine", 0.855, (0, 0.7, 0.05), (0.01, 0.42, 0.02), TRIM)
    car.pair("detail", "Pillar", 0.8, (0, 1.16, -0.5), (0.035, 0.38, 0.08), TRIM)
    car.detail("BumperFront", (0, 0.44, 1.9), (1.74, 0.2, 0.16), TRIM)
    car.detail("BumperRear", (0, 0.44, -1.9), (1.74, 0.2, 0.16), TRIM)
    car.detail("Grille", (0, 0.68, 1.905), (0.8, 0.16, 0.04), TRIM)
    car.detail("PlateFront", (0, 0.44, 1.99), (0.5, 0.11, 0.02), PLATE)
    car.detail("PlateRear", (0, 0.62, -1.905), (0.5, 0.11, 0.02), PLATE_REAR)
    car.lamps_front_back(0.6, 0.76, (0.34, 0.13, 0.04), 0.64, 0.8, (0.28, 0.16, 0.04))
    car.axle(1.2, 0.74, 0.31, 0.22)
    car.axle(-1.2, 0.74, 0.31, 0.22)
    colors = [[0.85, 0.1, 0.08, 1], [0.1, 0.25, 0.6, 1], [0.92, 0.92, 0.9, 1], [0.16, 0.16, 0.18, 1],
               [0.62, 0.64, 0.66, 1], [0.95, 0.75, 0.1, 1], [0.2, 0.5, 0.3, 1], [0.45, 0.7, 0.9, 1]]
    return car.template("car_engine", 1.15, 0.35, colors)


def van():
    car = Car("TrafficVan", 4.9, 1.9, 2.2, 0.35)
    car.paint("Shell", (0, 0.66, 0), (1.9, 0.52, 4.9))
    car.paint("Box", (0, 1.5, -0.55), (1.9, 1.2, 3.8))
    car.paint("Bonnet", (0, 1.0, 1.95), (1.84, 0.2, 1.0), rotation=[8, 0, 0])
    car.paint("Cab", (0, 1.44, 1.2), (1.86, 0.72, 0.7))
    car.paint("MirrorL", (-1.02, 1.5, 1.5), (0.14, 0.22, 0.1))
    car.paint("MirrorR", (1.02, 1.5, 1.5), (0.14, 0.22, 0.1))
    car.window("Windscreen", (0, 1.5, 1.62), (1.7, 0.64, 0.05), rotation=[-28, 0, 0])
    car.pair("window", "CabWindow", 0.945, (0, 1.52, 1.14), (0.03, 0.5, 0.66))
    car.pair("detail", "Stripe", 0.955, (0, 1.12, -0.5), (0.01, 0.16, 3.6), [0.95, 0.95, 0.95, 1])
    car.detail("SlidingDoor", (0.956, 1.3, 0.35), (0.01, 1.1, 0.02), TRIM)
    car.detail("RearDoorLine", (0, 1.35, -2.456), (0.02, 1.4, 0.01), TRIM)
    car.detail("RearWindowL", (-0.45, 1.75, -2.455), (0.7, 0.45, 0.02), GLASS)
    car.detail("RearWindowR", (0.45, 1.75, -2.455), (0.7, 0.45, 0.02), GLASS)
    car.pair("detail", "RoofRail", 0.72, (0, 2.14, -0.6), (0.05, 0.06, 3.4), TRIM)
    for i, z in enumerate((-1.9, -0.6, 0.7)):
        car.detail("RoofBar" + str(i + 1), (0, 2.18, z), (1.5, 0.04, 0.06), TRIM)
    car.detail("Ladder", (0.25, 2.24, -0.6), (0.45, 0.04, 3.0), CHROME)
    car.detail("BumperFront", (0, 0.44, 2.47), (1.94, 0.22, 0.16), TRIM)
    car.detail("BumperRear", (0, 0.44, -2.47), (1.94, 0.22, 0.16), TRIM)
    car.detail("Grille", (0, 0.78, 2.455), (1.0, 0.24, 0.04), TRIM)
    car.detail("PlateFront", (0, 0.44, 2.56), (0.5, 0.11, 0.02), PLATE)
    car.detail("PlateRear", (0, 0.66, -2.46), (0.5, 0.11, 0.02), PLATE_REAR)
    car.lamps_front_back(0.66, 0.82, (0.36, 0.16, 0.04), 0.82, 1.0, (0.16, 0.4, 0.04))
    car.axle(1.55, 0.82, 0.34, 0.24)
    car.axle(-1.6, 0.82, 0.34, 0.24)
    colors = [[0.93, 0.93, 0.92, 1], [0.93, 0.93, 0.92, 1], [0.62, 0.64, 0.66, 1], [0.12, 0.2, 0.45, 1],
               [0.75, 0.12, 0.1, 1], [0.2, 0.45, 0.25, 1]]
    return car.template("van_engine", 1.0, 0.4, colors)


def pickup():
    car = Car("TrafficPickup", 5.1, 1.9, 1.85, 0.45)
    car.paint("Shell", (0, 0.74, 0), (1.9, 0.5, 5.1))
    car.paint("Bonnet", (0, 1.04, 1.72), (1.86, 0.12, 1.62))
    car.paint("Cab", (0, 1.38, 0.28), (1.84, 0.74, 1.5))
    car.paint("BedWallL", (-0.91, 1.17, -1.55), (0.08, 0.36, 1.96))
    car.paint("BedWallR", (0.91, 1.17, -1.55), (0.08, 0.36, 1.96))
    car.paint("Tailgate", (0, 1.17, -2.51), (1.84, 0.36, 0.08))
    car.paint("MirrorL", (-1.02, 1.42, 0.9), (0.14, 0.16, 0.1))
    car.paint("MirrorR", (1.02, 1.42, 0.9), (0.14, 0.16, 0.1))
    car.detail("BedFloor", (0, 1.0, -1.55), (1.74, 0.04, 1.9), TRIM)
    car.detail("Crate", (0.3, 1.27, -1.75), (0.8, 0.5, 0.7), [0.55, 0.38, 0.2, 1])
    car.detail("Sack", (-0.45, 1.2, -1.15), (0.6, 0.36, 0.55), [0.78, 0.7, 0.5, 1])
    car.detail("RollBar", (0, 1.86, -0.52), (1.7, 0.08, 0.08), TRIM)
    car.pair("detail", "RollBarPost", 0.81, (0, 1.52, -0.52), (0.08, 0.7, 0.08), TRIM)
    car.window("Windscreen", (0, 1.42, 1.05), (1.66, 0.52, 0.05), rotation=[-30, 0, 0])
    car.window("RearWindow", (0, 1.48, -0.475), (1.5, 0.4, 0.03))
    car.pair("window", "SideWindow", 0.925, (0, 1.45, 0.25), (0.03, 0.42, 1.2))
    car.pair("detail", "ArchFront", 0.96, (0, 0.86, 1.65), (0.06, 0.14, 1.0), TRIM)
    car.pair("detail", "ArchRear", 0.96, (0, 0.86, -1.6), (0.06, 0.14, 1.0), TRIM)
    car.detail("BullBar", (0, 0.82, 2.6), (1.4, 0.32, 0.08), CHROME)
    car.detail("BumperRear", (0, 0.5, -2.57), (1.94, 0.2, 0.14), CHROME)
    car.detail("Grille", (0, 0.86, 2.555), (1.1, 0.3, 0.04), TRIM)
    car.detail("PlateFront", (0, 0.56, 2.57), (0.5, 0.11, 0.02), PLATE)
    car.detail("PlateRear", (0, 1.1, -2.56), (0.5, 0.11, 0.02), PLATE_REAR)
    car.lamps_front_back(0.68, 0.9, (0.3, 0.16, 0.04), 0.84, 1.06, (0.14, 0.3, 0.04))
    car.axle(1.65, 0.82, 0.4, 0.28)
    car.axle(-1.6, 0.82, 0.4, 0.28)
    colors = [[0.7, 0.1, 0.08, 1], [0.15, 0.3, 0.18, 1], [0.93, 0.93, 0.92, 1], [0.12, 0.12, 0.13, 1],
               [0.15, 0.3, 0.55, 1], [0.55, 0.45, 0.3, 1]]
    return car.template("van_engine", 0.85, 0.4, colors)


def bus():
    car = Car("TrafficBus", 6.8, 2.05, 2.8, 1.1)
    car.paint("Shell", (0, 0.78, 0), (2.05, 0.76, 6.8))
    car.paint("Upper", (0, 1.88, -0.05), (2.05, 1.48, 6.7))
    car.paint("Roof", (0, 2.66, -0.1), (1.96, 0.1, 6.4))
    car.paint("MirrorL", (-1.12, 2.1, 3.2), (0.1, 0.36, 0.1))
    car.paint("MirrorR", (1.12, 2.1, 3.2), (0.1, 0.36, 0.1))
    car.pair("window", "WindowBand", 1.03, (0, 1.98, -0.45), (0.03, 0.8, 5.4))
    for i in range(5):
        z = -2.9 + i * 1.1 + 0.55
        for side, sx in (("L", -1), ("R", 1)):
            car.paint("Pillar" + str(i + 1) + side, (sx * 1.036, 1.98, z), (0.03, 0.82, 0.09))
    car.window("Windscreen", (0, 1.82, 3.41), (1.9, 1.15, 0.05), rotation=[-6, 0, 0])
    car.detail("DoorGlass", (1.035, 1.55, 2.7), (0.03, 1.7, 0.85), GLASS)
    car.detail("DoorLine", (1.037, 1.5, 2.27), (0.01, 1.9, 0.03), TRIM)
    car.window("RearWindow", (0, 2.0, -3.405), (1.7, 0.7, 0.05))
    car.detail("Sign", (0, 2.5, 3.43), (1.5, 0.24, 0.04), [0.05, 0.05, 0.05, 1])
    car.lamp("SignText", (0, 2.5, 3.455), (1.1, 0.12, 0.01), [1.0, 0.65, 0.1, 1], [0.9, 0.5, 0.05])
    car.detail("RoofStripe", (0, 2.72, -0.1), (1.9, 0.03, 6.1), [0.95, 0.95, 0.93, 1])
    car.pair("detail", "Skirt", 1.03, (0, 0.62, -0.1), (0.03, 0.14, 6.5), TRIM)
    car.detail("BumperFront", (0, 0.45, 3.43), (2.08, 0.26, 0.14), TRIM)
    car.detail("BumperRear", (0, 0.45, -3.43), (2.08, 0.26, 0.14), TRIM)
    car.detail("PlateFront", (0, 0.45, 3.505), (0.5, 0.11, 0.02), PLATE)
    car.detail("PlateRear", (0, 0.8, -3.405), (0.5, 0.11, 0.02), PLATE_REAR)
    car.lamps_front_back(0.76, 0.82, (0.3, 0.18, 0.04), 0.88, 1.1, (0.14, 0.36, 0.04))
    car.axle(2.2, 0.88, 0.42, 0.3)
    car.axle(-2.0, 0.88, 0.42, 0.3)
    colors = [[0.95, 0.78, 0.12, 1], [0.18, 0.45, 0.3, 1], [0.15, 0.35, 0.65, 1], [0.8, 0.15, 0.12, 1]]
    return car.template("bus_engine", 1.0, 0.45, colors)


def crush_effect():
    """What a rammed car leaves where it was hit: a crunch, shards and a puff of dust."""
    return {
        "name": "CarCrush",
        "components": [
            {"type": "AudioSource", "clip": "car_crash", "loop": False, "playOnAwake": True, "volume": 0.9,
             "spatialBlend": 1.0},
        ],
        "children": [
            {"name": "Shards", "components": [
                {"type": "ParticleEmitter", "looping": False, "duration": 0.5, "rate": 0, "bursts": [[0, 40]],
                 "lifetimeMin": 0.6, "lifetimeMax": 1.2, "speedMin": 3.0, "speedMax": 7.0, "spreadAngle": 70,
                 "direction": [0, 1, 0], "shapeRadius": 0.4, "sizeMin": 0.08, "sizeMax": 0.22,
                 "startColor": [0.75, 0.85, 0.9, 1.0],
                 "colorOverLife": [[0.85, 0.92, 0.95, 1.0], [0.6, 0.65, 0.7, 0.9], [0.4, 0.4, 0.45, 0.0]],
                 "gravity": 9.81, "maxParticles": 60}]},
            {"name": "Dust", "components": [
                {"type": "ParticleEmitter", "looping": False, "duration": 0.5, "rate": 0, "bursts": [[0, 14]],
                 "lifetimeMin": 1.0, "lifetimeMax": 2.0, "speedMin": 0.5, "speedMax": 1.8, "spreadAngle": 80,
                 "direction": [0, 1, 0], "shapeRadius": 0.8, "sizeMin": 1.0, "sizeMax": 1.8,
                 "startColor": [0.55, 0.52, 0.48, 0.6], "sizeOverLife": [0.6, 1.3, 2.0],
                 "colorOverLife": [[0.6, 0.57, 0.52, 0.55], [0.5, 0.48, 0.45, 0.3], [0.45, 0.43, 0.4, 0.0]],
                 "drag": 0.6, "maxParticles": 20}]},
        ],
    }


def main():
    outputs = {"TrafficHatchback": hatchback(), "TrafficVan": van(), "TrafficPickup": pickup(), "TrafficBus": bus(),
               "CarCrush": crush_effect()}
    for name, data in outputs.items():
        path = os.path.join(TEMPLATES, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(render(data, 0, 0) + "\n")
        print(os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
