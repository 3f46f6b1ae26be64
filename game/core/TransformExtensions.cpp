/*
 * Each setter reads the position, replaces one coordinate and writes the whole vector back; a null
 * transform is ignored.
 */
#include "game/core/TransformExtensions.h"

#include "engine/core/Transform.h"

void TransformExtensions::position_x(eng::Transform* t, float x) {
    if (!t) return;
    // p is a local copy: nothing moves until setPosition.
    eng::Vec3 p = t->position();
    p.x = x;
    t->setPosition(p);
}

void TransformExtensions::position_y(eng::Transform* t, float y) {
    if (!t) return;
    eng::Vec3 p = t->position();
    p.y = y;
    t->setPosition(p);
}

void TransformExtensions::position_z(eng::Transform* t, float z) {
    if (!t) return;
    eng::Vec3 p = t->position();
    p.z = z;
    t->setPosition(p);
}
