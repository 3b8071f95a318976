// The arcball: turns mouse drags in the 3D view into rotations of the model and writes the
// fixed views of the View menu. Computes in 32-bit floats; matrices are flat arrays in
// OpenGL's column-major order (3x3: column * 3 + row, 4x4: column * 4 + row).
#pragma once

#include <span>
#include <string>

namespace velmora::view {

// Sets a square matrix of n x n floats kept flat from index 0 (n = sqrt of the element
// count) to the identity. The main window resets ViewMatrix with it.
void SetMatrixIdentity(std::span<float> m);

class clsArcBall {
 public:
  clsArcBall();  // setBounds(640, 480) and Restore

  void Matrix3fSetRotationFromQuat4f(float NewObj[9], const float q1[4]) const;
  void Matrix4fSetRotationScaleFromMatrix3f(float NewObj[16], const float m1[9]) const;
  void setBounds(float NewWidth, float NewHeight);
  void Click(float X, float Y);
  void Drag(float X, float Y, float ResultM[16]);
  float Width() const { return FactorX; }   // the factor, not the bounds
  float Height() const { return FactorY; }
  void Restore();
  std::string GetVec() const;

  void SetTop(float m[16]);
  void SetBottom(float m[16]);
  void SetLeft(float m[16]);
  void SetRight(float m[16]);
  void SetFront(float m[16]);
  void SetBack(float m[16]);
  void SetISO(float m[16]);
  void SetZtoTop(float m[16]);

  void RotateX(float Angle, float m[16], bool Degree);
  void RotateY(float Angle, float m[16], bool Degree);
  void RotateZ(float Angle, float m[16], bool Degree);

  // Read access for tests and the view's state display.
  float BoundsWidth() const { return BoundsWidth_; }
  float BoundsHeight() const { return BoundsHeight_; }
  const float* StVec() const { return StVec_; }
  const float* EnVec() const { return EnVec_; }
  const float* CurrentRotation() const { return CurrentRotation_; }
  const float* LastRotation() const { return LastRotation_; }

 private:
  static void Vec3Cross(float result[3], const float a[3], const float b[3]);
  static float Vec3Dot(const float a[3], const float b[3]);
  static float Vec3LengthSquared(const float a[3]);
  static float Vec3Length(const float a[3]);
  static void Mat3Multiply(float A[9], const float B[9]);
  static void Mat4Multiply(float A[16], const float B[16]);
  void PointToSphere(float px, float py, float out[3]) const;
  void SetFixedView(float m[16], const float r[9], bool resetLast);
  void Rotate(int axis, float Angle, float m[16], bool Degree);

  float FactorX = 0, FactorY = 0;
  float BoundsWidth_ = 0, BoundsHeight_ = 0;
  float StVec_[3] = {}, EnVec_[3] = {};
  float CurrentRotation_[9] = {}, LastRotation_[9] = {};
};

}  // namespace velmora::view
