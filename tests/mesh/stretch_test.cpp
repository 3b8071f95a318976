// The per-axis stretch of solids, parametric surfaces and curves, its inverse, axes without
// extent, and the "Change Centrel" move with the stretch on.
#include "mesh/stretch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/box_corners.h"
#include "mesh/graph_records.h"
#include "mesh/placement.h"

namespace velmora::mesh {
namespace {

// Static helpers that build and read graphs kept in the records that graphs() returns, which every
// test shares.
class StretchTest : public ::testing::Test {
 protected:
  // The records are shared between tests, so each test starts from reset records. Without the
  // reset, factors and vertices left by an earlier test would carry over.
  void SetUp() override { ResetGraphRecords(); }

  // A rectangular solid over x -2..2, y -1..1, z -0.5..0.5 (extents 4, 2, 1) whose vertices,
  // two grid points and corner tables hold the given data positions, as meshed (Offset 0,
  // Scale 1, factors 1).
  static SolidGraph& Solid(SolidGraph& g, const std::vector<Vector3D>& data) {
    // The region gives extents 4, 2 and 1. Stretching to the longest axis yields the factors 4/4 =
    // 1, 4/2 = 2 and 4/1 = 4.
    g.Def.X1 = -2;
    g.Def.X2 = 2;
    g.Def.Y1 = -1;
    g.Def.Y2 = 1;
    g.Def.Z1 = -0.5;
    g.Def.Z2 = 0.5;
    g.Scale = 1;
    g.AxisScaleX = g.AxisScaleY = g.AxisScaleZ = 1;
    for (const Vector3D& p : data) {
      GraphVertex v;
      v.X = p.X;
      v.Y = p.Y;
      v.Z = p.Z;
      v.NX = 0.6;
      v.NZ = 0.8;
      v.Flag = true;
      g.Vertices.push_back(v);
    }
    // Both counts equal the number of data points, so every given vertex is counted.
    g.VerticesNumber = g.UncutVerticesNumber = static_cast<int32_t>(data.size());
    g.GridPoints.resize(3);
    g.GridPoints[1].X = -2;
    g.GridPoints[2].Z = 0.5;
    g.GridPointsNumber = 2;
    // The box differs from the region on x (extent 3, not 4). Factors taken from the box would be
    // 1, 1.5 and 3 instead of the 1, 2 and 4 that the rectangular test expects.
    g.XMin = -1;
    g.XMax = 2;
    g.YMin = -1;
    g.YMax = 1;
    g.ZMin = -0.5;
    g.ZMax = 0.5;
    // The centre is off the origin on x. The stretch must leave it in data units, and the
    // centre-change tests move from it.
    g.CentreX = 0.5;
    SetSolidCorners(g);
    return g;
  }

  // Every position of a solid that the placement and the stretch move.
  static std::vector<Vector3D> Positions(SolidGraph& g) {
    std::vector<Vector3D> out;
    // Each position arrives by reference and is copied in the visitor's order, so two lists can be
    // compared entry by entry.
    ForEachSolidPosition(g, [&](double& x, double& y, double& z) { out.push_back({x, y, z}); });
    return out;
  }

  static void ExpectNear(const std::vector<Vector3D>& a, const std::vector<Vector3D>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      EXPECT_NEAR(a[k].X, b[k].X, 1e-12) << k;
      EXPECT_NEAR(a[k].Y, b[k].Y, 1e-12) << k;
      EXPECT_NEAR(a[k].Z, b[k].Z, 1e-12) << k;
    }
  }

