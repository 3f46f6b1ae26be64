/*
 * Runs a lane change as a countdown and then a wait. TurnCar takes a car and starts the countdown;
 * when it runs out, update rewrites the car's line, then watches its lateral offset until it has
 * arrived. lateUpdate keeps the lamps on the car and hides them once it is inactive.
 */
#include "game/world/car_turn_lights.h"

#include <cmath>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/world/car.h"

namespace {
bool outer_lane(int line) { return line < -1 || line > 1; }
}  // namespace

// Swaps inner and outer lane on one side: 1 gives 3, 3 gives 1, -1 gives -3.
int car_turn_lights::next_lane(int line) { return line + (outer_lane(line) ? (line > 0 ? -2 : 2) : (line > 0 ? 2 : -2)); }

int car_turn_lights::heading_lane() const {
    const car* C = CAR.get();
    if (!C || !shown()) return 0;
    // The car's line changes only when the countdown ends, so until then the target is worked out
    // here.
    return turn_culldown > 0 ? next_lane(C->line) : C->line;
}

bool car_turn_lights::shown() const {
    const eng::GameObject* g = GO ? GO.get() : gameObject();
    return g->activeSelf();
}

void car_turn_lights::TurnCar(car* newCAR) {
    if (!newCAR) return;
    CAR = newCAR;
    // The lamps sit on the car's left in the template; mirrored they point to its right. An
    // outer-lane car moves toward the centre, an inner-lane car away from it.
    tr()->setLocalScale({outer_lane(newCAR->line) ? 1.0f : -1.0f, 1, 1});
    turn_culldown = kSignalSeconds;
    turn_flash = 0;
    placing();
    go()->setActive(true);
}

void car_turn_lights::placing() {
    car* C = CAR.get();
    if (!C) return;
    const eng::Transform* ct = C->TR ? C->TR.get() : C->transform();
    tr()->setPositionAndRotation(ct->position(), ct->rotation());
}

void car_turn_lights::update() {
    const float dt = eng::Time::deltaTime();
    if (car* C = CAR.get()) {
        // Done once the signal has run and the car has drifted into its new lane.
        if (G* g = G::AME; g && turn_culldown <= 0) {
            const eng::Vec3 p = tr()->position();
            // A car drives at centre z minus its lane, so this difference reads as a lane: going
            // from 1 to 3, the lights go out from 2.6 on.
            const float offset = g->line_pos(p.x).z - p.z;
            if (std::fabs(offset - static_cast<float>(C->line)) <= kInLane) go()->setActive(false);
        }
        if (turn_culldown > 0) {
            turn_culldown -= dt;
            if (turn_culldown <= 0) {
                const int from = C->line;
                C->line = next_lane(from);
                char text[128];
                std::snprintf(text, sizeof text, "traffic: %s changes lane %+d -> %+d at x %.1f", C->gameObject()->name.c_str(),
                              from, C->line, static_cast<double>(tr()->position().x));
                eng::Log::info(text);
            }
        }
    }
    turn_flash += dt;
    if (turn_flash > 100000) turn_flash = 0;
    // At rate 15 a blink takes about 0.42 s, half of it lit.
    if (MR) MR->setEnabled(std::sin(turn_flash * kBlinkRate) > 0);
}

void car_turn_lights::lateUpdate() {
    placing();
    car* C = CAR.get();
    if (!C || !C->gameObject()->activeInHierarchy()) go()->setActive(false);
}

ENG_KIND(car_turn_lights)
