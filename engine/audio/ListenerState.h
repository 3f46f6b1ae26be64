#pragma once
// The ear: where the world's sounds are heard from (usually the camera) and the master volume.
#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng {

class ListenerState {
public:
    void setPosition(Vec3 position) {
        if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) position_ = position;
    }
    Vec3 position() const { return position_; }

    // Forward is the direction the listener faces (a camera's local +z); both are normalised.
    // A zero or parallel pair keeps the current orientation.
    void setOrientation(Vec3 forward, Vec3 up) {
        Vec3 f = forward.normalized();
        Vec3 r = Vec3::cross(up, f).normalized();
        if (r.sqrLength() == 0.0f || f.sqrLength() == 0.0f) return;
        forward_ = f;
        up_ = Vec3::cross(f, r);
    }
    void setRotation(Quat rotation) { setOrientation(rotation * Vec3::forward(), rotation * Vec3::up()); }
    Vec3 forward() const { return forward_; }
    Vec3 up() const { return up_; }
    // In this left-handed world, right = up × forward.
    Vec3 right() const { return Vec3::cross(up_, forward_); }

    // 0..1, applied to every voice.
    void setMasterVolume(float volume) {
        if (std::isfinite(volume)) masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    }
    float masterVolume() const { return masterVolume_; }

private:
    Vec3 position_{};
    Vec3 forward_ = Vec3::forward();
    Vec3 up_ = Vec3::up();
    float masterVolume_ = 1.0f;
};

}  // namespace eng
