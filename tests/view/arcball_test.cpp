// The arcball's mapping, drags and fixed views, checked as matrices.
#include "view/arcball.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace velmora::view {
namespace {

using M16 = std::array<float, 16>;

M16 Identity() {
  M16 m{};
  SetMatrixIdentity(m);
  return m;
}

void ExpectMatrix(const M16& got, const M16& want, float tol, const char* what) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " index " << i;
}

TEST(ArcBall, SetMatrixIdentityHandlesAnySquare) {
  std::array<float, 9> m3;
  m3.fill(7);
  SetMatrixIdentity(m3);
  EXPECT_EQ(m3, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  M16 m = Identity();
  EXPECT_EQ(m, (M16{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST(ArcBall, NewObjectHasDefaultBoundsAndNoRotation) {
  clsArcBall ball;
  EXPECT_EQ(ball.BoundsWidth(), 640);
  EXPECT_EQ(ball.BoundsHeight(), 480);
  EXPECT_FLOAT_EQ(ball.Width(), 2.0f / 639.0f);
  EXPECT_FLOAT_EQ(ball.Height(), 2.0f / 479.0f);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ball.CurrentRotation()[i], i % 4 == 0 ? 1 : 0);
  ball.setBounds(641, 481);
  EXPECT_FLOAT_EQ(ball.Width(), 0.003125f);
  EXPECT_FLOAT_EQ(ball.Height(), 2.0f / 480.0f);
}

// For a 129 x 129 view the factors are exactly 1/64: the centre maps to (0, 0, 1), the
// right edge to (1, 0, 0), and the drag between them is half a turn about the vertical.
TEST(ArcBall, DragFromCentreToRightEdgeGivesTheRearView) {
  clsArcBall ball;
  ball.setBounds(129, 129);
  M16 m = Identity();
  ball.Click(64, 64);
  EXPECT_EQ(ball.StVec()[0], 0);
  EXPECT_EQ(ball.StVec()[1], 0);
  EXPECT_EQ(ball.StVec()[2], 1);
  ball.Drag(128, 64, m.data());
  ExpectMatrix(m, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}, 1e-6f, "rear");

  // A second drag of the same kind builds on the first: back to the front view.
  ball.Click(64, 64);
  ball.Drag(128, 64, m.data());
  ExpectMatrix(m, Identity(), 1e-6f, "front again");
}

TEST(ArcBall, DragThatDoesNotMoveKeepsTheRotationOfThePress) {
  clsArcBall ball;
  M16 m = Identity();
  ball.SetLeft(m.data());
  ball.Click(100, 100);
  M16 out = Identity();
  ball.Drag(100, 100, out.data());
  ExpectMatrix(out, m, 0, "same pixel");

  // After Restore a drag without a click turns nothing (the start vector is zero).
  ball.Restore();
  M16 r = Identity();
  ball.Drag(500, 20, r.data());
  ExpectMatrix(r, Identity(), 0, "drag without click");
}

TEST(ArcBall, PointsBeyondTheCircleGoToTheRim) {
  clsArcBall ball;
  ball.setBounds(129, 129);
  ball.Click(64, 64);
  M16 m = Identity();
  ball.Drag(0, 0, m.data());  // the top left corner
  EXPECT_NEAR(ball.EnVec()[0], -std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(ball.EnVec()[1], std::sqrt(0.5f), 1e-6f);
  EXPECT_EQ(ball.EnVec()[2], 0);
  // Only the upper-left 3x3 part is written.
  EXPECT_EQ(m[3], 0);
  EXPECT_EQ(m[12], 0);
  EXPECT_EQ(m[15], 1);
}

TEST(ArcBall, FixedViewsWriteTheirMatrices) {
  struct Case {
    const char* name;
    void (clsArcBall::*set)(float*);
    M16 want;
  } cases[] = {
      {"Front", &clsArcBall::SetFront, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"Rear", &clsArcBall::SetBack, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
      {"Left", &clsArcBall::SetLeft, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
      {"Right", &clsArcBall::SetRight, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
      {"Top", &clsArcBall::SetTop, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      {"Bottom", &clsArcBall::SetBottom, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"Return", &clsArcBall::SetZtoTop, {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    clsArcBall ball;
    M16 m;
    m.fill(9);  // every element is written
    (ball.*c.set)(m.data());
    ExpectMatrix(m, c.want, 0, c.name);
    const int idx[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ball.CurrentRotation()[i], c.want[idx[i]]) << c.name;
  }
}

TEST(ArcBall, FixedViewsKeepTheBaseExceptZToTop) {
  clsArcBall ball;
  M16 m = Identity();
  ball.SetLeft(m.data());
  ball.Click(10, 10);  // the left view becomes the base
  ball.SetTop(m.data());
  const float left[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ball.LastRotation()[i], left[i]);
  ball.SetZtoTop(m.data());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ball.LastRotation()[i], i % 4 == 0 ? 1 : 0);
}

TEST(ArcBall, ZToTopIsTheBaseOfTheNextDrag) {
  clsArcBall ball;
  ball.setBounds(129, 129);
  M16 m = Identity();
  ball.SetZtoTop(m.data());
  ball.Click(64, 64);
  ball.Drag(128, 64, m.data());
  // Half a turn about the screen's vertical on top of z-up: x and z rows negated.
  ExpectMatrix(m, {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, 1e-6f, "z-up then turn");
}

TEST(ArcBall, RotateYByNinetyDegreesIsTheLeftView) {
  clsArcBall ball;
  M16 m = Identity();
  ball.RotateY(90, m.data(), true);
  M16 left = Identity();
  ball.SetLeft(left.data());
  ExpectMatrix(m, left, 1e-6f, "RotateY 90");
  // Radians, and the new turn applied after the old one.
  M16 r = Identity();
  ball.RotateZ(static_cast<float>(3.14159265358979 / 2), r.data(), false);
  ball.RotateX(static_cast<float>(3.14159265358979 / 2), r.data(), false);
  // x -> y -> z; y -> -x -> -x; z -> z -> -y
  ExpectMatrix(r, {0, 0, 1, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}, 1e-6f, "Z then X");
}

TEST(ArcBall, SideViewAt640By480) {
  clsArcBall ball;
  M16 m;
  m.fill(5);
  ball.SetISO(m.data());
  const M16 want = {0.707f, -0.406f, 0.579f, 0,  0.001f, 0.819f, 0.574f, 0,
                    -0.707f, -0.405f, 0.580f, 0, 0,      0,      0,      1};
  ExpectMatrix(m, want, 2e-3f, "Side");
  // The -45 degree turn became the base of the drag.
  EXPECT_NEAR(ball.LastRotation()[0], std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(ball.LastRotation()[6], -std::sqrt(0.5f), 1e-6f);
}

TEST(ArcBall, QuaternionOfZeroIsTheIdentity) {
  clsArcBall ball;
  float r[9];
  const float q0[4] = {0, 0, 0, 0};
  ball.Matrix3fSetRotationFromQuat4f(r, q0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r[i], i % 4 == 0 ? 1 : 0);
  // An unnormalised quaternion is normalised by the factor 2 / n.
  const float q[4] = {0, 0, 2, 2};  // a quarter turn about z
  ball.Matrix3fSetRotationFromQuat4f(r, q);
  const float want[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(r[i], want[i], 1e-6f);
}

TEST(ArcBall, GetVecListsBothVectors) {
  clsArcBall ball;
  ball.setBounds(129, 129);
  ball.Click(64, 64);
  M16 m = Identity();
  ball.Drag(128, 64, m.data());
  EXPECT_EQ(ball.GetVec(), "StVec:0,0,1\r\nEnVec:1,0,0\r\n");
}

}  // namespace
}  // namespace velmora::view
