// The implicit mesher: its checks, the grid it samples, the one-cell worked examples, exact
// zero corners, the progress bar, the time, keeping the previous solid on a failure, and
// vertex numbers beyond 16 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "mesh/grid.h"
#include "solid_fixture.h"

namespace velmora::mesh {
namespace {

using testing::FailingClock;
using testing::Region;
using testing::SolidFixture;

// The region lists minimum and maximum for x, then y, then z, as the zero-width cases in the next
// test show.
constexpr Region kUnitCube{0, 1, 0, 1, 0, 1};

class ImplicitMesher : public SolidFixture {};

TEST_F(ImplicitMesher, ChecksShowTheirMessageAndChangeNothing) {
  struct Case {
    Region region;
    int nx, ny, nz;
    const char* message;
  };
  // The first case has both a zero-width region and a zero grid count, and still expects the
  // region message, which fixes the order of the two checks.
  const Case cases[] = {
      {{1, 1, 0, 1, 0, 1}, 0, 1, 1, kRegionZeroMessage},  // the region check comes first
      {{0, 1, 2, 2, 0, 1}, 1, 1, 1, kRegionZeroMessage},
      {{0, 1, 0, 1, -3, -3}, 1, 1, 1, kRegionZeroMessage},
      {{0, 1, 0, 1, 0, 1}, 1, 0, 1, kGridZeroMessage},
      {{0, 1, 0, 1, 0, 1}, 1, 1, -2, kGridZeroMessage},
  };
  for (const Case& c : cases) {
    services.messages.shown.clear();
    SolidGraph& a = graphs().SolidA;
    // Sentinel values that a rejected request must leave in place.
    a.TimeMs = 77;
    a.Scale = 3;
    a.Def.X2 = 9;
    Mesh("(x)", c.region, c.nx, c.ny, c.nz, false);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, c.message);
    EXPECT_EQ(services.messages.shown[0].title, "");
    EXPECT_EQ(a.TimeMs, 77);
    EXPECT_EQ(a.Scale, 3);
    EXPECT_EQ(a.Def.X2, 9);
    EXPECT_EQ(a.GridPointsNumber, 0);
    // The progress bar is never touched, so both checks run before any work starts.
    EXPECT_EQ(services.progress.calls, 0);
  }
}

TEST_F(ImplicitMesher, OneCellGridAndProgress) {
  const SolidGraph& a = Mesh("(x)+(y)+(z)-0.5", kUnitCube, 1, 1, 1, false);
  // One cell has 2 sampled points per axis plus a third, unsampled layer, giving 3^3 = 27 points
  // with three edges each (81); each array holds one extra element beyond its count.
  EXPECT_EQ(a.GridPointsNumber, 27);
  EXPECT_EQ(a.GridEdgesNumber, 81);
  ASSERT_EQ(a.GridPoints.size(), 28u);
  ASSERT_EQ(a.GridEdges.size(), 82u);
  int sampled = 0;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      for (int k = 1; k <= 3; ++k) {
        const int32_t G = GridIndex(a, i, j, k);
        const GridPoint& p = a.GridPoints[G];
        // The point's three edges are stored together; e[0] runs along +k, e[1] along +j and e[2]
        // along +i, per the neighbour offsets checked below.
        const GridEdge* e = &a.GridEdges[GridEdgeNumber(G, 1, kCubeEdgesPerPoint)];
        // The third layer on any axis is padding: it has no value, and its first edge has -1 at
        // both ends.
        if (i == 3 || j == 3 || k == 3) {
          EXPECT_EQ(p.I, 0);
          EXPECT_EQ(p.Value, 0);
          EXPECT_EQ(e[0].A, -1);
          EXPECT_EQ(e[0].B, -1);
          EXPECT_EQ(e[1].A, 0);
          EXPECT_EQ(e[2].B, 0);
          continue;
        }
        ++sampled;
        EXPECT_EQ(p.I, i);
        EXPECT_EQ(p.K, k);
        EXPECT_EQ(p.X, i - 1);
        EXPECT_EQ(p.Z, k - 1);
        EXPECT_FLOAT_EQ(p.Value, (i - 1) + (j - 1) + (k - 1) - 0.5f);
        EXPECT_EQ(e[0].A, G);
        // k steps by 1, j by 3 and i by 9, three points per axis; an edge leaving the last sampled
        // point has -1 as its far end.
        EXPECT_EQ(e[0].B, k == 2 ? -1 : G + 1);
        EXPECT_EQ(e[1].B, j == 2 ? -1 : G + 3);
        EXPECT_EQ(e[2].B, i == 2 ? -1 : G + 9);
      }
    }
  }
  EXPECT_EQ(sampled, 8);
  // The bar starts at 0, peaks at 33 of a maximum of 36, and ends at 0 after being shown and then
  // hidden.
  EXPECT_EQ(services.progress.max, 36);
  ASSERT_FALSE(services.progress.values.empty());
  EXPECT_EQ(services.progress.values.front(), 0);
  const float last = *std::max_element(services.progress.values.begin(), services.progress.values.end());
  EXPECT_EQ(last, 33);
  EXPECT_EQ(services.progress.values.back(), 0);
  EXPECT_EQ(services.progress.visibleChanges, (std::vector<bool>{true, false}));
  // The sampling pass leaves both cache flags set, so later evaluations write every coordinate.
  EXPECT_TRUE(eval::evalState().XChanged);
  EXPECT_TRUE(eval::evalState().YChanged);
  EXPECT_DOUBLE_EQ(graphs().Eps, 0.01);
}

