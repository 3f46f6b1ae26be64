#pragma once
// A combatant of a scripted combat (enemy biker, enemy jeep, king boss, finale plane). The combat
// and its actions never address a kind directly: they wrap the component in a combat record and
// call these operations, which bring it in, hold it at a distance from the hero, run one frame of
// an attack, hand it an item or a hostage and take it out again. The base versions do nothing,
// so a kind answers only what it overrides. Enabled combatants are listed in the player's npcs.
#include <span>
#include <string>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class obj;
class biker;
class message_window;

class npc : public eng::Behaviour {
public:
    // Signed x offsets from the hero rider (positive ahead): attacking, fighting and waiting.
    float aim_dist = 5;
    float mid_dist = 8;
    float hold_dist = 17.5f;
    // The death message: its window (none: no message), its speaker ("" none, "hero", or a
    // combat record's name) and its text.
    message_window* DeathMW = nullptr;
    std::string DeathNPC;
    std::string DeathSAY;
    eng::Ref<obj> OBJ;  // the living object; the one on its own object when unset
    eng::Ref<biker> BIKER;
    eng::Ref<eng::Animation> ANIM;
    std::string special;  // a special mode a combat asks for (the finale plane reads it)

    template <class V> void fields(V& v) {
        v("aim_dist", aim_dist)("mid_dist", mid_dist)("hold_dist", hold_dist)("DeathMW", DeathMW)("DeathNPC", DeathNPC)
         ("DeathSAY", DeathSAY)("OBJ", OBJ)("BIKER", BIKER)("ANIM", ANIM)("special", special);
    }

    void awake() override;
    // Enable: the death message is cleared and the combatant joins player.npcs.
    void onEnable() override;
    // Disable: leaves player.npcs, its bike is switched off (bursting first when it died), the
    // kind's own clean-up runs, and its record is queued for removal from the running combat.
    void onDisable() override;

    // Entry into the fight from ahead of or behind the hero, with `life` as maximum and life.
    virtual void prepare_add_front(int /*life*/) {}
    virtual void prepare_add_back(int /*life*/) {}
    virtual bool is_jeep() const { return false; }
    // The game event its death reports to the challenge sink; none by default.
    virtual std::string_view killed_event() const { return {}; }
    // A rider whose fate settles that death's event: a jeep's hostage thrown to the hero and still
    // in the air. His catch reports the event; his fall loses the hostage instead. None by default.
    virtual biker* killed_event_waits_for() const { return nullptr; }
    // One frame of leaving ahead; of keeping the fighting distance; of keeping the waiting one.
    virtual void remove_front() {}
    virtual void follow_mid_dist() {}
    virtual void follow_hold_dist() {}
    // One frame of an attack; the combatant ends the action itself when it is done.
    virtual void biker_gun_attack() {}
    virtual void biker_bomb_attack() {}
    virtual void jeep_ram_attack() {}
    virtual void king_attack_steps() {}
    virtual void king_attack_jump() {}
    virtual void king_attack_sword() {}
    // Cargo: carry an item box of the template; one frame of throwing it; a hostage in the cage.
    virtual void add_item(eng::GameObject* /*GO*/) {}
    virtual void drop_item() {}
    virtual void add_host(eng::GameObject* /*GO*/) {}
    // A kind's extra clean-up when the component is disabled.
    virtual void OnDisablePlus() {}
    // The attack operations above that this kind carries out, by name (each kind lists its own);
    // the content check warns of an attack action on a combatant whose kind lacks it.
    virtual std::span<const std::string_view> attack_operations() const { return {}; }

    // Shows the death message (following its speaker), asks the running combat for its next
    // action and clears the message; nothing at all without a window.
    void SentDeathMsg();
    // Whether the living object's life count is above 0.
    bool alive() const;
};
