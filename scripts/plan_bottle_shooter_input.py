#!/usr/bin/env python3
"""Plans content/input/bottle_shooter.json: the taps of a player who reaches the tavern's daily from
the start of the game and plays the bottle shooter through to its goal.

The menu and cut-scene taps come first (the motel's welcome, the Daily button and Play, the
tavern's first visit with its drink, the daily's lines). The shots are then found by playing the
game headless again and again: each run stops at a moment of the game and dumps the world; the
planner reads the throwables' places from the dump, aims a tap at the one that is nearest to
falling and adds it to the script. A shot that hits nothing is simply played again a frame later.

Run from the repository root after the shooter, its stage or the scripts before it change:
  python3 scripts/plan_bottle_shooter_input.py [build/release/duskrover]
"""
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/duskrover")
OUT = os.path.join(ROOT, "content/input/bottle_shooter.json")
ARGS = ["--headless", "--seed", "1", "--date", "2025-03-07", "--place"]
W, H = 1280, 720
DT = 1.0 / 60
SHOOTER = "camera_rig/cam_joint/cam_holder/main_camera/stage/root/bottle_shooter"


def tap(t, x, y):
    return [{"t": round(t, 4), "touch": 0, "x": round(x, 1), "y": round(y, 1), "phase": "began"},
            {"t": round(t + 0.03, 4), "touch": 0, "x": round(x, 1), "y": round(y, 1), "phase": "ended"}]


def lead_in():
    # The motel's welcome visit tapped through (its choice B: ride on), the Daily button, Play;
    # at the tavern its first visit (choice A: the drink), then the daily's two lines.
    ev = []
    t = 2.0
    while t < 11.1:
        ev += tap(t, 841, 96)
        t += 0.5
    ev += tap(12.0, 147, 520) + tap(13.0, 640, 111)
    t = 20.0
    while t < 30.0:
        ev += tap(t, 440, 96)
        t += 0.5
    return ev


def run(events, seconds):
    with tempfile.TemporaryDirectory() as d:
        inp = os.path.join(d, "in.json")
        dump = os.path.join(d, "dump.json")
        with open(inp, "w") as f:
            json.dump(sorted(events, key=lambda e: e["t"]), f)
        subprocess.run([GAME] + ARGS + ["--input", inp, "--seconds", "%.4f" % seconds, "--dump", dump],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(dump) as f:
            return json.load(f)


def find(objs, path):
    parts = path.split("/")
    level = objs
    node = None
    for p in parts:
        node = next((o for o in level if o.get("name") == p), None)
        if node is None:
            return None
        level = node.get("children", [])
    return node


def quat_euler(e):
    # Degrees, applied z, then x, then y.
    def q(axis, deg):
        h = math.radians(deg) / 2
        s = math.sin(h)
        return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)

    def mul(a, b):
        return (a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
                a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
                a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
                a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0])
    return mul(mul(q((0, 1, 0), e[1]), q((1, 0, 0), e[0])), q((0, 0, 1), e[2]))


def rotate(q, v):
    w, x, y, z = q
    vx, vy, vz = v
    tx, ty, tz = 2 * (y * vz - z * vy), 2 * (z * vx - x * vz), 2 * (x * vy - y * vx)
    return (vx + w * tx + y * tz - z * ty, vy + w * ty + z * tx - x * tz, vz + w * tz + x * ty - y * tx)


def to_parent(tr, p):
    s = tr["scale"]
    r = rotate(quat_euler(tr["rotation"]), (p[0] * s[0], p[1] * s[1], p[2] * s[2]))
    return (r[0] + tr["position"][0], r[1] + tr["position"][1], r[2] + tr["position"][2])


def screen(dump, local):
    """The screen point of a point in the shooter's own units (the stage hangs under the camera)."""
    objs = dump["objects"]
    chain = ["stage", "stage/root", "stage/root/bottle_shooter"]
    base = "camera_rig/cam_joint/cam_holder/main_camera/"
    p = local
    for c in reversed(chain):
        p = to_parent(find(objs, base + c)["transform"], p)
    f = (H / 2) / math.tan(math.radians(50 / 2))
    return (W / 2 + p[0] / p[2] * f, H / 2 + p[1] / p[2] * f)