TEST_F(ImplicitMesher, OneCellPlaneGivesOneTriangleAndItsNegationTheReversedOne) {
  const double s = 1 / std::sqrt(3.0);
  for (bool negated : {false, true}) {
    const SolidGraph& a = Mesh(negated ? "0.5-(x)-(y)-(z)" : "(x)+(y)+(z)-0.5", kUnitCube, 1, 1, 1, false);
    // Vertices in edge order: edge 0 (+k), edge 3 (+j), edge 8 (+i), each at the midpoint.
    ASSERT_EQ(a.VerticesNumber, 3);
    EXPECT_EQ(a.UncutVerticesNumber, 3);
    // f is -0.5 at corner 0 and +0.5 one step along each axis, so interpolation puts each vertex
    // at t = 0.5 / (0.5 + 0.5) = 0.5 of its edge.
    const double expected[3][3] = {{0, 0, 0.5}, {0, 0.5, 0}, {0.5, 0, 0}};
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(a.Vertices[n].X, expected[n][0]);
      EXPECT_EQ(a.Vertices[n].Y, expected[n][1]);
      EXPECT_EQ(a.Vertices[n].Z, expected[n][2]);
      const double sign = negated ? -1 : 1;
      // The gradient of x+y+z is (1,1,1), normalised to 1/sqrt(3) per component; the negated
      // function flips it.
      EXPECT_NEAR(a.Vertices[n].NX, sign * s, 1e-4);
      EXPECT_NEAR(a.Vertices[n].NY, sign * s, 1e-4);
      EXPECT_NEAR(a.Vertices[n].NZ, sign * s, 1e-4);
      EXPECT_TRUE(a.Vertices[n].Flag);
      EXPECT_NEAR(a.Vertices[n].RealValue, 0, 1e-6);
    }
    ASSERT_EQ(a.PolygonsNumber, 1);
    ASSERT_EQ(a.TrianglesNumber, 1);
    const std::vector<int32_t> order =
        negated ? std::vector<int32_t>{1, 2, 0} : std::vector<int32_t>{0, 2, 1};
    EXPECT_EQ(a.Polygons[0].Indices, order);
    EXPECT_EQ(a.Polygons[0].Count, 3);
    EXPECT_EQ(a.Polygons[0].Flag, 1);
    EXPECT_EQ(a.Triangles[0].P1, order[0]);
    EXPECT_EQ(a.Triangles[0].P2, order[1]);
    EXPECT_EQ(a.Triangles[0].P3, order[2]);
    EXPECT_EQ(a.Triangles[0].Flag, 1);
    // Box, centre, corners and the figures of a finished computation.
    EXPECT_EQ(a.XMin, 0);
    EXPECT_EQ(a.XMax, 0.5);
    EXPECT_EQ(a.CentreY, 0.25);
    EXPECT_EQ(a.BorderCorners[6].Z, 0.5);
    EXPECT_EQ(a.RegionCorners[1].Z, 1);
    EXPECT_EQ(a.Scale, 1);
    EXPECT_EQ(a.AxisScaleX, 1);
    EXPECT_EQ(a.AxisScaleZ, 1);
  }
}

