#!/usr/bin/env python3
"""Writes the meshes of the rider looks and the hero's shield as explicit vertex lists:

  content/assets/player/face_groups.json   one _face_group per rider ("face_standart",
                                           "face_standart_blink", "face_out", "face_smile",
                                           "face_scary", "face_scary_blink")
  content/templates/player/shield.json     the "shield" ring: three orbiting charges, two trails

Run from the repository root after changing a shape: python3 scripts/gen_rider_looks.py
Coordinates are the game's: x forward, y up, +z to the rider's left. A triangle is wound so that
it faces the way its normal points (the engine's primitives do the same).
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sub(a, b): return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]
def add(a, b): return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]
def mul(a, k): return [a[0] * k, a[1] * k, a[2] * k]
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
def norm(a):
    l = math.sqrt(dot(a, a))
    return [a[0] / l, a[1] / l, a[2] / l] if l > 1e-9 else [0, 0, 0]


def rgba(hexcolor, alpha=1.0):
    h = hexcolor.lstrip('#')
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [alpha]


class MeshBuilder:
    def __init__(self, name=None):
        self.name = name
        self.positions, self.normals, self.colors, self.triangles = [], [], [], []

    def vertex(self, p, n, c):
        self.positions.append([round(v, 4) for v in p])
        self.normals.append([round(v, 4) for v in n])
        self.colors.append(c)
        return len(self.positions) - 1

    def tri(self, a, b, c):
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        g = cross(sub(pb, pa), sub(pc, pa))
        if dot(g, g) == 0:
            return
        n = add(add(self.normals[a], self.normals[b]), self.normals[c])
        if dot(g, n) < 0:
            b, c = c, b
        self.triangles += [a, b, c]

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def desc(self):
        d = {}
        if self.name:
            d["name"] = self.name
        d.update({"positions": self.positions, "triangles": self.triangles, "normals": self.normals, "colors": self.colors})
        return d


# ---- faces ----------------------------------------------------------------------------------
# The face is a cap of a sphere at the front of the head (radius R about C, in the head bone's
# space) with its features laid on it: shapes drawn in the frontal plane (s across, t up) and
# pressed onto the sphere a hair above the skin, a layer per depth.
R = 0.165
C = [0.045, 0.0, 0.0]


def on_face(s, t, layer):
    # Layer 1 (beard, eye sockets) lies on the skin; the features stand on layers 2 to 5 above.
    r = R + 0.0025 * layer
    x = math.sqrt(max(r * r - s * s - t * t, 1e-6))
    p = [C[0] + x, C[1] + t, C[2] + s]
    return p, norm(sub(p, C))


def skin(m, color, shade):
    rows, cols = 10, 12
    grid = []
    for i in range(rows + 1):
        el = math.radians(-62 + 112 * i / rows)
        row = []
        for j in range(cols + 1):
            az = math.radians(-80 + 160 * j / cols)
            n = [math.cos(el) * math.cos(az), math.sin(el), math.cos(el) * math.sin(az)]
            # A little shading toward the rim and the chin keeps the face round in flat light.
            k = 1.0 - shade * (1 - n[0])
            c = [round(color[0] * k, 3), round(color[1] * k, 3), round(color[2] * k, 3), 1.0]
            row.append(m.vertex(add(C, mul(n, R)), n, c))
        grid.append(row)
    for i in range(rows):
        for j in range(cols):
            m.quad(grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j])


def shape(m, points, color, layer):
    """A convex polygon (s, t) in the frontal plane, fanned from its first point."""
    ids = []
    for s, t in points:
        p, n = on_face(s, t, layer)
        ids.append(m.vertex(p, n, color))
    for k in range(1, len(ids) - 1):
        m.tri(ids[0], ids[k], ids[k + 1])


def rect(m, s, t, w, h, color, layer, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for ds, dt in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
        pts.append((s + ds * ca - dt * sa, t + ds * sa + dt * ca))
    shape(m, pts, color, layer)


def ellipse(m, s, t, w, h, color, layer, n=12):
    shape(m, [(s + w / 2 * math.cos(2 * math.pi * k / n), t + h / 2 * math.sin(2 * math.pi * k / n)) for k in range(n)], color, layer)


def arc(m, points, width, color, layer):
    """A band of small quads along a polyline (a smile)."""
    for (s0, t0), (s1, t1) in zip(points, points[1:]):
        d = norm([s1 - s0, t1 - t0, 0])
        o = (-d[1] * width / 2, d[0] * width / 2)
        shape(m, [(s0 - o[0], t0 - o[1]), (s1 - o[0], t1 - o[1]), (s1 + o[0], t1 + o[1]), (s0 + o[0], t0 + o[1])], color, layer)


EYE_S, EYE_T = 0.052, 0.028
MOUTH_T = -0.07


def eyes_open(m, look):
    for side in (-1, 1):
        ellipse(m, side * EYE_S, EYE_T, 0.046, 0.034, look["eye_white"], 2)
        ellipse(m, side * EYE_S, EYE_T - 0.002, 0.022, 0.026, look["pupil"], 3, 10)
        ellipse(m, side * EYE_S + 0.005, EYE_T + 0.006, 0.006, 0.006, rgba("#FFFFFF"), 4, 6)


def eyes_wide(m, look):
    # Fright: wide whites around small pupils.
    for side in (-1, 1):
        ellipse(m, side * EYE_S, EYE_T, 0.054, 0.046, look["eye_white"], 2)
        ellipse(m, side * EYE_S, EYE_T, 0.014, 0.016, look["pupil"], 3, 10)


def eyes_shut(m, look):
    for side in (-1, 1):
        arc(m, [(side * EYE_S - 0.024, EYE_T), (side * EYE_S, EYE_T - 0.008), (side * EYE_S + 0.024, EYE_T)], 0.007, look["line"], 2)


def eyes_out(m, look):
    for side in (-1, 1):
        rect(m, side * EYE_S, EYE_T, 0.044, 0.009, look["line"], 2, 45)
        rect(m, side * EYE_S, EYE_T, 0.044, 0.009, look["line"], 3, -45)


def brows(m, look, lift=0.0, tilt=8):
    for side in (-1, 1):
        rect(m, side * EYE_S, EYE_T + 0.036 + lift, 0.046, 0.010, look["brow"], 2, side * tilt)


def mouth_line(m, look):
    rect(m, 0, MOUTH_T, 0.058, 0.011, look["lips"], 2)


def mouth_smile(m, look):
    # A wide open grin: the lower lip a U whose corners rise, the upper lip nearly straight.
    lower = [(0.048 * k / 6, MOUTH_T + 0.012 - 0.03 * (1 - (k / 6) ** 2)) for k in range(-6, 7)]
    for (s0, t0), (s1, t1) in zip(lower, lower[1:]):
        top = MOUTH_T + 0.014
        shape(m, [(s0, t0), (s1, t1), (s1, top), (s0, top)], look["mouth_in"], 2)
    arc(m, lower, 0.009, look["lips"], 3)
    arc(m, [(-0.05, MOUTH_T + 0.016), (0.0, MOUTH_T + 0.012), (0.05, MOUTH_T + 0.016)], 0.007, look["lips"], 3)


def mouth_open(m, look):
    ellipse(m, 0, MOUTH_T - 0.005, 0.036, 0.040, look["mouth_in"], 2)


def extras(m, look):
    for kind in look.get("extras", []):
        if kind == "beard":
            shape(m, [(-0.085, -0.045), (-0.06, -0.115), (0.0, -0.14), (0.06, -0.115), (0.085, -0.045)], look["beard"], 1)
        if kind == "scar":
            rect(m, -0.075, 0.0, 0.008, 0.06, look["scar"], 2, 15)
        if kind == "sockets":
            for side in (-1, 1):
                ellipse(m, side * EYE_S, EYE_T - 0.002, 0.066, 0.054, look["socket"], 1)


def face(name, look, eyes, mouth, brow_lift=0.0):
    m = MeshBuilder(name)
    skin(m, look["skin"], 0.22)
    extras(m, look)
    eyes(m, look)
    brows(m, look, brow_lift)
    mouth(m, look)
    return m.desc()


LOOKS = {
    "faces_biker_hero": {"skin": rgba("#E0B090"), "eye_white": rgba("#F4F1EA"), "pupil": rgba("#2B4A6E"),
                         "line": rgba("#3A2418"), "brow": rgba("#4A2E1A"), "lips": rgba("#9C4A3A"),
                         "mouth_in": rgba("#5A1E1A"), "extras": []},
    "faces_biker_nomad": {"skin": rgba("#B07A52"), "eye_white": rgba("#F0EBE0"), "pupil": rgba("#3A2A18"),
                          "line": rgba("#2A1A10"), "brow": rgba("#1E140C"), "lips": rgba("#7A3A2A"),
                          "mouth_in": rgba("#4A1812"), "beard": rgba("#2E2014"), "scar": rgba("#E8C0A0"),
                          "extras": ["beard", "scar"]},
    "faces_biker_ghost": {"skin": rgba("#C9D6DC"), "eye_white": rgba("#E8F6FF"), "pupil": rgba("#101820"),
                          "line": rgba("#101820"), "brow": rgba("#30404A"), "lips": rgba("#3A4650"),
                          "mouth_in": rgba("#141C22"), "socket": rgba("#5E6E78"), "extras": ["sockets"]},
}


def face_groups():
    groups = []
    for group, look in LOOKS.items():
        groups.append({"kind": "_face_group", "name": group, "meshs": [
            face("face_standart", look, eyes_open, mouth_line),
            face("face_standart_blink", look, eyes_shut, mouth_line),
            face("face_out", look, eyes_out, mouth_open, -0.006),
            face("face_smile", look, eyes_open, mouth_smile, 0.006),
            face("face_scary", look, eyes_wide, mouth_open, 0.012),
            face("face_scary_blink", look, eyes_shut, mouth_open, 0.012),
        ]})
    return groups


# ---- shield ---------------------------------------------------------------------------------
# A part's local frame after its (-90, yaw, 0) turn: x points out from the ring's centre, y along
# the orbit, z up. A charge is a rounded shield plate facing outward with a glowing halo; a
# trail is a ribbon along the orbit that fades toward its tail.
ORBIT = 1.05


def plate():
    m = MeshBuilder()
    body, rim = rgba("#5FD8FF"), rgba("#E8FBFF")
    # The plate: a shield outline (flat top, pointed bottom) in the y-z plane at x = ORBIT,
    # bulging outward a little, front and back.
    outline = [(-0.13, 0.12), (0.13, 0.12), (0.14, 0.02), (0.09, -0.1), (0.0, -0.17), (-0.09, -0.1), (-0.14, 0.02)]
    for side in (1, -1):
        n = [side, 0, 0]
        centre = m.vertex([ORBIT + side * 0.035, 0, 0], n, rim)
        ids = [m.vertex([ORBIT + side * 0.012, y, z], n, body) for y, z in outline]
        for k in range(len(ids)):
            m.tri(centre, ids[k], ids[(k + 1) % len(ids)])
    return m.desc()


def halo():
    m = MeshBuilder()
    rings, segs = 6, 14
    grid = []
    for i in range(rings + 1):
        el = math.radians(-90 + 180 * i / rings)
        row = []
        for j in range(segs + 1):
            az = math.radians(360 * j / segs)
            n = [math.cos(el) * math.cos(az), math.cos(el) * math.sin(az), math.sin(el)]
            row.append(m.vertex(add([ORBIT, 0, 0], mul(n, 0.24)), n, [0.25, 0.75, 1.0, 0.35]))
        grid.append(row)
    for i in range(rings):
        for j in range(segs):
            m.quad(grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j])
    return m.desc()


def ribbon(length_deg, height, color, count=24):
    """A vertical band along the orbit from angle 0 back to -length_deg, fading to nothing.
    Drawn from both sides (two layers of opposite facing)."""
    m = MeshBuilder()
    for facing in (1, -1):
        prev = None
        for k in range(count + 1):
            a = math.radians(-length_deg * k / count)
            fade = (1 - k / count) ** 1.5
            h = height * (0.35 + 0.65 * (1 - k / count))
            out = [math.cos(a), math.sin(a), 0]
            p = mul(out, ORBIT)
            n = mul(out, facing)
            c = [color[0], color[1], color[2], round(color[3] * fade, 3)]
            lo = m.vertex(add(p, [0, 0, -h / 2]), n, c)
            hi = m.vertex(add(p, [0, 0, h / 2]), n, c)
            if prev:
                m.quad(prev[0], lo, hi, prev[1])
            prev = (lo, hi)
    return m.desc()


def shield_template():
    charges = []
    for i in range(3):
        charges.append({"name": "charge_%d" % i, "rotation": [-90, 120 * i, 0], "children": [
            {"name": "plate", "components": [{"type": "MeshFilter", "mesh": plate()},
                                             {"type": "MeshRenderer", "material": "mat_shield_charge"}]},
            {"name": "halo", "components": [{"type": "MeshFilter", "mesh": halo()},
                                            {"type": "MeshRenderer", "material": "mat_shield_glow"}]}]})
    trails = []
    for i, (length, height, color) in enumerate(((150, 0.16, [0.35, 0.85, 1.0, 0.9]), (110, 0.1, [0.7, 0.95, 1.0, 0.8]))):
        trails.append({"name": "trail_%d" % i, "rotation": [-90, 180 * i, 0], "components": [
            {"type": "MeshFilter", "mesh": ribbon(length, height, color)},
            {"type": "MeshRenderer", "material": "mat_shield_glow"}]})
    return [{
        "name": "shield",
        "components": [{
            "type": "shield",
            "GO": {"ref": "shield"},
            "TR": {"ref": "shield"},
            "shields": [{"ref": "shield/charge_%d" % i} for i in range(3)],
            "trails": [{"ref": "shield/trail_%d" % i} for i in range(2)],
        }],
        "children": charges + trails,
    }]


def write(rel, data):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")
    print("wrote", rel)


if __name__ == "__main__":
    write("content/assets/player/face_groups.json", face_groups())
    write("content/templates/player/shield.json", shield_template())
