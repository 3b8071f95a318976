// Vector operations of the software engine on Vector3D. Every operation takes its operands
// by value and returns a new value; none fails.
#pragma once

#include <cmath>
#include <cstdint>

#include "softrender/engine_types.h"

namespace velmora::softrender {

// A point of the picture box in whole pixels.
struct ScreenPoint {
  int32_t X = 0, Y = 0;
};

inline Vector3D MakeVector(double x, double y, double z) { return {x, y, z}; }
inline Vector3D ZeroVector() { return {0, 0, 0}; }
inline Vector3D OnesVector() { return {1, 1, 1}; }
inline Vector3D VectorCopy(Vector3D v) { return v; }
inline Vector3D VectorAdd(Vector3D a, Vector3D b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline Vector3D VectorSubtract(Vector3D a, Vector3D b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline Vector3D VectorScale(Vector3D v, double k) { return {k * v.X, k * v.Y, k * v.Z}; }
inline double VectorDot(Vector3D a, Vector3D b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline Vector3D VectorCross(Vector3D a, Vector3D b) {
  return {a.Y * b.Z - a.Z * b.Y, -(a.X * b.Z - a.Z * b.X), a.X * b.Y - a.Y * b.X};
}
inline double VectorLength(Vector3D v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }
inline double VectorDistance(Vector3D a, Vector3D b) { return VectorLength(VectorSubtract(a, b)); }
inline bool VectorEqual(Vector3D a, Vector3D b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// v / |v|, or the zero vector when |v| is 0.
Vector3D VectorNormalize(Vector3D v);
// The cosine of the angle between a and b; 0 when either is exactly the zero vector.
double VectorCosAngle(Vector3D a, Vector3D b);
// The part of p along q: (p . n) n with n = q normalised.
Vector3D VectorProject(Vector3D p, Vector3D q);
// p mirrored at the plane of normal n when p points against n; otherwise the zero vector.
Vector3D VectorReflect(Vector3D p, Vector3D n);
// The unit z axis turned by pitch about x and then by yaw about y (roll changes nothing).
Vector3D DirectionFromAngles(double roll, double pitch, double yaw);
// Screen coordinates are kept within +-kScreenLimit pixels before they become integers, so
// a point far outside the picture (a line that nearly passes through the eye) neither
// overflows nor wraps around.
constexpr double kScreenLimit = 1.0e6;
// x and y limited to +-kScreenLimit (a coordinate that is not a number becomes 0) and
// rounded to whole pixels, halves to even.
ScreenPoint ToScreenPoint(Vector3D v);

}  // namespace velmora::softrender