TEST_F(ImplicitMesher, TetrahedraOfTheOneCellPlane) {
  // Corner 0 alone is negative: every tetrahedron has it as c0, so each emits case 7.
  const SolidGraph& a = Mesh("(x)+(y)+(z)-0.5", kUnitCube, 1, 1, 1, true);
  // The tetrahedra grid keeps seven edges per point over the same 27 points.
  EXPECT_EQ(a.GridEdgesNumber, 7 * 27);
  EXPECT_EQ(a.PolygonsNumber, 6);
  EXPECT_EQ(a.TrianglesNumber, 6);
  // Vertices on the three cell edges and the three face diagonals and the main diagonal
  // that leave corner 0, each made once.
  EXPECT_EQ(a.VerticesNumber, 7);
  for (const GraphTriangle& t : a.Triangles) {
    const GraphVertex& p = a.Vertices[t.P1];
    const GraphVertex& q = a.Vertices[t.P2];
    const GraphVertex& r = a.Vertices[t.P3];
    const double ux = q.X - p.X, uy = q.Y - p.Y, uz = q.Z - p.Z;
    const double vx = r.X - p.X, vy = r.Y - p.Y, vz = r.Z - p.Z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // A positive sum of components means the face normal leans along (1,1,1), the gradient of f.
    EXPECT_GT(nx + ny + nz, 0);  // wound counter-clockwise seen from the positive side
    // Nine halvings of the diagonal, whose coordinate sum runs over 0 .. 3.
    for (const GraphVertex* v : {&p, &q, &r}) EXPECT_NEAR(v->X + v->Y + v->Z, 0.5, 3.0 / 2048);
  }
}

TEST_F(ImplicitMesher, ExactZeroCornersMakeVerticesAtTheCornersByEachMethod) {
  // f = x over x -1..1 in two steps puts a layer of grid points on the surface.
  const Region region{-1, 1, 0, 1, 0, 1};
  {
    // Cubes count 0 as negative: the cell at x <= 0 is case 255 but still makes vertices on
    // the edges with a zero end; the cell at x >= 0 emits the quadrilateral of case 15.
    const SolidGraph& a = Mesh("(x)", region, 2, 1, 1, false);
    EXPECT_EQ(a.VerticesNumber, 12);
    ASSERT_EQ(a.PolygonsNumber, 1);
    EXPECT_EQ(a.TrianglesNumber, 2);
    for (int32_t v : a.Polygons[0].Indices) {
      EXPECT_EQ(a.Vertices[v].X, 0);
      // Every vertex on the plane x = 0 carries the gradient of f = x, which is (1, 0, 0).
      EXPECT_NEAR(a.Vertices[v].NX, 1, 1e-6);
    }
  }
  {
    // Tetrahedra count 0 as positive: the surface comes from the cell at x <= 0.
    const SolidGraph& a = Mesh("(x)", region, 2, 1, 1, true);
    ASSERT_GT(a.PolygonsNumber, 0);
    for (const GraphPolygon& p : a.Polygons) {
      for (int32_t v : p.Indices) EXPECT_EQ(a.Vertices[v].X, 0);
    }
    for (const GraphTriangle& t : a.Triangles) {
      const GraphVertex &p = a.Vertices[t.P1], &q = a.Vertices[t.P2], &r = a.Vertices[t.P3];
      const double nx = (q.Y - p.Y) * (r.Z - p.Z) - (q.Z - p.Z) * (r.Y - p.Y);
      EXPECT_GE(nx, 0);  // towards +x, or a degenerate triangle of two coinciding vertices
    }
  }
}

