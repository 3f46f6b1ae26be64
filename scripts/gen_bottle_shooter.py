#!/usr/bin/env python3
"""Writes the daily bottle shooter's stage actor and the hero's clips for it.

  content/templates/cutscene/cs_bottle_shooter.json   the "bottle_shooter" actor: the shooter
                                                      component, its throwables ("bottle", "bomb",
                                                      "bullets"), "aim", "gun_trail", "poshelper"
  content/assets/story/cutscene_bottle_shooter_clips.json  the hero's aiming, shot and reaction clips

Run from the repository root after changing a look: python3 scripts/gen_bottle_shooter.py
Coordinates are the shooter's own: throws start at z 1.2 (the stage's right) and fly up and towards
smaller z, where the hero stands; y is up, x towards the stage camera.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAME = "cs_bottle_shooter"

# Where the hero's gun is, seen from the shooter: the aim and the trail start here, and taps left
# of it shoot nothing. The daily's script scales the shooter by 2 on the stage, so that its
# throws rise to the stage hero's head; the meshes are drawn at half size for it.
GUN = [0.1, 0.45, -0.4]


def mesh(m, material="mat_world_decor"):
    return [{"type": "MeshFilter", "mesh": m}, {"type": "MeshRenderer", "material": material}]


def part(name, m, position=None, material="mat_world_decor"):
    p = {"name": name, "components": mesh(m, material)}
    if position:
        p["position"] = position
    return p


def cyl(radius, height, color, center=None):
    m = {"primitive": "cylinder", "radius": radius, "height": height, "color": color, "segments": 10}
    if center:
        m["center"] = center
    return m


def bottle(color):
    return {"name": "bottle", "children": [
        part("glass", cyl(0.03, 0.1, color)),
        part("neck", cyl(0.012, 0.045, color, [0, 0.07, 0])),
        part("cork", cyl(0.013, 0.015, "#8A5A30", [0, 0.1, 0])),
    ]}


def bomb():
    return {"name": "bomb", "children": [
        part("shell", {"primitive": "sphere", "radius": 0.05, "color": "#202024"}),
        part("fuse", cyl(0.007, 0.035, "#C8A060", [0, 0.06, 0])),
        part("spark", {"primitive": "sphere", "radius": 0.012, "color": "#FFC040", "center": [0, 0.085, 0]}, material="mat_glow"),
    ]}


def bullets():
    return {"name": "bullets", "children": [
        part("box", {"primitive": "box", "size": [0.07, 0.045, 0.09], "color": "#5A6A2A"}),
        part("band", {"primitive": "box", "size": [0.073, 0.015, 0.093], "color": "#E8C050"}),
    ]}


def actor():
    glass = ["#3FA34D", "#2F7FBF", "#8C5A2A", "#3FA34D", "#2F7FBF", "#8C5A2A", "#3FA34D", "#2F7FBF"]
    children = [bottle(c) for c in glass] + [bomb(), bomb()] + [bullets(), bullets()]
    children += [
        {"name": "aim", "position": GUN},
        {"name": "gun_trail", "position": GUN, "children": [
            # A thin bright ray along +z; the shooter turns it about x to the aim.
            part("ray", {"primitive": "box", "size": [0.008, 0.008, 1.6], "color": "#FFF2B0", "center": [0, 0, 0.8]}, material="mat_glow"),
        ]},
        {"name": "poshelper", "position": [0, GUN[1], GUN[2]]},
    ]
    shooter = {
        "type": "nui_bottle_shooter",
        "FIN": "cs_daily_shooter_fin",
        "AIM_idle_up": "bs_aim_idle_up", "AIM_idle_mid": "bs_aim_idle_mid", "AIM_idle_down": "bs_aim_idle_down",
        "AIM_shot": "bs_aim_shot", "bomb_bang": "bs_bomb_bang", "bottle_falled": "bs_bottle_falled",
        "best_score_surprize": "bs_best_score_surprize",
        "poshelper": {"ref": NAME + "/poshelper"},
        "trailTR": {"ref": NAME + "/gun_trail"},
    }
    return [{"name": NAME, "components": [shooter], "children": children}]


def clip(name, length, wrap, tracks):
    return {"kind": "AnimationClip", "name": name, "length": length, "wrap_mode": wrap, "tracks": tracks}


def arm(z, x=0):
    # The right arm raised forward by z degrees (90: level), the forearm straight.
    return [{"path": "body/spine/rh1", "euler": {"z": [[0, z], [1, z]], "x": [[0, x], [1, x]]}},
            {"path": "body/spine/rh1/rh2", "euler": {"z": [[0, 0], [1, 0]]}}]


def clips():
    return [
        clip("bs_aim_idle_up", 1, "loop", arm(118)),
        clip("bs_aim_idle_mid", 1, "loop", arm(92)),
        clip("bs_aim_idle_down", 1, "loop", arm(66)),
        clip("bs_aim_shot", 0.15, "once", [
            {"path": "body/spine/rh1", "euler": {"z": [[0, 92], [0.05, 112], [0.15, 92]]}},
            {"path": "body/spine", "euler": {"z": [[0, 0], [0.05, 4], [0.15, 0]]}}]),
        clip("bs_bomb_bang", 0.8, "clamp_forever", [
            {"path": "body/spine", "euler": {"z": [[0, 0], [0.2, -18], [0.8, -12]]}},
            {"path": "body/spine/rh1", "euler": {"z": [[0, 90], [0.2, 160], [0.8, 150]]}},
            {"path": "body/spine/lh1", "euler": {"z": [[0, 0], [0.2, 150], [0.8, 140]]}}]),
        clip("bs_bottle_falled", 1.0, "clamp_forever", [
            {"path": "body/spine", "euler": {"z": [[0, 0], [0.4, 14], [1.0, 10]]}},
            {"path": "body/spine/head", "euler": {"z": [[0, 0], [0.4, 18], [1.0, 15]]}},
            {"path": "body/spine/rh1", "euler": {"z": [[0, 90], [0.4, 10], [1.0, 5]]}}]),
        clip("bs_best_score_surprize", 1.2, "once", [
            {"path": "body/spine/lh1", "euler": {"x": [[0, -4], [0.3, -160], [0.9, -150], [1.2, -4]]}},
            {"path": "body/spine/rh1", "euler": {"x": [[0, 4], [0.3, 160], [0.9, 150], [1.2, 4]]}},
            {"path": "body/spine/head", "euler": {"x": [[0, 0], [0.3, -12], [1.2, 0]]}}]),
    ]


def write(path, data, one_per_line=False):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        if one_per_line:
            f.write("[\n" + ",\n".join(json.dumps(d, ensure_ascii=False) for d in data) + "\n]\n")
        else:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    write("content/templates/cutscene/cs_bottle_shooter.json", actor())
    write("content/assets/story/cutscene_bottle_shooter_clips.json", clips(), one_per_line=True)
