#!/usr/bin/env bash
# Runs every example of README.md's "Running" section and checks that each shows what its text
# says: the log lines it names, the values its dump holds, the pictures it writes. Long examples
# run shorter with the same script. Each example runs in a folder of its own under a temporary
# folder that links `content` and `build` from the repository, with a data folder of its own, so
# nothing lands in the work tree and no save is touched.
# Prints one line per failed example and a closing count; exits 1 when any example failed.
# JOBS=N sets how many examples run at once (default: the number of cores).
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
game=build/release/duskrover
if [ ! -x "$repo/$game" ]; then
  echo "check-readme: $game is missing (build it with scripts/build.sh release)"
  exit 2
fi
if ! command -v python3 >/dev/null; then
  echo "check-readme: python3 is missing (scripts/install-deps.sh installs it)"
  exit 2
fi
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

# ---- the examples ----------------------------------------------------------------------------
# example NAME 'the command as README.md writes it' ['the command run instead, when shorter or
# with a --dump to check']. A command that is not on a line of its own in README.md (one that its
# text names, like the bomb or the half-hour variant) is given as '-'.
names=()
declare -A readme_cmd run_cmd
example() {
  names+=("$1")
  readme_cmd[$1]=$2
  run_cmd[$1]=${3:-$2}
}
g=$game
example dump     "$g --headless --frames 600 --dump out.json"
example seeded   "$g --headless --seconds 20 --seed 7" \
                 "$g --headless --seconds 20 --seed 7 --dump a.json && DUSKROVER_DATA_DIR=data2 $g --headless --seconds 20 --seed 7 --dump b.json"
example content  "$g --check-content"
example fly      "$g --headless --fly 30 --seconds 20 --screenshot road.png"
example demo     "$g --headless --scene demo --seconds 5 --shots shots/"
example input    "$g --headless --frames 300 --input content/input/keys_and_touches.json" \
                 "$g --headless --frames 300 --input content/input/keys_and_touches.json --dump out.json"
example hud_buttons "$g --headless --seconds 4.5 --seed 1 --input content/input/hud_buttons.json --shots shots/" \
                 "$g --headless --seconds 4.5 --seed 1 --input content/input/hud_buttons.json --shots shots/ --dump out.json"
example crash    "$g --headless --seconds 10 --seed 265 --dev-no-traffic --input content/input/crash_and_back_to_bike.json --shots shots/ --shot-every 0.5" \
                 "$g --headless --seconds 10 --seed 265 --dev-no-traffic --input content/input/crash_and_back_to_bike.json --shots shots/ --shot-every 0.5 --dump out.json"
example ride     "$g --headless --seconds 60 --seed 1 --input content/input/ride_left_right_both.json --dump out.json"
example half_hour '-' \
                 "$g --headless --seconds 61 --seed 1 --input content/input/ride_left_right_both.json --dump out.json"
example blasts   "$g --headless --seconds 3 --seed 1 --dev-blasts --input content/input/blasts.json --shots shots/ --shot-every 0.1"
example ten_minutes "$g --headless --seconds 600 --seed 36 --dev-truck --dev-blasts --input content/input/ride_10min.json --dump out.json"
example story    "$g --headless --seconds 5 --seed 1 --log-story"
example analytics "$g --headless --seconds 60 --seed 2 --event race_countryside --analytics-log a.jsonl"
example combat   "$g --headless --seconds 60 --seed 1 --task combat_nitro_patrol --log-combat --input content/input/ride_10min.json"
example enemies  "$g --headless --seconds 300 --seed 65 --input content/input/ride_10min.json --log-combat"
example aiming_ride "$g --headless --seconds 330 --seed 138 --input content/input/ride_aiming.json"
example aiming_leap "$g --headless --seconds 330 --seed 65 --input content/input/ride_aiming_leap.json"
example aiming_ride_idle "$g --headless --seconds 330 --seed 138 --input content/input/ride_aiming_idle.json"
example road_items "$g --headless --seconds 600 --seed 17 --input content/input/ride_10min.json --log-combat"
example race     "$g --headless --seconds 130 --seed 1 --event race_countryside"
example tavern_run "$g --headless --seconds 170 --seed 16 --event ev_tavern_run --log-story --input content/input/roadtrip.json"
example rules_win3 "$g --headless --seconds 45 --seed 11 --dev-no-traffic --event ev_rules_win3 --log-story --input content/input/roadtrip_rules_win3.json"
example arcade_levels "$g --headless --seconds 240 --seed 2 --event arcade_test --input content/input/arcade.json --log-story"
example first_screens "$g --headless --scene first --seed 1 --seconds 14 --input content/input/first_screen.json --shots shots/ --data-dir first"
example place_cutscene "$g --headless --seconds 16 --seed 1 --place --log-story --input content/input/place_cutscene.json --shots shots/ --data-dir visit" \
                 "$g --headless --seconds 16 --seed 1 --place --log-story --input content/input/place_cutscene.json --shots shots/ --data-dir visit > first.log 2>&1 && $g --headless --seconds 16 --seed 1 --place --log-story --input content/input/place_cutscene.json --data-dir visit"
