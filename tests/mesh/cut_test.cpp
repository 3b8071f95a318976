// Cutting a solid by another solid's function: the quad cases with their pieces and cut
// lines, the flags of polygons and triangles, cut-vertex positions and normals, and
// re-cutting.
#include "mesh/cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/evaluation.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"
#include "platform/scripted_services.h"

namespace velmora::mesh {
namespace {

using Indices = std::vector<int32_t>;

class CutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphRecords();
    eval::evalState() = eval::EvalState{};
    eval::evalState().UseParser = true;
    eval::evalState().UseExprB = true;
    graphs().Eps = 0.01;
  }

  // The cutting function of Solid A is Solid B's text.
  static void CutBy(const std::string& exprB) { eval::evalState().ExprB = exprB; }

  // Adds a vertex in the plane z = 0 with the solid's own normal (0, 0, 1).
  static int32_t AddVertex(SolidGraph& g, double x, double y) {
    GraphVertex v;
    v.X = x;
    v.Y = y;
    v.NZ = 1;
    v.Flag = true;
    g.Vertices.push_back(v);
    g.UncutVerticesNumber = ++g.VerticesNumber;
    return g.VerticesNumber - 1;
  }

  // Adds a polygon, fanned into triangles as the mesher fans it.
  static void AddPolygon(SolidGraph& g, const Indices& corners) {
    GraphPolygon p;
    p.Indices = corners;
    p.Count = static_cast<int16_t>(corners.size());
    p.Flag = 1;
    g.Polygons.push_back(p);
    ++g.PolygonsNumber;
    for (std::size_t q = 0; q + 2 < corners.size(); ++q) {
      g.Triangles.push_back({corners[0], corners[q + 1], corners[q + 2], 1});
      ++g.TrianglesNumber;
    }
  }

  // The unit square A(0,0) B(1,0) C(1,1) D(0,1) as vertices 0..3 and one quad.
  static SolidGraph& UnitQuad() {
    SolidGraph& g = graphs().SolidA;
    AddVertex(g, 0, 0);
    AddVertex(g, 1, 0);
    AddVertex(g, 1, 1);
    AddVertex(g, 0, 1);
    AddPolygon(g, {0, 1, 2, 3});
    return g;
  }

  static void ExpectAt(const SolidGraph& g, int32_t n, double x, double y) {
    ASSERT_LT(n, g.VerticesNumber);
    EXPECT_DOUBLE_EQ(g.Vertices[n].X, x) << "vertex " << n;
    EXPECT_DOUBLE_EQ(g.Vertices[n].Y, y) << "vertex " << n;
  }

  static void ExpectCountsMatchArrays(const SolidGraph& g) {
    EXPECT_EQ(g.VerticesNumber, static_cast<int32_t>(g.Vertices.size()));
    EXPECT_EQ(g.CutPolygonsNumber, static_cast<int32_t>(g.CutPolygons.size()));
    EXPECT_EQ(g.CutTrianglesNumber, static_cast<int32_t>(g.CutTriangles.size()));
    EXPECT_EQ(g.CutLinesNumber, static_cast<int32_t>(g.CutLines.size()));
    for (const GraphPolygon& p : g.CutPolygons) {
      EXPECT_EQ(p.Count, static_cast<int16_t>(p.Indices.size()));
      for (int32_t i : p.Indices) EXPECT_TRUE(i >= 0 && i < g.VerticesNumber);
    }
  }

  platform::ScopedServices services_;
};

// The quad cases: each function puts the corners on the sides given, and crosses zero
// exactly at the middle of every crossing edge, so the first midpoint is the cut vertex.
struct QuadCase {
  const char* sides;
  const char* cutting;
  Indices plus, minus;
  std::vector<GraphLine> lines;
  std::vector<std::pair<double, double>> cutVertices;  // positions of vertices 4, 5, ...
};

