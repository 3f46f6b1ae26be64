#!/usr/bin/env python3
"""Finds input that wins the story's race, for the scripted game loop.

`win_race(run, events, t0, limit)` steers the hero from the race's "race: go" at t0: window by
window it tries seeded random patterns of Left and Right pulses in parallel and keeps the one
that leaves the hero on his bike and furthest ahead of the best racer (or, where the runner can
not report positions, with the most nitro taken), until the log says "race: won".

`run(events, seconds)` is the caller's runner: it plays the timed input events headless up to
`seconds` and returns the log lines. A runner that also takes `extra` (further command-line
arguments, as plan_game_loop.py's does) is asked for a world dump at the window's end, from which
the hero's lead over the racers is read.

Run on its own, it plans a win of the race started by --event race_story and writes the script
to /tmp/race_win.json:
  python3 scripts/race_planner.py [build/release/duskrover]
"""
import inspect
import json
import os
import random
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

DT = 1.0 / 60
# LOOP_SALT=N (the loop planner's) draws other steering patterns for a race that finds no way through.
SALT = int(os.environ.get("LOOP_SALT", "0"))
GO = "race: go"
WON = "race: won"
LOST = "race: lost"
NITRO = "the hero takes airbox_nitro"
FALLS = ("runs head-on", "is knocked off", "back-to-bike offer: the countdown starts", "fail screen:")


def key(t, name, hold):
    return [{"t": round(t, 4), "key": name, "down": True},
            {"t": round(t + hold, 4), "key": name, "down": False}]


def count(lines, pattern):
    return sum(1 for l in lines if pattern in l)


def falls(lines):
    return sum(1 for l in lines if any(p in l for p in FALLS))


def steering(rng, t0, t1):
    """A random ride of short Left and Right pulses between t0 and t1."""
    ev = []
    t = t0
    while t < t1 - 0.2:
        r = rng.random()
        hold = round(rng.uniform(0.1, 0.45), 2)
        if r < 0.3:
            ev += key(t, "left", hold)
        elif r < 0.6:
            ev += key(t, "right", hold)
        t += 0.5
    return ev


def takes_extra(run):
    try:
        return "extra" in inspect.signature(run).parameters
    except (TypeError, ValueError):
        return False


def _bikes(objects):
    """(hero x, [racer x]) of the active bikes in a world dump: the hero's bike carries the
    biker_hero rider; the others on the road are the racers."""
    hero, racers = None, []

    def rider_names(o):
        for c in o.get("children", []):
            yield c["name"]
            yield from rider_names(c)

    for o in objects:
        if not o.get("active") or not any(c.get("type") == "bike" for c in o.get("components", [])):
            continue
        x = o["transform"]["position"][0]
        if any(n.startswith("biker_hero") for n in rider_names(o)):
            hero = x
        else:
            racers.append(x)
    return hero, racers


def probe(run, events, seconds):
    """The log of a run and the hero's lead over the best racer at its end (None when the runner
    can not dump the world)."""
    if not takes_extra(run):
        return run(events, seconds), None
    fd, path = tempfile.mkstemp(suffix=".json", prefix="race_dump_")
    os.close(fd)
    try:
        lines = run(events, seconds, extra=["--dump", path])
        try:
            with open(path) as f:
                hero, racers = _bikes(json.load(f).get("objects", []))
        except (OSError, ValueError):
            hero, racers = None, []
    finally:
        os.unlink(path)
    lead = None if hero is None or not racers else hero - max(racers)
    return lines, lead


def when(run, events, pattern, lo, hi, nth):
    """The first moment (to a frame) by which the log holds `pattern` `nth` times, or None."""
    if count(run(events, hi), pattern) < nth:
        return None
    while hi - lo > DT:
        mid = (lo + hi) / 2
        if count(run(events, mid), pattern) >= nth:
            hi = mid
        else:
            lo = mid
    return hi


