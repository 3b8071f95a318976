// The arcball rotation and the fixed views.
#include "view/arcball.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace velmora::view {

// n is the largest integer with n*n <= size. For example, 16 elements give n = 4 and 9 give 3. A
// span of 10 also gives n = 3, and element 9 is left untouched.
void SetMatrixIdentity(std::span<float> m) {
  size_t n = 0;
  while ((n + 1) * (n + 1) <= m.size()) ++n;
  for (size_t c = 0; c < n; ++c)
    for (size_t r = 0; r < n; ++r) m[c * n + r] = r == c ? 1.0f : 0.0f;
}

namespace {

void Identity3(float m[9]) { SetMatrixIdentity(std::span<float>(m, 9)); }

// The 3x3 rotations of the fixed views, column-major.
constexpr float kFront[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr float kBack[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
constexpr float kLeft[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
constexpr float kRight[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
constexpr float kTop[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
constexpr float kBottom[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
constexpr float kZtoTop[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};

}  // namespace

clsArcBall::clsArcBall() {
  setBounds(640, 480);
  Restore();
}

// The results go through temporaries first, so r may be the same array as a or b.
void clsArcBall::Vec3Cross(float r[3], const float a[3], const float b[3]) {
  const float x = a[1] * b[2] - a[2] * b[1];
  const float y = a[2] * b[0] - a[0] * b[2];
  const float z = a[0] * b[1] - a[1] * b[0];
  r[0] = x;
  r[1] = y;
  r[2] = z;
}

float clsArcBall::Vec3Dot(const float a[3], const float b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float clsArcBall::Vec3LengthSquared(const float a[3]) { return Vec3Dot(a, a); }

float clsArcBall::Vec3Length(const float a[3]) { return std::sqrt(Vec3LengthSquared(a)); }

// A becomes A times B in column-major terms: element (row, c) sums A(row, k) * B(k, c). The
// scratch array lets A be overwritten only after every sum has read it.
void clsArcBall::Mat3Multiply(float A[9], const float B[9]) {
  float r[9];
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) {
      float s = 0;
      for (int k = 0; k < 3; ++k) s += A[k * 3 + row] * B[c * 3 + k];
      r[c * 3 + row] = s;
    }
  std::memcpy(A, r, sizeof r);
}

// The indices read the arrays row by row. Taken as column-major matrices, the result is B times A,
// not A times B. Rotate relies on this to apply R after the rotation already in m.
void clsArcBall::Mat4Multiply(float A[16], const float B[16]) {
  float r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += A[i * 4 + k] * B[k * 4 + j];
      r[i * 4 + j] = s;
    }
  std::memcpy(A, r, sizeof r);
}

// Scaling by 2/n makes a quaternion of any length give a pure rotation. An all-zero quaternion
// gives s = 0 and so the identity matrix, which Drag relies on.
void clsArcBall::Matrix3fSetRotationFromQuat4f(float NewObj[9], const float q1[4]) const {
  const float X = q1[0], Y = q1[1], Z = q1[2], W = q1[3];
  const float n = X * X + Y * Y + Z * Z + W * W;
  const float s = n > 0 ? 2.0f / n : 0.0f;
  const float xs = X * s, ys = Y * s, zs = Z * s;
  const float wx = W * xs, wy = W * ys, wz = W * zs;
  const float xx = X * xs, xy = X * ys, xz = X * zs;
  const float yy = Y * ys, yz = Y * zs, zz = Z * zs;
  NewObj[0] = 1 - (yy + zz);
  NewObj[1] = xy + wz;
  NewObj[2] = xz - wy;
  NewObj[3] = xy - wz;
  NewObj[4] = 1 - (xx + zz);
  NewObj[5] = yz + wx;
  NewObj[6] = xz + wy;
  NewObj[7] = yz - wx;
  NewObj[8] = 1 - (xx + yy);
}

// Only the upper-left 3x3 is written. The translation column and the bottom row of NewObj keep
// whatever they held.
void clsArcBall::Matrix4fSetRotationScaleFromMatrix3f(float NewObj[16], const float m1[9]) const {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) NewObj[c * 4 + r] = m1[c * 3 + r];
}

// The factors map pixels 0 .. width-1 onto -1 .. 1. For example, a width of 640 gives FactorX =
// 2/639, so pixel 639 maps to 1.
void clsArcBall::setBounds(float NewWidth, float NewHeight) {
  BoundsWidth_ = NewWidth;
  BoundsHeight_ = NewHeight;
  FactorX = 2.0f / (NewWidth - 1.0f);
  FactorY = 2.0f / (NewHeight - 1.0f);
}

void clsArcBall::PointToSphere(float px, float py, float out[3]) const {
  const float x = px * FactorX - 1.0f;
  // Screen y grows downwards, so it is flipped to make up positive.
  const float y = 1.0f - py * FactorY;
  const float l = x * x + y * y;
  // A point outside the unit circle is pulled onto its rim with z = 0. A point inside is lifted
  // onto the sphere: the centre of the bounds gives (0, 0, 1).
  if (l > 1.0f) {
    const float norm = 1.0f / std::sqrt(l);
    out[0] = x * norm;
    out[1] = y * norm;
    out[2] = 0;
  } else {
    out[0] = x;
    out[1] = y;
    out[2] = std::sqrt(1.0f - l);
  }
}

void clsArcBall::Click(float X, float Y) {
  PointToSphere(X, Y, StVec_);
  // The rotation so far becomes the base that each later Drag multiplies onto.
  std::memcpy(LastRotation_, CurrentRotation_, sizeof LastRotation_);
}

void clsArcBall::Drag(float X, float Y, float ResultM[16]) {
  PointToSphere(X, Y, EnVec_);
  float perp[3];
  Vec3Cross(perp, StVec_, EnVec_);
  float q[4] = {0, 0, 0, 0};
  // Cross product and dot product of the two unit vectors form a quaternion of twice the angle
  // between them. Nearly parallel vectors leave q at zero, which yields the identity, so the
  // result is just LastRotation_.
  if (Vec3Length(perp) > 1e-5f) {
    q[0] = perp[0];
    q[1] = perp[1];
    q[2] = perp[2];
    q[3] = Vec3Dot(StVec_, EnVec_);
  }
  Matrix3fSetRotationFromQuat4f(CurrentRotation_, q);
  Mat3Multiply(CurrentRotation_, LastRotation_);
  Matrix4fSetRotationScaleFromMatrix3f(ResultM, CurrentRotation_);
}

void clsArcBall::Restore() {
  for (int i = 0; i < 3; ++i) StVec_[i] = EnVec_[i] = 0;
  Identity3(CurrentRotation_);
  Identity3(LastRotation_);
}

std::string clsArcBall::GetVec() const {
  std::ostringstream s;
  s << "StVec:" << StVec_[0] << "," << StVec_[1] << "," << StVec_[2] << "\r\n"
    << "EnVec:" << EnVec_[0] << "," << EnVec_[1] << "," << EnVec_[2] << "\r\n";
  return s.str();
}

// Zeroing m and setting m[15] clears any translation. Only SetZtoTop resets LastRotation_, though
// the next Click overwrites it anyway.
void clsArcBall::SetFixedView(float m[16], const float r[9], bool resetLast) {
  std::memcpy(CurrentRotation_, r, sizeof CurrentRotation_);
  for (int i = 0; i < 16; ++i) m[i] = 0;
  m[15] = 1;
  Matrix4fSetRotationScaleFromMatrix3f(m, r);
  if (resetLast) Identity3(LastRotation_);
}

void clsArcBall::SetTop(float m[16]) { SetFixedView(m, kTop, false); }
void clsArcBall::SetBottom(float m[16]) { SetFixedView(m, kBottom, false); }
void clsArcBall::SetLeft(float m[16]) { SetFixedView(m, kLeft, false); }
void clsArcBall::SetRight(float m[16]) { SetFixedView(m, kRight, false); }
void clsArcBall::SetFront(float m[16]) { SetFixedView(m, kFront, false); }
void clsArcBall::SetBack(float m[16]) { SetFixedView(m, kBack, false); }
void clsArcBall::SetZtoTop(float m[16]) { SetFixedView(m, kZtoTop, true); }

// This is a -45 degree turn about Y, followed by a simulated drag from the centre down by 15% of
// the height. With a height of 480, that drag runs from y = 240 to y = 312.
void clsArcBall::SetISO(float m[16]) {
  SetMatrixIdentity(std::span<float>(m, 16));
  RotateY(-45, m, true);
  Click(BoundsWidth_ * 0.5f, BoundsHeight_ * 0.5f);
  Drag(BoundsWidth_ * 0.5f, BoundsHeight_ * 0.65f, m);
}

void clsArcBall::Rotate(int axis, float Angle, float m[16], bool Degree) {
  float R[16];
  SetMatrixIdentity(std::span<float>(R, 16));
  // Degrees are converted with pi/180; for example, 90 becomes about 1.5708 radians. Any axis
  // other than 0 or 1 rotates about Z.
  const float a = Degree ? static_cast<float>(Angle * 3.14159265358979 / 180.0) : Angle;
  const float c = std::cos(a), s = std::sin(a);
  if (axis == 0) {
    R[5] = c; R[6] = s; R[9] = -s; R[10] = c;
  } else if (axis == 1) {
    R[0] = c; R[2] = -s; R[8] = s; R[10] = c;
  } else {
    R[0] = c; R[1] = s; R[4] = -s; R[5] = c;
  }
  Mat4Multiply(m, R);
  // The upper-left 3x3 of m is copied back, so a following Click and Drag continue from this
  // rotation.
  const int idx[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  for (int i = 0; i < 9; ++i) CurrentRotation_[i] = m[idx[i]];
}

void clsArcBall::RotateX(float Angle, float m[16], bool Degree) { Rotate(0, Angle, m, Degree); }
void clsArcBall::RotateY(float Angle, float m[16], bool Degree) { Rotate(1, Angle, m, Degree); }
void clsArcBall::RotateZ(float Angle, float m[16], bool Degree) { Rotate(2, Angle, m, Degree); }

}  // namespace velmora::view
