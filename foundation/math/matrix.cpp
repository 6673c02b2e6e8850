/*
 * Inverts 4×4 matrices and builds rotation and placement matrices. The general inverse works from
 * 3×3 minors, while the rigid one only transposes and recomputes the translation. The builders
 * start from the default identity and overwrite just the elements that differ.
 */
#include "foundation/math/matrix.h"

#include <cmath>

namespace
{

// The determinant of the 3×3 matrix left when `row` and `col` are struck out.
float Minor(const Matrix4& a, int row, int col)
{
    // Collects the indices that remain: striking out row 1 gives r = {0, 2, 3}.
    int r[3];
    int c[3];
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != row)
            r[n++] = i;
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != col)
            c[n++] = i;
    // Expansion along the first remaining row, with signs +, −, +.
    return a(r[0], c[0]) * (a(r[1], c[1]) * a(r[2], c[2]) - a(r[1], c[2]) * a(r[2], c[1])) -
           a(r[0], c[1]) * (a(r[1], c[0]) * a(r[2], c[2]) - a(r[1], c[2]) * a(r[2], c[0])) +
           a(r[0], c[2]) * (a(r[1], c[0]) * a(r[2], c[1]) - a(r[1], c[1]) * a(r[2], c[0]));
}

} // namespace

Matrix4 Matrix4Inverse(const Matrix4& a)
{
    Matrix4 cofactors = Matrix4::Zero;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            const float minor = Minor(a, row, col);
            // Signs alternate like a chessboard: (0, 1) is negated, (1, 1) is not.
            cofactors(row, col) = (row + col) % 2 == 0 ? minor : -minor;
        }
    // Expansion along row 0, reusing the cofactors already signed above.
    const float determinant = a(0, 0) * cofactors(0, 0) + a(0, 1) * cofactors(0, 1) +
                              a(0, 2) * cofactors(0, 2) + a(0, 3) * cofactors(0, 3);
    // The inverse is the transposed cofactor matrix over the determinant.
    Matrix4 r = Matrix4::Zero;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = cofactors(col, row) / determinant;
    return r;
}

Matrix4 Matrix4RigidInverse(const Matrix4& a)
{
    // Starting from identity supplies column 3, which the loops below never write.
    Matrix4 r = Matrix4::Identity;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r(row, col) = a(col, row);
    // −t·Rᵀ: element c is −(t · row c of R).
    const Vector3 t = a.GetTranslation();
    for (int col = 0; col < 3; ++col)
        r(3, col) = -(t.x * a(col, 0) + t.y * a(col, 1) + t.z * a(col, 2));
    return r;
}

Matrix4 Matrix4RotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 r;
    r(1, 1) = c;
    r(1, 2) = s;
    r(2, 1) = -s;
    r(2, 2) = c;
    return r;
}

Matrix4 Matrix4RotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 r;
    r(0, 0) = c;
    r(0, 2) = -s;
    r(2, 0) = s;
    r(2, 2) = c;
    return r;
}

Matrix4 Matrix4RotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 r;
    r(0, 0) = c;
    r(0, 1) = s;
    r(1, 0) = -s;
    r(1, 1) = c;
    return r;
}

Matrix4 Matrix4LookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    const Vector3 forward = Normalise(target - eye);
    // `up` must not be parallel to `forward`, or the cross product is zero and has no direction.
    const Vector3 side = Normalise(Cross(forward, up));
    // Already unit length, since side and forward are perpendicular unit vectors.
    const Vector3 third = Cross(side, forward);
    Matrix4 r;
    r.SetRow(0, side);
    r.SetRow(1, forward);
    r.SetRow(2, third);
    r.SetRow(3, eye);
    return r;
}