TEST_F(CutTest, QuadCasesGivePiecesAndCutLines) {
  // Vertices: A 0, B 1, C 2, D 3; cut vertices from 4 on, in the order they are made.
  const QuadCase cases[] = {
      // + + - -: BC = 4, DA = 5.
      {"++--", "0.5-(y)", {0, 1, 4, 5}, {4, 2, 3, 5}, {{4, 5}}, {{1, 0.5}, {0, 0.5}}},
      // - + + -: AB = 4, CD = 5; the line comes from the pair of entry 0 and the last entry.
      {"-++-", "(x)-0.5", {4, 1, 2, 5}, {0, 4, 5, 3}, {{4, 5}}, {{0.5, 0}, {0.5, 1}}},
      // - + - +: AB = 4, BC = 5, CD = 6, DA = 7; both pieces hold all their parts.
      {"-+-+",
       "(0-1)*((x)-0.5)*((y)-0.5)",
       {4, 1, 5, 6, 3, 7},
       {0, 4, 5, 2, 6, 7},
       {{5, 6}, {4, 7}},
       {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}},
  };
  for (const QuadCase& c : cases) {
    SCOPED_TRACE(c.sides);
    SetUp();
    SolidGraph& g = UnitQuad();
    CutBy(c.cutting);
    CutMesh(g);

    for (int v = 0; v < 4; ++v) EXPECT_EQ(g.Vertices[v].Flag, c.sides[v] == '+') << v;
    EXPECT_EQ(g.Polygons[0].Flag, 0);
    ASSERT_EQ(g.CutPolygonsNumber, 2);
    EXPECT_EQ(g.CutPolygons[0].Indices, c.plus);
    EXPECT_EQ(g.CutPolygons[0].Flag, 1);
    EXPECT_EQ(g.CutPolygons[1].Indices, c.minus);
    EXPECT_EQ(g.CutPolygons[1].Flag, -1);
    ASSERT_EQ(g.CutLinesNumber, static_cast<int32_t>(c.lines.size()));
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      EXPECT_EQ(g.CutLines[k].P1, c.lines[k].P1);
      EXPECT_EQ(g.CutLines[k].P2, c.lines[k].P2);
    }
    EXPECT_EQ(g.UncutVerticesNumber, 4);
    ASSERT_EQ(g.VerticesNumber, 4 + static_cast<int32_t>(c.cutVertices.size()));
    for (std::size_t k = 0; k < c.cutVertices.size(); ++k) {
      ExpectAt(g, 4 + static_cast<int32_t>(k), c.cutVertices[k].first, c.cutVertices[k].second);
      const GraphVertex& cut = g.Vertices[4 + k];
      EXPECT_TRUE(cut.Flag);
      EXPECT_EQ(cut.OtherValue, 0);
      EXPECT_EQ(cut.RealValue, 0);
    }

    ExpectCountsMatchArrays(g);
  }
}

TEST_F(CutTest, PiecesAreFannedFromTheirFirstEntryWithTheirFlag) {
  // + + - -: plus piece (A, B, BC, DA) and minus piece (BC, C, D, DA).
  SolidGraph& g = UnitQuad();
  CutBy("0.5-(y)");
  CutMesh(g);
  const GraphTriangle expected[] = {{0, 1, 4, 1}, {0, 4, 5, 1}, {4, 2, 3, -1}, {4, 3, 5, -1}};
  ASSERT_EQ(g.CutTrianglesNumber, 4);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.CutTriangles[k].P1, expected[k].P1);
    EXPECT_EQ(g.CutTriangles[k].P2, expected[k].P2);
    EXPECT_EQ(g.CutTriangles[k].P3, expected[k].P3);
    EXPECT_EQ(g.CutTriangles[k].Flag, expected[k].Flag);
  }
}

TEST_F(CutTest, TriangleFlagsFollowTheirOwnVertices) {
  // Only D is on the minus side: triangle (A, B, C) lies wholly on the plus side while its
  // polygon crosses; triangle (A, C, D) crosses.
  SolidGraph& g = UnitQuad();
  CutBy("(x)-(y)+0.5");
  CutMesh(g);
  EXPECT_EQ(g.Polygons[0].Flag, 0);
  EXPECT_EQ(g.Triangles[0].Flag, 1);
  EXPECT_EQ(g.Triangles[1].Flag, 0);
  EXPECT_EQ(g.CutPolygonsNumber, 2);
}

TEST_F(CutTest, SolidOnOneSideHasNoCutPieces) {
  struct Case {
    const char* cutting;
    bool vertexFlag;
    int16_t flag;
    double otherValue;
  };
  // Wholly plus, wholly minus, and exactly zero everywhere (the plus side).
  for (const Case& c : {Case{"2", true, 1, 2}, Case{"0-2", false, -1, -2}, Case{"0", true, 1, 0}}) {
    SCOPED_TRACE(c.cutting);
    SetUp();
    SolidGraph& g = UnitQuad();
    CutBy(c.cutting);
    CutMesh(g);
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(g.Vertices[v].Flag, c.vertexFlag);
      EXPECT_EQ(g.Vertices[v].OtherValue, c.otherValue);
    }
    EXPECT_EQ(g.Polygons[0].Flag, c.flag);
    for (const GraphTriangle& t : g.Triangles) EXPECT_EQ(t.Flag, c.flag);
    EXPECT_EQ(g.VerticesNumber, 4);
    EXPECT_EQ(g.CutPolygonsNumber, 0);
    EXPECT_EQ(g.CutTrianglesNumber, 0);
    EXPECT_EQ(g.CutLinesNumber, 0);
    ExpectCountsMatchArrays(g);
  }
}

