/*
 * Tests the live particles of one effect against the hero and the enemies, and ends those that
 * hit, miss or burst. judge works on m_particles, a copy, so a lifetime set to -1 takes effect
 * only when setParticles hands the copy back at the end. It calls hit or burst for the
 * consequences, and both go through bones_at for effects and sound. The hero's position is read
 * once, so all tests of a frame use the same point.
 */
#include "game/world/skulls_crowd.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/story/player_achives_controller.h"
#include "game/shop/coinprice.h"
#include "game/story/arcade.h"
#include "game/story/fin_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/tasks/road_tally.h"
#include "game/world/obj.h"

using eng::Vec3;

namespace {
// Where bones fly from, beside whoever a skull struck.
Vec3 bones_point(Vec3 p) { return p + Vec3{0.5f, 0.5f, 0}; }
// The camera shake a hit raises, and the level below which it does.
constexpr float kHitShake = 0.3f;
}  // namespace

void skulls_crowd::judge() {
    eng::ParticleSystem* PS = particleLauncher.get();
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!PS || !hero || PS->particleCount() == 0) return;

    const std::vector<eng::Particle>& live = PS->particles();
    const size_t judged = std::min(live.size(), static_cast<size_t>(max_judged));
    m_particles.assign(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(judged));
    // Particle positions are in the effect's simulation space, while the hero and enemies are
    // compared in world space.
    const eng::Mat4 toWorld = PS->simulationToWorld();
    const Vec3 H = hero->transform()->position();
    bool ended = false;

    for (eng::Particle& p : m_particles) {
        const Vec3 pos = toWorld.multiplyPoint3x4(p.position);
        if ((pos - H).length() < hit_range) {
            hit(H);
            p.remainingLifetime = -1;
            ended = true;
        } else if (pos.x < H.x - miss_behind) {
            // Reached only when the skull did not hit. With the hero at x 20, a skull at x 14.9 is
            // missed and one at 15 is still live.
            p.remainingLifetime = -1;
            ended = true;
            road_tally::count(road_tally::skull_missed);
            if (miss_event)
                if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(miss_event);
        }
        // A skull that has just hit or been missed must not burst on an enemy as well.
        if (p.remainingLifetime <= 0) continue;
        // Every enemy in reach takes the burst: a skull between two bursts on both.
        for (const eng::Ref<obj>& e : PL->ene_objs) {
            obj* o = e.get();
            if (!o) continue;
            const Vec3 at = o->transform()->position();
            const float reach = o->BIKER ? rider_range : no_rider_range;
            if ((pos - at).length() >= reach) continue;
            burst(at);
            p.remainingLifetime = -1;
            ended = true;
        }
    }
    // With nothing ended the copy holds no changes, so the write-back is skipped.
    if (!ended) return;
    // Skulls past the judged hundred go back as they were.
    if (live.size() > judged) m_particles.insert(m_particles.end(), live.begin() + static_cast<std::ptrdiff_t>(judged), live.end());
    PS->setParticles(m_particles);
}

void skulls_crowd::hit(Vec3 H) {
    bones_at(bones_point(H));
    road_tally::count(road_tally::skull_hit);
    if (add_coin)
        if (fin_roadtrip* F = G::get(&G::FINRT)) F->add_statline_collected_gold(add_coin->value);
    // Shake is added only below 0.3, so hits in quick succession do not pile up: 0.2 becomes 0.5,
    // and the next hit adds nothing until it has dropped under 0.3 again.
    if (cam* C = G::get(&G::camS); C && C->cam_shake < kHitShake) C->cam_shake += kHitShake;
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    // Under nitro the bike keeps its line (the spin-out itself checks the flame).
    if (bike* b = hero ? hero->BIKE.get() : nullptr) b->set_uncontol_bike(1);
    if (PL && PL->PAC) PL->PAC->skull_hit();
    if (hit_event)
        if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(hit_event);
}

void skulls_crowd::burst(Vec3 at) {
    bones_at(bones_point(at));
    road_tally::count(road_tally::skull_burst);
}

void skulls_crowd::bones_at(Vec3 Q) {
    if (G* g = G::AME) {
        // The integer range leaves out its upper end, so these draw 5 to 9 and 1 or 2.
        g->add_effect("direct_bones", Q, eng::Random::range(5, 10));
        g->add_effect("screen_hit", Q, eng::Random::range(1, 3));
    }
    if (hit_sound)
        if (audio* A = G::get(&G::AUDIO)) A->play(hit_sound, Q);
}

ENG_KIND(skulls_crowd)
