#!/usr/bin/env python3
"""Writes the cut-scene's stage actors: standing figures built from the riders' low-poly parts,
with their faces and clips.

  content/templates/cutscene/<actor>.json      one template per actor (rider component with the
                                               speaker's name, colour and voice; face switcher;
                                               animation with "idle", "talk" and "wave"; the
                                               stage-actor component comes with the copy)
  content/assets/story/cutscene_face_groups.json  one _face_group per actor, drawn as the riders'
  content/assets/story/cutscene_parts.json     the clips, their cs_aniclip wrappers and the
                                               cs_face wrappers the scripts name

Run from the repository root after changing a look: python3 scripts/gen_cutscene_actors.py
Coordinates are the game's: x forward (towards the stage camera), y up, +z to the figure's left.
"""
import importlib.util
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The riders' face drawing, so that stage actors look like the riders they stand beside.
_spec = importlib.util.spec_from_file_location("gen_rider_looks", os.path.join(ROOT, "scripts", "gen_rider_looks.py"))
looks = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(looks)
rgba = looks.rgba


def box(size, color, center=None):
    m = {"primitive": "box", "size": size, "color": color}
    if center:
        m["center"] = center
    return m


def sphere(radius, color, center=None):
    m = {"primitive": "sphere", "radius": radius, "color": color}
    if center:
        m["center"] = center
    return m


def part(name, mesh=None, position=None, rotation=None, scale=None, children=None):
    o = {"name": name}
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    if mesh:
        o["components"] = [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "material": "mat_world_decor"}]
    if children:
        o["children"] = children
    return o


def leg(side, c):
    z = 0.1 * side
    s = "l" if side > 0 else "r"
    return part("leg_" + s, position=[0, 0.8, z], children=[
        part("thigh_" + s, box([0.14, 0.42, 0.14], c["legs"]), position=[0, -0.2, 0]),
        part("knee_" + s, position=[0, -0.42, 0], children=[
            part("shin_" + s, box([0.12, 0.36, 0.12], c["legs"]), position=[0, -0.18, 0]),
            part("boot_" + s, box([0.22, 0.08, 0.13], c["boots"]), position=[0.04, -0.34, 0]),
        ]),
    ])


def arm(side, c):
    # Arms hang down the local -y axis from the shoulder; the clips swing them about x and z.
    s, h = ("l", "lh") if side > 0 else ("r", "rh")
    return part(h + "1", position=[0, 0.42, 0.22 * side], children=[
        part("upper_arm_" + s, box([0.1, 0.3, 0.1], c["sleeves"]), position=[0, -0.15, 0]),
        part(h + "2", position=[0, -0.3, 0], children=[
            part("forearm_" + s, box([0.09, 0.26, 0.09], c["sleeves"]), position=[0, -0.13, 0]),
            part("hand_" + s, sphere(0.05, c["skin"]), position=[0, -0.28, 0]),
            part(h + "_item", position=[0, -0.3, 0]),
        ]),
    ])


def figure(name, c, head_wear, body_wear):
    # The head's first child is the face the face switcher changes.
    head = part("head", position=[0, 0.62, 0], children=[part("face", sphere(0.16, c["skin"], [0.05, 0, 0]))] + head_wear)
    spine = part("spine", position=[0, 0.9, 0], children=[
        part("torso", box([0.24, 0.46, 0.36], c["shirt"]), position=[0, 0.23, 0]),
        head,
        part("gun_root", position=[-0.16, 0.25, 0]),
        arm(-1, c), arm(1, c),
    ] + body_wear)
    body = part("body", children=[
        part("pelvis", box([0.22, 0.16, 0.34], c["legs"]), position=[0, 0.84, 0]),
        spine, leg(-1, c), leg(1, c),
    ])
    return body


def ref(name, path=""):
    return {"ref": name + ("/" + path if path else "")}


def actor(name, cs_name, cs_color, gender, faces, c, head_wear, body_wear=(), scale=None):
    spine = "body/spine"
    o = {
        "name": name,
        "components": [
            {"type": "biker", "cs_name": cs_name, "cs_color": cs_color, "gender": gender,
             "FACES": {"ref": name, "type": "_faces"},
             "gun_root": ref(name, spine + "/gun_root"),
             "lh_item": ref(name, spine + "/lh1/lh2/lh_item"), "rh_item": ref(name, spine + "/rh1/rh2/rh_item"),
             "rh1": ref(name, spine + "/rh1"), "rh2": ref(name, spine + "/rh1/rh2"), "head": ref(name, spine + "/head"),
             "TR": ref(name), "ANIM": {"ref": name, "type": "Animation"}},
            {"type": "_faces", "face_group": faces},
            {"type": "Animation", "clip": "cs_idle", "play_automatically": True,
             "clips": [{"name": "idle", "clip": "cs_idle"}, {"name": "talk", "clip": "cs_talk"}, {"name": "wave", "clip": "cs_wave"}]},
            # No stage-actor component: the step that puts a copy on the stage adds it.
        ],
        "children": [figure(name, c, list(head_wear), list(body_wear))],
    }
    if scale:
        o["scale"] = scale
    return o