example place_cutscene_4x3 "$g --headless --width 1024 --height 768 --seconds 17 --seed 1 --place --log-story --input content/input/place_cutscene_4x3.json --shots shots/ --data-dir visit43"
example shop_buy "$g --headless --seconds 36 --seed 1 --place --stat gold=600 --log-story --input content/input/shop_buy.json --shots shots/ --analytics-log a.jsonl --dump out.json"
example roulette "$g --headless --seconds 6 --seed 1 --event ev_wheel_run --log-story --input content/input/roulette.json"
example roulette_skip '-' "$g --headless --seconds 6 --seed 1 --event ev_wheel_run --log-story --input content/input/roulette_skip.json"
example bottle_shooter "$g --headless --seconds 105 --seed 1 --date 2025-03-07 --place --log-story --input content/input/bottle_shooter.json --shots shots/"
example offer "$g --headless --seed 1 --seconds 34 --ads fill --input content/input/crash_offer_ad.json --analytics-log offer.jsonl --shots shots/"
example offer_nofill "$g --headless --seed 1 --seconds 34 --ads nofill --input content/input/crash_offer_ad.json"
example stunts "$g --headless --seed 1 --seconds 75 --event ev_stunts --log-story --input content/input/stunts.json"
example intro "$g --headless --seed 1 --seconds 14 --task combat_jeep_intro --log-combat --input content/input/intro_skip.json --shots shots/"
example intro_full "$g --headless --seed 1 --seconds 14 --task combat_jeep_intro --log-combat --input content/input/tap_to_start.json"
example race_prize "$g --headless --place --stat prize=1 --seconds 22 --seed 1 --log-story --input content/input/race_prize.json --shots shots/"
example photo "$g --headless --seed 1 --seconds 10 --input content/input/photo.json --data-dir photo_run"
example game_loop "$g --headless --scene first --seed 1 --date 2025-03-07 --ads fill --input content/input/game_loop.json --shots shots/ --shot-every 5 --log-story --data-dir loop"
example set_event "$g --tool set-event ev_p2_escort --fin-cs --road-trip 1 --data-dir story"
example set_event_run "$g --headless --seconds 2 --place --log-story --data-dir story" \
                 "$g --tool set-event ev_p2_escort --fin-cs --road-trip 1 --data-dir story > first.log 2>&1 && $g --headless --seconds 2 --place --log-story --data-dir story"
example start_race "$g --tool start-race part_2 --data-dir story"
example autodetect "$g --tool autodetect-perks rt_race_story"
example race_generated "$g --headless --seconds 2 --seed 1 --date 2025-03-07 --event race_story --log-story"
example place_menu "$g --headless --seconds 140 --seed 3 --date 2025-03-07 --place --log-story --input content/input/place_menu.json --shots shots/"
example next_day '-' "$g --headless --seconds 12 --seed 1 --date 2025-03-08 --place --log-story"
example arcade_fail "$g --headless --seconds 16 --seed 2 --event arcade_test --input content/input/arcade_fail.json --screenshot fail.png"
example rules_fail "$g --headless --seconds 45 --seed 12 --dev-no-traffic --event ev_rules_fail --log-story --input content/input/roadtrip_rules_win3.json"
example game_event_win "$g --headless --seconds 30 --seed 1 --autopilot-hero --log-story --event ev_ge_crash_test"
example place    "$g --headless --seconds 20 --seed 1 --place --log-story"
example resume   "$g --headless --seconds 70 --seed 3 --data-dir saves --event ev_p1_first_ride --log-story --input content/input/roadtrip.json" \
                 "$g --headless --seconds 70 --seed 3 --data-dir saves --event ev_p1_first_ride --log-story --input content/input/roadtrip.json > first.log 2>&1 && $g --headless --seconds 2 --seed 1 --data-dir saves --log-story"
example resume_next "$g --headless --seconds 2 --seed 1 --data-dir saves --log-story" \
                 "$g --headless --seconds 70 --seed 3 --data-dir saves --event ev_p1_first_ride --log-story --input content/input/roadtrip.json > first.log 2>&1 && $g --headless --seconds 2 --seed 1 --data-dir saves --log-story"
example ad_fill  "$g --headless --seconds 12 --seed 1 --dev-ad-at 3 --ads fill"
example ad_nofill '-' "$g --headless --seconds 12 --seed 1 --dev-ad-at 3 --ads nofill"
example boss     "$g --headless --seconds 84 --seed 113 --task combat_king_boss --input content/input/ride_boss.json --log-combat"
example arcade   "$g --headless --seconds 86 --seed 5 --event arcade_test --autopilot-hero"
example enemy_kills "$g --headless --seconds 60 --seed 28 --dev-hotkeys --input content/input/ride_enemy_kills.json --log-combat"
example special_place "$g --headless --seconds 32 --seed 1 --task combat_road_watch --input content/input/special_place_finish.json --shots shots/ --shot-every 2" \
                 "$g --headless --seconds 32 --seed 1 --task combat_road_watch --input content/input/special_place_finish.json --shots shots/ --shot-every 2 --dump out.json"
example message  "$g --headless --seconds 6 --seed 2 --dev-no-traffic --message take_a_photo --input content/input/ride_left_right_both.json --screenshot message.png" \
                 "$g --headless --seconds 6 --seed 2 --dev-no-traffic --message take_a_photo --input content/input/ride_left_right_both.json --screenshot message.png --dump out.json"
example pause    "$g --headless --frames 600 --seed 3 --input content/input/pause_and_resume.json --dump out.json"
example shield   "$g --headless --seconds 6 --seed 2 --dev-no-traffic --perk shield=3 --input content/input/shield_ride.json --shots shots/" \
                 "$g --headless --seconds 6 --seed 2 --dev-no-traffic --perk shield=3 --input content/input/shield_ride.json --shots shots/ --dump out.json"
example faces    "$g --headless --scene rider_looks --frames 2 --screenshot faces.png"
example company  "$g --headless --seconds 40 --seed 5 --autopilot-hero --autopilot-bikes 3 --log-sound --shots shots/ --shot-every 4"
example settings "$g --headless --seconds 4 --seed 6 --input content/input/settings_screen.json --shots shots/ --shot-every 0.25" \
                 "$g --headless --seconds 4 --seed 6 --input content/input/settings_screen.json --shots shots/ --shot-every 0.25 --dump out.json"
example map_screen "$g --headless --seconds 3 --seed 6 --input content/input/map_screen.json --screenshot map.png" \
                 "$g --headless --seconds 3 --seed 6 --input content/input/map_screen.json --screenshot map.png --dump out.json"
