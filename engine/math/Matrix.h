#pragma once
// 4x4 float matrix, column-major (m[column][row]) so it can be handed to OpenGL as it is.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng {

struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scale(Vec3 s);
    static Mat4 rotation(Quat q);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Right-handed GL perspective projection (fovY in degrees).
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 multiplyPoint(Vec3 p) const;       // with perspective divide
    Vec3 multiplyPoint3x4(Vec3 p) const;    // affine part only
    Vec3 multiplyVector(Vec3 v) const;
    Mat4 inverse() const;
    Mat4 transposed() const;
    float determinant3x3() const;
    const float* data() const { return &m[0][0]; }
};

}  // namespace eng
