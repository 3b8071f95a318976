// Roots of Solid A's function on a line: exact roots at samples, halved roots, lines that miss,
// failed samples, lines along r through the axis, and the placement of the found points.
#include "mesh/roots.h"

#include <gtest/gtest.h>

#include <string>

#include "eval/evaluation.h"
#include "mesh/graph_records.h"
#include "platform/scripted_services.h"

namespace velmora::mesh {
namespace {

class RootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphRecords();
    eval::evalState() = eval::EvalState{};
    eval::evalState().UseParser = true;
  }

  // Solid A over -2..2 on every axis with 12 divisions, placed as a fresh plot leaves it
  // before the centring (Offset 0, Scale 1, no stretch).
  static SolidGraph& Solid(const std::string& expr, int32_t coordinate = 0) {
    eval::evalState().ExprA = expr;
    SolidGraph& g = graphs().SolidA;
    g.Def.Coordinate = coordinate;
    g.Def.X1 = g.Def.Y1 = g.Def.Z1 = -2;
    g.Def.X2 = g.Def.Y2 = g.Def.Z2 = 2;
    g.XDiv = g.YDiv = g.ZDiv = 12;
    g.Scale = 1;
    g.AxisScaleX = g.AxisScaleY = g.AxisScaleZ = 1;
    return g;
  }

  platform::ScopedServices services_;
};

TEST_F(RootsTest, UnitSphereOnEachAxisHasRootsExactlyAtMinusOneAndOne) {
  // The samples t = -2 + i/3 hit -1 and 1 exactly, where the function is exactly 0.
  for (int32_t plane : {kPlaneXY, kPlaneYZ, kPlaneXZ}) {
    SCOPED_TRACE(plane);
    SolidGraph& g = Solid("(x)^2+(y)^2+(z)^2-1");
    EXPECT_TRUE(FindRootsOnLine(g, 0, 0, plane));
    const GraphRecords& r = graphs();
    ASSERT_EQ(r.RootCount, 2);
    ASSERT_EQ(r.Roots.size(), 2u);
    EXPECT_EQ(r.Roots[0], -1);
    EXPECT_EQ(r.Roots[1], 1);
    ASSERT_EQ(r.RootPoints.size(), 2u);
    const double along[2] = {-1, 1};
    for (int k = 0; k < 2; ++k) {
      const Vector3D& p = r.RootPoints[k];
      EXPECT_EQ(plane == kPlaneYZ ? p.X : plane == kPlaneXZ ? p.Y : p.Z, along[k]);
      EXPECT_EQ(plane == kPlaneYZ ? p.Y + p.Z : plane == kPlaneXZ ? p.X + p.Z : p.X + p.Y, 0);
    }
    ASSERT_EQ(r.LinePointCount, 13);
    ASSERT_EQ(r.LinePoints.size(), 13u);
    const Vector3D& last = r.LinePoints[12];
    EXPECT_EQ(plane == kPlaneYZ ? last.X : plane == kPlaneXZ ? last.Y : last.Z, 2);
  }
}

TEST_F(RootsTest, SignChangesBetweenSamplesAreHalved) {
  SolidGraph& g = Solid("(x)^2+(y)^2+(z)^2-1.21");
  EXPECT_TRUE(FindRootsOnLine(g, 0, 0, kPlaneXY));
  const GraphRecords& r = graphs();
  ASSERT_EQ(r.RootCount, 2);
  // 1/3 * 2^-12 from the halving, plus the 32-bit evaluation's rounding.
  EXPECT_NEAR(r.Roots[0], -1.1, 1.0 / 3 / 4096 + 1e-6);
  EXPECT_NEAR(r.Roots[1], 1.1, 1.0 / 3 / 4096 + 1e-6);
  EXPECT_LT(r.Roots[0], r.Roots[1]);
}

TEST_F(RootsTest, LineOffTheSphereHasNoRootAndKeepsTheOldPoints) {
  SolidGraph& g = Solid("(x)^2+(y)^2+(z)^2-1");
  ASSERT_TRUE(FindRootsOnLine(g, 0, 0, kPlaneXY));
  const auto before = graphs().RootPoints.size();
  EXPECT_FALSE(FindRootsOnLine(g, 1.5, 0, kPlaneXY));
  EXPECT_EQ(graphs().RootCount, 0);
  EXPECT_TRUE(graphs().Roots.empty());
  EXPECT_EQ(graphs().RootPoints.size(), before);
  EXPECT_EQ(graphs().LinePointCount, 13);
}

TEST_F(RootsTest, FailedSampleIsNeitherARootNorAnEndOfASignChange) {
  // 1/(z - 1) is negative below z = 1, positive above, and cannot be evaluated at the
  // sample z = 1: the pole must not be reported as a root on either side.
  SolidGraph& g = Solid("1/((z)-1)");
  EXPECT_FALSE(FindRootsOnLine(g, 0, 0, kPlaneXY));
  EXPECT_EQ(graphs().RootCount, 0);

  // A genuine root near a failed sample is still found: (z + 0.1)/(z - 1) changes sign at
  // z = -0.1 and fails at z = 1.
  Solid("((z)+0.1)/((z)-1)");
  EXPECT_TRUE(FindRootsOnLine(g, 0, 0, kPlaneXY));
  ASSERT_EQ(graphs().RootCount, 1);
  EXPECT_NEAR(graphs().Roots[0], -0.1, 1e-3);
}

