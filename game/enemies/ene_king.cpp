/*
 * Moves a giant who chases the hero on foot from behind, stamps at him, leaps and strikes the road
 * with a sword. The phase of the run clip is the clock of the chase: control_run reads it into
 * NTIMER and takes from it the footfalls, the moments he may steer and the dust and shaking. While
 * attack_action is set, attack_frame moves him instead, timed by the attack clip, and its end puts
 * him back into the run. Both keep last frame's phase in oldNTIMER to see which marks were passed.
 * lateUpdate then corrects the animated pose: it turns the head, pins the planted foot to legPOS
 * and bends the legs.
 */
#include "game/enemies/ene_king.h"

#include <cmath>

#include "engine/animation/AnimationState.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/pool_controller.h"
#include "game/core/pool_shake_controller.h"
#include "game/core/properties.h"
#include "game/player/_faces.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/story/game_event_reporters.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Quat;
using eng::Vec3;
using eng::math::clamp;
using eng::math::clamp01;
using eng::math::lerp;

namespace {
constexpr std::string_view kAttacks[] = {"king_attack_steps", "king_attack_jump", "king_attack_sword"};
constexpr float kLegLength = 8.5f;  // thigh and shin, 4.25 each
constexpr float kFootRange = 8;     // debris pushed around a stamping foot or a landing

cam* camera() { return G::get(&G::camS); }

Vec3 lerp3(Vec3 a, Vec3 b, float k) { return {lerp(a.x, b.x, k), lerp(a.y, b.y, k), lerp(a.z, b.z, k)}; }

// A mark of the phase is crossed when last frame's value lay at or below it and this frame's at
// or above it.
bool crossed(float old_value, float value, float mark) { return old_value <= mark && value >= mark; }

// The entry of a bone list, or none when the list is short or the entry unset: content with a
// missing leg loses that leg's footfall and bending, not the frame.
eng::Transform* entry(const std::vector<eng::Ref<eng::Transform>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

// A log line for each of the king's blows.
void log_blow(const char* what) {
    if (eng::Log::infoWanted()) eng::Log::info(std::string("king: ") + what);
}

// The hero's faces at a blow, made once: a blow mid-fight names them without a string of its own.
const std::string face_scary = "face_scary";
const std::string face_scary_blink = "face_scary_blink";
void set_hero_face(const std::string& face) {
    biker* h = player::ride_hero();
    if (h && h->FACES) h->FACES->set_face(face);
}

void wobble_road_decor(Vec3 pos, float range) {
    pool_controller* POOL = G::get(&G::POOL);
    if (POOL && POOL->SHAKE) POOL->SHAKE->road_decor(pos, range);
}

void shake_debris(Vec3 pos, float range) {
    if (pool_controller* POOL = G::get(&G::POOL)) POOL->shake_garbage(pos, range);
}

void play_at(soundUnit* sU, Vec3 pos) {
    if (audio* au = G::get(&G::AUDIO); au && sU) au->play(sU, pos);
}
// Plants foot i: the pose it touched the ground with is kept for the leg IK.
void plant_foot(ene_king& K, int i) {
    if (eng::Transform* foot = entry(K.legFootTR, i)) {
        K.legPOS = foot->position();
        K.legQUAT = foot->rotation();
    }
    // Set even when the foot is missing; the users of IKqueue look the foot up again and skip it.
    K.IKqueue = i;
}

// A stamping foot that comes down on the hero takes a life and knocks him off.
void stamp_on_hero(const ene_king& K, biker& h) {
    const Vec3 hp = h.transform()->position();
    for (const auto& ref : K.legFootTR) {
        const eng::Transform* foot = ref.get();
        if (!foot) continue;
        const Vec3 f = foot->position();
        // Only the lane and the height are compared, because control_run calls this only after the
        // hero has stayed 1.5 to 5.5 ahead for more than a second.
        if (std::fabs(f.z - hp.z) < 0.5f && f.y < hp.y + 0.25f) {
            if (h.OBJ) h.OBJ->change_life(-1, "king_foot");
            h.KILL();
            log_blow("a stamp knocks the hero off");
        }
    }
}

// The sword's blow: the next road crack of the ring starts at the sword's tip, at the king's height.
void send_crack(const ene_king& K) {
    pool_controller* POOL = G::get(&G::POOL);
    eng::GameObject* go = POOL ? POOL->get("sword_crack_road") : nullptr;
    if (!go || !K.TR) return;
    const Vec3 tip = K.sword_shake_roadTR ? K.sword_shake_roadTR->position() : K.TR->position();
    go->transform()->setPosition(Vec3{tip.x, K.TR->position().y, tip.z});
    go->setActive(true);
}
// One frame of the leap (or, with sword, of the sword blow): the start in its windows, the marks
// on the clip's time, the lunge and the end, which asks the combat for its next action.
void attack_frame(ene_king& K, bool sword) {
    G* g = G::AME;
    biker* h = player::ride_hero();
    if (!g || !h || !K.TR || !K.OBJ || !K.ANIM) return;
    const char* clip = sword ? "attack_sword" : "attack_jump";
    const Vec3 hp = h->transform()->position();
    Vec3 p = K.TR->position();

    // Until the blow starts, control_run still moves him, so this part only waits for the place
    // and the moment.
    if (!K.attack_action) {
        // With the hero at 300 and mid_dist -12 he must be between 287 and 289; elsewhere he is
        // sent to that distance first.
        if (p.x > hp.x + K.mid_dist - 1 && p.x < hp.x + K.mid_dist + 1) {
            const float n = K.NTIMER;
            // Both windows open right after a footfall, at 0.15 and 0.65, so the blow always
            // starts from a foot on the ground.
            if ((n > 0.15f && n < 0.2f) || (n > 0.65f && n < 0.7f)) {
                K.ANIM->crossFade(clip, 0.3f);
                log_blow(sword ? "the sword swings" : "he leaps");
                K.attack_action = true;
            }
        } else {
            K.run_dist = K.mid_dist;
        }
        return;
    }

    const float dt = eng::Time::deltaTime();
    Vec3& v = K.OBJ->veloc;
    const float e = sword ? clamp(p.x - K.run_dist - hp.x, -6.0f, 6.0f) : clamp(p.x - K.run_dist - hp.x, -10.0f, 10.0f);
    const float speed = K.BIKE_prop_speed();
    const eng::AnimationState* st = K.ANIM->state(clip);
    // Without a clip state the time counts as 1, which ends the attack in this call instead of
    // leaving the king stuck in it.
    const float t = st ? st->normalizedTime() : 1.0f;
    bike* HB = player::ride_hero_bike();
    cam* C = camera();

    if (!sword) {
        if (crossed(K.oldNTIMER, t, 0.625f)) {
            play_at(K.sound_jumpattack, p);
            log_blow("the leap lands");
            if (C) C->cam_shake = 2;
            wobble_road_decor(hp, 70);
            shake_debris(p, kFootRange);
            if (HB) HB->set_uncontol_bike(1.5f);
            set_hero_face(eng::Random::range(0, 3) != 0 ? face_scary_blink : face_scary);
        }
        if (crossed(K.oldNTIMER, t, 0.7f)) {
            K.add_leg_dirt(0);
            K.add_leg_dirt(1);
            if (HB) HB->set_uncontol_bike(1.5f);
        }
    } else {
        if (crossed(K.oldNTIMER, t, 0.385f)) play_at(K.sound_swordattack, p);
        if (crossed(K.oldNTIMER, t, 0.425f)) {
            send_crack(K);
            log_blow("the sword strikes the road");
            if (C) C->cam_shake = 2;
            wobble_road_decor(hp, 70);
            shake_debris(p, kFootRange);
        }
    }
    // The run uses the same variable, so the first frame of an attack compares with the run's
    // phase, 0.7 at most. With the clip still near 0 no mark is passed by that.
    K.oldNTIMER = t;

    // The leap's lunge ends at its landing mark, 0.625; the sword's ends at 0.4, just before the
    // strike at 0.425, so he is already braking when the crack starts.
    const bool lunge = sword ? (t >= 0.2f && t <= 0.4f) : (t >= 0.25f && t <= 0.625f);
    if (lunge) {
        // With the hero at 300, run_dist -12 and the king at 286, e is -2 and the target is the
        // hero's speed plus 8.
        v.x = lerp(v.x, speed - 4 * e, (sword ? 5.0f : 15.0f) * dt);
        v.z = lerp(v.z, 0, 4 * dt);
        // The sideways target reaches its limit of 25 as soon as the hero is 0.5 off his line.
        v.z = lerp(v.z, clamp((hp.z - p.z) * 50, -25.0f, 25.0f), dt);
    } else {
        // Outside the lunge he brakes on all axes, so a riding hero gains distance.
        v = lerp3(v, Vec3{}, 10 * dt);
    }

    // 180 is straight ahead; a sideways speed of 5 aims the body at 160, and the lerp lets it
    // follow slowly.
    K.Y = lerp(K.Y, 180 - 4 * v.z, dt);
    K.TR->setRotation(Quat::euler(0, K.Y, 0));
    p.y = g->line_pos(p.x).y;
    K.TR->setPosition(p + v * dt);

    if (t > 0.9f) {
        K.attack_action = false;
        if (task_combat* combat = g->COMBAT()) combat->next_action(true);
        K.ANIM->blend("run", 0.3f, 0.3f);
        const bool second = eng::Random::range(0, 2) == 0;
        // The run resumes at 0.7 or 0.2, just past the footfall marks 0.65 and 0.15, so
        // control_run would not plant this foot. Without the call lateUpdate would pull the leg
        // toward the spot of an old step.
        plant_foot(K, second ? 1 : 0);
        (*K.ANIM)["run"].setNormalizedTime(second ? 0.7f : 0.2f);
    }
}
}  // namespace

void ene_king::prepare_add_front(int life) { prepare_add(life, 90); }
void ene_king::prepare_add_back(int life) { prepare_add(life, -50); }
void ene_king::remove_front() { run_dist = 100; }
void ene_king::follow_mid_dist() { run_dist = mid_dist; }
void ene_king::follow_hold_dist() { run_dist = hold_dist; }
// The distance is the whole attack: control_run takes run_dist equal to aim_dist as the sign to
// stamp. The exact comparison there works because the value is copied, so no other distance may be
// given the same number.
void ene_king::king_attack_steps() { run_dist = aim_dist; }
std::span<const std::string_view> ene_king::attack_operations() const { return kAttacks; }

void ene_king::prepare_add(int life, float dist) {
    if (ANIM) {
        ANIM->play("run");
        (*ANIM)["run"].setSpeed(0.75f);
    }
    // Negative distances keep him behind: with the hero at 300 he stamps from 297, gets ready for
    // a blow at 288 and waits at 282.
    aim_dist = -3;
    mid_dist = -12;
    hold_dist = -18;
    obj* o = OBJ.get();
    if (o && o->PROPS) {
        o->PROPS->load();
        o->life_prop_ID = o->PROPS->GET_ID("life");
    }
    biker* h = player::ride_hero();
    const float hero_x = h ? h->transform()->position().x : 0.0f;
    if (TR) {
        TR->setParent(nullptr, true);
        if (G::AME) TR->setPosition(G::AME->line_pos(hero_x + dist));
        TR->setLocalRotation(Quat::identity());
    }
    gameObject()->setActive(true);
    if (o) {
        o->change_and_set_max_life(static_cast<float>(life));
        o->set_max_life();
        o->veloc = Vec3{};
    }
}

// The hero's speed as the king has to match it, capped by the limit only when that is above zero:
// a speed of 40 gives 30 under a limit of 30, and 40 under a limit of 0.
float ene_king::BIKE_prop_speed() const {
    const bike* B = player::ride_hero_bike();
    if (!B) return 0;
    return B->prop_speed_limit > 0 && B->prop_speed_limit < B->prop_speed ? B->prop_speed_limit : B->prop_speed;
}

void ene_king::update() {
    if (!OBJ || !TR) return;
    // During an attack attack_frame sets the position itself; running both would move him twice in
    // a frame.
    if (!attack_action && start_movement) control_run();
    if (start_movement) return;
    // Stopped: he coasts to rest.
    const float dt = eng::Time::deltaTime();
    OBJ->veloc = lerp3(OBJ->veloc, Vec3{}, 2 * dt);
    TR->setPosition(TR->position() + OBJ->veloc * dt);
}

void ene_king::control_run() {
    G* g = G::AME;
    biker* h = player::ride_hero();
    if (!g || !h || !TR || !OBJ) return;
    const float dt = eng::Time::deltaTime();
    Vec3& v = OBJ->veloc;
    const Vec3 hp = h->transform()->position();
    Vec3 p = TR->position();

    if (!start_run) {
        // Until the hero is more than 10 past him he stays where he is, so a king who entered
        // ahead lets the hero ride by before the chase begins.
        if (hp.x > p.x + 10) {
            start_run = true;
            if (ANIM) ANIM->blend("run", 0.3f, 0.3f);
        } else {
            v.x = lerp(v.x, 0, dt);
            p.y = g->line_pos(p.x).y;
            TR->setPosition(p + v * dt);
            return;
        }
    }

    const eng::AnimationState* run = ANIM ? ANIM->state("run") : nullptr;
    // The clip's time keeps counting over its loops, so only the fraction is used: 3.2 becomes
    // 0.2.
    NTIMER = run ? std::fmod(run->normalizedTime(), 1.0f) : 0.0f;
    const bool fall0 = crossed(oldNTIMER, NTIMER, 0.15f);
    const bool fall1 = crossed(oldNTIMER, NTIMER, 0.65f);
    if (fall0) plant_foot(*this, 0);
    if (fall1) {
        plant_foot(*this, 1);
        if (eng::Random::range(0, 2) == 0) set_hero_face("face_standart");
    }

    const bool stamping = run_dist == aim_dist;
    // The time counts only while the hero stays in this band without a break; one frame outside
    // it, or another run_dist, starts it again from zero.
    if (hp.x > p.x + 1.5f && hp.x < p.x + 5.5f && stamping) {
        if (foot_hit_hero_delay < 10) foot_hit_hero_delay += dt;
    } else {
        foot_hit_hero_delay = 0;
    }

    if (fall0 || fall1) {
        add_leg_dirt(IKqueue);
        shake_debris(p, kFootRange);
        // A step 4 away from the hero gives s 0.6 and a shake of 0.45, and from 10 on there is
        // none. A shake already at s or above, such as the 2 of a blow, is left alone.
        const float s = 1 - clamp01(std::fabs(hp.x - p.x) / 10);
        cam* C = camera();
        if (C && s > 0 && C->cam_shake < s) C->cam_shake = 0.75f * s;
        if (foot_hit_hero_delay > 1) stamp_on_hero(*this, *h);
    }
    oldNTIMER = NTIMER;

    // The limits are uneven: he may chase at up to 16 above the hero's speed but drop back at no
    // more than 8 below it.
    const float e = clamp(p.x - run_dist - hp.x, -16.0f, 8.0f);
    v.x = lerp(v.x, BIKE_prop_speed() - e, 5 * dt);

    // While waiting he keeps to the road's centre line a little ahead of the hero instead of
    // copying his lane.
    const float target_z = run_dist == hold_dist ? g->line_pos(hp.x + 3).z : hp.z;
    const float n = NTIMER;
    // For a fifth of the cycle after each footfall the foot stands on the road, so sideways speed
    // is damped and the body does not slide over it.
    const bool planted = (n >= 0.15f && n <= 0.35f) || (n >= 0.65f && n <= 0.85f);
    if (!planted) {
        v.z = lerp(v.z, 0, 4 * dt);
        if (!stamping) {
            v.z = lerp(v.z, clamp((target_z - p.z) * 50, -25.0f, 25.0f), 2 * dt);
        } else if (n > 0.75f || (n > 0.25f && n < 0.5f)) {
            v.z = lerp(v.z, clamp((target_z - p.z) * 20, -25.0f, 25.0f), dt);
        } else {
            v.z = lerp(v.z, 0, 5 * dt);
        }
    } else {
        v.z = lerp(v.z, 0, 5 * dt);
    }

    if (!stamping) {
        // The heading is held through the first half of each planted step.
        if (n < 0.15f || (n > 0.25f && n < 0.65f) || n > 0.75f) Y = lerp(Y, 180 - 4 * v.z, 2 * dt);
    } else {
        Y = lerp(Y, 180, 5 * dt);
    }
    TR->setRotation(Quat::euler(0, Y, 0));

    // The legs show the effort: 8 too far back gives a clip speed of 0.9, 8 too far forward 0.42,
    // and both formulas meet at 0.5. A faster clip also brings the footfalls closer together.
    if (ANIM) (*ANIM)["run"].setSpeed(e < 0 ? 0.5f - 0.05f * e : 0.5f - 0.01f * e);

    p.y = g->line_pos(p.x).y;
    TR->setPosition(p + v * dt);
}

void ene_king::king_attack_jump() { attack_frame(*this, false); }
void ene_king::king_attack_sword() { attack_frame(*this, true); }

void ene_king::add_leg_dirt(int leg) {
    eng::Transform* foot = entry(legFootTR, leg);
    if (foot) {
        play_at(sound_footstep, foot->position());
        if (G::AME) G::AME->add_effect("round_dirt", foot->position() + Vec3{0, 0.3f, 0}, 15);
    }
    if (road_builder* BLD = G::get(&G::BLD)) BLD->set_xpos_delay(0.75f);
}

// legPOS is a world place kept between frames, so it has to shift when the world does; otherwise
// the planted foot would be dragged off by xoffset_max.
void ene_king::Xoffset() {
    if (road_builder* BLD = G::get(&G::BLD)) legPOS.x -= BLD->xoffset_max;
}

void ene_king::lateUpdate() {
    if (!ANIM || !ANIM->isPlaying("run") || attack_action) {
        IKtimer = 0;
        return;
    }
    const float dt = eng::Time::deltaTime();
    // The pin on the foot is renewed to 1 while a foot is planted and fades within about 0.22 s
    // afterwards, so the leg goes back to the clip without a jump.
    IKtimer = clamp01(IKtimer - 4.5f * dt);

    biker* h = player::ride_hero();
    if (headTR && h) {
        const Vec3 look = (headTR->position() - h->transform()->position()).normalized();
        if (Quat::canLookAlong(look)) {
            const Quat target = Quat::lookRotation(look, Vec3::up()) * Quat::euler(-90, 0, 0) * Quat::euler(0, 0, -90);
            headTR->setRotation(Quat::slerp(headTR->rotation(), target, 0.75f));
        }
    }

    const float n = NTIMER;
    if ((n > 0.15f && n < 0.35f) || (n > 0.65f && n < 0.85f)) IKtimer = 1;
    // The switch stops the foot pin and the leg bending only; the head has been turned by now.
    if (debug_disableIK) return;

    if (IKtimer > 0) {
        if (eng::Transform* foot = entry(legFootTR, IKqueue)) {
            foot->setPosition(lerp3(foot->position(), legPOS, IKtimer));
            foot->setRotation(Quat::slerp(foot->rotation(), legQUAT, IKtimer));
        }
    }

    const Vec3 up = root_from && root_to ? (root_to->position() - root_from->position()).normalized() : Vec3::up();
    for (int i = 0; i < 2; ++i) {
        eng::Transform* thigh = entry(legThighTR, i);
        eng::Transform* shin = entry(legShinTR, i);
        eng::Transform* point = entry(pointFootTR, i);
        if (!thigh || !shin || !point) continue;
        const Vec3 d = point->position() - thigh->position();
        // A point right on the hip, or a leg in line with the body's up, gives no usable rotation,
        // so that leg keeps the clip's pose.
        if (!Quat::canLookAlong(d.normalized(), up)) continue;
        // Thigh and shin are equal, so hip, knee and foot form a triangle with two equal sides and
        // the thigh leaves the straight line by acos(d / 8.5). At a distance of 4.25 that is 60
        // degrees, and the shin folds back by twice as much, 120. Beyond 8.5 the clamp gives 0, a
        // straight leg, and keeps acos within its range.
        const float A = std::acos(clamp01(d.length() / kLegLength)) * eng::RAD2DEG;
        thigh->setRotation(Quat::lookRotation(d.normalized(), up) * Quat::euler(0, 90, 0) * Quat::euler(0, 0, -A));
        shin->setLocalRotation(Quat::euler(0, 0, 2 * A));
    }
}

std::string_view ene_king::killed_event() const { return game_events::boss_killed; }

ENG_KIND(ene_king)
