// Graphs computed by the meshers, written and read back: a solid placed in the display space
// and cut by a second solid, a parametric surface with failed points, and a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eval/evaluation.h"
#include "eval/formula_text.h"
#include "files/graph_file.h"
#include "graph_test_support.h"
#include "mesh/cut.h"
#include "mesh/implicit_mesher.h"
#include "mesh/param_curve.h"
#include "mesh/param_surface.h"
#include "mesh/placement.h"

namespace velmora::files {
namespace {

using testing::FixtureTime;

// Adds a fresh evaluator state to the graph-file base before and after each test, because the
// tests below set expressions and options in that shared state before meshing.
class ComputedGraphTest : public testing::GraphFileTest {
 protected:
  void SetUp() override {
    GraphFileTest::SetUp();
    eval::evalState() = eval::EvalState{};
    // The reset comes first, so every test starts from the default state with only the parser
    // switched on.
    eval::evalState().UseParser = true;
  }
  void TearDown() override {
    // The evaluator is reset before the base's teardown, so one test's expressions and flags never
    // reach the next test.
    eval::evalState() = eval::EvalState{};
    GraphFileTest::TearDown();
  }
  // Writes the kind, reads it back, and checks that writing again gives the same bytes.
  void RoundTrip(int kind) {
    auto first = GraphFileBytes(records(), kind, FixtureTime());
    ASSERT_TRUE(first);
    // The read must report the same kind that was written, and no message may have been shown
    // while reading.
    ASSERT_EQ(ReadGraphBytes(*first, records()), kind);
    EXPECT_TRUE(services_.messages.shown.empty());
    auto second = GraphFileBytes(records(), kind, FixtureTime());
    ASSERT_TRUE(second);
    // Equal bytes on the second write show that reading restored every field the file carries.
    EXPECT_TRUE(*second == *first);
  }
};

TEST_F(ComputedGraphTest, PlacedSolidCutBySolidBReadsBackUncut) {
  auto& ev = eval::evalState();
  mesh::SolidGraph& a = records().SolidA;
  a.Def.Expression = "x^2+y^2+z^2-1";
  ev.ExprA = eval::PrepareSolidText(a.Def.Expression, false);
  ev.ExprB = eval::PrepareSolidText("x-0.3", false);
  // Meshes the unit sphere over bounds of 1.5 and -1.5 on each axis, with the three 12s as the
  // grid arguments.
  mesh::BuildImplicitMesh(a, 1.5, -1.5, 1.5, -1.5, 1.5, -1.5, 12, 12, 12, true);
  ASSERT_GT(a.VerticesNumber, 100);
  // This copy is taken before placement and cutting, and the read-back solid is compared with it.
  const mesh::SolidGraph computed = a;
  mesh::TranslateMesh(a, -a.CentreX, -a.CentreY, -a.CentreZ);
  mesh::ScaleMesh(a, 4 / 3.0);
  // The cut by x-0.3 runs only while UseExprB is set, and the flag is cleared straight after.
  ev.UseExprB = true;
  mesh::CutMesh(a);
  ev.UseExprB = false;
  ASSERT_GT(a.VerticesNumber, a.UncutVerticesNumber);  // the cut made vertices

  RoundTrip(kImplicitGraph);
  const mesh::SolidGraph& r = records().SolidA;
  // After reading, the solid has the counts of the computed, uncut mesh and no cut lines, so
  // neither the placement nor the cut comes back.
  EXPECT_EQ(r.VerticesNumber, computed.VerticesNumber);
  EXPECT_EQ(r.TrianglesNumber, computed.TrianglesNumber);
  EXPECT_EQ(r.PolygonsNumber, computed.PolygonsNumber);
  EXPECT_EQ(r.CutLinesNumber, 0);
  double worst = 0;
  for (int32_t i = 0; i < r.VerticesNumber; ++i) {
    worst = std::max(worst, std::fabs(r.Vertices[i].X - computed.Vertices[i].X));
    worst = std::max(worst, std::fabs(r.Vertices[i].Z - computed.Vertices[i].Z));
  }
  EXPECT_LT(worst, 1e-12);  // the data coordinates, apart from the last digits
  EXPECT_EQ(r.Triangles[5].P2, computed.Triangles[5].P2);
  EXPECT_EQ(r.Polygons[7].Indices, computed.Polygons[7].Indices);
  EXPECT_NEAR(r.MinError, computed.MinError, 1e-15);  // read back, 15 digits
}

TEST_F(ComputedGraphTest, SurfaceWithFailedPointsAndCurve) {
  auto& ev = eval::evalState();
  ev.ParamOption = eval::kParamUV;
  mesh::ParamGraph& p = records().ParamSurface;
  p.X.Expression = "u";
  p.Y.Expression = "v";
  p.Z.Expression = "sqr(u)";  // fails where u < 0
  ev.ParamX = "(u)";
  ev.ParamY = "(v)";
  ev.ParamZ = "sqr((u))";
  mesh::BuildParamSurface(p, 1, 1, -1, -1, 8, 6);
  const int32_t valid = p.VerticesNumber;
  ASSERT_GT(valid, 0);
  // Failed points leave fewer valid vertices than slots, and both the count and the slot count
  // must survive the round trip.
  ASSERT_LT(static_cast<size_t>(valid), p.Vertices.size());
  const size_t slots = p.Vertices.size();
  RoundTrip(kParamSurfaceGraph);
  EXPECT_EQ(records().ParamSurface.VerticesNumber, valid);
  EXPECT_EQ(records().ParamSurface.Vertices.size(), slots);

  mesh::CurveGraph& c = records().ParamCurve;
  ev.ParamOption = eval::kParamT;
  ev.ParamX = "cos((t))";
  ev.ParamY = "sin((t))";
  ev.ParamZ = "(t)/5";
  // Builds the curve for t between 0 and 6.28 with a count of 40, which comes back as 40 lines.
  mesh::BuildParamCurve(c, 6.28, 0, 40);
  ASSERT_GT(c.VerticesNumber, 0);
  RoundTrip(kParamCurveGraph);
  EXPECT_EQ(records().ParamCurve.LinesNumber, 40);
}

}  // namespace
}  // namespace velmora::files
