// Vector, matrix and colour math of the software engine.
#include <gtest/gtest.h>

#include <cmath>

#include "softrender/color_math.h"
#include "softrender/matrix_math.h"
#include "softrender/vector_math.h"

namespace velmora::softrender {
namespace {

// Checks each component separately against an absolute tolerance, so a failure names the component
// that differs.
void ExpectVector(Vector3D v, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(v.X, x, tol);
  EXPECT_NEAR(v.Y, y, tol);
  EXPECT_NEAR(v.Z, z, tol);
}

TEST(VectorMath, ReflectProjectAndZeroVectors) {
  // The component along the normal changes sign: d·n = -1, so (1,-1,0) comes back as (1,1,0).
  ExpectVector(VectorReflect({1, -1, 0}, {0, 1, 0}), 1, 1, 0);
  ExpectVector(VectorReflect({1, 1, 0}, {0, 1, 0}), 0, 0, 0);  // not towards the surface
  // Projection scales the target by (v·u)/(u·u) = 10/4, so (0,0,2) becomes (0,0,5); the target's
  // own length cancels out.
  ExpectVector(VectorProject({3, 4, 5}, {0, 0, 2}), 0, 0, 5);
  // A zero-length vector on either side gives 0 rather than a division by a zero length.
  EXPECT_EQ(VectorCosAngle({0, 0, 0}, {1, 0, 0}), 0);
  EXPECT_EQ(VectorCosAngle({1, 0, 0}, {0, 0, 0}), 0);
  // The cosine is 2 / (2·√2) = √0.5.
  EXPECT_NEAR(VectorCosAngle({2, 0, 0}, {1, 1, 0}), std::sqrt(0.5), 1e-12);
  ExpectVector(VectorNormalize({0, 0, 0}), 0, 0, 0);
  ExpectVector(VectorNormalize({0, 3, 4}), 0, 0.6, 0.8);
  ExpectVector(VectorCross({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
  ExpectVector(VectorCross({0, 1, 0}, {0, 0, 1}), 1, 0, 0);
  EXPECT_EQ(VectorDistance({1, 2, 3}, {1, 2, 5}), 2);
}

TEST(VectorMath, DirectionFromAnglesIgnoresRoll) {
  ExpectVector(DirectionFromAngles(0, 0, 0), 0, 0, 1);
  // The first angle is the roll, so 1.3 leaves the forward direction +z unchanged.
  ExpectVector(DirectionFromAngles(1.3, 0, 0), 0, 0, 1);
  ExpectVector(DirectionFromAngles(0, 3.14159265358979 / 2, 0), 0, -1, 0, 1e-12);
  ExpectVector(DirectionFromAngles(0, 0, 3.14159265358979 / 2), 1, 0, 0, 1e-12);
}

TEST(VectorMath, ScreenPointsRoundHalvesToEvenAndStayBounded) {
  // Halves round to even: 2.5 becomes 2 and 3.5 becomes 4.
  ScreenPoint p = ToScreenPoint({2.5, 3.5, 0});
  EXPECT_EQ(p.X, 2);
  EXPECT_EQ(p.Y, 4);
  // Huge values clamp to ±kScreenLimit, and NaN maps to 0 rather than an undefined integer.
  p = ToScreenPoint({-2.5, 1e300, 0});
  EXPECT_EQ(p.X, -2);
  EXPECT_EQ(p.Y, static_cast<int32_t>(kScreenLimit));
  p = ToScreenPoint({-1e300, std::nan(""), 0});
  EXPECT_EQ(p.X, -static_cast<int32_t>(kScreenLimit));
  EXPECT_EQ(p.Y, 0);
}

TEST(MatrixMath, RotationsTurnEachAxisTowardsTheNext) {
  const double a = 0.3, c = std::cos(a), s = std::sin(a);
  // Axis 3 turns x towards y, axis 1 turns y towards z, and axis 2 turns z towards x.
  ExpectVector(TransformPoint({1, 2, 3}, MatrixRotation(3, a)), 1 * c - 2 * s, 1 * s + 2 * c, 3);
  ExpectVector(TransformPoint({0, 1, 0}, MatrixRotation(1, a)), 0, c, s);
  ExpectVector(TransformPoint({0, 0, 1}, MatrixRotation(2, a)), s, 0, c);
  // Axis numbers outside 1..3 give the zero matrix.
  EXPECT_TRUE(MatrixEqual(MatrixRotation(4, a), MatrixZero()));
  EXPECT_TRUE(MatrixEqual(MatrixRotation(0, a), MatrixZero()));
}

TEST(MatrixMath, ProductsApplyTheLeftFactorFirst) {
  // Scaling first: (1,1,1) goes to (2,3,4), then the translation gives (3,4,5); the swapped order
  // below gives (2,2,2), then (4,6,8).
  Matrix4 m = MatrixMultiply(MatrixScaling({2, 3, 4}), MatrixTranslation({1, 1, 1}));
  ExpectVector(TransformPoint({1, 1, 1}, m), 3, 4, 5);
  Matrix4 n = MatrixMultiply(MatrixTranslation({1, 1, 1}), MatrixScaling({2, 3, 4}));
  ExpectVector(TransformPoint({1, 1, 1}, n), 4, 6, 8);
  // The point is taken as the row (1,2,3,1), and every row's last entry is 1, so W = 1+2+3+1 = 7.
  Vector4 h = TransformPoint4({1, 2, 3}, MatrixFromRows({0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}));
  EXPECT_EQ(h.W, 7);
  // The translation of m lies in its last row, so after transposing, entry (0,3) holds it.
  EXPECT_EQ(MatrixAt(MatrixTranspose(m), 0, 3), 1);
  EXPECT_EQ(MatrixAt(MatrixTimesScalar(MatrixIdentity(), 3), 2, 2), 3);
}

TEST(MatrixMath, InverseOfACameraPlacementUndoesIt) {
  Matrix4 m = MatrixMultiply(MatrixRotation(3, 0.2), MatrixRotation(1, -0.7));
  m = MatrixMultiply(m, MatrixRotation(2, 1.1));
  m = MatrixMultiply(m, MatrixTranslation({3, -2, 5}));
  // Rotations and a translation keep the volume, so the determinant is 1; scaling gives 2·3·4 =
  // 24.
  EXPECT_NEAR(MatrixDeterminant(m), 1, 1e-12);
  EXPECT_NEAR(MatrixDeterminant(MatrixScaling({2, 3, 4})), 24, 1e-12);
  Matrix4 inv = MatrixInverse(m);
  Matrix4 id = MatrixMultiply(m, inv);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(MatrixAt(id, i, j), i == j ? 1 : 0, 1e-12);
  ExpectVector(TransformPoint(TransformPoint({0.5, 0.25, -4}, m), inv), 0.5, 0.25, -4, 1e-12);
  // 1·4 − 2·3 = −2.
  EXPECT_EQ(Determinant2(1, 2, 3, 4), -2);
  EXPECT_EQ(Determinant3(2, 0, 0, 0, 3, 0, 0, 0, 4), 24);
}

TEST(ColorMath, RoundingGoesHalvesToEven) {
  struct Case {
    Color3 got, want;
  } cases[] = {
      {ColorMix(MakeColor(255, 0, 0), MakeColor(0, 0, 255), 0.5), MakeColor(128, 0, 128)},  // 127.5
      {ColorScale(MakeColor(255, 255, 255), 0.5), MakeColor(128, 128, 128)},               // 127.5
      {ColorScale(MakeColor(257, 1, 3), 0.5), MakeColor(128, 0, 2)},                        // 128.5, 0.5, 1.5
      {ColorMix(MakeColor(0, 0, 0), MakeColor(5, 7, 1), 0.5), MakeColor(2, 4, 0)},           // 2.5, 3.5, 0.5
      {ColorMix(MakeColor(10, 20, 30), MakeColor(110, 120, 130), 0), MakeColor(10, 20, 30)},
      {ColorMix(MakeColor(10, 20, 30), MakeColor(110, 120, 130), 1), MakeColor(110, 120, 130)},
      {ColorAdd(MakeColor(200, 200, 200), MakeColor(100, 0, 1)), MakeColor(300, 200, 201)},
  };
  // The ColorAdd case shows sums are not clamped: 200 + 100 stays 300.
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.R, c.want.R);
    EXPECT_EQ(c.got.G, c.want.G);
    EXPECT_EQ(c.got.B, c.want.B);
  }
}

TEST(ColorMath, ColourNumbers) {
  // The red channel is the low byte, so 16711680 (0xFF0000) is pure blue and 255 is pure red.
  EXPECT_EQ(ColorFromRGB(16711680), MakeColor(0, 0, 255));
  EXPECT_EQ(ColorFromRGB(255), MakeColor(255, 0, 0));
  EXPECT_EQ(ColorFromRGB(0x7F123456), MakeColor(0x56, 0x34, 0x12));  // high bits ignored
  // 1 + 512 + 196608 = 197121.
  EXPECT_EQ(ColorToRGB(MakeColor(1, 2, 3)), 1 + 256 * 2 + 65536 * 3);
  EXPECT_EQ(MakeColor(65536 + 7, -1, 0).R, 7);  // low 16 bits
  // ToRgb carries the three channels unchanged into the platform colour.
  EXPECT_EQ(ToRgb(MakeColor(125, 125, 125)), (platform::Rgb{125, 125, 125}));
}

}  // namespace
}  // namespace velmora::softrender