TEST_F(ImplicitMesher, CellsSharingAFaceShareTheVerticesOnItsEdges) {
  const SolidGraph& a = Mesh("(z)-0.5", {0, 2, 0, 1, 0, 1}, 2, 1, 1, false);
  // Six +k edges cross z = 0.5; the two on the face x = 1 serve both cells.
  EXPECT_EQ(a.VerticesNumber, 6);
  ASSERT_EQ(a.PolygonsNumber, 2);
  std::vector<int32_t> first(a.Polygons[0].Indices.begin(), a.Polygons[0].Indices.end());
  std::vector<int32_t> second(a.Polygons[1].Indices.begin(), a.Polygons[1].Indices.end());
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  std::vector<int32_t> shared;
  std::set_intersection(first.begin(), first.end(), second.begin(), second.end(),
                        std::back_inserter(shared));
  ASSERT_EQ(shared.size(), 2u);
  // The shared vertices lie on the common face x = 1.
  for (int32_t v : shared) EXPECT_EQ(a.Vertices[v].X, 1);
}

TEST_F(ImplicitMesher, ClearMeshEmptiesTheArraysAndKeepsTheFigures) {
  SolidGraph& a = Mesh("(x)^2+(y)^2+(z)^2-1", {-2, 2, -2, 2, -2, 2}, 4, 4, 4, false);
  ASSERT_GT(a.VerticesNumber, 0);
  // Cut lines are added by hand so that emptying them can be observed.
  a.CutLines.resize(2);
  a.CutLinesNumber = 2;
  a.OffsetY = 5;
  a.Scale = 3;
  a.AxisScaleX = 2;
  a.MaxError = 0.5;
  graphs().RootCount = 3;
  const double xMax = a.XMax;
  // ClearMesh stamps TimeMs from the clock, so this reading appears as TimeMs below.
  services.clock.now = 500;
  ClearMesh(a);
  for (int32_t count : {a.GridPointsNumber, a.GridEdgesNumber, a.VerticesNumber, a.TrianglesNumber,
                        a.PolygonsNumber, a.CutLinesNumber, a.CutTrianglesNumber,
                        a.CutPolygonsNumber, a.UncutVerticesNumber}) {
    EXPECT_EQ(count, 0);
  }
  EXPECT_TRUE(a.GridPoints.empty() && a.GridEdges.empty() && a.Vertices.empty() &&
              a.Polygons.empty() && a.Triangles.empty() && a.CutLines.empty());
  EXPECT_EQ(a.Scale, 1);
  EXPECT_EQ(a.OffsetY, 0);
  EXPECT_EQ(a.MaxError, 0);
  // Counts, offset, scale and error go back to their starting values, and the root count is
  // cleared with them, while AxisScaleX, the box, the division counts and the definition stay.
  EXPECT_EQ(a.TimeMs, 500);
  EXPECT_EQ(graphs().RootCount, 0);
  EXPECT_EQ(a.AxisScaleX, 2);
  EXPECT_EQ(a.XMax, xMax);
  EXPECT_EQ(a.XDiv, 4);
  EXPECT_EQ(a.Def.Expression, "(x)^2+(y)^2+(z)^2-1");
}

