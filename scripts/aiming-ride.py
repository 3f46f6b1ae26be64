#!/usr/bin/env python3
"""Writes the input script of a plain ride in which the player meets every aim point of the task
scheme and answers it: he steers into the aim point's lane, and inside the aiming presses at the
moments that hit (every gun shot on a target, the bomb rolled onto an enemy, the leap onto a bike).

The ride is deterministic for a seed and a script, so each answer is found by trying: the ride is
run again with one more candidate event, and the earliest candidate that does what it should is
kept. A second script, the same ride with every press inside an aiming left out, shows the
aimings' time-outs.

    scripts/aiming-ride.py --seed 138 --seconds 330 --out content/input/ride_aiming.json \
        --idle-out content/input/ride_aiming_idle.json
    scripts/aiming-ride.py --seed 65 --seconds 330 --out content/input/ride_aiming_leap.json

With --event NAME the ride is that story event's (the arcade event's levels and bosses, say):

    scripts/aiming-ride.py --seed 1 --seconds 240 --event arcade_test --out content/input/arcade.json

Content changes can move the ride's random draws: run it again then (the README's check says so).
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "release", "duskrover")
BASE = os.path.join(ROOT, "content", "input", "ride_10min.json")

PLACED = re.compile(r"^aim point ([0-9.]+)s: (\w+) placed")
AIMING = re.compile(r"^aiming ([0-9.]+)s: (\w+) (starts|fully entered|ends|passed|hides)")
FREEZE = re.compile(r"^tutorial ([0-9.]+)s: time stands still")
PRESS_X, PRESS_Y = 640, 360


def expand(script, seconds):
    """The base ride's repeating list written out as plain timed events."""
    every, events = script["repeat_every"], script["events"]
    out, k = [], 0
    while k * every < seconds:
        for e in events:
            e2 = dict(e)
            e2["t"] = round(e["t"] + k * every, 3)
            if e2["t"] < seconds:
                out.append(e2)
        k += 1
    return out


def press(t):
    return [{"t": round(t, 3), "mouse": 0, "down": True, "x": PRESS_X, "y": PRESS_Y},
            {"t": round(t + 0.05, 3), "mouse": 0, "down": False, "x": PRESS_X, "y": PRESS_Y}]


def steer(t, key, hold):
    return [{"t": round(t, 3), "key": key, "down": True}, {"t": round(t + hold, 3), "key": key, "down": False}]


def ordered(events):
    return sorted(events, key=lambda e: e["t"])


class Rider:
    def __init__(self, seed, jobs, event=None):
        self.seed, self.jobs = seed, jobs
        self.extra = ["--event", event] if event else []
        self.tmp = tempfile.mkdtemp(prefix="aiming-ride-")
        self.n = 0

    def run(self, events, seconds):
        self.n += 1
        path = os.path.join(self.tmp, f"s{self.n}.json")
        with open(path, "w") as f:
            json.dump(ordered(events), f)
        r = subprocess.run([GAME, "--headless", "--seed", str(self.seed), "--seconds", f"{seconds:.2f}", "--input", path] + self.extra,
                           capture_output=True, text=True, cwd=ROOT)
        return (r.stdout + r.stderr).splitlines()

    def first(self, candidates, seconds, ok):
        """The first candidate (list of extra event lists, tried in order) whose ride passes ok."""
        with ThreadPoolExecutor(self.jobs) as pool:
            for i in range(0, len(candidates), self.jobs):
                chunk = candidates[i:i + self.jobs]
                logs = list(pool.map(lambda c: self.run(c, seconds(c)), chunk))
                for c, log in zip(chunk, logs):
                    if ok(c, log):
                        return c
        return None


def aim_course(log):
    """The aim points and aimings of a ride in order: (time, kind, what)."""
    out = []
    for line in log:
        m = PLACED.match(line)
        if m:
            out.append((float(m.group(1)), m.group(2), "placed"))
            continue
        m = AIMING.match(line)
        if m:
            out.append((float(m.group(1)), m.group(2), m.group(3)))
    return out


def count(log, pattern):
    return sum(1 for line in log if re.search(pattern, line))


def without_presses(events, t0, t1, keys=False):
    """Without the presses (and with keys, the steering keys, which press as well) from t0 to t1."""
    return [e for e in events if not (("mouse" in e or (keys and "key" in e)) and t0 <= e["t"] <= t1)]


def without_steering(events, t0, t1):
    return [e for e in events if not ("key" in e and t0 <= e["t"] <= t1)]


SUCCESS = {"gun_aiming": r"aiming: the shot hits", "bomb_aiming": r"game event ch_ene_bombed_by_bomb",
           "jump_aiming": r"capture: the hero takes the bike"}


