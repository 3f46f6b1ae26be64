#pragma once
// A pooled coin: it spins and bobs at its rest place (riding on a carrier when it has one) and is
// collected when the hero rider comes within one unit. A free coin left far behind the hero keeps
// its angle turning but writes its transform only when it is wanted again (see settle()).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class g_event;

class coin : public eng::Behaviour {
public:
    g_event* collect_event = nullptr;       // authored; the game reads it nowhere
    g_event* dont_collect_event = nullptr;  // sent by sent_dont_collect_event
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::Transform> TR;
    eng::Vec3 pos;      // rest position (local to parentTR when it has one)
    float posx = 0;     // spin angle, degrees
    eng::Ref<eng::Transform> parentTR;

    template <class V> void fields(V& v) {
        v("collect_event", collect_event)("dont_collect_event", dont_collect_event)("GO", GO)("TR", TR)("pos", pos)
         ("posx", posx)("parentTR", parentTR);
    }

    void awake() override;
    // Puts the coin at V3 (local to use_parentTR when given) and shows it.
    eng::GameObject* show(eng::Vec3 V3, eng::Transform* use_parentTR = nullptr);
    // Moves the rest position back after a world-origin reset.
    void Xoffset();
    // Reports the coin as not collected to the challenge sink (bound in scene data).
    void sent_dont_collect_event();
    // Pick-up, spin and bob, after the frame's updates.
    void lateUpdate() override;
    void onDisable() override;
    // Writes the turn and bob of the current angle when the coin has left them unwritten; after it
    // the transform is what turning every frame would have made it. Whoever reads the placement of
    // every object at once (a dump of the world) calls it first.
    void settle();

    template <class M> static void methods(M& m) {
        m("Xoffset", &coin::Xoffset)("sent_dont_collect_event", &coin::sent_dont_collect_event);
    }

private:
    // The rest position in the world: through the carrier when there is one.
    eng::Vec3 rest_position() const;
    // The transform the coin moves (its own when TR is unset).
    eng::Transform* placed() const;
    // Turns and bobs the transform by the angle posx.
    void place_turned();
    bool unplaced_ = false;  // the angle has turned on since the transform was last written
};
