#!/usr/bin/env python3
"""Plans content/input/game_loop.json: one script that plays the game from its first screen.

The game is deterministic for a seed, so the script is composed stage by stage: each stage holds
its taps relative to its own start; the planner plays the stages so far headless, finds in the log
the moment the next stage begins (by bisecting the run's length on a log line) and appends that
stage's events from there. Where a ride must be survived or a fight won, a few steering patterns
are tried and the first that reaches the stage's goal is kept; in fights the aim points are
answered as scripts/aiming-ride.py answers them, a window is chosen anew when every pattern after
it falls, and a knock-off that cannot be avoided takes the offer's advertisement. The race is won
by scripts/race_planner.py. Planning the whole loop takes about an hour on 8 cores; LOOP_CACHE and
LOOP_FROM (below) start again after a stage.

Run from the repository root after the game or its content change:
  python3 scripts/plan_game_loop.py [build/release/duskrover]
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/duskrover")
OUT = os.path.join(ROOT, "content/input/game_loop.json")
ARGS = ["--headless", "--scene", "first", "--seed", "1", "--date", "2025-03-07", "--ads", "fill",
        "--log-story"]
DT = 1.0 / 60
# LOOP_SALT=N draws other steering patterns (a plan that finds no way through can be tried anew).
SALT = int(os.environ.get("LOOP_SALT", "0"))


def tap(t, x, y):
    return [{"t": round(t, 4), "touch": 0, "x": x, "y": y, "phase": "began"},
            {"t": round(t + 0.05, 4), "touch": 0, "x": x, "y": y, "phase": "ended"}]


def click(t, x, y):
    return [{"t": round(t, 4), "mouse": 0, "down": True, "x": x, "y": y},
            {"t": round(t + 0.05, 4), "mouse": 0, "down": False, "x": x, "y": y}]


def drag(t, x, y0, y1, steps=14):
    ev = [{"t": round(t, 4), "touch": 0, "x": x, "y": y0, "phase": "began"}]
    for i in range(1, steps + 1):
        ev.append({"t": round(t + 0.05 * i, 4), "touch": 0, "x": x,
                   "y": round(y0 + (y1 - y0) * i / steps, 1), "phase": "moved"})
    ev.append({"t": round(t + 0.05 * steps + 0.2, 4), "touch": 0, "x": x, "y": y1, "phase": "ended"})
    return ev


def _script(name):
    """A module of scripts/ by its file name (aiming-ride.py has a hyphen)."""
    import importlib.util
    spec = importlib.util.spec_from_file_location(name.replace("-", "_")[:-3], os.path.join(ROOT, "scripts", name))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


# aiming-ride.py's way of answering aim points serves the loop's fights; race_planner.py wins
# its race, and its runner, key presses and log counting serve every stage.
AIM = _script("aiming-ride.py")
RACE = _script("race_planner.py")
run = RACE.make_runner(GAME, ARGS)  # run(events, seconds, extra=()): the log up to `seconds`
key, count = RACE.key, RACE.count
# The aiming presses land above the middle of the screen, where the lesson's message lies in the
# loop's rides and takes no press.
AIM.PRESS_X, AIM.PRESS_Y = 640, 200


def when(events, pattern, lo, hi, nth=1):
    """The first moment (seconds, to a frame) by which the log holds `pattern` `nth` times."""
    return RACE.when(run, events, pattern, lo, hi, nth)


class LoopRider(AIM.Rider):
    """aiming-ride.py's rider (its parallel search for the first candidate that passes) over the
    loop's runs."""

    def __init__(self, jobs=6):
        self.jobs = jobs

    def run(self, events, seconds):
        return run(events, seconds)


RIDER = LoopRider()


def aimings_end(lines, since):
    """The moment the last aiming that started after `since` ended (or `since`)."""
    ends = [c[0] for c in AIM.aim_course(lines) if c[0] >= since and c[2] in ("ends", "passed", "hides")]
    return max(ends) if ends else since


