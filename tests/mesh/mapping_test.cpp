// Mapping cylindrical and spherical solids to Cartesian coordinates: single vertices with
// their normals, the box that always holds the origin, grid points, corner tables, and whole
// meshed solids.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/mapping.h"
#include "solid_fixture.h"

namespace velmora::mesh {
namespace {

using testing::Length;
using testing::SolidFixture;

constexpr double kPi = 3.14159265358979323846;

GraphVertex Vertex(double x, double y, double z, double nx, double ny, double nz) {
  GraphVertex v;
  v.X = x;
  v.Y = y;
  v.Z = z;
  v.NX = nx;
  v.NY = ny;
  v.NZ = nz;
  v.Flag = true;
  v.RealValue = 0.25;
  return v;
}

SolidGraph SolidOf(int coordinate, std::initializer_list<GraphVertex> vertices) {
  SolidGraph g;
  g.Def.Coordinate = coordinate;
  g.Vertices = vertices;
  g.VerticesNumber = static_cast<int32_t>(g.Vertices.size());
  return g;
}

TEST(Mapping, RectangularSolidsPassUntouched) {
  SolidGraph g = SolidOf(eval::kRectangular, {Vertex(2, 3, 4, 1, 0, 0)});
  g.XMax = 99;  // stale on purpose
  g.CentreX = -7;
  g.BorderCorners[3].Y = 5;
  MapToCartesian(g);
  EXPECT_EQ(g.Vertices[0].X, 2);
  EXPECT_EQ(g.XMax, 99);
  EXPECT_EQ(g.CentreX, -7);
  EXPECT_EQ(g.BorderCorners[3].Y, 5);
}

TEST(Mapping, CylindricalVertices) {
  SolidGraph g = SolidOf(eval::kCylindrical, {Vertex(2, kPi / 2, 1, 0, 1, 0),
                                              Vertex(-2, 0, 1, 1, 0, 0),
                                              Vertex(0, 1.3, -0.5, 0.3, 0.4, 0.5)});
  MapToCartesian(g);
  const GraphVertex& a = g.Vertices[0];
  EXPECT_NEAR(a.X, 0, 1e-12);
  EXPECT_NEAR(a.Y, 2, 1e-12);
  EXPECT_EQ(a.Z, 1);
  // d/dtheta at theta = pi/2 points along -x; the chain rule divides it by r.
  EXPECT_NEAR(a.NX, -1, 1e-12);
  EXPECT_NEAR(a.NY, 0, 1e-12);
  const GraphVertex& b = g.Vertices[1];
  EXPECT_EQ(b.X, -2);
  EXPECT_NEAR(b.Y, 0, 1e-12);
  EXPECT_EQ(b.NX, -1);  // negated after normalising, for a negative radius
  const GraphVertex& c = g.Vertices[2];
  EXPECT_EQ(c.X, 0);
  EXPECT_EQ(c.Y, 0);
  EXPECT_EQ(c.Z, -0.5);
  EXPECT_EQ(c.NX, 0);
  EXPECT_EQ(c.NY, 0);
  EXPECT_EQ(c.NZ, 0.5);  // as it came, not normalised
  EXPECT_TRUE(c.Flag);
  EXPECT_EQ(c.RealValue, 0.25);
  // The box starts at the origin.
  EXPECT_EQ(g.XMin, -2);
  EXPECT_NEAR(g.XMax, 0, 1e-12);
  EXPECT_NEAR(g.YMax, 2, 1e-12);
  EXPECT_EQ(g.ZMin, -0.5);
  EXPECT_EQ(g.ZMax, 1);
  EXPECT_NEAR(g.CentreX, -1, 1e-12);
  EXPECT_EQ(g.CentreZ, 0.25);
  EXPECT_EQ(g.BorderCorners[6].Z, 1);
  EXPECT_EQ(g.BorderCorners[0].X, -2);
}

TEST(Mapping, SphericalVertices) {
  SolidGraph g = SolidOf(eval::kSpherical, {Vertex(0, 1, 1, 0.1, 0.2, 0.3),
                                            Vertex(-1, 0, kPi / 2, 1, 0, 0),
                                            Vertex(2, 0.7, 0, -0.6, 0.8, 0),
                                            Vertex(2, 0.7, 0, 0, 0.8, 0),
                                            Vertex(1.5, 0.3, 0.4, 0, 0, 0)});
  MapToCartesian(g);
  for (double v : {g.Vertices[0].X, g.Vertices[0].Z, g.Vertices[0].NX, g.Vertices[0].NZ}) {
    EXPECT_EQ(v, 0);
  }
  // r < 0: the same formulas, no negation of the normal.
  EXPECT_NEAR(g.Vertices[1].X, -1, 1e-12);
  EXPECT_NEAR(g.Vertices[1].Z, 0, 1e-12);
  EXPECT_NEAR(g.Vertices[1].NX, 1, 1e-12);
  // phi = 0: NX' = NY' = 0 and NZ' is the incoming NX, normalised.
  EXPECT_EQ(g.Vertices[2].Z, 2);
  EXPECT_EQ(g.Vertices[2].NX, 0);
  EXPECT_EQ(g.Vertices[2].NY, 0);
  EXPECT_EQ(g.Vertices[2].NZ, -1);
  EXPECT_EQ(g.Vertices[3].NZ, 0);  // that NX was 0: the normal becomes (0, 0, 0)
  // A zero normal stays zero.
  EXPECT_EQ(Length(g.Vertices[4].NX, g.Vertices[4].NY, g.Vertices[4].NZ), 0);
  EXPECT_NEAR(Length(g.Vertices[4].X, g.Vertices[4].Y, g.Vertices[4].Z), 1.5, 1e-12);
  EXPECT_EQ(g.ZMax, 2);
  EXPECT_NEAR(g.ZMin, 0, 1e-12);  // r cos(pi/2) of the second vertex
}

TEST(Mapping, GridPointsMoveButDoNotWidenTheBox) {
  SolidGraph g = SolidOf(eval::kCylindrical, {Vertex(1, 0, 0, 1, 0, 0)});
  g.Def.X1 = -3;
  g.Def.X2 = 3;
  g.GridPoints.assign(3, GridPoint{});
  g.GridPointsNumber = 2;
  g.GridPoints[1].X = -3;
  g.GridPoints[2].X = 3;
  g.GridPoints[2].Y = kPi / 2;
  MapToCartesian(g);
  EXPECT_EQ(g.GridPoints[1].X, -3);
  EXPECT_NEAR(g.GridPoints[2].X, 0, 1e-12);
  EXPECT_NEAR(g.GridPoints[2].Y, 3, 1e-12);
  EXPECT_EQ(g.XMin, 0);
  EXPECT_EQ(g.XMax, 1);
  EXPECT_EQ(g.RegionCorners[0].X, -3);  // the region stays in the own variables
  EXPECT_EQ(g.RegionCorners[4].X, 3);
}

class MappedSolid : public SolidFixture {};

TEST_F(MappedSolid, CylinderNormalsAgreeWithTheWindingOnBothSidesOfTheAxis) {
  SolidGraph& a = Mesh("(x)^2-1", {0, 2, 0, 2 * kPi, -1, 1}, 7, 24, 2, false, eval::kCylindrical);
  ASSERT_GT(a.VerticesNumber, 0);
  std::vector<bool> negativeRadius;
  for (const GraphVertex& v : a.Vertices) negativeRadius.push_back(v.X < 0);
  MapToCartesian(a);
  for (int n = 0; n < a.VerticesNumber; ++n) {
    const GraphVertex& v = a.Vertices[n];
    EXPECT_NEAR(std::hypot(v.X, v.Y), 1, 1e-3);
    EXPECT_NEAR(v.NZ, 0, 1e-6);
    // Outward from r = 1; from r = -1 the mapping reverses the winding, and the normal is
    // negated with it.
    EXPECT_NEAR(v.NX * v.X + v.NY * v.Y, negativeRadius[n] ? -1 : 1, 1e-2);
  }
  for (const GraphTriangle& t : a.Triangles) {
    const GraphVertex &p = a.Vertices[t.P1], &q = a.Vertices[t.P2], &r = a.Vertices[t.P3];
    const double ux = q.X - p.X, uy = q.Y - p.Y, uz = q.Z - p.Z;
    const double vx = r.X - p.X, vy = r.Y - p.Y, vz = r.Z - p.Z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    EXPECT_GT(nx * (p.NX + q.NX + r.NX) + ny * (p.NY + q.NY + r.NY) + nz * (p.NZ + q.NZ + r.NZ), 0);
  }
  EXPECT_NEAR(a.XMax, 1, 1e-3);
  EXPECT_NEAR(a.YMin, -1, 1e-2);
  EXPECT_NEAR(a.CentreX, 0, 1e-2);
}

TEST_F(MappedSolid, SphericalCapBoxContainsTheOrigin) {
  // r = 1.5 over phi 0 .. 0.5 lies wholly above z = 1.3, yet its box reaches down to 0.
  SolidGraph& a = Mesh("(x)-1.5", {0, 2, 0, 2 * kPi, 0, 0.5}, 8, 12, 6, true, eval::kSpherical);
  ASSERT_GT(a.VerticesNumber, 0);
  MapToCartesian(a);
  double lowest = 10;
  for (int n = 0; n < a.VerticesNumber; ++n) {
    const GraphVertex& v = a.Vertices[n];
    lowest = std::min(lowest, v.Z);
    EXPECT_NEAR(Length(v.X, v.Y, v.Z), 1.5, 1e-6);
    EXPECT_GT(v.NX * v.X + v.NY * v.Y + v.NZ * v.Z, 0);
  }
  EXPECT_GT(lowest, 1.3);
  EXPECT_EQ(a.ZMin, 0);
  EXPECT_NEAR(a.ZMax, 1.5, 1e-6);
  EXPECT_NEAR(a.CentreZ, 0.75, 1e-6);
  EXPECT_EQ(a.PhiMax, 0.5);  // the ranges keep the unmapped variables
  EXPECT_EQ(a.PhiMin, 0);
}

TEST_F(MappedSolid, SphericalSphereIsWoundOutwardsOnceItsPolygonsAreReversed) {
  SolidGraph& a = Mesh("(x)-1.2", {0, 2, 0, 2 * kPi, 0, kPi}, 8, 16, 8, true, eval::kSpherical);
  ASSERT_GT(a.TrianglesNumber, 0);
  MapToCartesian(a);
  for (const GraphVertex& v : a.Vertices) {
    EXPECT_NEAR(Length(v.X, v.Y, v.Z), 1.2, 1e-3);
    EXPECT_GT(v.NX * v.X + v.NY * v.Y + v.NZ * v.Z, 0);
  }
  int outward = 0;
  for (const GraphTriangle& t : a.Triangles) {
    const GraphVertex &p = a.Vertices[t.P1], &q = a.Vertices[t.P2], &r = a.Vertices[t.P3];
    const double ux = q.X - p.X, uy = q.Y - p.Y, uz = q.Z - p.Z;
    const double vx = r.X - p.X, vy = r.Y - p.Y, vz = r.Z - p.Z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double d = nx * (p.X + q.X + r.X) + ny * (p.Y + q.Y + r.Y) + nz * (p.Z + q.Z + r.Z);
    EXPECT_GE(d, -1e-12);  // triangles at the poles collapse to zero area
    outward += d > 0;
  }
  EXPECT_GT(outward, a.TrianglesNumber / 2);
}

}  // namespace
}  // namespace velmora::mesh
