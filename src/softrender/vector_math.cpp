// Vector operations of the software engine.
#include "softrender/vector_math.h"

namespace velmora::softrender {

Vector3D VectorNormalize(Vector3D v) {
  double len = VectorLength(v);
  // A zero-length vector has no direction; returning zero avoids a division by 0 that would fill
  // the result with NaNs.
  if (len == 0) return ZeroVector();
  return {v.X / len, v.Y / len, v.Z / len};
}

double VectorCosAngle(Vector3D a, Vector3D b) {
  // The comparison is exact, so a tiny nonzero vector is still normalised.
  if (VectorEqual(a, ZeroVector()) || VectorEqual(b, ZeroVector())) return 0;
  return VectorDot(VectorNormalize(a), VectorNormalize(b));
}

Vector3D VectorProject(Vector3D p, Vector3D q) {
  // When q is zero, n is zero too, so the projection is the zero vector.
  Vector3D n = VectorNormalize(q);
  return VectorScale(n, VectorDot(p, n));
}

Vector3D VectorReflect(Vector3D p, Vector3D n) {
  // Subtracting twice the part along n flips that part. Example: p (1,-1,0) and n (0,1,0) give the
  // part (0,-1,0), so the result is (1,1,0).
  if (VectorCosAngle(p, n) < 0) return VectorSubtract(p, VectorScale(VectorProject(p, n), 2));
  return ZeroVector();
}

Vector3D DirectionFromAngles(double /*roll*/, double pitch, double yaw) {
  return {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

namespace {
int32_t ToPixel(double c) {
  // NaN is tested first because every comparison with NaN is false, so the clamps below would let
  // it through to the conversion.
  if (std::isnan(c)) return 0;
  if (c > kScreenLimit) c = kScreenLimit;
  if (c < -kScreenLimit) c = -kScreenLimit;
  return static_cast<int32_t>(std::nearbyint(c));
}
}  // namespace

ScreenPoint ToScreenPoint(Vector3D v) { return {ToPixel(v.X), ToPixel(v.Y)}; }

}  // namespace velmora::softrender
