// Homogeneous rows (Vector4) and 4x4 matrices (Matrix4) of the software engine. Points are
// row vectors multiplied on the left (p * M); A * B applies A first. Rotations are
// right-handed about each axis: a positive angle turns x towards y about z, y towards z about
// x and z towards x about y.
#pragma once

#include <cstdint>

#include "softrender/engine_types.h"

namespace velmora::softrender {

inline Vector4 MakeVector4(double x, double y, double z, double w) { return {x, y, z, w}; }
inline Vector4 ToVector4(Vector3D v) { return {v.X, v.Y, v.Z, 1}; }
inline double Vector4Dot(Vector4 a, Vector4 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W; }
inline Vector4 Vector4Scale(Vector4 v, double k) { return {k * v.X, k * v.Y, k * v.Z, k * v.W}; }
inline bool Vector4Equal(Vector4 a, Vector4 b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W;
}

// Element (row i, column j), both 0..3.
double MatrixAt(const Matrix4& m, int i, int j);
void SetMatrixAt(Matrix4& m, int i, int j, double value);

Matrix4 MatrixFromRows(Vector4 r1, Vector4 r2, Vector4 r3, Vector4 r4);
Matrix4 MatrixIdentity();
Matrix4 MatrixZero();
Matrix4 MatrixScaling(Vector3D s);
Matrix4 MatrixTranslation(Vector3D t);
// axis 1 x, 2 y, 3 z; any other axis gives the zero matrix.
Matrix4 MatrixRotation(int16_t axis, double angle);
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b);
Matrix4 MatrixTranspose(const Matrix4& m);
Matrix4 MatrixTimesScalar(const Matrix4& m, double k);
bool MatrixEqual(const Matrix4& a, const Matrix4& b);
double Determinant2(double a, double b, double c, double d);
double Determinant3(double a1, double a2, double a3, double b1, double b2, double b3, double c1,
                    double c2, double c3);
double MatrixDeterminant(const Matrix4& m);
// The adjugate times 1 / determinant. The engine inverts only rotations with a translation;
// a singular matrix gives non-finite elements.
Matrix4 MatrixInverse(const Matrix4& m);

// The first three components of ToVector4(v) * M (no division by w).
inline Vector3D TransformPoint(Vector3D v, const Matrix4& m) {
  const auto& r = m.Rows;
  return {v.X * r[0].X + v.Y * r[1].X + v.Z * r[2].X + r[3].X,
          v.X * r[0].Y + v.Y * r[1].Y + v.Z * r[2].Y + r[3].Y,
          v.X * r[0].Z + v.Y * r[1].Z + v.Z * r[2].Z + r[3].Z};
}
// All four components of ToVector4(v) * M.
inline Vector4 TransformPoint4(Vector3D v, const Matrix4& m) {
  const auto& r = m.Rows;
  Vector3D p = TransformPoint(v, m);
  return {p.X, p.Y, p.Z, v.X * r[0].W + v.Y * r[1].W + v.Z * r[2].W + r[3].W};
}

inline double DegreesToRadians(double d) { return d * 3.14159265358979 / 180; }

}  // namespace velmora::softrender