  static void ExpectFactors(double x, double y, double z, double fx, double fy, double fz) {
    EXPECT_DOUBLE_EQ(x, fx);
    EXPECT_DOUBLE_EQ(y, fy);
    EXPECT_DOUBLE_EQ(z, fz);
  }
};

TEST_F(StretchTest, RectangularSolidStretchesToItsLongestAxisAndBack) {
  SolidGraph& g = Solid(graphs().SolidA, {{1, 0.5, 0.25}});
  const std::vector<Vector3D> before = Positions(g);
  ToggleEqualScale(g, false);
  ExpectFactors(g.AxisScaleX, g.AxisScaleY, g.AxisScaleZ, 1, 2, 4);
  // Worked on the vertex (1, 0.5, 0.25): y becomes 0.5 × 2 = 1, z becomes 0.25 × 4 = 1, and x
  // stays 1.
  EXPECT_EQ(g.Vertices[0].X, 1);
  EXPECT_EQ(g.Vertices[0].Y, 1);
  EXPECT_EQ(g.Vertices[0].Z, 1);
  // Every position is stretched: grid points and both corner tables too.
  std::vector<Vector3D> stretched = before;
  for (Vector3D& p : stretched) p = {p.X, p.Y * 2, p.Z * 4};
  ExpectNear(Positions(g), stretched);
  // What stays in data units or is not a position.
  EXPECT_EQ(g.XMax, 2);
  EXPECT_EQ(g.ZMin, -0.5);
  EXPECT_EQ(g.CentreX, 0.5);
  EXPECT_EQ(g.Scale, 1);
  EXPECT_EQ(g.OffsetX, 0);
  EXPECT_EQ(g.Vertices[0].NX, 0.6);
  EXPECT_EQ(g.Vertices[0].NZ, 0.8);

  // A second call with the stretch on divides the factors back out and sets them to 1.
  ToggleEqualScale(g, false);
  ExpectFactors(g.AxisScaleX, g.AxisScaleY, g.AxisScaleZ, 1, 1, 1);
  ExpectNear(Positions(g), before);
  EXPECT_EQ(g.Vertices[0].Y, 0.5);
  EXPECT_EQ(g.Vertices[0].Z, 0.25);
}

TEST_F(StretchTest, CurvedSolidTakesItsExtentsFromTheBox) {
  SolidGraph& g = Solid(graphs().SolidA, {{1, 0.5, 0.25}});
  // With Coordinate 2 the factors come from the box. Its extents 4, 4 and 1 give 1, 1 and 4.
  g.Def.Coordinate = 2;
  g.XMin = -2;
  g.XMax = 2;
  g.YMin = -2;
  g.YMax = 2;
  g.ZMin = 0;
  g.ZMax = 1;
  ToggleEqualScale(g, false);
  ExpectFactors(g.AxisScaleX, g.AxisScaleY, g.AxisScaleZ, 1, 1, 4);
}

TEST_F(StretchTest, SolidBCopiesTheFactorsOfSolidA) {
  SolidGraph& a = Solid(graphs().SolidA, {{1, 0.5, 0.25}});
  SolidGraph& b = Solid(graphs().SolidB, {{1, 0.5, 0.25}});
  b.Def.X1 = -0.5;  // a region of its own that would give other factors
  b.Def.X2 = 0.5;
  ToggleEqualScale(a, false);
  // The argument true makes B take A's current factors. B's own region, with extents 1, 2 and 1,
  // would give 2, 1 and 2.
  ToggleEqualScale(b, true);
  ExpectFactors(b.AxisScaleX, b.AxisScaleY, b.AxisScaleZ, 1, 2, 4);
  EXPECT_EQ(b.Vertices[0].Z, 1);
  ToggleEqualScale(a, false);
  ToggleEqualScale(b, true);
  ExpectFactors(b.AxisScaleX, b.AxisScaleY, b.AxisScaleZ, 1, 1, 1);
  EXPECT_EQ(b.Vertices[0].Z, 0.25);
}

TEST_F(StretchTest, CalculateValuePointsMoveWithSolidAOnly) {
  GraphRecords& r = graphs();
  SolidGraph& a = Solid(r.SolidA, {{1, 0.5, 0.25}});
  SolidGraph& b = Solid(r.SolidB, {{1, 0.5, 0.25}});
  r.Roots = {0.25};
  r.RootCount = 1;
  r.RootPoints = {{1, 0.5, 0.25}};
  r.LinePoints = {{1, 0.5, -0.5}, {1, 0.5, 0.5}};
  r.LinePointCount = 2;

  // Root and line points move once, with A; toggling B does not stretch them again. So z 0.25 × 4
  // = 1 and ±0.5 × 4 = ±2.
  ToggleEqualScale(a, false);
  ToggleEqualScale(b, true);
  EXPECT_EQ(r.RootPoints[0].Y, 1);
  EXPECT_EQ(r.RootPoints[0].Z, 1);
  EXPECT_EQ(r.LinePoints[0].Z, -2);
  EXPECT_EQ(r.LinePoints[1].Z, 2);
  // The root stays on Solid A's stretched vertex.
  EXPECT_EQ(r.RootPoints[0].Z, a.Vertices[0].Z);

  ToggleEqualScale(a, false);
  ToggleEqualScale(b, true);
  EXPECT_EQ(r.RootPoints[0].Z, 0.25);
  EXPECT_EQ(r.LinePoints[1].Z, 0.5);
}

TEST_F(StretchTest, SolidNeverComputedIsLeftAlone) {
  SolidGraph& g = graphs().SolidA;  // every factor 0
  ToggleEqualScale(g, false);
  ExpectFactors(g.AxisScaleX, g.AxisScaleY, g.AxisScaleZ, 0, 0, 0);
  // With all factors 0 the toggle neither sets factors nor moves a position, so every position
  // stays at the reset value 0.
  for (const Vector3D& p : Positions(g)) EXPECT_EQ(p.X + p.Y + p.Z, 0);
}

TEST_F(StretchTest, AxisWithoutExtentKeepsTheFactorOne) {
  // A cylindrical solid in the plane z = 0: its box has no z extent.
  SolidGraph& g = Solid(graphs().SolidA, {{1, 0.5, 0}});
  g.Def.Coordinate = 1;
  // The box extents are 4, 2 and 0. The zero z extent keeps the factor 1, and y gets 4/2 = 2.
  g.ZMin = g.ZMax = 0;
  g.XMin = -2;
  g.XMax = 2;
  ToggleEqualScale(g, false);
  ExpectFactors(g.AxisScaleX, g.AxisScaleY, g.AxisScaleZ, 1, 2, 1);
  // A zero extent must not lead to a division by zero, so every position stays finite.
  for (const Vector3D& p : Positions(g)) EXPECT_TRUE(std::isfinite(p.X + p.Y + p.Z));
  ToggleEqualScale(g, false);
  ExpectFactors(g.AxisScaleX, g.AxisScaleY, g.AxisScaleZ, 1, 1, 1);

  // A curve along the x axis: both other axes have no extent, so nothing is stretched.
  CurveGraph& c = graphs().ParamCurve;
  c.Vertices = {GraphVertex{}, GraphVertex{}};
  c.Vertices[0].X = -2;
  c.Vertices[1].X = 2;
  c.VerticesNumber = 2;
  c.XMin = 0;
  c.XMax = 11;
  // Scale 4/11 with OffsetX −2 maps the data box 0..11 onto −2..2 (0 × 4/11 − 2 and 11 × 4/11 −
  // 2), which matches the two vertices.
  c.Scale = 4.0 / 11;
  c.OffsetX = -2;
  c.AxisScaleX = c.AxisScaleY = c.AxisScaleZ = 1;
  ToggleEqualScaleCurve(c);
  // Only x has extent, so no axis is stretched, and the positions and offset stay as they were.
  ExpectFactors(c.AxisScaleX, c.AxisScaleY, c.AxisScaleZ, 1, 1, 1);
  EXPECT_EQ(c.Vertices[1].X, 2);
  EXPECT_EQ(c.Vertices[1].Y, 0);
  EXPECT_EQ(c.OffsetX, -2);

  // A solid without any extent at all.
  SolidGraph& flat = Solid(graphs().SolidB, {{0, 0, 0}});
  // An empty region leaves all three extents zero, so each factor stays 1.
  flat.Def = {};
  ToggleEqualScale(flat, false);
  ExpectFactors(flat.AxisScaleX, flat.AxisScaleY, flat.AxisScaleZ, 1, 1, 1);
}

TEST_F(StretchTest, SurfaceStretchesItsValidPointsBoxAndOffset) {
  ParamGraph& s = graphs().ParamSurface;
  s.uDiv = 1;
  s.vDiv = 0;
  s.Vertices.resize(2);
  s.Vertices[0] = {0.5, 0.5, 0.5, 0, 0, 1, true, 0, 0};
  s.Vertices[1] = {0.5, 0.5, 0.5, 0, 0, 0, false, 0, 0};  // invalid: stays
  s.VerticesNumber = 1;
  s.XMin = -1;
  s.XMax = 1;
  s.YMin = 0;
  s.YMax = 0.5;
  s.ZMin = 0;
  s.ZMax = 1;
  s.OffsetX = 0.25;
  s.OffsetY = -0.5;
  s.OffsetZ = 1;
  s.Scale = 2;
  s.AxisScaleX = s.AxisScaleY = s.AxisScaleZ = 1;

  ToggleEqualScaleSurface(s);
  // Box extents 2, 0.5 and 1 give 2/2 = 1, 2/0.5 = 4 and 2/1 = 2. A uniform Scale would not change
  // these ratios.
  ExpectFactors(s.AxisScaleX, s.AxisScaleY, s.AxisScaleZ, 1, 4, 2);
  EXPECT_EQ(s.Vertices[0].Y, 2);
  EXPECT_EQ(s.Vertices[0].Z, 1);
  EXPECT_EQ(s.Vertices[1].Y, 0.5);
  EXPECT_EQ(s.Vertices[0].NZ, 1);
  // Unlike a solid, a surface also stretches its box and offset: YMax 0.5 × 4 = 2, ZMax 1 × 2 = 2,
  // OffsetY −0.5 × 4 = −2 and OffsetZ 1 × 2 = 2.
  EXPECT_EQ(s.YMax, 2);
  EXPECT_EQ(s.ZMax, 2);
  EXPECT_EQ(s.OffsetY, -2);
  EXPECT_EQ(s.OffsetZ, 2);
  EXPECT_EQ(s.Scale, 2);

  ToggleEqualScaleSurface(s);
  ExpectFactors(s.AxisScaleX, s.AxisScaleY, s.AxisScaleZ, 1, 1, 1);
  EXPECT_EQ(s.Vertices[0].Y, 0.5);
  EXPECT_EQ(s.YMax, 0.5);
  EXPECT_EQ(s.OffsetY, -0.5);
  EXPECT_EQ(s.OffsetZ, 1);
}

TEST_F(StretchTest, CurveStretchAndInverseRestoreEveryPosition) {
  CurveGraph& c = graphs().ParamCurve;
  const std::vector<Vector3D> data = {{0.3, -0.7, 0.1}, {1.1, 0.2, -0.3}, {-0.9, 0.05, 0.2}};
  for (const Vector3D& p : data) c.Vertices.push_back({p.X, p.Y, p.Z, 0, 0, 0, false, 0, 0});
  c.VerticesNumber = 3;
  // Box extents 2, 0.9 and 0.5 give y and z factors other than 1 (about 2.22 and 4), so the round
  // trip uses real factors.
  c.XMin = -0.9;
  c.XMax = 1.1;
  c.YMin = -0.7;
  c.YMax = 0.2;
  c.ZMin = -0.3;
  c.ZMax = 0.2;
  c.OffsetX = 0.1;
  c.AxisScaleX = c.AxisScaleY = c.AxisScaleZ = 1;
  ToggleEqualScaleCurve(c);
  EXPECT_NE(c.AxisScaleY, 1);
  EXPECT_NE(c.Vertices[0].Y, -0.7);
  ToggleEqualScaleCurve(c);
  // The inverse is checked to 1e-15, so dividing must undo the multiplying to within rounding.
  for (std::size_t k = 0; k < data.size(); ++k) {
    EXPECT_NEAR(c.Vertices[k].X, data[k].X, 1e-15);
    EXPECT_NEAR(c.Vertices[k].Y, data[k].Y, 1e-15);
    EXPECT_NEAR(c.Vertices[k].Z, data[k].Z, 1e-15);
  }
  EXPECT_NEAR(c.YMin, -0.7, 1e-15);
  EXPECT_NEAR(c.OffsetX, 0.1, 1e-15);
}

// Placed as a plot leaves it: centred on the box centre and scaled, then stretched.
class ChangeCentreTest : public StretchTest {
 protected:
  void SetUp() override {
    StretchTest::SetUp();
    GraphRecords& r = graphs();
    Solid(r.SolidA, data_);
    Solid(r.SolidB, data_);
    r.Roots = {0.25};
    r.RootCount = 1;
    r.RootPoints = {root_};
    r.LinePoints = {line_};
    r.LinePointCount = 1;
    // A centre off the origin on the stretched axes, so the move meets the factors 2 and 4.
    r.SolidA.CentreY = 0.25;
    r.SolidA.CentreZ = -0.125;
    const SolidGraph& a = r.SolidA;
    // A's centre places both solids, so B shares A's placement before it copies A's factors.
    const double cx = a.CentreX, cy = a.CentreY, cz = a.CentreZ;
    for (SolidGraph* g : {&r.SolidA, &r.SolidB}) {
      // The move and scale run as a plot runs them: shift by minus the centre, then halve. The
      // loop below gives the root and line points the same map.
      TranslateMesh(*g, -cx, -cy, -cz);
      ScaleMesh(*g, 0.5);
    }
    for (Vector3D* p : {&r.RootPoints[0], &r.LinePoints[0]})
      *p = {(p->X - cx) * 0.5, (p->Y - cy) * 0.5, (p->Z - cz) * 0.5};
    // A is toggled first, because B copies A's factors and B's copy would be wrong without them.
    ToggleEqualScale(r.SolidA, false);
    ToggleEqualScale(r.SolidB, true);
  }