TEST_F(CutTest, FailedEvaluationCountsAsZeroOnThePlusSide) {
  // 1/(x) cannot be evaluated at A and D (x = 0); B and C are positive.
  SolidGraph& g = UnitQuad();
  CutBy("(0-1)/(x)");
  CutMesh(g);
  EXPECT_TRUE(g.Vertices[0].Flag);
  EXPECT_EQ(g.Vertices[0].OtherValue, 0);
  EXPECT_FALSE(g.Vertices[1].Flag);
  EXPECT_DOUBLE_EQ(g.Vertices[1].OtherValue, -1);
}

TEST_F(CutTest, CutVertexIsHalvedTenTimesWithTheOtherFunctionsNormal) {
  // 0.3 - y crosses edge B-C and edge D-A at y = 0.3, never at a midpoint: ten halvings
  // leave the vertex within 1/2048 of the crossing.
  SolidGraph& g = UnitQuad();
  CutBy("0.3-(y)");
  CutMesh(g);
  ASSERT_EQ(g.VerticesNumber, 6);
  for (int n = 4; n < 6; ++n) {
    const GraphVertex& v = g.Vertices[n];
    EXPECT_NEAR(v.Y, 0.3, 1.0 / 2048);
    EXPECT_NE(v.Y, 0.3);
    // The gradient of the cutting function, not the solid's own normal (0, 0, 1).
    EXPECT_DOUBLE_EQ(v.NX, 0);
    EXPECT_DOUBLE_EQ(v.NY, -1);
    EXPECT_DOUBLE_EQ(v.NZ, 0);
  }
  EXPECT_DOUBLE_EQ(g.Vertices[4].X, 1);
  EXPECT_DOUBLE_EQ(g.Vertices[5].X, 0);
}

TEST_F(CutTest, CutEdgeVertexOnOneSideAddsNothing) {
  SolidGraph& g = UnitQuad();
  CutBy("0.5-(y)");
  CutMesh(g);
  const int32_t before = g.VerticesNumber;
  EXPECT_EQ(CutEdgeVertex(g, 0, 1), -1);  // A and B both plus
  EXPECT_EQ(CutEdgeVertex(g, 2, 3), -1);  // C and D both minus
  EXPECT_EQ(g.VerticesNumber, before);
}

TEST_F(CutTest, SharedCrossingEdgeGetsOneCutVertexPerPolygon) {
  // Two quads side by side share the edge B-C, which the cut crosses.
  SolidGraph& g = UnitQuad();
  AddVertex(g, 2, 0);  // E = 4
  AddVertex(g, 2, 1);  // F = 5
  AddPolygon(g, {1, 4, 5, 2});
  CutBy("0.5-(y)");
  CutMesh(g);
  EXPECT_EQ(g.UncutVerticesNumber, 6);
  ASSERT_EQ(g.VerticesNumber, 10);
  // First quad: BC = 6, DA = 7; second quad: EF = 8, CB = 9.
  ExpectAt(g, 6, 1, 0.5);
  ExpectAt(g, 9, 1, 0.5);
  ASSERT_EQ(g.CutLinesNumber, 2);
  EXPECT_EQ(g.CutLines[0].P1, 6);
  EXPECT_EQ(g.CutLines[0].P2, 7);
  EXPECT_EQ(g.CutLines[1].P1, 8);
  EXPECT_EQ(g.CutLines[1].P2, 9);
  EXPECT_EQ(g.CutPolygonsNumber, 4);
  ExpectCountsMatchArrays(g);
}

