#pragma once
// The daily bottle shooter, played on the cut-scene stage. The shooter sits on the stage actor
// "bottle_shooter"; its children named "bottle", "bomb" and "bullets" are thrown up and across
// before the hero, and the player's taps shoot in the tapped direction. The game is won when the
// day's goal of bottles is broken and lost when a bottle falls, the gun runs empty or a bomb is
// shot close to the hero. It has no frame of its own: the cut-scene player drives it (its score,
// best, new-best flag and bullets live there, where the script and the message actions read them).
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Animation;
class AnimationClip;
}
class place_cutscene;
class nui_special_place_cutscene;

class nui_bottle_shooter : public eng::Behaviour {
public:
    // One throwable object.
    struct _drop {
        eng::Ref<eng::GameObject> GO;  // in play while active
        eng::Ref<eng::Transform> TR;   // a child of the shooter
        eng::Vec3 VEL;                 // local units per second, before `speed`
        eng::Vec3 ANG;                 // spin, degrees per second: x about its own y, y about its own z
        float speed = 2;               // time factor of motion and gravity
        template <class V> void fields(V& v) { v("GO", GO)("TR", TR)("VEL", VEL)("ANG", ANG)("speed", speed); }
    };

    place_cutscene* FIN = nullptr;   // played by the finish screen's next button after a win
    place_cutscene* LOSE = nullptr;  // authored; a loss leaves the day's attempts, so nothing plays it
    eng::AnimationClip* AIM_idle_up = nullptr;
    eng::AnimationClip* AIM_idle_mid = nullptr;
    eng::AnimationClip* AIM_idle_down = nullptr;
    eng::AnimationClip* AIM_shot = nullptr;
    eng::AnimationClip* bomb_bang = nullptr;
    eng::AnimationClip* bottle_falled = nullptr;
    eng::AnimationClip* best_score_surprize = nullptr;  // the speaking actor's reaction to a new best
    eng::Ref<eng::Animation> ANIM;                      // the stage hero's animation
    std::vector<_drop> drops;                           // every throwable, in child order
    std::vector<_drop> drops_bottles;
    std::vector<_drop> drops_bombs;
    std::vector<_drop> drops_bullets;
    int bomb_culldown = 0;     // throws left until the next bomb
    int bullets_culldown = 0;  // throws left until the next bullet pack
    int drop_mode = 0;         // pace of the throws, 0 to 5
    float timer = 0;           // countdown before play
    // Seconds the goal and the rules have shown while the game waits for the player's first tap;
    // below 0 once the tap came (the countdown runs only then, so no bottle flies unseen).
    float ready_wait = -1;
    float drop_timer = 0;      // time to the next throw
    float loose_timer = 0;     // 0 playing; -1.2..-1 won; 1 over
    eng::Ref<eng::Transform> poshelper;  // its screen x is the left edge of the shooting area
    eng::Ref<eng::Transform> trailTR;    // the gun trail; its local position is the aim's origin
    float trail_phase = 1;

    template <class V> void fields(V& v) {
        v("FIN", FIN)("LOSE", LOSE)("AIM_idle_up", AIM_idle_up)("AIM_idle_mid", AIM_idle_mid)("AIM_idle_down", AIM_idle_down)
         ("AIM_shot", AIM_shot)("bomb_bang", bomb_bang)("bottle_falled", bottle_falled)("best_score_surprize", best_score_surprize)
         ("ANIM", ANIM)("drops", drops)("drops_bottles", drops_bottles)("drops_bombs", drops_bombs)("drops_bullets", drops_bullets)
         ("bomb_culldown", bomb_culldown)("bullets_culldown", bullets_culldown)("drop_mode", drop_mode)("timer", timer)("ready_wait", ready_wait)
         ("drop_timer", drop_timer)("loose_timer", loose_timer)("poshelper", poshelper)("trailTR", trailTR)("trail_phase", trail_phase);
    }

    void start() override;
    void restart();
    void ManualUpdate();
    void update_drop();
    void drop();
    void drop(std::vector<_drop>& DROPLIST);
    // The elements of `source` in random order; `source` is left empty.
    std::vector<_drop> shuffle_drop(std::vector<_drop>& source);
    void check_newbest();
    void win();
    void lose();

    // The day's goal: the bottle count of the place menu's current event when it is a daily;
    // none outside a daily.
    static std::optional<int> daily_goal();
    // Builds the pools from the children once (start, or a restart that comes first).
    void build_pools();

private:
    nui_special_place_cutscene* host() const;
    // One line at the end of a game, so that a run's log tells how it went.
    void log_end(const char* how) const;
    // The hero's animation with the clip added when missing; null without either.
    eng::Animation* hero_with(eng::AnimationClip* clip);
    void play_clip(eng::AnimationClip* clip, float fade);
    void miss_reaction(const char* message);
    // One tap; false when a win ended the frame.
    bool shoot(eng::Vec3 pointer);
    // False when a win ended the frame.
    bool hit(_drop& d, nui_special_place_cutscene* h);
    void pay_coins(const _drop& d);

    bool pools_built_ = false;
    bool price_missing_logged_ = false;
    std::vector<_drop> shuffle_spare_;  // the second buffer of the bottle reshuffle
};