example menu     "$g --headless --seconds 8 --seed 1 --main-menu --input content/input/main_menu_play.json --shots shots/ --shot-every 0.5"
example menu_exit "$g --headless --seconds 4.5 --seed 1 --main-menu --input content/input/main_menu_settings_exit.json --screenshot exit.png"
example questions "$g --headless --seconds 6 --seed 1 --input content/input/leave_and_clear_questions.json"
example gun      "$g --headless --seconds 8 --seed 2 --dev-no-traffic --aim gun_aiming --input content/input/aim_shot_and_bomb.json"
example bomb     '-' \
                 "$g --headless --seconds 8 --seed 2 --dev-no-traffic --aim bomb_aiming --input content/input/aim_shot_and_bomb.json"
example capture  "$g --headless --frames 1800 --seed 6 --aim jump_aiming --input content/input/capture_jump.json --shots shots/ --shot-every 0.1" \
                 "$g --headless --frames 1800 --seed 6 --aim jump_aiming --input content/input/capture_jump.json --shots shots/ --shot-every 0.1 --dump out.json"
example kinds    "$g --list-kinds"
example stats    "$g --stats"
example bad_option '-' "$g --no-such-option"

# ---- helpers for the checks (run inside the example's folder) --------------------------------
problem=""
say() { [ -z "$problem" ] && problem=$*; }
# has 'extended regex' 'what the text promises': a log line matching the regex.
has() { grep -Eq -- "$1" log || say "no log line for $2 (/$1/)"; }
lacks() { ! grep -Eq -- "$1" log || say "$2: $(grep -Em1 -- "$1" log)"; }
count() { grep -Ec -- "$1" log; }
status_is() { [ "$(cat rc)" = "$1" ] || say "exit status $(cat rc), not $1: $(grep -v '^ALSA\|^AL lib' log | tail -n1)"; }
pngs() { local n=0 f; for f in "$1"/*.png; do [ -f "$f" ] && [ "$(head -c 4 "$f" | tail -c 3)" = PNG ] && n=$((n + 1)); done; echo "$n"; }
shots_at_least() { local n; n=$(pngs shots); [ "$n" -ge "$1" ] || say "$n pictures in shots/, not $1"; }
# dump QUERY...: reads out.json (or the file in $dumpfile) and prints what the query asks for:
#   top KEY               a top-level value (frame, time)
#   at PATH TYPE FIELD    a field of the TYPE component on the object at PATH (names joined by /)
#   where NAME            the paths of the active objects named NAME, one a line
#   shown PATH            whether the object at PATH and all above it are active (true/false)
#   active TYPE           how many active objects hold a TYPE component
dumpfile=out.json
dump() {
  [ -s "$dumpfile" ] || { echo "(no $dumpfile)"; return; }
  python3 - "$dumpfile" "$@" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
q = sys.argv[2:]
def walk(objs, path, active):
    for o in objs:
        p = path + "/" + o["name"] if path else o["name"]
        a = active and o["active"]
        yield p, o, a
        yield from walk(o.get("children", []), p, a)
objs = list(walk(d["objects"], "", True))
def show(v):
    print(json.dumps(v))
if q[0] == "top":
    show(d.get(q[1]))
elif q[0] == "at":
    for p, o, a in objs:
        if p == q[1]:
            for c in o["components"]:
                if c["type"] == q[2]:
                    show(c.get(q[3]))
                    sys.exit(0)
    print("(no " + q[2] + " at " + q[1] + ")")
elif q[0] == "where":
    for p, o, a in objs:
        if o["name"] == q[1] and a:
            print(p)
elif q[0] == "shown":
    show(any(a for p, o, a in objs if p == q[1]))
elif q[0] == "active":
    print(sum(1 for p, o, a in objs if a and any(c["type"] == q[1] for c in o["components"])))
PY
}
expect() {  # expect 'what' ACTUAL WANTED
  [ "$2" = "$3" ] || say "$1 is $2, not $3"
}
greater() {  # greater 'what' ACTUAL LIMIT (numbers)
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > float(sys.argv[2]) else 1)" "$2" "$3" 2>/dev/null || say "$1 is $2, not above $3"
}
hero_path=bike_rover/root/model/biker_root/biker_hero
on_bike() { expect "the hero's place $1" "$(dump where biker_hero | head -n1)" "$hero_path"; }

# ---- what each example promises ----------------------------------------------------------
check_dump() {
  status_is 0
  expect "the dump's frame" "$(dump top frame)" 600
  [ -n "$(dump where biker_hero)" ] || say "no hero in the dump"
  expect "road builders in the dump" "$(dump active road_builder)" 1
}
check_seeded() {
  status_is 0
  dumpfile=a.json
  expect "the run's frames" "$(dump top frame)" 1200
  cmp -s a.json b.json || say "two runs with seed 7 dump different worlds"
}
check_content() { status_is 0; }
check_fly() {
  status_is 0
  [ "$(pngs .)" = 1 ] || say "no road.png"
}
check_demo() { status_is 0; shots_at_least 5; }
check_input() {
  status_is 0
  expect "the ride started by the touch" "$(dump at bike_rover bike start_ride)" true
  greater "Left held at the end" "$(dump at player player hold_left_btn)" 0
  greater "Right held at the end" "$(dump at player player hold_right_btn)" 0
  greater "the wheelie's seconds" "$(dump at bike_rover bike back_wheel_hold)" 0.5
}
check_hud_buttons() {
  status_is 0
  expect "the ride started by the arrow button" "$(dump at bike_rover bike start_ride)" true
  expect "Left held by the arrow button" "$(dump at player player hold_left_btn)" 10
  expect "Right held by the arrow button" "$(dump at player player hold_right_btn)" 10
  greater "the back wheel's seconds" "$(dump at bike_rover bike back_wheel_hold)" 0.5
  has '^hud: nitro button, no nitro held$' "the tap on the nitro bottle"
  shots_at_least 4
}
check_crash() {
  status_is 0
  has '^ride: at [4-7]\.[0-9] s the hero runs head-on into mid_dec' "the fall at the middle barrier before the 8 s press"
  expect "head-on crashes" "$(count '^ride: at .* head-on')" 1
  on_bike "after the press on the offer"
  expect "the bike's ride" "$(dump at bike_rover bike start_ride)" true
  shots_at_least 10  # game time stands still from the fall to the press, and the pictures with it
}
check_ride() {
  status_is 0
  expect "the dump's frame" "$(dump top frame)" 3600
  expect "the ride started" "$(dump at bike_rover bike start_ride)" true
}
check_half_hour() {
  status_is 0
  # At 61 s the script's second minute holds Left (as from 0.5 s to 1.5 s of the first).
  greater "Left held at 61 s" "$(dump at player player hold_left_btn)" 0
  expect "Right held at 61 s" "$(dump at player player hold_right_btn)" 0
}
check_blasts() {
  status_is 0
  has '^bang "debug" at' "the B key's blast"
  has '^bike_bang at' "the N key's enemy bike blowing up"
  shots_at_least 25
}
check_ten_minutes() {
  status_is 0
  has '^task started: (task_traffic|obstacle_run)$' "a road task started"
  has '^task started: combat_' "a combat started"
  has '^combat combat_[a-z_]+ ends: (won|lost)$' "a combat's win test"
  has '^try 2 start_task task_sp_motel$' "the road watch's start of the motel"
  has '^road: a section opens at x .*coins on the road' "a section's opening"
  has '^loot: .* on the (roof|road|truck)' "a box laid"
  has '^coins: [0-9]+ collected' "every tenth coin"
  has '^debug: the truck comes' "the truck"
  has '^traffic: .* brakes for ' "a car braking"
  has '^traffic: .* changes lane' "a car changing lanes"
  has '^bang "debug"' "a blast"
  has '^ride: at .* head-on into' "a head-on crash"
  has '^loot: the hero takes ' "a box the hero takes"
}
check_combat() {
  status_is 0
  has '^task started: combat_nitro_patrol$' "the developer's task"
  [ "$(grep -m1 '^task started: ' log)" = "task started: combat_nitro_patrol" ] || say "the first task is not combat_nitro_patrol"
  has '^combat frame [0-9]+ phase 0 record 0 CA_wait_game_start "ca_wait_game_start"$' "the wait for the ride's start"
  has '^combat frame [0-9]+ phase 1 record 1 CA_repit ' "the repeat on nitro"
  has '^combat frame [0-9]+ phase 2 record 0 pool entry [0-9]+ ' "a pool's draw"
  has '^combat frame [0-9]+ phase 2 record 2 CA_goto_phase ' "the jump by index"
  has '^combat frame [0-9]+ phase 3 record 2 CA_goto_phase_name ' "the jump by name"
  expect "box lines laid on the road" "$(count '^combat frame [0-9]+ phase [13] record [03] CA_add_item_line ')" 2
  has '^combat combat_nitro_patrol ends: won$' "the patrol won with a box taken"
}
check_special_place() {
  status_is 0
  has '^special place: sp_motel at x ' "the motel set down at the road's end"
  has '^finish screen: [0-9]+ coins collected' "the finish screen at the motel"
  expect "fresh rides" "$(count '^ride reset: ')" 2
  expect "the screen group after Next" "$(dump at ui/nui nui cur_group)" '"game"'
  expect "the camera after Next" "$(dump at player player camera_mode)" '"game"'
  shots_at_least 16
}
check_enemies() {
  status_is 0
  has '^task started: combat_jeep_hostage$' "the jeep's combat"
  has 'CA_add_back "ca_add_back"$' "an enemy entering behind"
  has 'CA_add_front "ca_add_front"$' "an enemy entering ahead"
  has 'CA_jeep_add_host "ca_jeep_add_host"$' "the hostage loaded into the cage"
  has '^jeep: ene_jeep rams the hero$' "the jeep's ram"
  has '^enemy shot: ene_biker_[a-z]+ (hits|misses) the hero \(gauge at -?[0-9]+\)$' "an enemy shot"
  has '^bang "bomb" at ' "a bomb's burst"
  has 'CA_biker_drop_item "ca_biker_drop_item"$' "the box dropped"
  has 'CA_pl_gun_attack "ca_pl_gun_attack"$' "the hero's gun turn"
  has 'CA_pl_capture_attack "ca_pl_capture_attack"$' "the hero's capture turn"
  has '^aiming [0-9.]+s: gun_aiming fully entered \(time scale 0\.10\)$' "the hero's slow motion"
  has '^aiming: the press fires the gun$' "the hero's shots"
}
check_aiming_ride() {
  status_is 0
  has '^aim point [0-9.]+s: gun_aiming placed at x ' "an aim point placed"
  has '^aiming [0-9.]+s: gun_aiming fully entered \(time scale 0\.10\)$' "the slow motion"
  has '^aiming: the shot hits ene_jeep \(life 3\.0 left' "a shot on the jeep"
  has '^aiming: the shot hits ene_biker_raven \(life 0\.0 left' "a raider shot down"
  has '^tutorial: mnl_aim_point near the aim point slows time$' "the aiming lesson slowing time"
  has '^message: mnl_aim_point_trigged$' "the lesson's second message as the hero aims"
}
check_aiming_leap() {
  status_is 0
  has '^capture: the hero takes the bike of ene_biker_dune$' "the capture"
  has '^combat combat_biker_raid ends: won$' "the raid won"
  has '^tutorial [0-9.]+s: time stands still on the aimed target until a press$' "the lesson standing time still"
  has '^tutorial: the press lets time run again$' "the press that lets time run"
}
check_aiming_ride_idle() {
  status_is 0
  has "^aiming: the gun's time is over$" "the gun's time-out"
  lacks '^aiming: the press ' "a press inside an aiming"
}
check_road_items() {
  status_is 0
  has '^road items while obstacle_run ran: cone rows [0-9]+, coin lines [0-9]+, barriers [0-9]+' "an obstacle run's items"
  has '^road items while task_traffic ran: coin lines [0-9]+, cars [0-9]+' "traffic with coin lines"
  has '^road items while skull_crowd ran: skulls [0-9]+, skulls hit [0-9]+, skulls missed [0-9]+' "a skull crowd"
  has '^road items while combat_jeep_hostage ran: meteors [0-9]+, meteor blasts [0-9]+' "a meteor rain"
  has '^road items while combat_biker_raid ran: .*box lines 1, trucks 1, speed signs 2' "the raid's boxes, truck and signs"
  lacks '^bang "meteor" .*: [1-9][0-9]* hit$' "a meteor blast hitting anyone"
  lacks '^road items while (obstacle_run|task_traffic) ran: .*nearest ([0-9]|[12][0-9])\.[0-9] ahead' "a road task's item within 30 of the camera"
}
check_race() {
  status_is 0
  has '^race: 2 laps, 3 racers$' "the grid"
  has '^message: race_prepare_3$' "the countdown"
  has '^race: go$' "the start"
  has "^race: the hero's place 4/4$" "the hero's place as the racers pass him"
  has '^race: lap 1/2$' "a lap at the tribune"
  has '^race: finish$' "the last lap"
  has '^race: (won|lost)$' "the race's end"
  if grep -q '^race: lost$' log; then has '^fail screen: -RACE LOST-, Race lost: ' "the race's fail screen"; fi
}
check_boss() {
  status_is 0
  has '^king: a stamp knocks the hero off$' "the stamp"
  has '^king: he leaps$' "the leap"
  has '^king: the sword strikes the road$' "the sword"
  has '^king: the road crack knocks the hero off$' "the crack"
  has '^guide: time stands still until both halves are held$' "the back-wheel lesson's freeze"
  has '^guide: both halves held, time runs again$' "both halves held"
  has '^finale: the hero leaps with the plane and the king behind him; the script takes his bike$' "the hand-over"
  has '^finale: the plane has lifted the hero off the road$' "the pickup"
  has "^finale: the bike falls onto the king's head$" "the fall"
  has '^finale: the road shakes, the bike has its size and its motion back$' "the bike given back"
  has '^game event ge_boss_killed: the king is beaten$' "the king beaten"
  has '^finish screen: The king is beaten!$' "the finish screen naming the win"
}
check_arcade() {
  status_is 0
  has '^mission label reveals: ARCADE$' "the mission label"
  has '^arcade bar drops in: level 1, progress 1/3$' "the bar at the first section's end"
  has '^arcade bar drops in: level 1, progress 3/3$' "the bar at the boss score"
  has '^arcade bar: boss_msg for level 1$' "the boss message"
}
check_enemy_kills() {
  status_is 0
  has '^message: death_msg \(death_jeep\) at aim$' "the jeep's death message"
  has '^jeep: ene_jeep throws its hostage hostage_rider to the hero$' "the hostage thrown"
  has '^bang "jeep" at ' "the jeep's burst"
  has '^combat combat_jeep_hostage ends: won$' "the hostage saved"
}
check_shield() {
  status_is 0
  lacks '^ride: ' "a crash in the shield ride"
  expect "shield charges" "$(dump at pool/copies/shield shield shields_count)" 3
  expect "active shields" "$(dump active shield)" 1
  on_bike "at the end of the shield ride"
  shots_at_least 6
}
check_faces() { status_is 0; [ "$(pngs .)" = 1 ] || say "no faces.png"; }
check_company() {
  status_is 0
  expect "riders beside the hero" "$(count '^autopilot: .* rides beside the hero')" 3
  has '^autopilot: .* changes lane' "a lane change"
  has '^sound: ' "what plays"
  shots_at_least 9  # a combat lost near 37 s brings the fail screen, which stops game time
}
check_settings() {
  status_is 0
  expect "music" "$(dump at managers/game_sets _game_sets enable_music)" false
  expect "shadows" "$(dump at managers/game_sets _game_sets enable_shadows)" false
  expect "sound" "$(dump at managers/game_sets _game_sets enable_sound)" false
  expect "the language" "$(dump at managers/localization localization selected_lang)" 2
  expect "the settings screen shown after Back" "$(dump shown ui/groups/settings/panel)" false
  expect "the pause screen shown after Back" "$(dump shown ui/groups/pause/dim)" true
  expect "the waiting hero" "$(dump at bike_rover bike start_ride)" false
  shots_at_least 4  # the pause stops game time, by which the pictures are taken
}
check_map_screen() {
  status_is 0
  expect "the map screen" "$(dump shown ui/groups/map/title)" true
  expect "the map's model" "$(dump shown camera_rig/cam_joint/cam_holder/main_camera/map_model/links/tavern)" true
  expect "the pause screen behind it" "$(dump shown ui/groups/pause/dim)" false
  [ -s map.png ] || say "no map.png"
}
check_menu() {
  status_is 0
  has '^main menu: the attract ride starts behind Play, Settings and Exit$' "the attract ride"
  has '^ride reset: start_game \+ fast_travel_start$' "Play starting the ride"
  shots_at_least 10
}
check_menu_exit() {
  status_is 0
  has '^confirm: exit_game_ask \(Leave the game\?\)$' "the exit question"
  lacks '^exit game$' "a quit without a yes"
  [ "$(pngs .)" -ge 1 ] || say "no exit.png"
}
check_questions() {
  status_is 0
  has '^confirm: leave_game_ask \(Leave the ride\?\)$' "the leave question"
  has '^confirm: clear_progress_ask ' "the clear-progress question"
  lacks '^progress cleared' "progress cleared without a yes"
}
check_story() {
  status_is 0
  has '^story: part part_1, event ev_p1_first_ride ' "the story's cursor"
}
check_tavern_run() {
  status_is 0
  has '^event start: ev_tavern_run, road trip 0 rt_tavern_run_a$' "the event's start"
  has '^roulette: shot handling, level 3, 1 held$' "the roulette's shot"
  has '^roulette: the ride starts$' "the ride after the roulette"
  has '^story: ev_tavern_run road trip rt_tavern_run_a part 1/2: road road_desert, ' "the second part"
  has '^waiting 4 fin screen$' "the hold for the finish screen"
  has '^finish screen: line gold collected 10 booked$' "the count-up"
  [ "$(count '^finish screen: line gold collected 10 booked$')" = 1 ] || say "the first line is booked more than once"
  has '^story: ev_tavern_run road trip won, 1/2 done$' "the first road trip booked"
  has '^story: ev_tavern_run next road trip rt_tavern_run_b' "the second road trip"
  has '^story: ev_tavern_run over, on to its finish place s_event_place_tavern$' "the end at the tavern"
  has '^event start: s_event_place_tavern, ' "the tavern's start"
}
check_rules_win3() {
  status_is 0
  has '^story: ev_rules_win3 road trip rt_rules_win3 part 2/3: ' "the last part"
  has '^waiting 4 fin screen$' "the hold for the finish screen"
  has '^story: ev_rules_win3 over, on to its finish place s_event_place_tavern$' "the end at the tavern"
}
check_arcade_levels() {
  status_is 0
  has '^arcade: boss due at level 1 \(arcade_lvl_1, progress 3/3\): boss task .* starts$' "the first boss"
  has '^arcade: level up to 2 \(arcade_lvl_2\), speed 1.05, best 2$' "the first level-up"
}
check_first_screens() {
  status_is 0
  has '^alpha_screen: language 1, loading splash_screen$' "the language picked"
  has '^splash_screen: loading game$' "the splash loading the game"
  has '^cutscene: play cs_motel_first_visit$' "the motel's first visit"
  shots_at_least 10
}
check_place_cutscene() {
  status_is 0
  grep -q '^place: sp_motel arrival done, cut-scenes next$' first.log || say "no arrival hand-off in the first run"
  grep -q '^place menu: the cut-scene of msg_welcome plays$' first.log || say "the welcome's visit did not play"
  grep -q '^cutscene step 5 npc_speak: npc_motel_keeper: Evening, stranger' first.log || say "no line said"
  grep -q '^cutscene: choice B$' first.log || say "choice B not taken"
  grep -q '^cutscene: msg_welcome watched$' first.log || say "the visit not watched"
  [ "$(pngs shots)" -ge 10 ] || say "$(pngs shots) pictures in shots/, not 10"
  lacks '^cutscene: play ' "the second run replays the visit"
  has '^place menu: selected ev_p1_first_ride: Ride to the tavern' "the menu at the second run, on the story's event"
}
check_place_cutscene_4x3() {
  status_is 0
  has '^cutscene step 7 npc_speak: hero: ' "the hero's line"
  has '^cutscene: choice B$' "the choice"
  has '^cutscene: msg_welcome watched$' "the visit watched"
  shots_at_least 16
}
check_shop_buy() {
  status_is 0
  has '^message: shop_coin_lock \(\$Θ600\)$' "the coin lock on the Dune"
  grep -q '"event":"buy4coins","params":{"item":"bike_dune"}' a.jsonl 2>/dev/null || say "no buy4coins report for bike_dune in a.jsonl"
  has '^end_shop$' "leaving the shop"
  expect "the new current bike" "$(dump at managers/game_state game_state cur_bike)" '{"ref": "bike_dune", "template": "bike_dune"}'
  has '^event start: ev_p1_first_ride, road trip 0 rt_p1_first_ride$' "the ride after the shop"
  shots_at_least 20
}
check_bottle_shooter() {
  status_is 0
  has '^cutscene: play cs_daily_shooter$' "the daily's cut-scene"
  has '^message: bottle_shooter_prepare$' "the countdown"
  has '^message: bottle_shooter_score$' "the running score"
  has '^bottle shooter: won with 55 bottles$' "the win"
  has '^finish screen: 55 coins collected in this ride$' "the coins"
  has '^finish screen: Bottles broken: 55$' "the finish named for the game"
  has '^place menu: buttons ev_p1_first_ride arcade_test msg_daily_tomorrow$' "tomorrow's offer"
  shots_at_least 90
}
check_offer() {
  status_is 0
  has '^back-to-bike offer: the countdown starts$' "the offer's countdown"
  has '^ad_pur_holder: advertisement watched, reward granted$' "the advertisement"
  has '^back-to-bike offer: extra life granted, the hero rides on$' "the extra life"
  has '^back-to-bike offer: the extra life of this road trip is spent, fail screen$' "the second knock-off"
  grep -q '"event":"extralife_screen_action","params":{"action":"press_ad"}' offer.jsonl 2>/dev/null || say "no press_ad report in offer.jsonl"
  shots_at_least 20
}
check_offer_nofill() {
  status_is 0
  has '^ad_pur_holder: no advertisement watched, no reward$' "the failed advertisement"
  lacks '^back-to-bike offer: extra life granted' "a life without an advertisement"
}
check_stunts() {
  status_is 0
  has '^stunt: at [0-9.]+ s combo text "Close call"$' "a close call"
  has '^stunt: at [0-9.]+ s combo text "Jump X2"$' "the jump combo"
  has '^stunt: at [0-9.]+ s game event ch_back_wheel_sec12$' "the twelfth wheelie second"
  has '^stunt: at [0-9.]+ s combo text "Wheelie 3 sec"$' "a wheelie text"
}
check_intro() {
  status_is 0
  has '^cut-scene roadtrip_intro_jeep: starts' "the cut-scene's start"
  has 'part 1 "jeep_chase"' "the chase part"
  has 'roadtrip_intro_jeep: skipped, ends' "the skip"
  shots_at_least 10
}
check_intro_full() {
  status_is 0
  has 'roadtrip_intro_jeep: ends \(frame [0-9]+, 10.00 s\)' "the end after its four parts"
  lacks 'skipped' "a skip without a press"
}
check_race_prize() {
  status_is 0
  has '^prize: bike_raven unlocked, 1 more before the box$' "the prize"
  shots_at_least 15
}
check_photo() {
  status_is 0
  has '^photo camera: shot 1920x1080, tags: ' "the shot"
  has '^share: "My Result!" / "#duskrover3" -> photo_run/pictures/Duskrover3-' "the share"
  [ -s photo_run/Duskrover3.png ] || say "no photo_run/Duskrover3.png"
}
check_game_loop() {
  status_is 0
  has '^alpha_screen: language 1, loading splash_screen$' "the language picked"
  has '^splash_screen: loading game$' "the splash loading the game"
  has '^cutscene: choice B$' "the motel's visit answered"
  has '^cutscene: msg_welcome watched$' "the motel's visit watched"
  has '^place menu: play ev_p1_first_ride behind the fader$' "the menu's Play"
  has '^finish screen: line gold collected [0-9]+ booked$' "the finish count-up"
  has '^cutscene: choice A$' "the tavern's visit answered"
  has '^roulette: shot [a-z_]+, level [0-9]+' "the roulette's perk"
  has '^task started: combat_' "a combat"
  has '^game event ge_jeep_killed: hostage_rider caught$' "the jeep's hostage caught"
  has '^story: ev_p1_jeeps road trip won, 2/2 done$' "the jeeps' road trips"
  has 'asked for by "shop_get_item: perk_pack_speed"$' "the shop's perk pack"
  has '^roulette: skip$' "a roulette skipped"
  has '^back-to-bike offer: the countdown starts$' "the offer"
  has '^back-to-bike offer: extra life granted, the hero rides on$' "the offer's advertisement"
  has '^fail screen: -FAILURE-, The road trip is lost: knocked off with no life left$' "the lost road trip and its cause"
  has '^cutscene: play cs_daily_shooter$' "the daily at the tavern"
  has '^bottle shooter: lost with [0-9]+ bottles$' "the lost bottle shooter"
  has '^cutscene: ev_daily watched$' "the daily's closing lines"
  has '^capture: the hero takes the bike of ' "the convoy's capture jump"
  has '^game event ge_boss_killed: the king is beaten$' "the king beaten in the convoy's last road trip"
  has '^story: ev_p1_convoy finished$' "the convoy won"
  has '^finish screen: line heroism reward [0-9]+ booked$' "the heroism earned"
  has '^place menu: buttons race_story ' "the race first on the menu"
  has 'race: the pre-race shop opens on [a-z_]+$' "the pre-race shop"
  has '^race: won$' "the race won"
  has '^story: race won: prize 1, ' "the race's prize booked"
  has '^story: ev_p2_airport road trip won, 1/1 done$' "part two's first ride, to the airport"
  has '^cutscene: play cs_race_prize$' "the prize's cut-scene"
  has '^prize: [a-z_]+ unlocked' "the prize opened on the stage"
  shots_at_least 100
}
check_set_event() {
  status_is 0
  has '^set-event ev_p2_escort: wrote 22 keys to story$' "the tool's count"
  has '^  part_1_race_fin = 1$' "the first race won"
  has '^  part_2_ev_p2_escort_cur_roadtrip = 1$' "the road trip"
}
check_set_event_run() {
  status_is 0
  has '^story: part part_2, event ev_p2_escort "Escort 1/2", road trip 1/2, rewards life$' "the story at the chosen event"
}
check_start_race() {
  status_is 0
  has '^start-race part_2: wrote 21 keys to story$' "the tool's count"
  has '^  player_stats_heroism = 10000$' "the heroism"
  has '^  part_2_race_fin = 0$' "the race open"
}
check_roulette() {
  status_is 0
  has '^roulette: shown, slots ' "the roulette shown"
  has '^roulette: spin$' "the spin"
  has '^roulette: stop at slot 5$' "the stop"
  has '^roulette: shot speed, level 2, 2 held$' "the shot"
  has '^roulette: the ride starts$' "the ride"
}
check_roulette_skip() {
  status_is 0
  has '^roulette: skip$' "the skip"
  lacks '^roulette: shot ' "no perk is spent"
  has '^roulette: the ride starts$' "the ride"
}
check_autodetect() {
  status_is 0
  has '^rt_race_story _perks_in_roll: speed stability life handling shield nitro_lvl$' "the filled list"
}
check_race_generated() {
  status_is 0
  has '^race: generated race_story seed 396, 1 laps, 5 parts in roads_all ' "the generated race"
}
check_place_menu() {
  status_is 0
  has '^place menu: buttons msg_welcome ev_p1_first_ride arcade_test ev_daily$' "the motel's buttons"
  has '^place menu: selected arcade_test: ARCADE$' "a selection"
  has '^place menu: play ev_p1_first_ride behind the fader$' "Play"
  has '^daily: ev_daily seed 66, 55 bottles$' "the day's daily goal"
  has '^story: ev_p1_first_ride over, on to its finish place s_event_place_tavern$' "the ride's end"
  shots_at_least 100
}
check_next_day() {
  status_is 0
  has '^daily: ev_daily seed 67, 85 bottles$' "the next day's daily goal"
}
check_arcade_fail() {
  status_is 0
  has '^fail screen: -THE END-, 10 collected coins to count' "the fail screen"
  has '^fail screen: 10 collected coins counted into gold \(now 10\), progress saved$' "the coins counted"
  [ -s fail.png ] || say "no fail.png"
}
check_rules_fail() {
  status_is 0
  has '^fail screen: -FAILURE-$' "the fail screen"
  has '^fail screen: the time scale reaches 0$' "the slow stop"
}
check_game_event_win() {
  status_is 0
  has '^story: game event ch_hero_damage wins the road trip rt_ge_crash_test$' "the win by a game event"
}
check_place() {
  status_is 0
  has '^event start: going to s_event_place_motel$' "the way to the motel"
  has '^event start: entering the special place sp_motel$' "the motel's entrance"
}
check_resume() {
  status_is 0
  grep -q '^story: saved 7 events, 1 finished$' first.log || say "the first run saved no finished event"
  has '^story: loaded part_1/ev_p1_first_ride finished 1, ' "the loaded cursor"
  has '^story: part part_1, event ev_p1_jeeps ' "the next event"
}
check_resume_next() { check_resume; }
check_ad_fill() {
  status_is 0
  has '^ad_pur_holder: rewarded advertisement asked for by "dev"$' "the request"
  has '^ad_pur_holder: advertisement watched, reward granted$' "the watched advertisement"
  has '^dev advertisement: reward granted$' "the reward"
}
check_ad_nofill() {
  status_is 0
  has 'no advertisement watched, no reward$' "the failed advertisement"
  lacks '^dev advertisement: reward granted$' "a reward without an advertisement"
}
check_analytics() {
  status_is 0
  grep -q '"event":"hero_dead","params":{"story_event":"race_countryside"' a.jsonl 2>/dev/null || say "no hero_dead report in a.jsonl"
}
check_message() {
  status_is 0
  has "^message: take_a_photo at " "the message shown over the hero"
  expect "the window on" "$(dump shown ui/message/window)" true
  expect "the followed object" "$(dump at ui/message message followTR)" '{"ref": "bike_rover/root/model/aim"}'
  [ "$(pngs .)" -ge 1 ] || say "no message.png"
}
check_pause() {
  status_is 0
  expect "the current group" "$(dump at ui/nui nui cur_group)" '"game"'
  expect "the last group" "$(dump at ui/nui nui last_group)" '"pause"'
  greater "the game time after the pause (10 s of frames, 3 s of them paused)" "$(dump top time)" 6
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < 7.5 else 1)" "$(dump top time)" || say "the game time ran on during the pause"
}
check_aiming() {  # check_aiming KIND 'what the press does'
  status_is 0
  has "^aiming [0-9.]+s: $1 starts" "the aim point"
  has "^aiming [0-9.]+s: $1 fully entered \(time scale 0\.[0-9]+\)" "the slow motion"
  has "^aiming: the press $2" "the press"
  local crash aim
  crash=$(grep -nm1 '^ride: ' log | cut -d: -f1)
  aim=$(grep -nm1 "^aiming.*$1 starts" log | cut -d: -f1)
  [ -n "$crash" ] && { [ -z "$aim" ] || [ "$crash" -lt "$aim" ]; } && say "a crash before the aim point: $(grep -m1 '^ride: ' log)"
}
check_gun() { check_aiming gun_aiming "fires the gun"; }
check_bomb() { check_aiming bomb_aiming "drops the bomb"; has '^bang "bomb" at ' "the bomb's burst"; }
check_capture() {
  status_is 0
  has '^aiming: the press starts the capture jump' "a capture jump"
  case "$(dump where biker_hero)" in
    bike_dune/*) ;;
    *) say "the hero is not on a captured bike (at $(dump where biker_hero))" ;;
  esac
  shots_at_least 60
}
check_kinds() {
  status_is 0
  for section in components assets records; do has "^== $section" "the $section"; done
  has '^bike$' "the bike component"
}
check_stats() { status_is 0; has 'ms per frame \(logic [0-9.]+, physics [0-9.]+, drawing [0-9.]+\)' "the frame times"; }
check_bad_option() { status_is 2; }

# ---- README.md and this list agree ------------------------------------------------------
failures=()
readme_lines=$(sed -n '/^## Running/,/^## /p' "$repo/README.md" | grep -E '^    build/release/duskrover ' |
  sed -E 's/^ +//; s/ +#.*$//; s/ +$//')
declare -A listed
for n in "${names[@]}"; do listed[${readme_cmd[$n]}]=$n; done
while IFS= read -r line; do
  [ -z "$line" ] && continue
  [ -n "${listed[$line]:-}" ] || failures+=("README.md example not checked here: $line")
done <<<"$readme_lines"
for n in "${names[@]}"; do
  c=${readme_cmd[$n]}
  [ "$c" = - ] && continue
  grep -qxF -- "$c" <<<"$readme_lines" || failures+=("$n: its command is no longer in README.md: $c")
done

# ---- run them, the longest first ----------------------------------------------------------
order=(ten_minutes capture company blasts settings crash half_hour ride)
for n in "${names[@]}"; do [[ " ${order[*]} " == *" $n "* ]] || order+=("$n"); done
for n in "${order[@]}"; do
  dir=$work/$n
  mkdir -p "$dir/data" "$dir/data2"
  ln -s "$repo/content" "$dir/content"
  ln -s "$repo/build" "$dir/build"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  (
    cd "$dir" || exit
    DUSKROVER_DATA_DIR=$dir/data timeout 300 bash -c "${run_cmd[$n]}" >log 2>&1
    echo $? >rc
  ) &
done
wait

passed=0
for n in "${names[@]}"; do
  problem=""
  dumpfile=out.json
  pushd "$work/$n" >/dev/null || exit 2
  "check_$n"
  popd >/dev/null || exit 2
  if [ -z "$problem" ]; then
    passed=$((passed + 1))
  else
    failures+=("$n: $problem")
  fi
done
for f in "${failures[@]}"; do echo "FAILED $f"; done
unmatched=$((${#failures[@]} - (${#names[@]} - passed)))
echo "readme examples: $passed passed, $((${#names[@]} - passed)) failed$([ $unmatched -gt 0 ] && echo ", $unmatched README lines out of step with scripts/check-readme.sh")"
[ ${#failures[@]} -eq 0 ]