def state(dump):
    node = find(dump["objects"], SHOOTER)
    if node is None:
        return None
    comp = next(c for c in node["components"] if c["type"] == "nui_bottle_shooter")
    kids = [c for c in node["children"] if c["name"] not in ("aim", "gun_trail", "poshelper")]
    drops = []
    for child, rec in zip(kids, comp["drops"]):
        drops.append({"kind": child["name"], "active": child["active"], "pos": child["transform"]["position"],
                      "vel": rec["VEL"], "speed": rec["speed"]})
    trail = find(dump["objects"], SHOOTER + "/gun_trail")["transform"]["position"]
    return {"timer": comp["timer"], "loose": comp["loose_timer"], "ready": comp.get("ready_wait", -1), "drops": drops,
            "trail": trail}


def angle(a, b):
    return math.degrees(math.atan2(a[0] - b[0], a[1] - b[1])) - 90


def plan():
    events = lead_in()
    # The game waits with its goal and rules for the player's tap; then the moment play starts.
    t = 25.0
    counting = False
    started = False
    while True:
        s = state(run(events, t))
        if s and not started and s["ready"] >= 0.6:
            events += tap(t, 440, 96)
            started = True
        counting = counting or bool(s and s["timer"] > 0 and s["ready"] < 0)
        if counting and s["timer"] <= 0:
            break
        t += 0.1
        if t > 60:
            sys.exit("the shooter never starts: the lead-in taps no longer reach it")
    print("play from %.2f s" % t, flush=True)
    shots = 0
    end = t + 240
    while t < end:
        dump = run(events, t)
        s = state(dump)
        if s["loose"] != 0:
            print("game over at %.2f s: loose_timer %.2f after %d shots" % (t, s["loose"], shots), flush=True)
            return events, t, s["loose"]
        tr = screen(dump, s["trail"])
        # One frame ahead, where the tap lands.
        ahead = []
        for d in s["drops"]:
            if not d["active"]:
                continue
            k = DT * d["speed"]
            p = (d["pos"][0], d["pos"][1] + d["vel"][1] * k, d["pos"][2] + d["vel"][2] * k)
            ahead.append((d, p, screen(dump, p)))
        targets = [a for a in ahead if a[0]["kind"] != "bomb" and a[1][2] < 0.7 and a[1][1] > -0.9]
        if not targets:
            t += 0.05
            continue
        # The one nearest to falling first; never along a bomb that is near the hero.
        d, p, sp = min(targets, key=lambda a: a[1][1])
        aim = angle(sp, tr)
        bombs = [a for a in ahead if a[0]["kind"] == "bomb" and a[1][2] < 0.8 and
                 math.cos(math.radians(angle(a[2], tr) - aim)) > 0.9]
        if bombs:
            t += DT
            continue
        events += tap(t + DT * 0.5, sp[0], sp[1])
        shots += 1
        if shots % 10 == 0:
            print("%d shots by %.2f s" % (shots, t), flush=True)
        t += 2 * DT
    return events, t, 0


def finish(events, t, loose):
    # Won: the finish overlay comes 0.2 s later; its next button plays the daily's closing lines.
    # Lost: the script's lines. Taps every half second see either through to the place menu.
    u = t + 1.5
    if loose < 0:
        # The finish screen's next button shows once the coins have counted up.
        events += tap(t + 7.0, 1120, 65) + tap(t + 8.0, 1120, 65)
        u = t + 9.0
    while u < t + 16:
        events += tap(u, 841, 96)
        u += 0.5
    return sorted(events, key=lambda e: e["t"])


if __name__ == "__main__":
    ev, t, loose = plan()
    ev = finish(ev, t, loose)
    with open(OUT, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(e) for e in ev) + "\n]\n")
    print("wrote %s: %d events, ends at %.1f s" % (OUT, len(ev), ev[-1]["t"]))
