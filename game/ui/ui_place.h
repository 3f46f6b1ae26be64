#pragma once
// Moving interface elements by their local position. An element with a rectangle is moved through
// it, so that the next layout keeps it where it was put.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace ui_place {

inline void place_local(eng::Transform* t, eng::Vec3 p) {
    if (!t) return;
    if (auto* rt = t->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt(p);
    else t->setLocalPosition(p);
}

inline float local_y(const eng::Transform* t) { return t ? t->localPosition().y : 0.0f; }

inline void move_y(eng::Transform* t, float dy) {
    if (!t) return;
    const eng::Vec3 p = t->localPosition();
    place_local(t, {p.x, p.y + dy, p.z});
}

}  // namespace ui_place
