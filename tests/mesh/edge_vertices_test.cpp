// Edge vertices (placement on the edge, the pole test, the edge cache, normals, the box),
// polygons with refused entries and spherical reversal, the fan of triangles, and the error
// estimate.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/edge_vertices.h"
#include "solid_fixture.h"

namespace velmora::mesh {
namespace {

using testing::SolidFixture;

class EdgeVertices : public SolidFixture {
 protected:
  EdgeVertices() {
    solid.GridEdges.assign(4, GridEdge{});
    graphs().Eps = 0.01;
    // As after a sampling pass: every evaluation writes all three coordinates.
    eval::evalState().XChanged = eval::evalState().YChanged = true;
  }
  void Formula(const char* text) { eval::evalState().ExprA = text; }
  static GridPoint At(double x, double y, double z, double value) {
    GridPoint p;
    p.X = x;
    p.Y = y;
    p.Z = z;
    p.Value = value;
    return p;
  }

  SolidGraph solid;
};

TEST_F(EdgeVertices, PlacesTheVertexOnTheEdge) {
  struct Case {
    const char* formula;
    GridPoint a, b;
    double x;  // expected position along x (y = z = 0)
    double tolerance;
  };
  const Case cases[] = {
      // Both ends zero: at A. One end zero: at that end, exactly.
      {"(x)", At(0.25, 0, 0, 0), At(0.75, 0, 0, 0), 0.25, 0},
      {"(x)-0.75", At(0.25, 0, 0, -0.5), At(0.75, 0, 0, 0), 0.75, 0},
      // The second midpoint is an exact zero and ends the halving there.
      {"(x)-0.25", At(0, 0, 0, -0.25), At(1, 0, 0, 0.75), 0.25, 0},
      // Nine halvings of an edge of length 1 end within 1/1024 of the root.
      {"(x)-0.3", At(1, 0, 0, 0.7), At(0, 0, 0, -0.3), 0.3, 1.0 / 1024},
  };
  for (const Case& c : cases) {
    Formula(c.formula);
    SolidGraph g = solid;
    const int32_t n = EdgeVertex(g, 1, c.a, c.b);
    ASSERT_EQ(n, 0) << c.formula;
    EXPECT_NEAR(g.Vertices[0].X, c.x, c.tolerance) << c.formula;
    EXPECT_EQ(g.Vertices[0].Y, 0);
    EXPECT_NEAR(g.Vertices[0].NX, 1, 1e-6);
    EXPECT_TRUE(g.Vertices[0].Flag);
    EXPECT_TRUE(g.GridEdges[1].HasVertex);
    EXPECT_EQ(g.GridEdges[1].Vertex, 0);
    EXPECT_EQ(g.VerticesNumber, 1);
    EXPECT_EQ(g.XMin, g.Vertices[0].X);
    EXPECT_EQ(g.XMax, g.Vertices[0].X);
  }
}

TEST_F(EdgeVertices, TheEdgeCacheReturnsTheSameVertex) {
  Formula("(y)-0.5");
  const GridPoint a = At(0, 0, 0, -0.5), b = At(0, 1, 0, 0.5);
  EXPECT_EQ(EdgeVertex(solid, 2, a, b), 0);
  EXPECT_EQ(EdgeVertex(solid, 2, b, a), 0);
  EXPECT_EQ(solid.VerticesNumber, 1);
  // Another edge ending at the same zero grid point makes a vertex of its own there.
  const GridPoint zero = At(0, 0.5, 0, 0);
  EXPECT_EQ(EdgeVertex(solid, 1, zero, b), 1);
  EXPECT_EQ(EdgeVertex(solid, 3, zero, a), 2);
  EXPECT_EQ(solid.Vertices[1].Y, solid.Vertices[2].Y);
  // The box widens with each vertex.
  Formula("(y)+(x)-1");
  EXPECT_EQ(EdgeVertex(solid, 0, At(2, -1, 4, 0), b), 3);
  EXPECT_EQ(solid.XMax, 2);
  EXPECT_EQ(solid.YMin, -1);
  EXPECT_EQ(solid.ZMax, 4);
  EXPECT_EQ(solid.ZMin, 0);
}

TEST_F(EdgeVertices, APoleOrAFailureAtTheLastHalvingGivesNoVertex) {
  // 1/x from -1 to 1: the bracket closes in on x = 0, where |f| exceeds both end values.
  Formula("1/(x)");
  EXPECT_EQ(EdgeVertex(solid, 1, At(-1, 0, 0, -1), At(1, 0, 0, 1)), -1);
  EXPECT_FALSE(solid.GridEdges[1].HasVertex);
  EXPECT_EQ(solid.VerticesNumber, 0);
  EXPECT_TRUE(solid.Vertices.empty());
  // A text that fails everywhere rejects the edge as well.
  Formula("1/0");
  EXPECT_EQ(EdgeVertex(solid, 2, At(0, 0, 0, -1), At(1, 0, 0, 1)), -1);
  EXPECT_EQ(solid.VerticesNumber, 0);
}

TEST_F(EdgeVertices, AFailureDuringTheHalvingMovesTheNegativeEnd) {
  // f fails for x < 0.2 (square root of a negative number); the first midpoints fail and the
  // negative end creeps towards the positive end until the halving works again.
  Formula("sqr((x)-0.2)-0.5");
  const int32_t n = EdgeVertex(solid, 1, At(1, 0, 0, 0.39), At(-1, 0, 0, -1));
  ASSERT_EQ(n, 0);
  EXPECT_NEAR(solid.Vertices[0].X, 0.45, 0.01);
}

TEST_F(EdgeVertices, AVanishingGradientLeavesTheNormalZero) {
  Formula("1");
  ASSERT_EQ(EdgeVertex(solid, 1, At(0.5, 0.5, 0.5, 0), At(1, 0.5, 0.5, 1)), 0);
  EXPECT_EQ(solid.Vertices[0].NX, 0);
  EXPECT_EQ(solid.Vertices[0].NY, 0);
  EXPECT_EQ(solid.Vertices[0].NZ, 0);
}

TEST_F(EdgeVertices, CentralDifferencesEvaluateMinusBeforePlusAxisByAxis) {
  std::vector<double> xs;
  const Vector3D n = CentralDifferenceNormal(
      [&](double x, double y, double z) {
        xs.push_back(x + 10 * y + 100 * z);
        return 3 * x + 4 * z;
      },
      1, 0, 0, 0.5);
  EXPECT_EQ(xs, (std::vector<double>{0.5, 1.5, -4, 6, -49, 51}));
  EXPECT_DOUBLE_EQ(n.X, 0.6);
  EXPECT_DOUBLE_EQ(n.Y, 0);
  EXPECT_DOUBLE_EQ(n.Z, 0.8);
}

TEST_F(EdgeVertices, PolygonsSkipRefusedEntriesAndReverseAsAsked) {
  struct Case {
    std::vector<int32_t> list;
    bool reverse;
    int coordinate;
    std::vector<int32_t> stored;  // empty: nothing added
  };
  const Case cases[] = {
      {{5, -1, 8, 9}, false, eval::kRectangular, {5, 8, 9}},
      {{5, -1, -1}, false, eval::kRectangular, {}},
      {{1, 2, 3, 4}, true, eval::kRectangular, {4, 3, 2, 1}},
      {{1, 2, 3}, false, eval::kSpherical, {3, 2, 1}},
      {{1, 2, 3}, true, eval::kSpherical, {1, 2, 3}},
      {{1, 2, 3}, false, eval::kCylindrical, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SolidGraph g;
    g.Def.Coordinate = c.coordinate;
    AddPolygon(g, c.list.data(), static_cast<int>(c.list.size()), c.reverse);
    if (c.stored.empty()) {
      EXPECT_EQ(g.PolygonsNumber, 0);
      EXPECT_TRUE(g.Polygons.empty());
      continue;
    }
    ASSERT_EQ(g.PolygonsNumber, 1);
    EXPECT_EQ(g.Polygons[0].Indices, c.stored);
    EXPECT_EQ(g.Polygons[0].Count, static_cast<int>(c.stored.size()));
    EXPECT_EQ(g.Polygons[0].Flag, 1);
  }
}

TEST_F(EdgeVertices, PolygonsAreFannedFromTheirFirstVertexWithTheirFlag) {
  SolidGraph g;
  const int32_t hexagon[] = {10, 11, 12, 13, 14, 15};
  const int32_t triangle[] = {1, 2, 3};
  AddPolygon(g, hexagon, 6, false);
  AddPolygon(g, triangle, 3, false);
  g.Polygons[0].Flag = -1;
  TriangulatePolygons(g);
  ASSERT_EQ(g.TrianglesNumber, 5);
  const int32_t expected[5][4] = {
      {10, 11, 12, -1}, {10, 12, 13, -1}, {10, 13, 14, -1}, {10, 14, 15, -1}, {1, 2, 3, 1}};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(g.Triangles[n].P1, expected[n][0]);
    EXPECT_EQ(g.Triangles[n].P2, expected[n][1]);
    EXPECT_EQ(g.Triangles[n].P3, expected[n][2]);
    EXPECT_EQ(g.Triangles[n].Flag, expected[n][3]);
  }
}

TEST_F(EdgeVertices, ErrorEstimateKeepsBothExtremesAroundZeroAndTiesGoLater) {
  Formula("(x)");
  SolidGraph g;
  for (double x : {0.0, 0.5, -0.25, 0.5, -0.25, 0.125}) {
    GraphVertex v;
    v.X = x;
    g.Vertices.push_back(v);
  }
  g.VerticesNumber = 6;
  g.MaxError = 9;
  EstimateError(g);
  EXPECT_EQ(g.MaxError, 0.5);
  EXPECT_EQ(g.MaxErrorVertexIndex, 3);
  EXPECT_EQ(g.MinError, -0.25);
  EXPECT_EQ(g.MinErrorVertexIndex, 4);
  EXPECT_EQ(g.Vertices[5].RealValue, 0.125);
  // A failed evaluation stores the evaluator's failure value and is not tested.
  Formula("1/0");
  EstimateError(g);
  EXPECT_EQ(g.Vertices[1].RealValue, 0);
  EXPECT_EQ(g.MaxErrorVertexIndex, 5);
  EXPECT_EQ(g.MinError, 0);
}

}  // namespace
}  // namespace velmora::mesh
