#include "game/world/loot_controller.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/world/item_box.h"

using eng::Random;

namespace {
// After any box is handed out, no other is offered for this many seconds of game time.
constexpr float kGapAfterHandOut = 5.0f;
}  // namespace

loot_scheme* loot_controller::scheme_in_force() const {
    event_controller* EVENT = G::get(&G::EVENT);
    if (EVENT && EVENT->current)
        if (s_roadtrip* trip = EVENT->current->get_cur_roadtrip())
            if (trip->_loot_scheme) return trip->_loot_scheme;
    return ls_standart;
}

void loot_controller::sync_loot_scheme() {
    loot_scheme* scheme = scheme_in_force();
    rebuilt_.clear();
    if (scheme) {
        for (const _loot& e : scheme->loots) {
            _loot n;
            n.iBOX = e.iBOX;
            n.culldown_need = e.culldown_need;
            const _loot* known = nullptr;
            for (const _loot& old : loots)
                if (old.iBOX.get() == e.iBOX.get()) {
                    known = &old;
                    break;
                }
            // A kind new to the list may start anywhere from "just handed out" to the scheme's value.
            n.culldown = known ? known->culldown : Random::range(0, e.culldown + 1);
            rebuilt_.push_back(n);
        }
    }
    loots.swap(rebuilt_);
}

void loot_controller::culldown_step() {
    for (auto& l : loots)
        if (l.culldown < l.culldown_need) ++l.culldown;
}

bool loot_controller::check_available_loot() {
    if (add_culldown > 0) return false;
    available_loot = -1;
    int ready = 0;
    for (const auto& l : loots)
        if (l.culldown >= l.culldown_need) ++ready;
    if (ready == 0) return false;
    int pick = Random::range(0, ready);
    for (size_t i = 0; i < loots.size(); ++i)
        if (loots[i].culldown >= loots[i].culldown_need && pick-- == 0) {
            available_loot = static_cast<int>(i);
            break;
        }
    return true;
}

item_box* loot_controller::get_available_loot() {
    // A pending choice may point past a list that was rebuilt since: then nothing is handed out.
    if (available_loot < 0 || available_loot >= static_cast<int>(loots.size())) return nullptr;
    _loot& l = loots[static_cast<size_t>(available_loot)];
    l.culldown = 0;
    available_loot = -1;
    add_culldown = kGapAfterHandOut;
    return l.iBOX.get();
}

// Until events start and synchronise it, the ride offers the scheme in force from the start.
void loot_controller::start() { sync_loot_scheme(); }

void loot_controller::update() {
    if (add_culldown > 0) add_culldown -= eng::Time::deltaTime();
}

ENG_KIND(loot_controller)
ENG_KIND(loot_scheme)