  // display = (data * Scale + Offset) * AxisScale.
  static Vector3D Display(const SolidGraph& g, const Vector3D& d) {
    return {(d.X * g.Scale + g.OffsetX) * g.AxisScaleX, (d.Y * g.Scale + g.OffsetY) * g.AxisScaleY,
            (d.Z * g.Scale + g.OffsetZ) * g.AxisScaleZ};
  }

  template <typename Point>
  static void ExpectOnDisplayRule(const SolidGraph& g, const Vector3D& data, const Point& shown) {
    const Vector3D want = Display(g, data);
    EXPECT_NEAR(shown.X, want.X, 1e-12);
    EXPECT_NEAR(shown.Y, want.Y, 1e-12);
    EXPECT_NEAR(shown.Z, want.Z, 1e-12);
  }

  // Checks every vertex of both solids, and also the root and line points, against A's display
  // rule.
  void ExpectAllOnDisplayRule() {
    const GraphRecords& r = graphs();
    for (const SolidGraph* g : {&r.SolidA, &r.SolidB})
      for (std::size_t k = 0; k < data_.size(); ++k) ExpectOnDisplayRule(*g, data_[k], g->Vertices[k]);
    ExpectOnDisplayRule(r.SolidA, root_, r.RootPoints[0]);
    ExpectOnDisplayRule(r.SolidA, line_, r.LinePoints[0]);
  }

