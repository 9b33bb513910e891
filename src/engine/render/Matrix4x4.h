#pragma once
// Column-major 4x4 matrix for the render pipeline (camera, model and projection matrices).
// Element (row r, column c) is m[c * 4 + r], the layout GL uploads without transposing.

#include "engine/core/Math.h"

namespace sw {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 FromColumnMajor(const float values[16]);
    // Translation, rotation and scale, applied scale first.
    static Matrix4x4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Matrix4x4 Scale(Vec3 s);
    // GL clip space (z in -1..1) from a right-handed view space looking along -z.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                  float farPlane);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Full projective transform: divides by w.
    Vec3 MultiplyPoint(Vec3 p) const;
    // Affine transform (ignores the projective row).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // x, y, z and w of M * (p, 1).
    void MultiplyPoint4(Vec3 p, float out[4]) const;

    Matrix4x4 Inverse() const;  // identity when singular
    Matrix4x4 Transpose() const;
    // Determinant of the upper 3x3 (negative when the transform mirrors).
    float Determinant3x3() const;
};

}  // namespace sw