FALLS = ("runs head-on", "back-to-bike offer: the countdown starts", "fail screen:", "hits the hero",
         "knocks the hero off")


def falls(lines):
    return sum(1 for l in lines if any(p in l for p in FALLS))


def steering(rng, t0, t1, long_holds=False):
    """A random ride of Left and Right pulses between t0 and t1; with long_holds, holds of up to
    1.5 s as well (a long push sideways swings an enemy's gun gauge off its target)."""
    ev = []
    t = t0
    while t < t1 - 0.4:
        r = rng.random()
        hold = rng.uniform(0.6, 1.5) if long_holds and rng.random() < 0.5 else rng.uniform(0.15, 0.4)
        hold = min(round(hold, 2), round(t1 - t - 0.05, 2))
        if r < 0.3:
            ev += key(t, "left", hold)
        elif r < 0.6:
            ev += key(t, "right", hold)
        t += max(0.5, hold + 0.1)
    return ev


def first_fall(events, lo, hi, base, extra=()):
    """The first moment (to a frame) between lo and hi by which the log holds more falls than
    `base`, or None."""
    if falls(run(events, hi, extra)) <= base:
        return None
    while hi - lo > DT:
        mid = (lo + hi) / 2
        if falls(run(events, mid, extra)) > base:
            hi = mid
        else:
            lo = mid
    return hi