ACTORS = [
    # The motel's keeper: a stout old man in a shirt and apron, grey fringe and moustache.
    ("cs_motel_keeper", "cs_name_motel_keeper", [0.96, 0.78, 0.36, 1], "male", "faces_cs_motel_keeper",
     {"skin": "#E2B48C", "shirt": "#6A8CAF", "legs": "#4A4A4A", "boots": "#3A2A1A", "sleeves": "#6A8CAF"},
     [part("fringe", sphere(0.166, "#C8C8C8", [-0.04, -0.015, 0]))],
     [part("apron", box([0.04, 0.5, 0.3], "#EDE6D6"), position=[0.13, 0.12, 0])]),
    # A tavern woman: long red hair, a wine-red dress.
    ("cs_tavern_woman", "cs_name_tavern_woman", [1.0, 0.45, 0.55, 1], "female", "faces_cs_tavern_woman",
     {"skin": "#EDC3A0", "shirt": "#A8263E", "legs": "#A8263E", "boots": "#2A1A1A", "sleeves": "#EDC3A0"},
     [part("hair_top", sphere(0.175, "#B4401E", [-0.03, 0.03, 0])),
      part("hair_back", box([0.1, 0.38, 0.34], "#B4401E"), position=[-0.13, -0.14, 0])],
     [part("skirt", box([0.34, 0.42, 0.44], "#8E1E32"), position=[0, -0.2, 0])]),
    # A biker of the road: leather jacket, bandana, jeans.
    ("cs_biker", "cs_name_biker", [0.55, 0.8, 1.0, 1], "male", "faces_cs_biker",
     {"skin": "#C48A5E", "shirt": "#2A2A2A", "legs": "#34507A", "boots": "#141414", "sleeves": "#2A2A2A"},
     [part("bandana", sphere(0.168, "#2F5FA8", [0.0, 0.045, 0])),
      part("knot", box([0.08, 0.05, 0.05], "#2F5FA8"), position=[-0.17, 0.04, 0])],
     [part("collar", box([0.26, 0.06, 0.4], "#3A3A3A"), position=[0, 0.46, 0])]),
    # A monster: big, green, horned, in rags; it speaks with the monster's voice.
    ("cs_monster", "cs_name_monster", [0.6, 1.0, 0.35, 1], "skull", "faces_cs_monster",
     {"skin": "#6E9E4A", "shirt": "#5A3A2A", "legs": "#4A3020", "boots": "#2A1E14", "sleeves": "#6E9E4A"},
     [part("horn_r", box([0.05, 0.16, 0.05], "#EDE3C8"), position=[0.0, 0.17, -0.1], rotation=[-25, 0, 0]),
      part("horn_l", box([0.05, 0.16, 0.05], "#EDE3C8"), position=[0.0, 0.17, 0.1], rotation=[25, 0, 0])],
     [part("rag", box([0.26, 0.14, 0.38], "#4A2E20"), position=[0, 0.0, 0], rotation=[12, 0, 0])],
     [1.25, 1.25, 1.25]),
]

FACE_LOOKS = {
    "faces_cs_motel_keeper": {"skin": rgba("#E2B48C"), "eye_white": rgba("#F4F1EA"), "pupil": rgba("#4A6A3A"),
                              "line": rgba("#3A2418"), "brow": rgba("#B8B8B8"), "lips": rgba("#A0584A"),
                              "mouth_in": rgba("#5A1E1A"), "beard": rgba("#D0D0D0"), "extras": ["beard"]},
    "faces_cs_tavern_woman": {"skin": rgba("#EDC3A0"), "eye_white": rgba("#F6F3EC"), "pupil": rgba("#3A7A5A"),
                              "line": rgba("#2A1A10"), "brow": rgba("#8E3018"), "lips": rgba("#C8283C"),
                              "mouth_in": rgba("#6A1420"), "extras": []},
    "faces_cs_biker": {"skin": rgba("#C48A5E"), "eye_white": rgba("#F0EBE0"), "pupil": rgba("#2A1A10"),
                       "line": rgba("#1E140C"), "brow": rgba("#1E140C"), "lips": rgba("#7A3A2A"),
                       "mouth_in": rgba("#4A1812"), "scar": rgba("#E8C0A0"), "extras": ["scar"]},
    "faces_cs_monster": {"skin": rgba("#6E9E4A"), "eye_white": rgba("#F0E040"), "pupil": rgba("#801010"),
                         "line": rgba("#1A2A10"), "brow": rgba("#2A3A1A"), "lips": rgba("#2A3A1A"),
                         "mouth_in": rgba("#1A0A0A"), "socket": rgba("#3E5E2A"), "extras": ["sockets"]},
}


