#pragma once
// Sets one coordinate of a transform's world position and keeps the other two.
namespace eng {
class Transform;
}

struct TransformExtensions {
    static void position_x(eng::Transform* t, float x);
    static void position_y(eng::Transform* t, float y);
    static void position_z(eng::Transform* t, float z);
};