def ride(events, t0, goal, limit, window=4.0, ahead=3.0, tries=12, extra=(), stop_at_goal=True, aim=False,
         reseat=False):
    """Steers a ride from t0 until `goal` shows in the log: each window of `window` seconds gets
    the first of `tries` random patterns after which the hero is still on his bike `ahead` seconds
    on (or, if none is, the one that keeps him there longest). With `aim`, an aim point placed in
    the window is answered instead (steered into, its shots pressed so that they hit). With
    `reseat`, a knock-off that every pattern takes and that leaves a life is answered by "Back to
    the bike" (a boss's stamp or blow that cannot be dodged). Returns the events and the moment the
    goal shows."""
    import random
    from concurrent.futures import ThreadPoolExecutor
    start = run(events, t0, extra)
    base = falls(start)
    nth = count(start, goal) + 1
    t = t0
    pool = ThreadPoolExecutor(max_workers=6)
    history = []      # (t, events, base) before each window's choice, for stepping back
    retries = {}      # how often each window has been chosen anew
    backtracks = 0
    fail_at = None    # the first window at which every pattern fell, while stepping back from it
    while t < limit:
        lines = run(events, t + window + ahead, extra)
        if count(lines, goal) >= nth:
            break
        # A window stepped back to once is steered freely instead: answering its aim point again
        # would only repeat the answer that led to the fall.
        if aim and retries.get(round(t, 2), 0) % 2 == 0 and any(c[0] >= t and c[2] == "placed" for c in AIM.aim_course(lines)):
            horizon = t + window + ahead + 8
            answered = AIM.answer(RIDER, events, horizon, False, since=t)
            if answered != events:
                history.append((t, events, base))
                events = answered
                t = max(t + window, aimings_end(run(events, horizon, extra), t) + 0.5)
                base = falls(run(events, t, extra))
                print("  ride: aim points answered up to %.1f s" % t, file=sys.stderr)
                continue
        attempt = retries.get(round(t, 2), 0)
        cands = [steering(random.Random(int(t * 1000) + k + 1000 * attempt + 7919 * SALT), t, t + window, long_holds=aim and k % 2 == 1)
                 for k in range(tries)]
        if aim:
            # A fight's shots are dodged by a long push to one side: whole-window holds, and a
            # half-window hold each way.
            h = window / 2
            cands[-4:] = [key(t, "left", window - 0.1), key(t, "right", window - 0.1),
                          key(t, "left", h - 0.05) + key(t + h, "right", h - 0.1),
                          key(t, "right", h - 0.05) + key(t + h, "left", h - 0.1)]

        def score(c):
            ls = run(events + c, t + window + ahead, extra)
            return (falls(ls) - base, count(ls, goal) < nth)
        scores = list(pool.map(score, cands))
        best = min(range(tries), key=lambda i: scores[i])
        if scores[best][0] > 0 and history and backtracks < (8 if reseat else 40) and (fail_at is None or history[-1][0] >= fail_at - 3 * window):
            # Every pattern falls: the fall was set up earlier; the window before is chosen anew,
            # and after two new choices there the one before that, up to three windows back.
            if fail_at is None:
                fail_at = t
            backtracks += 1
            t, events, base = history.pop()
            while retries.get(round(t, 2), 0) >= 2 and history:
                t, events, base = history.pop()
            retries[round(t, 2)] = retries.get(round(t, 2), 0) + 1
            print("  ride: stepping back to %.1f s" % t, file=sys.stderr)
            continue
        history.append((t, events, base))
        events = events + cands[best]
        if os.environ.get("LOOP_VERBOSE"):
            print("  ride: window at %.1f s, falls %d" % (t, scores[best][0]), file=sys.stderr)
            with open(os.environ["LOOP_VERBOSE"], "w") as f:
                json.dump(sorted(events, key=lambda e: e["t"]), f)
        if scores[best][0] > 0:
            print("  ride: no clean pattern at %.1f s" % t, file=sys.stderr)
            fail_at = None
            # Knocked off with no life left: the offer's advertisement buys the road trip's extra
            # life, and the ride goes on from there.
            before = count(run(events, t, extra), OFFER)
            to = when(events, OFFER, t, t + window + ahead, before + 1)
            if to is not None:
                events = events + click(to + 1.5, 470, 270)
                tg = next_time(events, "extra life granted", to, 20)
                if tg is not None:
                    print("  ride: the offer's extra life at %.1f s" % tg, file=sys.stderr)
                    t = tg + 0.5
                    base = falls(run(events, t, extra))
                    history.clear()
                    continue
            tk = first_fall(events, t, t + window + ahead, base, extra) if reseat and to is None else None
            if tk is not None:
                events = events + click(tk + 2.0, 640, 320)
                print("  ride: knocked off at %.1f s, back to the bike" % tk, file=sys.stderr)
                t = tk + 2.5
                base = falls(run(events, t, extra))
                history.clear()
                continue
            base = falls(run(events, t + window, extra))
        elif fail_at is not None and t > fail_at:
            fail_at = None
        t += window
    at = when(events, goal, t0, t + window + ahead, nth)
    if stop_at_goal and at is not None:
        events = [e for e in events if e["t"] < at or "key" not in e or (released(e) and e["t"] - 0.5 < at)]
    return events, at


def next_time(events, pattern, t0, limit):
    """The first moment after t0 at which `pattern` shows once more than it had by t0."""
    return when(events, pattern, t0, t0 + limit, count(run(events, t0), pattern) + 1)


def released(e):
    """A touch's end or a button's release: kept with its press when a list is cut short."""
    return e.get("phase") == "ended" or e.get("down") is False


def taps_until(events, t0, x, y, goal, limit=20.0, every=0.5):
    """Taps at (x, y) every `every` seconds from t0 until `goal` shows again; the taps after it
    are dropped."""
    nth = count(run(events, t0), goal) + 1
    ev = list(events)
    t = t0
    while t < t0 + limit:
        ev += tap(t, x, y)
        t += every
    at = when(ev, goal, t0, t0 + limit + 2, nth)
    if at is None:
        raise SystemExit("no \"%s\" within %.0f s of %.1f s" % (goal, limit, t0))
    return [e for e in ev if e["t"] < at or e in events or (released(e) and e["t"] - 0.06 < at)], at


def mark(stage, t):
    print("%-44s %7.2f s" % (stage, t), file=sys.stderr)


