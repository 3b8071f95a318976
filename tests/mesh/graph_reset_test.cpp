// The reset of graph data after real computations: every mesh emptied, nothing left that
// numbers into an emptied array, definitions and placement of the solids kept, and a reset of
// empty records.
#include "mesh/graph_reset.h"

#include <gtest/gtest.h>

#include "eval/evaluation.h"
#include "mesh/cut.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"
#include "mesh/param_curve.h"
#include "mesh/param_surface.h"
#include "mesh/placement.h"
#include "mesh/roots.h"
#include "platform/scripted_services.h"

namespace velmora::mesh {
namespace {

// Each test starts from emptied graph records and a default-constructed evaluation state, because
// both are shared by every test in the run; services_ is a member, so it lives exactly as long as
// each test.
class GraphResetTest : public ::testing::Test {
 protected:
  // The records are emptied first and the evaluation state is then replaced wholesale, so no
  // expression, flag or option set by an earlier test reaches the next one.
  void SetUp() override {
    ResetGraphRecords();
    eval::evalState() = eval::EvalState{};
  }

  // Plot B of a sphere cut by a plane, Calculate Value, a parametric surface on both panels
  // and a curve.
  static void ComputeEverything() {
    GraphRecords& r = graphs();
    eval::EvalState& st = eval::evalState();
    st.UseParser = true;
    st.ExprA = "(x)^2+(y)^2+(z)^2-1";
    st.ExprB = "(z)-0.2";
    r.SolidA.Def.Expression = "x^2+y^2+z^2-1";
    // The flag is flipped around each build and each cut, so each solid is cut with the flag
    // opposite to the one it was built with.
    st.UseExprB = false;
    // Six divisions per axis (XDiv is checked as 6 after the reset); the final false picks the
    // build that the capacity test contrasts with a true, tetrahedra build.
    BuildImplicitMesh(r.SolidA, 2, -2, 2, -2, 2, -2, 6, 6, 6, false);
    st.UseExprB = true;
    BuildImplicitMesh(r.SolidB, 2, -2, 2, -2, 2, -2, 6, 6, 6, false);
    CutMesh(r.SolidA);
    st.UseExprB = false;
    CutMesh(r.SolidB);
    for (SolidGraph* g : {&r.SolidA, &r.SolidB}) {
      // Both solids are moved by minus Solid A's centre and scaled, so the placement fields hold
      // computed values that the reset must then keep.
      TranslateMesh(*g, -r.SolidA.CentreX, -r.SolidA.CentreY, -r.SolidA.CentreZ);
      ScaleMesh(*g, 1);
    }
    // The later assertion that RootCount is 2 relies on this line crossing the unit sphere twice.
    FindRootsOnLine(r.SolidA, 0.1, 0.1, kPlaneXY);

    st.ParamOption = eval::kParamUV;
    st.ParamX = "(u)";
    st.ParamY = "(v)";
    st.ParamZ = "(u)*(v)+1";
    // The definition is set by hand so its survival can be compared after the reset.
    r.ParamSurface.X.Expression = "u";
    // uDiv 4 and uMax 1 from this call are checked after the reset.
    BuildParamSurface(r.ParamSurface, 1, 1, 0, 0, 4, 4);
    BuildParamSurface(r.ParamSurface2, 1, 1, 0, 0, 3, 3);
    st.ParamOption = eval::kParamT;
    st.ParamX = "(t)";
    st.ParamY = "(t)*(t)";
    st.ParamZ = "1";
    // The eight divisions given here are checked as uDiv after the reset.
    BuildParamCurve(r.ParamCurve, 1, 0, 8);
  }

  // Every count and every number that indexes into an array lies within that array.
  static void ExpectNothingPointsPastItsArray(const SolidGraph& g) {
    EXPECT_LE(g.VerticesNumber, static_cast<int32_t>(g.Vertices.size()));
    // The uncut vertices are a leading part of the vertex array, so their count never exceeds the
    // total.
    EXPECT_LE(g.UncutVerticesNumber, g.VerticesNumber);
    EXPECT_LE(g.TrianglesNumber, static_cast<int32_t>(g.Triangles.size()));
    EXPECT_LE(g.PolygonsNumber, static_cast<int32_t>(g.Polygons.size()));
    EXPECT_LE(g.CutLinesNumber, static_cast<int32_t>(g.CutLines.size()));
    EXPECT_LE(g.CutTrianglesNumber, static_cast<int32_t>(g.CutTriangles.size()));
    EXPECT_LE(g.CutPolygonsNumber, static_cast<int32_t>(g.CutPolygons.size()));
    EXPECT_LE(g.GridPointsNumber, static_cast<int32_t>(g.GridPoints.size()));
    EXPECT_LE(g.GridEdgesNumber, static_cast<int32_t>(g.GridEdges.size()));
    // With no vertices, any error index other than 0 would number into an empty array.
    if (g.VerticesNumber == 0) {
      EXPECT_EQ(g.MaxErrorVertexIndex, 0);
      EXPECT_EQ(g.MinErrorVertexIndex, 0);
    } else {
      EXPECT_LT(g.MaxErrorVertexIndex, g.VerticesNumber);
      EXPECT_LT(g.MinErrorVertexIndex, g.VerticesNumber);
    }
  }

