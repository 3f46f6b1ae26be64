/*
 * Builds, multiplies and inverts 4x4 matrices indexed as m[column][row]. Vectors are columns on
 * the right, so in a * b the transform b acts first, and a translation sits in m[3]. The builders
 * write only some elements of a default Mat4 and count on that default being the identity.
 */
#include "engine/math/Matrix.h"

#include <cmath>

namespace eng {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
    return r;
}

// The columns of a rotation matrix are the places where the three unit axes land, so q is applied
// to each axis in turn.
Mat4 Mat4::rotation(Quat q) {
    Mat4 r;
    Vec3 cx = q * Vec3::right(), cy = q * Vec3::up(), cz = q * Vec3::forward();
    r.m[0][0] = cx.x; r.m[0][1] = cx.y; r.m[0][2] = cx.z;
    r.m[1][0] = cy.x; r.m[1][1] = cy.y; r.m[1][2] = cy.z;
    r.m[2][0] = cz.x; r.m[2][1] = cz.y; r.m[2][2] = cz.z;
    return r;
}

// Same result as translation * rotation * scale without the two full products. Scaling a whole
// column makes the scale act before the rotation: with no rotation, s.x = 2 and t.x = 5, x = 1
// goes to 7.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int i = 0; i < 3; ++i) { r.m[0][i] *= s.x; r.m[1][i] *= s.y; r.m[2][i] *= s.z; }
    r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
    return r;
}

// fovY is the full vertical angle in degrees, and the view looks along -z. Depth runs from -1 at
// the near plane to 1 at the far one: with n = 1 and f = 3 the two depth terms are -2 and -3, so z
// = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1. n and f must differ, and aspect must not be
// 0.
Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovY * DEG2RAD * 0.5f);
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    r.m[2][2] = (f + n) / (n - f);
    r.m[2][3] = -1.0f;
    r.m[3][2] = 2.0f * f * n / (n - f);
    // Clears the identity's 1, so that w is exactly -z.
    r.m[3][3] = 0.0f;
    return r;
}

// Maps the box to -1..1 on each axis, with z = -n going to -1 and z = -f to 1. With l = 0 and rt =
// 800, x = 600 gives 600 * 0.0025 - 1 = 0.5. Opposite bounds must differ.
Mat4 Mat4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    r.m[0][0] = 2.0f / (rt - l);
    r.m[1][1] = 2.0f / (t - b);
    r.m[2][2] = -2.0f / (f - n);
    r.m[3][0] = -(rt + l) / (rt - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

// Each element is a row of this matrix times a column of o, summed into a separate result so
// neither operand changes midway.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4(p, 1.0f);
    // A w this close to zero is replaced by 1, which returns the undivided coordinates instead of
    // infinities.
    float w = std::fabs(r.w) < 1e-12f ? 1.0f : r.w;
    return {r.x / w, r.y / w, r.z / w};
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

// Ignores the translation. A scale of (2, 3, -1) gives -6: the size is the change in volume, and
// the minus sign marks a mirroring.
float Mat4::determinant3x3() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
           m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
           m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
}

// Divides the transposed cofactors by the determinant. Each inv element is one signed 3x3 minor of
// the flat array, so the signs and indices must be changed together.
Mat4 Mat4::inverse() const {
    const float* a = data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant using four cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A nearly singular matrix returns the default Mat4 with no other signal. The test is
    // absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f) return r;
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return r;
}

}  // namespace eng
