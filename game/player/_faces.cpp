/*
 * Swaps the mesh on a rider's head by face name and runs a blink timer. start finds the mesh
 * holder, set_face changes the mesh and decides whether blinking goes on, and update blinks
 * through set_face as well.
 */
#include "game/player/_faces.h"

#include "engine/content/Registration.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/player/_face_group.h"
#include "game/player/biker.h"

namespace {
// Named once: the blink asks for its faces every frame and must not build a text each time.
const std::string kStandard = "face_standart";
const std::string kBlink = "face_standart_blink";
}  // namespace

const std::string& _faces::shown_face() const {
    static const std::string none;
    eng::MeshFilter* mf = MFface.get();
    if (!mf) return none;
    const eng::MeshPtr& shown = mf->sharedMesh();
    return shown ? shown->name : none;
}

void _faces::set_face(const std::string& face_name) {
    eng::MeshFilter* mf = MFface.get();
    if (!face_group || !mf || shown_face() == face_name) return;
    const eng::MeshPtr& mesh = face_group->find(face_name);
    if (!mesh) return;
    mf->setSharedMesh(mesh);
    // Reached only after a real change: an unknown name leaves both the face and the blinking as
    // they were.
    blinking = face_name == kStandard || face_name == kBlink;
}

void _faces::start() {
    if (face_group) face_group->build_all();
    if (biker* b = gameObject()->getComponent<biker>()) {
        eng::Transform* head = b->head.get();
        if (head && head->childCount() > 0) MFface = head->child(0)->gameObject()->getComponent<eng::MeshFilter>();
        set_face(kStandard);
    }
    // At 0 the first update already draws a random interval.
    blick_timer = 0;
}

void _faces::update() {
    if (!blinking) return;
    blick_timer -= eng::Time::deltaTime();
    if (blick_timer >= 0.1f) return;
    // Repeated each frame of the last 0.1 s, but set_face returns early once the blink is shown. A
    // timer of 2 means 1.9 s open, then the blink.
    set_face(kBlink);
    if (blick_timer >= 0) return;
    blick_timer = eng::Random::range(0.5f, 3.0f);
    set_face(kStandard);
}

ENG_KIND(_faces)
