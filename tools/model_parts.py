"""Small helpers for the generators that build models out of the renderer's primitives.

A part is a scene object with one MeshRenderer: its mesh ("Box", "Sphere", "Cylinder", "Capsule", "Cone",
"Prism"), where it sits, how it is scaled and turned (degrees, applied about z, then x, then y) and its
color. Sizes follow the primitives: a unit box, a sphere of diameter 1, a cylinder and a capsule 2 high
and 1 across, a cone 1 high with its tip at +y.
"""


def r(v, digits=4):
    return [round(x, digits) for x in v]


def part(name, mesh, position, scale, color, rotation=None, emission=None, lit=True, shadows=True, grain=0.0,
         layer=None, children=None):
    renderer = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emission:
        renderer["emission"] = emission
    if not lit:
        renderer["lit"] = False
    if not shadows:
        renderer["castShadows"] = False
    if grain:
        renderer["grain"] = grain
    transform = {"position": r(position)}
    if rotation:
        transform["rotation"] = r(rotation, 3)
    transform["scale"] = r(scale)
    out = {"name": name}
    if layer is not None:
        out["layer"] = layer
    out["transform"] = transform
    out["components"] = [renderer]
    if children:
        out["children"] = children
    return out


def joint(name, position, children, rotation=None, layer=None):
    """An empty object that parts hang from, so that an animation can turn them together."""
    transform = {"position": r(position)}
    if rotation:
        transform["rotation"] = r(rotation, 3)
    out = {"name": name}
    if layer is not None:
        out["layer"] = layer
    out["transform"] = transform
    out["children"] = children
    return out


def shade(color, k):
    """The color k times as bright (clamped), same alpha."""
    return [round(min(1.0, c * k), 3) for c in color[:3]] + [color[3] if len(color) > 3 else 1]


def along_z(length, width, height):
    """Scale and rotation that lay a capsule or cylinder along z: width across x, height in y."""
    return [width, length / 2.0, height], [90, 0, 0]