def stage_first_screens(ev, t):
    # The language screen: English; the splash's consent panel at 4 s: "I agree".
    ev += click(0.5, 440, 380) + click(5.5, 640, 215)
    t = when(ev, "cutscene: play cs_motel_first_visit", 5, 25)
    mark("1 first screens, the motel's first visit", t)
    return ev, t


def stage_motel_visit(ev, t):
    # The keeper's lines and the monster, tapped through (the tap on the right answers B: ride on).
    ev, t = taps_until(ev, t + 1.0, 841, 96, "cutscene: msg_welcome watched", limit=25)
    mark("2 the welcome watched", t)
    return ev, t


def stage_roulette_event(ev, t):
    # The menu: a drag up to the arcade and back down to the story's first ride, Play.
    ev += drag(t + 1.5, 150, 450, 310) + drag(t + 3.5, 150, 380, 520) + tap(t + 5.5, 640, 110)
    t = next_time(ev, "place menu: play ev_p1_first_ride", t, 10)
    ev, t = ride(ev, t, "finish screen:", t + 150)
    mark("3a first ride's finish screen", t)
    ev, t = taps_until(ev, t + 1.0, 1120, 64, "on to its finish place", limit=15)
    # The tavern's first visit: the show watched for the first drink (choice A).
    t = next_time(ev, "cutscene: play cs_tavern_visit", t, 20)
    ev, t = taps_until(ev, t + 1.0, 440, 96, "place menu: buttons", limit=20)
    mark("3b the tavern's menu", t)
    # The jeeps on the coast: the perk roulette spun and stopped, its two road trips.
    ev += tap(t + 1.5, 640, 110)
    for trip in range(2):
        t = next_time(ev, "roulette: shown", t, 10)
        ev += click(t + 1.0, 640, 360) + click(t + 2.6, 640, 360)
        t = next_time(ev, "roulette: the ride starts", t, 10)
        mark("3c roulette, road trip %d rides" % (trip + 1), t)
        ev, t = ride(ev, t, "finish screen:", t + 240, aim=True)
        mark("3d road trip %d finish screen" % (trip + 1), t)
        ev, t = taps_until(ev, t + 1.0, 1120, 64, "road trip won", limit=15)
        if trip == 0:
            ev += tap(t + 1.0, 1120, 64)
    return ev, t


def stage_shop(ev, t):
    # Next: on to the tavern; its menu's Shop, the perk packs' tab, the pack's advertisement
    # button in the inspector (the coins of two rides do not buy a pack), Back.
    ev, t = taps_until(ev, t + 1.0, 1120, 64, "on to its finish place", limit=15)
    t = next_time(ev, "place menu: buttons", t, 20)
    ev += tap(t + 1.5, 130, 110) + tap(t + 4.0, 575, 33) + tap(t + 6.0, 958, 175)
    t = next_time(ev, "advertisement watched, reward granted", t, 25)
    mark("4 shop: a perk pack for an advertisement", t)
    ev += tap(t + 1.5, 1190, 675)
    t = next_time(ev, "end_shop", t, 10)
    return ev, t


def stage_new_gun(ev, t):
    # The story's next ride, its roulette skipped, ridden to its finish; Next: on to the motel.
    ev += tap(t + 2.5, 640, 110)
    t = next_time(ev, "roulette: shown", t, 10)
    ev += click(t + 1.0, 988, 138)
    t = next_time(ev, "roulette: skip", t, 10)
    ev, t = ride(ev, t, "finish screen:", t + 120)
    mark("4b the sawed-off's ride finished", t)
    ev, t = taps_until(ev, t + 1.0, 1120, 64, "on to its finish place", limit=15)
    t = next_time(ev, "place menu: buttons", t, 20)
    return ev, t


OFFER = "back-to-bike offer: the countdown starts"