  static void ExpectSolidEmpty(const SolidGraph& g) {
    // The counts are summed, so a single count left behind shows up as a nonzero total.
    EXPECT_EQ(g.GridPointsNumber + g.GridEdgesNumber + g.VerticesNumber + g.SpareListNumber +
                  g.TrianglesNumber + g.PolygonsNumber + g.CutLinesNumber +
                  g.CutTrianglesNumber + g.CutPolygonsNumber,
              0);
    EXPECT_TRUE(g.GridPoints.empty() && g.GridEdges.empty() && g.SpareList.empty() &&
                g.CutLines.empty() && g.Polygons.empty() && g.CutPolygons.empty() &&
                g.Vertices.empty() && g.Triangles.empty() && g.CutTriangles.empty());
    // A zero squared length means the corner is back at the origin.
    for (const Vector3D& c : g.BorderCorners) EXPECT_EQ(c.X * c.X + c.Y * c.Y + c.Z * c.Z, 0);
    EXPECT_EQ(g.UncutVerticesNumber, 0);
    // With VerticesNumber at 0, this also requires both error indices to be 0.
    ExpectNothingPointsPastItsArray(g);
  }

  // Templated so that the same checks serve the surfaces and the curve: an empty box, zero
  // offsets, every scale back to 1 and no vertices.
  template <typename Record>
  static void ExpectParamPlacementReset(const Record& r) {
    EXPECT_EQ(r.XMax, 0);
    EXPECT_EQ(r.XMin, 0);
    EXPECT_EQ(r.YMax, 0);
    EXPECT_EQ(r.YMin, 0);
    EXPECT_EQ(r.ZMax, 0);
    EXPECT_EQ(r.ZMin, 0);
    EXPECT_EQ(r.OffsetX, 0);
    EXPECT_EQ(r.OffsetY, 0);
    EXPECT_EQ(r.OffsetZ, 0);
    EXPECT_EQ(r.Scale, 1);
    EXPECT_EQ(r.AxisScaleX, 1);
    EXPECT_EQ(r.AxisScaleY, 1);
    EXPECT_EQ(r.AxisScaleZ, 1);
    EXPECT_EQ(r.VerticesNumber, 0);
    EXPECT_TRUE(r.Vertices.empty());
  }