def face_groups():
    groups = []
    for group, look in FACE_LOOKS.items():
        groups.append({"kind": "_face_group", "name": group, "meshs": [
            looks.face("face_standart", look, looks.eyes_open, looks.mouth_line),
            looks.face("face_standart_blink", look, looks.eyes_shut, looks.mouth_line),
            looks.face("face_out", look, looks.eyes_out, looks.mouth_open, -0.006),
            looks.face("face_smile", look, looks.eyes_open, looks.mouth_smile, 0.006),
            looks.face("face_scary", look, looks.eyes_wide, looks.mouth_open, 0.012),
            looks.face("face_scary_blink", look, looks.eyes_shut, looks.mouth_open, 0.012),
        ]})
    return groups


def clip(name, length, tracks):
    return {"kind": "AnimationClip", "name": name, "length": length, "wrap_mode": "loop", "tracks": tracks}


def parts():
    arms_down = lambda z: [[0, z], [1.2, z + 3], [2.4, z]]
    clips = [
        # Standing: a slow sway of the body and a look around.
        clip("cs_idle", 2.4, [
            {"path": "body/spine", "euler": {"x": [[0, 0], [1.2, 2], [2.4, 0]]}},
            {"path": "body/spine/head", "euler": {"y": [[0, 0], [0.8, 10], [1.6, -6], [2.4, 0]]}},
            {"path": "body/spine/rh1", "euler": {"x": arms_down(4)}},
            {"path": "body/spine/lh1", "euler": {"x": arms_down(-4)}}]),
        # Talking: nods and a hand that goes with the words.
        clip("cs_talk", 0.8, [
            {"path": "body/spine/head", "euler": {"z": [[0, 0], [0.2, -7], [0.4, 2], [0.6, -5], [0.8, 0]]}},
            {"path": "body/spine/rh1", "euler": {"z": [[0, 20], [0.4, 45], [0.8, 20]], "x": [[0, 8], [0.8, 8]]}},
            {"path": "body/spine/rh1/rh2", "euler": {"z": [[0, 30], [0.4, 55], [0.8, 30]]}},
            {"path": "body/spine/lh1", "euler": {"x": [[0, -4], [0.8, -4]]}}]),
        # Waving: the left arm up and out, the forearm swinging.
        clip("cs_wave", 1.0, [
            {"path": "body/spine/lh1", "euler": {"x": [[0, -150], [0.5, -140], [1.0, -150]]}},
            {"path": "body/spine/lh1/lh2", "euler": {"x": [[0, -10], [0.25, 25], [0.5, -10], [0.75, 25], [1.0, -10]]}},
            {"path": "body/spine/head", "euler": {"x": [[0, 6], [1.0, 6]]}},
            {"path": "body/spine/rh1", "euler": {"x": [[0, 4], [1.0, 4]]}}]),
    ]
    # The hero's copy on the stage stands on his feet: his rider's own pose is the seat of a bike.
    # The body rises to a standing height, the legs hang straight; cs_hero_stand drops the arms to
    # his sides and looks around, cs_hero_stand_aim leaves the arms to the clips of a game (the
    # bottle shooter's aim).
    zero = [[0, 0]]
    legs = [{"path": "body/" + leg, "euler": {"x": zero, "y": zero, "z": [[0, -90]]}} for leg in ("leg_r",)] + [
        {"path": "body/leg_r/knee_r", "euler": {"x": zero, "y": zero, "z": zero}},
        {"path": "body/leg_l", "euler": {"x": zero, "y": zero, "z": [[0, -90]]}},
        {"path": "body/leg_l/knee_l", "euler": {"x": zero, "y": zero, "z": zero}}]
    body = [{"path": "body", "euler": {"x": zero, "y": zero, "z": zero}, "position": {"x": zero, "y": [[0, 0.84]], "z": zero}},
            {"path": "body/spine", "euler": {"x": zero, "y": zero, "z": [[0, -3], [1.2, -1], [2.4, -3]]}}]
    clips.insert(1, clip("cs_hero_stand", 2.4, body + [
        {"path": "body/spine/head", "euler": {"x": zero, "y": [[0, 0], [0.8, 10], [1.6, -6], [2.4, 0]]}},
        {"path": "body/spine/rh1", "euler": {"x": zero, "y": [[0, 180]], "z": [[0, 80], [1.2, 77], [2.4, 80]]}},
        {"path": "body/spine/lh1", "euler": {"x": zero, "y": zero, "z": [[0, -80], [1.2, -77], [2.4, -80]]}}] + legs))
    clips.insert(2, clip("cs_hero_stand_aim", 2.4, body + legs))
    wrappers = [{"kind": "cs_aniclip", "name": "cs_clip_" + n, "CLIP": "cs_" + n} for n in ("idle", "talk", "wave")]
    faces = [{"kind": "cs_face", "name": "cs_" + f, "MESH": f}
             for f in ("face_standart", "face_smile", "face_scary", "face_scary_blink", "face_out")]
    return clips + wrappers + faces


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")
    print("wrote", rel)


def write_readable(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(a, ensure_ascii=False) for a in data) + "\n]\n")
    print("wrote", rel)


if __name__ == "__main__":
    for a in ACTORS:
        write_readable("content/templates/cutscene/%s.json" % a[0], [actor(*a)])
    write("content/assets/story/cutscene_face_groups.json", face_groups())
    write_readable("content/assets/story/cutscene_parts.json", parts())