TEST_F(ImplicitMesher, FailedEvaluationsMarkPointsInvalidAndTheirCellsStayEmpty) {
  // 1/x fails on the plane x = 0, which every cell of a two-step grid touches.
  const SolidGraph& a = Mesh("1/(x)", {-1, 1, -1, 1, -1, 1}, 2, 2, 2, false);
  int invalid = 0;
  for (int j = 1; j <= 3; ++j) {
    for (int k = 1; k <= 3; ++k) {
      // With two steps over -1..1, layer i = 2 is x = 0; its 3 × 3 points all fail and are stored
      // with value 0.
      const GridPoint& p = a.GridPoints[GridIndex(a, 2, j, k)];
      EXPECT_TRUE(p.Invalid);
      EXPECT_EQ(p.Value, 0);
      ++invalid;
    }
  }
  EXPECT_EQ(invalid, 9);
  EXPECT_FALSE(a.GridPoints[GridIndex(a, 1, 1, 1)].Invalid);
  // No vertices appear because each cell has a corner in the invalid layer.
  EXPECT_EQ(a.VerticesNumber, 0);
  EXPECT_EQ(a.PolygonsNumber, 0);
}

TEST_F(ImplicitMesher, NoSignChangeKeepsTheEarlierBoxAndZeroErrors) {
  SolidGraph& a = graphs().SolidA;
  a.XMin = -5;
  a.XMax = 7;
  a.MaxErrorVertexIndex = 4;
  // x^2 + 1 is positive everywhere, so no cell changes sign.
  Mesh("(x)^2+1", kUnitCube, 3, 3, 3, false);
  EXPECT_EQ(a.VerticesNumber, 0);
  EXPECT_EQ(a.PolygonsNumber, 0);
  EXPECT_EQ(a.TrianglesNumber, 0);
  EXPECT_EQ(a.MaxError, 0);
  EXPECT_EQ(a.MinError, 0);
  EXPECT_EQ(a.MaxErrorVertexIndex, 0);
  // The box keeps the values set above, and the centre is (-5 + 7) / 2 = 1, while the error index
  // is reset to 0.
  EXPECT_EQ(a.CentreX, 1);
  EXPECT_EQ(a.BorderCorners[0].X, -5);
  EXPECT_EQ(a.BorderCorners[4].X, 7);
}

TEST_F(ImplicitMesher, CurvedCoordinatesSampleTheRadiusFromMinusR) {
  SolidGraph& a = graphs().SolidA;
  a.PhiMax = 42;
  Mesh("(x)^2-1", {0.5, 2, 0, 6.2831853, -1, 1}, 6, 6, 2, false, eval::kCylindrical);
  // The radius range 0.5..2 is widened to -2..2 in the stored definition, the region and the first
  // grid point.
  EXPECT_EQ(a.Def.X1, -2);
  EXPECT_EQ(a.Def.X2, 2);
  EXPECT_EQ(a.RegionCorners[0].X, -2);
  EXPECT_EQ(a.GridPoints[1].X, -2);
  EXPECT_EQ(a.RMin, a.XMin);
  EXPECT_EQ(a.ThetaMax, a.YMax);
  EXPECT_EQ(a.PhiMax, 42);  // cylindrical solids keep the third range
  // The surface r^2 = 1 lies at r = -1 and r = 1, which fixes the radius range.
  EXPECT_NEAR(a.RMin, -1, 1e-3);
  EXPECT_NEAR(a.RMax, 1, 1e-3);

  Mesh("(x)-1", {0.5, 2, 0, 3, 0.2, 1}, 4, 4, 4, false, eval::kSpherical);
  // For a spherical solid the third range follows the Z range, unlike the cylindrical case above.
  EXPECT_EQ(a.PhiMin, a.ZMin);
  EXPECT_EQ(a.PhiMax, a.ZMax);
}