def knock_off(ev, t, limit=60):
    """Steers into whatever stands in the way until the hero, knocked off with no life left, is
    offered his second chance; a knock-off with life left is tapped away (Back to the bike).
    Returns the events and the moment the offer shows."""
    nth = count(run(ev, t), OFFER) + 1
    t0 = t + 0.5
    for attempt in range(8):
        d = ("left", "right")[attempt % 2]
        hold = [{"t": round(t0, 4), "key": d, "down": True}]
        held = ev + hold + [{"t": t0 + limit, "key": d, "down": False}]
        to = when(held, OFFER, t0, t0 + limit, nth)
        th = next_time(held, "runs head-on", t0, limit)
        if to is not None and (th is None or to < th + 2.5):
            return ev + hold + [{"t": round(to + 0.05, 4), "key": d, "down": False}], to
        if th is None:
            continue
        ev = ev + hold + [{"t": round(th + 0.05, 4), "key": d, "down": False}]
        ev += click(th + 2.0, 640, 320)
        t0 = th + 3.5
    raise SystemExit("no second-chance offer after %.1f s" % t)


def stage_offer(ev, t):
    # The convoy's call tapped through, its roulette skipped; in its first road trip the hero is
    # knocked off with no life left and takes the offer's advertisement (the stand-in plays it).
    t = next_time(ev, "cutscene: play cs_ev_convoy", t - 3, 20)
    ev, t = taps_until(ev, t + 1.0, 841, 96, "roulette: shown", limit=30)
    ev += click(t + 1.0, 988, 138)
    t = next_time(ev, "roulette: skip", t, 10)
    ev, t = knock_off(ev, t)
    mark("5 knocked off: the second-chance offer", t)
    ev += click(t + 1.5, 470, 270)
    t = next_time(ev, "extra life granted", t, 20)
    mark("5b the advertisement's extra life", t)
    return ev, t


def stage_daily(ev, t):
    # The convoy lost: held Left takes the hero off the road again, the spent extra life sends him
    # to the fail screen and the game back to the motel. There the Daily and Play: the daily plays
    # at the tavern, its lines tapped through, and the bottle shooter.
    hold = {"t": round(t + 1.0, 4), "key": "left", "down": True}
    tf = next_time(ev + [hold, {"t": t + 60, "key": "left", "down": False}], "fail screen: -FAILURE-", t, 60)
    ev += [hold, {"t": round(tf + 0.05, 4), "key": "left", "down": False}]
    mark("6a the fail screen", tf)
    # Its Leave button, once the world has slowed to a stop.
    t = next_time(ev, "fail screen: the time scale reaches 0", tf - 0.1, 10)
    ev += click(t + 1.0, 640, 340)
    t = next_time(ev, "place menu: buttons", t, 30)
    ev += tap(t + 1.5, 147, 520) + tap(t + 3.0, 640, 111)
    t = next_time(ev, "cutscene: play cs_daily_shooter", t, 30)
    mark("6b the daily's cut-scene", t)
    # The hostess's lines up to the countdown, then a few shots: one bottle is broken, the next
    # falls to the floor and the game is lost (the day keeps its attempts).
    ev, t = taps_until(ev, t + 1.0, 440, 96, "message: bottle_shooter_prepare", limit=20)
    # The shooter waits with its goal and rules for a tap (taken after half a second of waiting).
    ev, t = taps_until(ev, t + 1.5, 440, 96, "message: bottle_shooter_score", limit=10, every=1.0)
    for k in range(4):
        ev += tap(t + 1.0 + 0.6 * k, 1000, 250)
    t = next_time(ev, "bottle shooter: ", t, 40)
    mark("6c the bottle shooter ends", t)
    # Its closing lines, back to the tavern's menu (tapped clear of its Play button).
    ev, t = taps_until(ev, t + 1.5, 841, 96, "cutscene: ev_daily watched", limit=20)
    mark("6d the tavern's menu again", t)
    return ev, t