TEST_F(CutTest, CuttingTwiceGivesTheSameResult) {
  SolidGraph& g = UnitQuad();
  CutBy("(0-1)*((x)-0.5)*((y)-0.5)");
  CutMesh(g);
  const SolidGraph first = g;
  CutMesh(g);
  EXPECT_EQ(g.VerticesNumber, first.VerticesNumber);
  EXPECT_EQ(g.Vertices.size(), first.Vertices.size());
  for (std::size_t n = 0; n < first.Vertices.size(); ++n) {
    EXPECT_EQ(g.Vertices[n].X, first.Vertices[n].X);
    EXPECT_EQ(g.Vertices[n].Y, first.Vertices[n].Y);
    EXPECT_EQ(g.Vertices[n].Flag, first.Vertices[n].Flag);
  }
  ASSERT_EQ(g.CutPolygonsNumber, first.CutPolygonsNumber);
  for (int k = 0; k < g.CutPolygonsNumber; ++k)
    EXPECT_EQ(g.CutPolygons[k].Indices, first.CutPolygons[k].Indices);
  EXPECT_EQ(g.CutTrianglesNumber, first.CutTrianglesNumber);
  EXPECT_EQ(g.CutLinesNumber, first.CutLinesNumber);

  // A second cut by another function depends only on that function.
  CutBy("2");
  CutMesh(g);
  EXPECT_EQ(g.VerticesNumber, 4);
  EXPECT_EQ(g.CutPolygonsNumber, 0);
  EXPECT_EQ(g.Polygons[0].Flag, 1);
  ExpectCountsMatchArrays(g);
}

TEST_F(CutTest, SolidWithoutVerticesIsLeftUntouched) {
  SolidGraph& g = graphs().SolidA;
  g.CutLinesNumber = 0;
  CutBy("(x)");
  CutMesh(g);
  EXPECT_EQ(g.VerticesNumber, 0);
  EXPECT_TRUE(g.Vertices.empty());

  // An uncut count beyond the vertices (a record emptied elsewhere) never reaches past them.
  SolidGraph& a = UnitQuad();
  a.UncutVerticesNumber = 99;
  CutBy("0.5-(y)");
  CutMesh(a);
  EXPECT_EQ(a.UncutVerticesNumber, 4);
  EXPECT_EQ(a.VerticesNumber, 6);
  ExpectCountsMatchArrays(a);
}

TEST_F(CutTest, MeshedSphereCutByAPlane) {
  // Plot B: the unit sphere cut by the plane z = 0.2, both meshed on one grid.
  eval::EvalState& st = eval::evalState();
  st.ExprA = "(x)^2+(y)^2+(z)^2-1";
  st.ExprB = "(z)-0.2";
  SolidGraph& g = graphs().SolidA;
  st.UseExprB = false;
  BuildImplicitMesh(g, 2, -2, 2, -2, 2, -2, 8, 8, 8, false);
  ASSERT_GT(g.PolygonsNumber, 0);
  st.UseExprB = true;
  CutMesh(g);

  ExpectCountsMatchArrays(g);
  ASSERT_GT(g.CutLinesNumber, 0);
  for (int32_t n = 0; n < g.UncutVerticesNumber; ++n)
    EXPECT_EQ(g.Vertices[n].Flag, g.Vertices[n].Z >= 0.2) << n;
  // Cut vertices lie on the plane to within a 1/1024 of a grid edge's diagonal, with the
  // plane's normal.
  for (int32_t n = g.UncutVerticesNumber; n < g.VerticesNumber; ++n) {
    EXPECT_NEAR(g.Vertices[n].Z, 0.2, 0.5 * 1.8 / 1024) << n;
    EXPECT_DOUBLE_EQ(g.Vertices[n].NZ, 1) << n;
  }
  for (const GraphLine& l : g.CutLines) {
    EXPECT_GE(l.P1, g.UncutVerticesNumber);
    EXPECT_GE(l.P2, g.UncutVerticesNumber);
    EXPECT_LT(l.P2, g.VerticesNumber);
  }
  int crossing = 0;
  for (const GraphPolygon& p : g.Polygons) crossing += p.Flag == 0 ? 1 : 0;
  EXPECT_EQ(g.CutPolygonsNumber, 2 * crossing);
  for (const GraphTriangle& t : g.Triangles) {
    const int plus = g.Vertices[t.P1].Flag + g.Vertices[t.P2].Flag + g.Vertices[t.P3].Flag;
    EXPECT_EQ(t.Flag, plus == 3 ? 1 : plus == 0 ? -1 : 0);
  }

  const int32_t vertices = g.VerticesNumber, lines = g.CutLinesNumber;
  CutMesh(g);
  EXPECT_EQ(g.VerticesNumber, vertices);
  EXPECT_EQ(g.CutLinesNumber, lines);
  ExpectCountsMatchArrays(g);
}

}  // namespace
}  // namespace velmora::mesh