  const std::vector<Vector3D> data_ = {{2, 1, 0.5}, {-1, 0, -0.5}, {0.5, -1, 0.25}};
  const Vector3D root_{0.5, -1, 0.25};
  const Vector3D line_{0.5, -1, -0.5};
};

TEST_F(ChangeCentreTest, StretchedPositionsStayOnTheDisplayRule) {
  GraphRecords& r = graphs();
  ExpectAllOnDisplayRule();
  const std::vector<Vector3D> start = Positions(r.SolidA);

  ChangeCentreOfSolids();  // data origin to the display origin
  EXPECT_EQ(r.SolidA.OffsetX, 0);
  EXPECT_EQ(r.SolidA.OffsetY, 0);
  EXPECT_EQ(r.SolidA.OffsetZ, 0);
  EXPECT_EQ(r.SolidB.OffsetX, 0);
  ExpectAllOnDisplayRule();

  ChangeCentreOfSolids();  // and back to the centred placement
  // Back in place, each offset is minus the centre times the scale: −0.5 × 0.5, −0.25 × 0.5 and
  // 0.125 × 0.5.
  EXPECT_DOUBLE_EQ(r.SolidA.OffsetX, -0.5 * 0.5);
  EXPECT_DOUBLE_EQ(r.SolidA.OffsetY, -0.25 * 0.5);
  EXPECT_DOUBLE_EQ(r.SolidA.OffsetZ, 0.125 * 0.5);
  ExpectAllOnDisplayRule();
  // Two moves bring the stretched positions back to where they started.
  ExpectNear(Positions(r.SolidA), start);

  // Switching the stretch off afterwards brings back the unstretched placement.
  ToggleEqualScale(r.SolidA, false);
  ToggleEqualScale(r.SolidB, true);
  ExpectAllOnDisplayRule();
}

TEST_F(ChangeCentreTest, SolidWithoutVerticesAndCentreAtOriginDoNotMove) {
  GraphRecords& r = graphs();
  // A solid with no vertices is skipped by the move, so its offset stays as SetUp left it.
  r.SolidB.VerticesNumber = 0;
  const double offsetB = r.SolidB.OffsetX;
  ChangeCentreOfSolids();
  EXPECT_EQ(r.SolidB.OffsetX, offsetB);

  // The reset drops SetUp's placement and stretch, so A is rebuilt as meshed, with Offset 0 and
  // factors 1.
  ResetGraphRecords();
  SolidGraph& a = Solid(r.SolidA, data_);
  a.CentreX = 0;  // Offset 0 and the centre at the origin: P is 0
  const std::vector<Vector3D> before = Positions(a);
  ChangeCentreOfSolids();
  // With Offset 0 and the centre at the origin, the move has nothing to shift.
  ExpectNear(Positions(a), before);
  EXPECT_EQ(a.OffsetX, 0);
}

}  // namespace
}  // namespace velmora::mesh