TEST_F(RootsTest, SampleExactlyZeroOnTheRegionFaceIsARoot) {
  SolidGraph& g = Solid("(z)-2");
  EXPECT_TRUE(FindRootsOnLine(g, 0, 0, kPlaneXY));
  ASSERT_EQ(graphs().RootCount, 1);
  EXPECT_EQ(graphs().Roots[0], 2);
}

TEST_F(RootsTest, LineAlongRadiusRunsThroughTheAxis) {
  // Cylindrical r^2 - 1 with a lower radius bound of 0.5 (as the user gave it): the line
  // along r runs from -2 to 2 and meets the cylinder on both sides of the axis.
  SolidGraph& g = Solid("(x)^2-1", 1);
  g.Def.X1 = 0.5;
  EXPECT_TRUE(FindRootsOnLine(g, 0, 0.5, kPlaneYZ));  // theta 0, z 0.5
  const GraphRecords& r = graphs();
  ASSERT_EQ(r.RootCount, 2);
  EXPECT_EQ(r.Roots[0], -1);
  EXPECT_EQ(r.Roots[1], 1);
  EXPECT_DOUBLE_EQ(r.RootPoints[0].X, -1);
  EXPECT_DOUBLE_EQ(r.RootPoints[1].X, 1);
  for (const Vector3D& p : r.RootPoints) {
    EXPECT_NEAR(p.Y, 0, 1e-15);
    EXPECT_DOUBLE_EQ(p.Z, 0.5);
  }
  EXPECT_DOUBLE_EQ(r.LinePoints[0].X, -2);
  EXPECT_DOUBLE_EQ(r.LinePoints[12].X, 2);

  // Spherical likewise: r - 1 over r from -2 to 2, with theta 0 and phi pi/2.
  SolidGraph& s = Solid("(x)^2-1", 2);
  s.Def.X1 = 0;
  EXPECT_TRUE(FindRootsOnLine(s, 0, 1.5707963267948966, kPlaneYZ));
  ASSERT_EQ(r.RootCount, 2);
  EXPECT_EQ(r.Roots[0], -1);
  EXPECT_NEAR(r.RootPoints[0].X, -1, 1e-15);
  EXPECT_NEAR(r.RootPoints[0].Z, 0, 1e-15);
}

TEST_F(RootsTest, PointsArePlacedLikeTheMesh) {
  SolidGraph& g = Solid("(x)^2+(y)^2+(z)^2-1");
  g.Scale = 0.5;
  g.OffsetX = 0.25;
  g.OffsetY = -0.5;
  g.OffsetZ = 0.75;
  g.AxisScaleX = 1;
  g.AxisScaleY = 2;
  g.AxisScaleZ = 4;
  ASSERT_TRUE(FindRootsOnLine(g, 0, 0, kPlaneXY));
  const GraphRecords& r = graphs();
  // display = (data * Scale + Offset) * AxisScale.
  auto placed = [&](double x, double y, double z) {
    return Vector3D{(x * 0.5 + 0.25) * 1, (y * 0.5 - 0.5) * 2, (z * 0.5 + 0.75) * 4};
  };
  const Vector3D expected[2] = {placed(0, 0, -1), placed(0, 0, 1)};
  for (int k = 0; k < 2; ++k) {
    EXPECT_DOUBLE_EQ(r.RootPoints[k].X, expected[k].X);
    EXPECT_DOUBLE_EQ(r.RootPoints[k].Y, expected[k].Y);
    EXPECT_DOUBLE_EQ(r.RootPoints[k].Z, expected[k].Z);
  }
  const Vector3D first = placed(0, 0, -2);
  EXPECT_DOUBLE_EQ(r.LinePoints[0].X, first.X);
  EXPECT_DOUBLE_EQ(r.LinePoints[0].Y, first.Y);
  EXPECT_DOUBLE_EQ(r.LinePoints[0].Z, first.Z);
}

TEST_F(RootsTest, SolidWithoutGridAlongTheLineFindsNothing) {
  // No grid along the line, or one (from a graph file) whose samples the 16-bit counts of the
  // line and the roots cannot hold.
  for (int16_t divisions : {int16_t{0}, int16_t{-3}, int16_t{32767}}) {
    SCOPED_TRACE(divisions);
    SolidGraph& g = Solid("(x)^2+(y)^2+(z)^2-1");
    g.ZDiv = divisions;
    EXPECT_FALSE(FindRootsOnLine(g, 0, 0, kPlaneXY));
    EXPECT_EQ(graphs().RootCount, 0);
    EXPECT_EQ(graphs().LinePointCount, 0);
    EXPECT_TRUE(graphs().LinePoints.empty());
  }
}

}  // namespace
}  // namespace velmora::mesh
