// A closed surface that no grid point lies on (the sphere of radius 1.1 over -2..2 at 12
// divisions) meshed by both methods: vertices on the sphere, normals and windings pointing
// outwards (the positive side), the record's invariants, a closed edge structure for
// tetrahedra, and the same result on every run.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "solid_fixture.h"

namespace velmora::mesh {
namespace {

using testing::Length;
using testing::SolidFixture;

// The sphere x^2+y^2+z^2 = 1.21 has radius 1.1, while the grid coordinates are multiples of 1/3,
// so a point on it would need k1^2+k2^2+k3^2 = 10.89 for whole numbers k; no grid point can lie on
// the surface.
constexpr const char* kSphere = "(x)^2+(y)^2+(z)^2-1.21";

class ClosedSurface : public SolidFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter chooses the meshing method, true being the one the instantiation names
  // Tetrahedra.
  const SolidGraph& Sphere() { return Mesh(kSphere, {-2, 2, -2, 2, -2, 2}, 12, 12, 12, GetParam()); }
};

TEST_P(ClosedSurface, VerticesLieOnTheSphereWithOutwardNormals) {
  const SolidGraph& a = Sphere();
  ASSERT_GT(a.VerticesNumber, 100);
  ASSERT_EQ(a.Vertices.size(), static_cast<size_t>(a.VerticesNumber));
  EXPECT_EQ(a.UncutVerticesNumber, a.VerticesNumber);
  // A grid edge is 4/12 = 1/3 long, so the tolerance below is about 0.0013; a cube diagonal of
  // about 0.577 halved nine times gives about 0.0011, inside it.
  const double step = 4.0 / 12;
  for (const GraphVertex& v : a.Vertices) {
    const double r = Length(v.X, v.Y, v.Z);
    EXPECT_NEAR(r, 1.1, step / 256);  // nine halvings of an edge at most a diagonal long
    EXPECT_NEAR(Length(v.NX, v.NY, v.NZ), 1, 1e-6);
    // The dot product of the normal with the unit radius must exceed 0.99, which keeps the normal
    // within about 8 degrees of pointing straight outwards.
    EXPECT_GT((v.NX * v.X + v.NY * v.Y + v.NZ * v.Z) / r, 0.99);
    EXPECT_TRUE(v.Flag);
    EXPECT_EQ(v.OtherValue, 0);
    // Every vertex's residual lies between the extremes, which bracket zero as checked after the
    // loop.
    EXPECT_GE(a.MaxError, v.RealValue);
    EXPECT_LE(a.MinError, v.RealValue);
  }
  EXPECT_GE(a.MaxError, 0);
  EXPECT_LE(a.MinError, 0);
  // The stored indices must name vertices whose residuals equal the extremes exactly.
  EXPECT_EQ(a.Vertices[a.MaxErrorVertexIndex].RealValue, a.MaxError);
  EXPECT_EQ(a.Vertices[a.MinErrorVertexIndex].RealValue, a.MinError);
  EXPECT_NEAR(a.XMax, 1.1, 1e-3);
  EXPECT_NEAR(a.ZMin, -1.1, 1e-3);
  EXPECT_NEAR(a.CentreY, 0, 1e-3);
}

TEST_P(ClosedSurface, PolygonsAndTrianglesAreWoundOutwards) {
  const SolidGraph& a = Sphere();
  int64_t fanned = 0;
  for (const GraphPolygon& p : a.Polygons) {
    ASSERT_EQ(p.Count, static_cast<int>(p.Indices.size()));
    ASSERT_GE(p.Count, 3);
    EXPECT_EQ(p.Flag, 1);
    for (int32_t v : p.Indices) ASSERT_TRUE(v >= 0 && v < a.VerticesNumber);
    // A polygon of Count corners fans into Count - 2 triangles, so a hexagon gives 4 and a quad 2;
    // the sum must match TrianglesNumber.
    fanned += p.Count - 2;
    // Polygons from the tetrahedra have at most 4 corners, those from the cubes at most 6.
    EXPECT_LE(p.Count, GetParam() ? 4 : 6);
  }
  EXPECT_EQ(a.PolygonsNumber, static_cast<int>(a.Polygons.size()));
  EXPECT_EQ(a.TrianglesNumber, fanned);
  ASSERT_EQ(a.Triangles.size(), static_cast<size_t>(a.TrianglesNumber));
  for (const GraphTriangle& t : a.Triangles) {
    EXPECT_EQ(t.Flag, 1);
    const GraphVertex &p = a.Vertices[t.P1], &q = a.Vertices[t.P2], &r = a.Vertices[t.P3];
    const double ux = q.X - p.X, uy = q.Y - p.Y, uz = q.Z - p.Z;
    const double vx = r.X - p.X, vy = r.Y - p.Y, vz = r.Z - p.Z;
    // The cross product of the edges P1->P2 and P1->P3 follows the winding; the corner sum is
    // three times the centroid, which points outwards from the origin on this sphere.
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double cx = p.X + q.X + r.X, cy = p.Y + q.Y + r.Y, cz = p.Z + q.Z + r.Z;
    EXPECT_GT(nx * cx + ny * cy + nz * cz, 0);
  }
}

TEST_P(ClosedSurface, CountsAndPositionsAreTheSameOnEveryRun) {
  // Copied by value, so the comparison does not depend on whether the second call returns the same
  // record.
  const SolidGraph first = Sphere();
  const SolidGraph& second = Sphere();
  EXPECT_EQ(second.VerticesNumber, first.VerticesNumber);
  EXPECT_EQ(second.PolygonsNumber, first.PolygonsNumber);
  EXPECT_EQ(second.TrianglesNumber, first.TrianglesNumber);
  for (int n = 0; n < first.VerticesNumber; ++n) {
    EXPECT_EQ(second.Vertices[n].X, first.Vertices[n].X);
    EXPECT_EQ(second.Vertices[n].NZ, first.Vertices[n].NZ);
  }
  for (int n = 0; n < first.PolygonsNumber; ++n) {
    EXPECT_EQ(second.Polygons[n].Indices, first.Polygons[n].Indices);
  }
}

INSTANTIATE_TEST_SUITE_P(BothMethods, ClosedSurface, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tetrahedra" : "Cubes"; });

class ClosedTetrahedraSurface : public SolidFixture {};

TEST_F(ClosedTetrahedraSurface, EveryEdgeIsSharedByExactlyTwoTrianglesInOppositeDirections) {
  const SolidGraph& a = Mesh(kSphere, {-2, 2, -2, 2, -2, 2}, 12, 12, 12, true);
  ASSERT_GT(a.TrianglesNumber, 0);
  std::map<std::pair<int32_t, int32_t>, int> directed;
  for (const GraphTriangle& t : a.Triangles) {
    // A triangle with a repeated corner would produce a degenerate edge and spoil the edge counts.
    ASSERT_TRUE(t.P1 != t.P2 && t.P2 != t.P3 && t.P1 != t.P3);
    for (auto e : {std::pair{t.P1, t.P2}, std::pair{t.P2, t.P3}, std::pair{t.P3, t.P1}}) {
      directed[e] += 1;
    }
  }
  // Each directed edge appearing once, and its reverse appearing once too, means every edge is
  // shared by exactly two triangles wound in opposite directions.
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1);
    const auto back = directed.find({edge.second, edge.first});
    ASSERT_NE(back, directed.end());
    EXPECT_EQ(back->second, 1);
  }
  // A closed surface of genus 0: V - E + F = 2.
  const int64_t edges = static_cast<int64_t>(directed.size()) / 2;
  // Both directions of each edge were found above, so the map's size halved counts each undirected
  // edge once.
  EXPECT_EQ(a.VerticesNumber - edges + a.TrianglesNumber, 2);
}

}  // namespace
}  // namespace velmora::mesh