TEST_F(ImplicitMesher, SphericalPolygonsAreStoredReversed) {
  const Region region{-2, 2, 0.5, 2.5, 0.5, 2.5};
  const SolidGraph rectangular = Mesh("(x)-0.3+(y)*0.1", region, 4, 4, 4, false);
  // The same expression, region and grid give the same polygons, each stored in reverse order.
  const SolidGraph& spherical = Mesh("(x)-0.3+(y)*0.1", region, 4, 4, 4, false, eval::kSpherical);
  ASSERT_GT(rectangular.PolygonsNumber, 0);
  ASSERT_EQ(spherical.PolygonsNumber, rectangular.PolygonsNumber);
  ASSERT_EQ(spherical.VerticesNumber, rectangular.VerticesNumber);
  for (int n = 0; n < rectangular.PolygonsNumber; ++n) {
    IndexList reversed = rectangular.Polygons[n].Indices;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(spherical.Polygons[n].Indices, reversed);
  }
}

TEST_F(ImplicitMesher, TimeUsesTheWrappingTickCount) {
  services.clock.now = 0xFFFFFFF0u - 40;  // the start reads 0xFFFFFFF0, the end 0x18
  services.clock.step = 40;
  const SolidGraph& a = Mesh("(x)-0.5", kUnitCube, 2, 2, 2, false);
  // The end tick 0x18 minus the start 0xFFFFFFF0, taken in 32 bits, is 40.
  EXPECT_EQ(a.TimeMs, 40);
}

TEST_F(ImplicitMesher, AFailureInsideKeepsThePreviousSolidAndHidesTheProgressBar) {
  const SolidGraph& a = Mesh("(x)^2+(y)^2+(z)^2-1", {-2, 2, -2, 2, -2, 2}, 6, 6, 6, false);
  const SolidGraph before = a;
  const double eps = graphs().Eps;
  graphs().RootCount = 2;
  FailingClock clock;
  platform::services().clock = &clock;
  // The failing clock makes the second build throw; the checks below show that the previous solid,
  // Eps and the root count are untouched, and Def.Z2 keeps the old region's 2 instead of the
  // failed request's 3.
  EXPECT_THROW(Mesh("(x)-0.1", {0, 1, 0, 1, 0, 3}, 5, 5, 5, true), std::bad_alloc);
  platform::services().clock = &services.clock;
  EXPECT_EQ(a.VerticesNumber, before.VerticesNumber);
  EXPECT_EQ(a.PolygonsNumber, before.PolygonsNumber);
  EXPECT_EQ(a.GridEdgesNumber, before.GridEdgesNumber);
  EXPECT_EQ(a.Def.Z2, 2);
  EXPECT_EQ(a.Vertices.size(), before.Vertices.size());
  EXPECT_EQ(graphs().Eps, eps);
  EXPECT_EQ(graphs().RootCount, 2);
  // The bar is hidden and zeroed even though the build threw.
  EXPECT_FALSE(services.progress.visible);
  EXPECT_EQ(services.progress.value, 0);
}

TEST_F(ImplicitMesher, VertexNumbersBeyondSixteenBitsStayIntact) {
  const SolidGraph& a =
      Mesh("sin(3*(x))+sin(3*(y))+sin(3*(z))", {-5, 5, -5, 5, -5, 5}, 30, 30, 30, true);
  // More than 32768 vertices makes polygon indices above 32767 appear, which a 16-bit index could
  // not hold.
  EXPECT_GT(a.VerticesNumber, 32768);
  int32_t highest = 0;
  for (const GraphPolygon& p : a.Polygons) {
    for (int32_t v : p.Indices) {
      ASSERT_GE(v, 0);
      ASSERT_LT(v, a.VerticesNumber);
      highest = std::max(highest, v);
    }
  }
  EXPECT_GT(highest, 32767);
  int64_t fanned = 0;
  for (const GraphPolygon& p : a.Polygons) fanned += p.Count - 2;
  // Each polygon of n vertices is split into n - 2 triangles, and the last triangle starts at its
  // polygon's first vertex.
  EXPECT_EQ(a.TrianglesNumber, fanned);
  EXPECT_EQ(a.Triangles.back().P1, a.Polygons.back().Indices[0]);
}

}  // namespace
}  // namespace velmora::mesh