def skip_roulette_and_ride(ev, t, what):
    """From a road trip's roulette shown at t: its skip, and the road trip ridden (its aim points
    answered) to its finish screen. Returns the events and the finish's moment."""
    ev += click(t + 1.0, 988, 138)
    t = next_time(ev, "roulette: skip", t, 10)
    ev, t = ride(ev, t, "finish screen:", t + 300, aim=True)
    if t is None:
        raise SystemExit(what + " found no finish")
    return ev, t


def stage_convoy(ev, t):
    # The convoy again from the tavern's menu: its first two road trips' roulettes skipped, each
    # ridden to its finish (its aim points answered), Next to the next one.
    t_play = next_time(ev, "place menu: play ev_p1_convoy", t - 0.5, 4)
    if t_play is None:
        ev += tap(t + 1.5, 640, 110)
        t_play = next_time(ev, "place menu: play ev_p1_convoy", t, 10)
    t = t_play
    for trip in range(2):
        t = next_time(ev, "roulette: shown", t, 30)
        mark("7a convoy road trip %d: its roulette" % (trip + 1), t)
        ev, t = skip_roulette_and_ride(ev, t, "the convoy's road trip %d" % (trip + 1))
        mark("7b convoy road trip %d finish screen" % (trip + 1), t)
        ev, t = taps_until(ev, t + 1.0, 1120, 64, "road trip won", limit=15)
        ev += tap(t + 1.0, 1120, 64)
    return ev, t


LESSON = "guide: time stands still until both halves are held"
HAND_OVER = "finale: the hero leaps with the plane and the king behind him"
KING_KILLED = "the king is beaten"


def both_halves(t, hold):
    """Left and Right held together: the back wheel."""
    return key(t, "left", hold) + key(t, "right", hold)


def stage_king(ev, t):
    # The convoy's last road trip: its roulette skipped, its first part ridden and on its second
    # the king's fight, his stamps and blows dodged, up to the finale's back-wheel lesson. Both
    # halves are then held (the back wheel) over the ramps until the plane lifts the hero away;
    # his bike drops onto the king's head, the king killed wins the road trip, Next: the motel.
    t = next_time(ev, "roulette: shown", t, 30)
    mark("7c convoy road trip 3: its roulette", t)
    ev += click(t + 1.0, 988, 138)
    t = next_time(ev, "roulette: skip", t, 10)
    ev, t = ride(ev, t, LESSON, t + 300, aim=True, reseat=True)
    if t is None:
        raise SystemExit("the king's fight never reached the finale's lesson")
    mark("7d the king's finale: the back-wheel lesson", t)
    # A miss (a knock-off on the ramp, the plane not yet in place) brings new ramps: the hold goes
    # on over them, up to a minute; a hold from a little later is tried when none is taken.
    for delay in (0.3, 1.0, 2.0):
        held = ev + both_halves(t + delay, 60)
        th = next_time(held, HAND_OVER, t, 62)
        if th is not None:
            break
    else:
        raise SystemExit("no hand-over to the plane after %.1f s" % t)
    ev += both_halves(t + delay, round(th + 0.1 - t - delay, 4))
    mark("7e the plane takes the hero", th)
    t = next_time(ev, KING_KILLED, th, 20)
    if t is None:
        raise SystemExit("the king was not killed after the hand-over at %.1f s" % th)
    mark("7f the king killed", t)
    t = next_time(ev, "finish screen:", t - 0.5, 10)
    ev, t = taps_until(ev, t + 1.0, 1120, 64, "road trip won", limit=15)
    ev, t = taps_until(ev, t + 1.0, 1120, 64, "on to its finish place", limit=15)
    t = next_time(ev, "place menu: buttons", t, 40)
    mark("7g the motel's menu after the convoy", t)
    return ev, t