def win_race(run, events, t0, limit, window=3.0, ahead=4.0, tries=24, log=sys.stderr):
    """Adds to `events` the steering that wins the race that went at `t0`, planned window by
    window up to the script time `limit`. Returns the events and the moment "race: won" shows;
    raises SystemExit when the race is lost by every pattern tried or not won by `limit`."""
    start = run(events, t0)
    base = falls(start)
    won_n = count(start, WON) + 1
    lost_n = count(start, LOST) + 1
    events = list(events)
    t = t0
    with ThreadPoolExecutor(max_workers=6) as pool:
        while t < limit:
            horizon = t + window + ahead
            def score(c):
                lines, lead = probe(run, events + c, horizon)
                won = count(lines, WON) >= won_n
                lost = count(lines, LOST) >= lost_n
                # The lead where the world dump shows it, else the nitro boxes taken.
                gain = lead if lead is not None else count(lines, NITRO)
                return (falls(lines) - base, lost, not won, lead is None, -gain)

            # The empty pattern goes first: with equal scores, riding straight is kept. Where no
            # pattern of a batch keeps the hero on his bike and in the race, a second batch is tried.
            for batch in range(2):
                seed = int(t * 1000) + 100 * batch + 7919 * SALT
                cands = ([[]] if batch == 0 else []) + [steering(random.Random(seed + k), t, t + window)
                                                        for k in range(tries)]
                scores = list(pool.map(score, cands))
                best = min(range(len(cands)), key=lambda i: scores[i])
                f, lost, not_won, blind, neg = scores[best]
                print("  race %6.1f s: pattern %2d of %d, falls %d, %s, %s %.1f" %
                      (t, best, len(cands), f, "lost" if lost else "won" if not not_won else "riding",
                       "nitro" if blind else "lead", -neg), file=log)
                if f == 0 and not lost:
                    break
            if f > 0 or lost:
                raise SystemExit("race: no pattern of %d keeps the hero on his bike and ahead at %.1f s "
                                 "(best: falls %d, %s)" % (2 * tries + 1, t, f, "lost" if lost else "riding"))
            events = events + cands[best]
            if not not_won:
                break
            t += window
    at = when(run, events, WON, t0, t + window + ahead, won_n)
    if at is None:
        raise SystemExit("race: not won by %.1f s" % limit)
    # Presses after the win are dropped (a release stays with its press).
    kept = []
    for e in sorted(events, key=lambda e: e["t"]):
        if e["t"] < at or (e.get("down") is False and any(
                k.get("key") == e.get("key") and k.get("down") and k["t"] < at for k in kept)):
            kept.append(e)
    return kept, at


# ---- the driver: plans a win of the race started on its own ------------------------------------

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ARGS = ["--headless", "--seed", "1", "--date", "2025-03-07", "--event", "race_story", "--log-story"]


def make_runner(game, args=ARGS):
    """A runner: the game played headless with `args` and the timed input `events` up to
    `seconds` (in a temporary data folder), its log lines returned."""
    def run(events, seconds, extra=()):
        with tempfile.TemporaryDirectory() as d:
            inp = os.path.join(d, "in.json")
            with open(inp, "w") as f:
                json.dump(sorted(events, key=lambda e: e["t"]), f)
            out = subprocess.run([game] + list(args) + list(extra) + ["--input", inp, "--seconds", "%.4f" % seconds,
                                  "--data-dir", os.path.join(d, "data")],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            return out.stdout.splitlines()
    return run


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/duskrover")
    out = "/tmp/race_win.json"
    run = make_runner(game)
    began = time.time()
    t0 = when(run, [], GO, 0, 20, 1)
    if t0 is None:
        raise SystemExit("no \"%s\" within 20 s" % GO)
    print("race: go at %.2f s" % t0, file=sys.stderr)
    events, at = win_race(run, [], t0, t0 + 150)
    with open(out, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(e) for e in events) + "\n]\n")
    print("%s: %d events; the race is won at %.2f s; planned in %.0f s" % (out, len(events), at, time.time() - began),
          file=sys.stderr)


if __name__ == "__main__":
    main()
