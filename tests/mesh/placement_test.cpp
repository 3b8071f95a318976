// Placement in the display space: the edge cases of TranslateMesh and ScaleMesh, and a solid
// placed the way Plot A places it (centred on its box, fitted into 4 units).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mesh/placement.h"
#include "solid_fixture.h"

namespace velmora::mesh {
namespace {

using testing::SolidFixture;

SolidGraph OneVertexSolid() {
  SolidGraph g;
  GraphVertex v;
  v.X = 1;
  v.Y = 2;
  v.Z = 3;
  v.NX = 1;
  g.Vertices = {v};
  g.VerticesNumber = 1;
  g.GridPoints.assign(2, GridPoint{});
  g.GridPointsNumber = 1;
  g.GridPoints[1].X = 4;
  g.RegionCorners[7].Y = 5;
  g.BorderCorners[2].Z = 6;
  g.Scale = 1;
  g.XMax = 8;
  g.CentreX = 9;
  return g;
}

TEST(Placement, TranslateMovesEveryPositionAndTheOffset) {
  SolidGraph g = OneVertexSolid();
  TranslateMesh(g, 0.5, -1, 2);
  EXPECT_EQ(g.Vertices[0].X, 1.5);
  EXPECT_EQ(g.Vertices[0].Y, 1);
  EXPECT_EQ(g.Vertices[0].Z, 5);
  EXPECT_EQ(g.Vertices[0].NX, 1);
  EXPECT_EQ(g.GridPoints[1].X, 4.5);
  EXPECT_EQ(g.GridPoints[0].X, 0);  // the unused slot 0
  EXPECT_EQ(g.RegionCorners[7].Y, 4);
  EXPECT_EQ(g.BorderCorners[2].Z, 8);
  EXPECT_EQ(g.RegionCorners[0].X, 0.5);
  EXPECT_EQ(g.OffsetX, 0.5);
  EXPECT_EQ(g.OffsetZ, 2);
  EXPECT_EQ(g.XMax, 8);
  EXPECT_EQ(g.CentreX, 9);
  TranslateMesh(g, 0, 0, 0);
  EXPECT_EQ(g.Vertices[0].X, 1.5);
  EXPECT_EQ(g.OffsetX, 0.5);
}

TEST(Placement, TranslateDoesNothingWithoutVertices) {
  SolidGraph g = OneVertexSolid();
  g.VerticesNumber = 0;
  TranslateMesh(g, 1, 1, 1);
  EXPECT_EQ(g.OffsetX, 0);
  EXPECT_EQ(g.GridPoints[1].X, 4);
}

TEST(Placement, ScaleMultipliesPositionsOffsetAndScale) {
  SolidGraph g = OneVertexSolid();
  g.OffsetX = 3;
  ScaleMesh(g, 1);
  EXPECT_EQ(g.Vertices[0].X, 1);
  EXPECT_EQ(g.OffsetX, 3);
  ScaleMesh(g, 0.5);
  EXPECT_EQ(g.Vertices[0].Y, 1);
  EXPECT_EQ(g.GridPoints[1].X, 2);
  EXPECT_EQ(g.BorderCorners[2].Z, 3);
  EXPECT_EQ(g.OffsetX, 1.5);
  EXPECT_EQ(g.Scale, 0.5);
  EXPECT_EQ(g.Vertices[0].NX, 1);
  EXPECT_EQ(g.XMax, 8);
  // Without vertices the Offset and Scale are multiplied all the same.
  g.VerticesNumber = 0;
  ScaleMesh(g, 2);
  EXPECT_EQ(g.Scale, 1);
  EXPECT_EQ(g.OffsetX, 3);
  EXPECT_EQ(g.Vertices[0].X, 0.5);
}

class PlacedSolid : public SolidFixture {};

TEST_F(PlacedSolid, PlotAPlacementCentresTheBoxAndFitsFourUnits) {
  // A sphere of radius 1.1 about (1, 0.5, 0) in a region 6 units wide at most.
  SolidGraph& a = Mesh("((x)-1)^2+((y)-0.5)^2+(z)^2-1.21", {-3, 3, -2, 2, -1.5, 1.5}, 18, 12, 9, false);
  ASSERT_GT(a.VerticesNumber, 0);
  const double cx = a.CentreX, cy = a.CentreY, cz = a.CentreZ;
  EXPECT_NEAR(cx, 1, 1e-3);
  EXPECT_NEAR(cy, 0.5, 1e-3);
  const double s = 4.0 / 6.0;  // 4 over the largest region range
  TranslateMesh(a, -cx, -cy, -cz);
  ScaleMesh(a, s);
  double cornerSum[3] = {0, 0, 0};
  for (const Vector3D& c : a.BorderCorners) {
    cornerSum[0] += c.X;
    cornerSum[1] += c.Y;
    cornerSum[2] += c.Z;
  }
  for (double sum : cornerSum) EXPECT_NEAR(sum / 8, 0, 1e-12);
  EXPECT_DOUBLE_EQ(a.RegionCorners[0].X, (-3 - cx) * s);
  EXPECT_DOUBLE_EQ(a.RegionCorners[6].Z, (1.5 - cz) * s);
  for (const GraphVertex& v : a.Vertices) {
    EXPECT_LE(std::max({std::abs(v.X), std::abs(v.Y), std::abs(v.Z)}), 2);
    EXPECT_NEAR(std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z), 1.1 * s, 1e-2);
  }
  EXPECT_DOUBLE_EQ(a.OffsetX, -cx * s);
  EXPECT_DOUBLE_EQ(a.OffsetY, -cy * s);
  EXPECT_DOUBLE_EQ(a.Scale, s);
  EXPECT_EQ(a.CentreX, cx);  // the box and centre stay in data units
  // A grid point keeps the display rule: display = data * Scale + Offset.
  const GridPoint& g = a.GridPoints[1];
  EXPECT_DOUBLE_EQ(g.X, -3 * s + a.OffsetX);
}

}  // namespace
}  // namespace velmora::mesh