def select_in_menu(ev, t, name, tries=6):
    """The place menu's carousel dragged up a step at a time from t + 1.5 until `name` is the
    selected card (a surprise box taken in a ride, for one, puts its event ahead of the others).
    Returns the events and the moment it is selected."""
    pattern = "place menu: selected " + name + ":"
    lines = run(ev, t + 1.4)
    if any(l.startswith(pattern) for l in lines[-3:]) or not any(l.startswith("place menu: buttons") for l in lines[-12:]):
        return ev, t + 1.0
    at = t + 1.5
    for _ in range(tries):
        step = drag(at, 150, 450, 380)
        before = count(run(ev, at), pattern)
        sel = when(ev + step, pattern, at, at + 2.5, before + 1)
        ev += step
        if sel is not None:
            # The carousel may glide on past it: the card selected at rest counts.
            last = [l for l in run(ev, at + 2.5) if l.startswith("place menu: selected")][-1]
            if last.startswith(pattern):
                return ev, at + 2.5
        at += 2.5
    raise SystemExit("the place menu never selected " + name)


def stage_race(ev, t):
    # Part one done and its heroism earned, the motel's menu offers the race: Play opens the
    # pre-race shop on a bike of the race's level, its race button starts the race, won from the
    # grid.
    ev, t = select_in_menu(ev, t, "race_story")
    ev += tap(t + 1.0, 640, 110)
    t = next_time(ev, "race: the pre-race shop opens", t, 10)
    mark("8a the pre-race shop", t)
    ev += tap(t + 2.0, 1165, 65)
    t = next_time(ev, "race: go", t, 30)
    mark("8b the race starts", t)
    ev, t = RACE.win_race(run, ev, t, t + 240)
    mark("8c the race won", t)
    return ev, t


def stage_prize(ev, t):
    # Next on the race's finish screen: part two begins at once with the ride to the airport (its
    # roulette skipped, ridden to its finish); at the airport the menu leads with the race's
    # prize, whose cut-scene opens it on the stage.
    ev, t = taps_until(ev, t + 1.0, 1120, 64, "roulette: shown", limit=30)
    mark("9a part two: the ride to the airport", t)
    ev, t = skip_roulette_and_ride(ev, t, "the ride to the airport")
    ev, t = taps_until(ev, t + 1.0, 1120, 64, "on to its finish place", limit=15)
    t = next_time(ev, "place menu: buttons", t, 60)
    mark("9b the airport's menu", t)
    return ev, t


def stage_prize_opens(ev, t):
    # Play on the prize; its cut-scene's line tapped through, the prize opens on the stage.
    ev += tap(t + 1.5, 640, 110)
    t = next_time(ev, "cutscene: play cs_race_prize", t, 10)
    ev, t = taps_until(ev, t + 1.0, 841, 96, "prize: ", limit=20)
    mark("9c the race prize opens on the stage", t)
    return ev, t + 3.0


STAGES = [stage_first_screens, stage_motel_visit, stage_roulette_event, stage_shop, stage_new_gun, stage_offer, stage_daily,
          stage_convoy, stage_king, stage_race, stage_prize, stage_prize_opens]


def main():
    # LOOP_FROM=N: start from the events saved after stage N by an earlier run (while authoring).
    start = int(os.environ.get("LOOP_FROM", "0"))
    cache = os.environ.get("LOOP_CACHE", "")
    ev, t = [], 0.0
    if start and cache:
        ev, t = json.load(open("%s.%d.json" % (cache, start)))
    for n, stage in enumerate(STAGES[start:], start + 1):
        ev, t = stage(ev, t)
        if cache:
            json.dump([ev, t], open("%s.%d.json" % (cache, n), "w"))
    # The run ends a little after the last stage.
    ev = sorted(ev, key=lambda e: e["t"])
    with open(OUT, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(e) for e in ev) + "\n]\n")
    print("%s: %d events, the last at %.2f s; the loop ends at %.2f s" % (OUT, len(ev), ev[-1]["t"], t),
          file=sys.stderr)


if __name__ == "__main__":
    main()