def answer(rider, events, seconds, idle, since=0.0):
    """The events with every aim point placed after `since` (up to `seconds`) answered: steered
    into and, unless idle, pressed inside so that it hits."""
    done_until = since
    while True:
        log = rider.run(events, seconds)
        course = [c for c in aim_course(log) if c[0] > done_until]
        placed = [c for c in course if c[2] == "placed"]
        if not placed:
            return events
        tp, kind, _ = placed[0]
        # The last placement of this aim point (a combat may move it once more in the same frame).
        later = [c for c in course if c[0] >= tp]
        starts = next((c for c in later if c[2] in ("starts", "passed")), None)
        if not starts or starts[2] == "passed":
            # Steer into the aim point's lane: the first hold of a key that makes the aiming start.
            t_pass = starts[0] if starts else seconds
            quiet = without_steering(events, tp, min(t_pass, tp + 4))
            cands = []
            for hold in [x / 20 for x in range(1, 25)]:
                for key in ("left", "right"):
                    cands.append(ordered(quiet + steer(tp + 0.1, key, hold)))
            cands.insert(0, quiet)

            def started(c, log):
                course2 = [x for x in aim_course(log) if x[0] >= tp]
                first = next((x for x in course2 if x[2] in ("starts", "passed")), None)
                return first is not None and first[2] == "starts"
            found = rider.first(cands, lambda c: t_pass + 2, started)
            if found is None:
                print(f"{kind} placed at {tp:.2f}s: no steering reaches it; left to pass", file=sys.stderr)
                done_until = t_pass
                continue
            events = found
            print(f"{kind} placed at {tp:.2f}s: steered into it", file=sys.stderr)
            continue
        if idle:
            # Leaving a press out lengthens the aiming: repeat until no press falls inside it.
            end = next((c for c in later if c[2] == "ends" and c[0] >= starts[0]), None)
            while True:
                t1 = end[0] if end else seconds
                events = without_presses(events, starts[0] - 0.05, t1 + 0.3, keys=True)
                log = rider.run(events, seconds)
                end2 = next((c for c in aim_course(log) if c[0] >= starts[0] and c[2] == "ends"), None)
                if end2 is None or end is None or end2[0] <= t1:
                    break
                end = end2
            done_until = end2[0] if end2 else seconds
            print(f"{kind} at {starts[0]:.2f}s: no press up to {done_until:.2f}s", file=sys.stderr)
            continue
        # Inside the aiming: no presses of the base ride, then the presses that hit.
        ts = starts[0]
        full = next((c for c in later if c[2] == "fully entered"), None)
        end = next((c for c in later if c[2] == "ends" and c[0] >= ts), None)
        t_end = end[0] if end else seconds
        events = without_presses(events, ts - 0.05, t_end + 0.3)
        t = full[0] if full else ts
        pattern = SUCCESS[kind]
        if kind != "gun_aiming":
            # The aiming lesson's message stands time still on the aimed target until a press
            # (once it has been up for 2 s): that press only lets time run again.
            log = rider.run(events, seconds)
            frozen = [float(m.group(1)) for m in map(FREEZE.match, log) if m and float(m.group(1)) >= ts]
            if not frozen and full and not any(c[0] >= ts and c[2] == "ends" for c in aim_course(log)):
                # The lesson's message ("Tap to carry on") holds time from the full entry on
                # without a line of its own: the same press lets it run.
                frozen = [full[0]]
            if frozen:
                events = ordered(events + press(frozen[0] + 2.1))
                t = frozen[0] + 2.15
                print(f"{kind} at {ts:.2f}s: the lesson stands time still at {frozen[0]:.2f}s; a press at {t - 0.05:.2f}s lets it run",
                      file=sys.stderr)
        while True:
            log = rider.run(events, seconds)
            course2 = [c for c in aim_course(log) if c[0] >= ts]
            end = next((c for c in course2 if c[2] == "ends"), None)
            # An aiming that waits for a press (a bomb in the hand) has no end yet: the presses are
            # tried up to the ride's horizon.
            t_stop = end[0] if end else seconds
            if t_stop <= t:
                break
            base_hits = count(rider.run(events, t_probe := t_stop + 1.5), pattern)
            cands = [ordered(events + press(t + 0.05 * i)) for i in range(1, int((t_stop - t) / 0.05) + 1)]
            found = rider.first(cands, lambda c: t_probe, lambda c, lg: count(lg, pattern) > base_hits)
            if found is None and end is None:
                # Nothing hits: the first press that lets the aiming end at all.
                found = rider.first(cands, lambda c: t_probe, lambda c, lg: any(
                    x[0] >= ts and x[2] == "ends" for x in aim_course(lg)))
                if found is not None:
                    events = found
                    print(f"{kind} at {ts:.2f}s: no press hits; one lets the aiming end", file=sys.stderr)
                break
            if found is None:
                print(f"{kind} at {ts:.2f}s: no press after {t:.2f}s hits", file=sys.stderr)
                break
            t = max(e["t"] for e in found if "mouse" in e and e not in events)
            events = found
            print(f"{kind} at {ts:.2f}s: press at {t - 0.05:.2f}s hits", file=sys.stderr)
            if kind != "gun_aiming":
                break
        log = rider.run(events, seconds)
        course2 = [c for c in aim_course(log) if c[0] >= ts]
        end = next((c for c in course2 if c[2] == "ends"), None)
        done_until = end[0] if end else seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--seconds", type=float, default=240)
    ap.add_argument("--out", required=True)
    ap.add_argument("--idle-out")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--event", help="ride this story event instead of the plain ride")
    a = ap.parse_args()
    with open(BASE) as f:
        base = expand(json.load(f), a.seconds)
    rider = Rider(a.seed, a.jobs, a.event)
    played = answer(rider, base, a.seconds, idle=False)
    with open(a.out, "w") as f:
        f.write("[\n" + ",\n".join(" " + json.dumps(e) for e in ordered(played)) + "\n]\n")
    if a.idle_out:
        idle = answer(rider, base, a.seconds, idle=True)
        with open(a.idle_out, "w") as f:
            f.write("[\n" + ",\n".join(" " + json.dumps(e) for e in ordered(idle)) + "\n]\n")


if __name__ == "__main__":
    main()