  platform::ScopedServices services_;
};

TEST_F(GraphResetTest, EveryMeshIsEmptiedAndDefinitionsStay) {
  ComputeEverything();
  GraphRecords& r = graphs();
  // These assertions make sure the computation produced real data; otherwise every emptiness check
  // below would pass trivially.
  ASSERT_GT(r.SolidA.VerticesNumber, r.SolidA.UncutVerticesNumber);  // the cut added vertices
  ASSERT_GT(r.SolidB.VerticesNumber, 0);
  ASSERT_EQ(r.RootCount, 2);
  ASSERT_GT(r.ParamSurface.PolygonsNumber, 0);
  ASSERT_GT(r.ParamCurve.LinesNumber, 0);
  // A nonzero sum gives the zero-index check in ExpectNothingPointsPastItsArray something to
  // catch.
  ASSERT_GT(r.SolidA.MaxErrorVertexIndex + r.SolidA.MinErrorVertexIndex, 0);
  // Snapshots taken before the reset, for comparing the fields that must survive it.
  const SolidGraph a = r.SolidA;
  const ParamGraph surface = r.ParamSurface;
  const int16_t linePoints = r.LinePointCount;

  ClearGraphData();

  ExpectSolidEmpty(r.SolidA);
  ExpectSolidEmpty(r.SolidB);
  // What produced the solid, and its placement, survive.
  EXPECT_EQ(r.SolidA.Def, a.Def);
  EXPECT_EQ(r.SolidA.Def.Expression, "x^2+y^2+z^2-1");
  EXPECT_EQ(r.SolidA.XDiv, 6);
  EXPECT_EQ(r.SolidA.RegionCorners[6].X, a.RegionCorners[6].X);
  EXPECT_EQ(r.SolidA.OffsetX, a.OffsetX);
  EXPECT_EQ(r.SolidA.Scale, a.Scale);
  EXPECT_EQ(r.SolidA.AxisScaleZ, a.AxisScaleZ);
  EXPECT_EQ(r.SolidA.XMax, a.XMax);
  EXPECT_EQ(r.SolidA.CentreZ, a.CentreZ);
  // Unlike ClearMesh, which sets MaxError to 0 and restamps TimeMs, ClearGraphData leaves both as
  // they were.
  EXPECT_EQ(r.SolidA.MaxError, a.MaxError);
  EXPECT_EQ(r.SolidA.TimeMs, a.TimeMs);

  for (const ParamGraph* s : {&r.ParamSurface, &r.ParamSurface2}) {
    ExpectParamPlacementReset(*s);
    EXPECT_EQ(s->PolygonsNumber + s->BorderLines1Number + s->BorderLines2Number +
                  s->SpareListNumber,
              0);
    EXPECT_TRUE(s->Polygons.empty() && s->BorderLines1.empty() && s->BorderLines2.empty());
  }
  EXPECT_EQ(r.ParamSurface.X.Expression, surface.X.Expression);
  EXPECT_EQ(r.ParamSurface.uDiv, 4);
  EXPECT_EQ(r.ParamSurface.uMax, 1);
  EXPECT_EQ(r.ParamSurface.TimeMs, surface.TimeMs);
  ExpectParamPlacementReset(r.ParamCurve);
  EXPECT_EQ(r.ParamCurve.LinesNumber, 0);
  EXPECT_TRUE(r.ParamCurve.Lines.empty());
  EXPECT_EQ(r.ParamCurve.uDiv, 8);

  // Calculate Value: nothing to draw while RootCount is 0; the line's samples stay.
  EXPECT_EQ(r.RootCount, 0);
  EXPECT_TRUE(r.Roots.empty());
  EXPECT_TRUE(r.RootPoints.empty());
  EXPECT_EQ(r.LinePointCount, linePoints);
  // The sample vector must still hold exactly LinePointCount entries, so it was neither released
  // nor resized.
  EXPECT_EQ(r.LinePoints.size(), static_cast<std::size_t>(linePoints));
}

TEST_F(GraphResetTest, StorageKeptForTheNextBuildIsReleased) {
  // The storage a solid's arrays hold, whether or not they hold elements.
  auto capacity = [](const SolidGraph& g) {
    return g.GridPoints.capacity() + g.GridEdges.capacity() + g.Vertices.capacity() +
           g.SpareList.capacity() + g.Triangles.capacity() + g.Polygons.capacity() +
           g.CutLines.capacity() + g.CutTriangles.capacity() + g.CutPolygons.capacity();
  };
  GraphRecords& r = graphs();
  eval::EvalState& st = eval::evalState();
  st.UseParser = true;
  st.ExprA = "(x)^2+(y)^2+(z)^2-1";
  // A large tetrahedra build, then a small one: the large one's arrays are kept for the next.
  BuildImplicitMesh(r.SolidA, 2, -2, 2, -2, 2, -2, 30, 30, 30, true);
  BuildImplicitMesh(r.SolidA, 2, -2, 2, -2, 2, -2, 4, 4, 4, false);
  ASSERT_GT(capacity(r.SpareStorage), std::size_t{30 * 30 * 30});

  ClearGraphData();

  EXPECT_EQ(capacity(r.SpareStorage), 0u);
  EXPECT_EQ(capacity(r.SolidA), 0u);
  EXPECT_EQ(capacity(r.SolidB), 0u);
  // The next build starts from nothing and gives what a first build gives.
  BuildImplicitMesh(r.SolidA, 2, -2, 2, -2, 2, -2, 4, 4, 4, false);
  const SolidGraph again = r.SolidA;
  ResetGraphRecords();
  BuildImplicitMesh(r.SolidA, 2, -2, 2, -2, 2, -2, 4, 4, 4, false);
  ASSERT_EQ(again.VerticesNumber, r.SolidA.VerticesNumber);
  for (int32_t i = 0; i < again.VerticesNumber; ++i) {
    EXPECT_EQ(again.Vertices[i].X, r.SolidA.Vertices[i].X);
    EXPECT_EQ(again.Vertices[i].Z, r.SolidA.Vertices[i].Z);
  }
}

TEST_F(GraphResetTest, OperationsOnClearedRecordsFindNothingToDo) {
  ComputeEverything();
  ClearGraphData();
  GraphRecords& r = graphs();
  // A later cut (Plot B reusing Solid A) must not reach into the released vertices.
  eval::evalState().UseExprB = true;
  // The flag is set as for Plot B; the cut and the translation must leave the emptied solid empty
  // instead of touching freed vertices.
  CutMesh(r.SolidA);
  ExpectSolidEmpty(r.SolidA);
  TranslateMesh(r.SolidA, 1, 1, 1);
  ExpectSolidEmpty(r.SolidA);
}

TEST_F(GraphResetTest, ResetOfEmptyRecordsChangesNothing) {
  ClearGraphData();
  GraphRecords& r = graphs();
  ExpectSolidEmpty(r.SolidA);
  ExpectParamPlacementReset(r.ParamSurface);
  // The snapshot is taken after the first clear, so the second clear must change none of the
  // fields compared.
  const SolidGraph a = r.SolidA;
  ClearGraphData();
  EXPECT_EQ(r.SolidA.Def, a.Def);
  EXPECT_EQ(r.SolidA.Scale, a.Scale);
  ExpectSolidEmpty(r.SolidA);
  ExpectParamPlacementReset(r.ParamCurve);
  EXPECT_EQ(r.RootCount, 0);
}

}  // namespace
}  // namespace velmora::mesh
