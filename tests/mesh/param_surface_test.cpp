// The parametric surface mesher: the sample grid, its cells and border lines, corner normals,
// the placement into the 4-unit box, and surfaces that cannot be placed.
#include "mesh/param_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "eval/evaluation.h"
#include "mesh/graph_records.h"
#include "platform/scripted_services.h"

namespace velmora::mesh {
namespace {

using Indices = std::vector<int32_t>;

class ParamSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphRecords();
    eval::evalState() = eval::EvalState{};
    eval::evalState().ParamOption = eval::kParamUV;
  }

  static ParamGraph& Build(const std::string& x, const std::string& y, const std::string& z,
                           double uMax, double vMax, double uMin, double vMin, int16_t uDiv,
                           int16_t vDiv) {
    eval::EvalState& st = eval::evalState();
    st.ParamX = x;
    st.ParamY = y;
    st.ParamZ = z;
    ParamGraph& s = graphs().ParamSurface;
    BuildParamSurface(s, uMax, vMax, uMin, vMin, uDiv, vDiv);
    return s;
  }

  static std::vector<Indices> PolygonIndices(const ParamGraph& s) {
    std::vector<Indices> out;
    for (const GraphPolygon& p : s.Polygons) {
      EXPECT_EQ(p.Count, static_cast<int16_t>(p.Indices.size()));
      out.emplace_back(p.Indices.begin(), p.Indices.end());
    }
    return out;
  }

  static std::vector<std::pair<int32_t, int32_t>> Lines(const std::vector<GraphLine>& lines) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const GraphLine& l : lines) out.emplace_back(l.P1, l.P2);
    return out;
  }

  platform::ScopedServices services_;
};

using LineList = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(ParamSurfaceTest, TwoByTwoGridGivesNinePointsFourQuadsAndBorderLines) {
  ParamGraph& s = Build("(u)", "(v)", "(u)*(v)+1", 1, 1, 0, 0, 2, 2);
  EXPECT_EQ(s.Vertices.size(), 9u);
  EXPECT_EQ(s.VerticesNumber, 9);
  ASSERT_EQ(s.PolygonsNumber, 4);
  // Cells in the order of the loops (u outer, v inner), corners p00, p10, p11, p01.
  EXPECT_EQ(PolygonIndices(s),
            (std::vector<Indices>{{0, 1, 4, 3}, {3, 4, 7, 6}, {1, 2, 5, 4}, {4, 5, 8, 7}}));
  for (const GraphPolygon& p : s.Polygons) EXPECT_EQ(p.Flag, 0);
  EXPECT_EQ(s.BorderLines2Number, 2);
  EXPECT_EQ(Lines(s.BorderLines2), (LineList{{0, 1}, {1, 2}}));
  EXPECT_EQ(s.BorderLines1Number, 2);
  EXPECT_EQ(Lines(s.BorderLines1), (LineList{{0, 3}, {3, 6}}));
  EXPECT_EQ(s.uDiv, 2);
  EXPECT_EQ(s.vDiv, 2);
  EXPECT_EQ(s.uMax, 1);
  EXPECT_EQ(s.vMin, 0);
  EXPECT_FALSE(graphs().ParamFailed);
  EXPECT_TRUE(services_.messages.shown.empty());
}

TEST_F(ParamSurfaceTest, BorderLinesRunAlongTheFirstRowAndColumn) {
  ParamGraph& s = Build("(u)", "(v)", "(u)+(v)+1", 1, 1, 0, 0, 4, 2);
  EXPECT_EQ(Lines(s.BorderLines2), (LineList{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
  EXPECT_EQ(Lines(s.BorderLines1), (LineList{{0, 5}, {5, 10}}));
}

TEST_F(ParamSurfaceTest, PlaneAtHeightOneIsPlacedAtScaleFour) {
  // The box contains the origin: z runs 0..1, so the offsets are -0.5 each before scaling.
  ParamGraph& s = Build("(u)", "(v)", "1", 1, 1, 0, 0, 2, 2);
  EXPECT_EQ(s.XMin, 0);
  EXPECT_EQ(s.XMax, 1);
  EXPECT_EQ(s.YMax, 1);
  EXPECT_EQ(s.ZMin, 0);
  EXPECT_EQ(s.ZMax, 1);
  EXPECT_EQ(s.Scale, 4);
  EXPECT_EQ(s.OffsetX, -2);
  EXPECT_EQ(s.OffsetY, -2);
  EXPECT_EQ(s.OffsetZ, -2);
  EXPECT_EQ(s.AxisScaleX, 1);
  EXPECT_EQ(s.AxisScaleY, 1);
  EXPECT_EQ(s.AxisScaleZ, 1);
  for (int j = 0; j <= 2; ++j) {
    for (int i = 0; i <= 2; ++i) {
      const GraphVertex& v = s.Vertices[j * 3 + i];
      EXPECT_TRUE(v.Flag);
      EXPECT_DOUBLE_EQ(v.X, i * 0.5 * 4 - 2);
      EXPECT_DOUBLE_EQ(v.Y, j * 0.5 * 4 - 2);
      EXPECT_DOUBLE_EQ(v.Z, 2);
      EXPECT_DOUBLE_EQ(v.NX, 0);
      EXPECT_DOUBLE_EQ(v.NY, 0);
      EXPECT_DOUBLE_EQ(v.NZ, 1);
      EXPECT_EQ(v.OtherValue, 0);
      EXPECT_EQ(v.RealValue, 0);
    }
  }
  EXPECT_FALSE(graphs().ParamFailed);
}

TEST_F(ParamSurfaceTest, FlatSurfaceIsPlacedByItsLargestExtent) {
  // The plane z = 0 is a valid surface: placed like a flat curve, no message.
  ParamGraph& s = Build("(u)", "(v)", "0", 1, 1, 0, 0, 2, 2);
  EXPECT_TRUE(services_.messages.shown.empty());
  EXPECT_FALSE(graphs().ParamFailed);
  EXPECT_EQ(s.Scale, 4);
  EXPECT_EQ(s.OffsetX, -2);
  EXPECT_EQ(s.OffsetY, -2);
  EXPECT_EQ(s.OffsetZ, 0);
  for (const GraphVertex& v : s.Vertices) {
    EXPECT_GE(v.X, -2);
    EXPECT_LE(v.X, 2);
    EXPECT_EQ(v.Z, 0);
    EXPECT_DOUBLE_EQ(v.NZ, 1);
  }
  EXPECT_DOUBLE_EQ(s.Vertices[8].X, 2);
}

TEST_F(ParamSurfaceTest, SurfaceWithoutExtentShowsTheMessageAndFails) {
  struct Case {
    const char* x;
    int32_t valid;
  };
  // No valid point at all; every valid point at the origin.
  for (const Case& c : {Case{"1/(0)", 0}, Case{"0*(u)", 9}}) {
    SCOPED_TRACE(c.x);
    SetUp();
    platform::ScopedServices services;
    ParamGraph& s = Build(c.x, "0", "0", 1, 1, 0, 0, 2, 2);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text,
              "Expreesion is error.Please check expression and varible.");
    EXPECT_EQ(services.messages.shown[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(services.messages.shown[0].title, "");
    EXPECT_TRUE(graphs().ParamFailed);
    EXPECT_EQ(s.Scale, 1);
    EXPECT_EQ(s.VerticesNumber, c.valid);
    EXPECT_EQ(s.Vertices.size(), 9u);
    EXPECT_EQ(s.PolygonsNumber, c.valid == 9 ? 4 : 0);
  }
}

TEST_F(ParamSurfaceTest, InvalidPointTurnsItsCellsIntoTriangles) {
  // Only the centre point (0.5, 0.5) fails: every cell keeps three corners.
  ParamGraph& s = Build("(u)", "(v)", "1/(((u)-0.5)^2+((v)-0.5)^2)", 1, 1, 0, 0, 2, 2);
  EXPECT_EQ(s.VerticesNumber, 8);
  EXPECT_EQ(PolygonIndices(s),
            (std::vector<Indices>{{0, 1, 3}, {3, 7, 6}, {1, 2, 5}, {5, 8, 7}}));
  const GraphVertex& centre = s.Vertices[4];
  EXPECT_FALSE(centre.Flag);
  EXPECT_EQ(centre.X, 0);
  EXPECT_EQ(centre.Y, 0);
  EXPECT_EQ(centre.Z, 0);
  EXPECT_EQ(centre.NZ, 0);
  // The points after it are placed: x = 1 lies at the right end of the box.
  EXPECT_DOUBLE_EQ(s.Vertices[5].X, 1 * s.Scale + s.OffsetX);
}

TEST_F(ParamSurfaceTest, CellsWithTwoValidCornersGiveNothing) {
  // The whole column u = 0.5 fails; each cell keeps two corners, and the points of the
  // other columns lie in no polygon and keep the normal (0, 0, 0).
  ParamGraph& s = Build("(u)", "(v)", "1/((u)-0.5)", 1, 1, 0, 0, 2, 2);
  EXPECT_EQ(s.VerticesNumber, 6);
  EXPECT_EQ(s.PolygonsNumber, 0);
  for (const GraphVertex& v : s.Vertices) {
    EXPECT_EQ(v.NX, 0);
    EXPECT_EQ(v.NY, 0);
    EXPECT_EQ(v.NZ, 0);
  }
  EXPECT_EQ(Lines(s.BorderLines1), (LineList{{0, 3}, {3, 6}}));
  EXPECT_TRUE(s.BorderLines2.empty());
}

TEST_F(ParamSurfaceTest, ComponentsAfterAFailedOneAreNotEvaluated) {
  // The component last selected tells how far the evaluation of the last point went.
  struct Case {
    const char* x;
    const char* y;
    int16_t lastComponent;
  };
  for (const Case& c : {Case{"1/(0)", "(v)", 1}, Case{"(u)", "1/(0)", 2}, Case{"(u)", "(v)", 3}}) {
    SCOPED_TRACE(c.x);
    ParamGraph& s = Build(c.x, c.y, "1", 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(eval::evalState().ParamComponent, c.lastComponent);
    EXPECT_EQ(s.VerticesNumber, c.lastComponent == 3 ? 4 : 0);
  }
}

TEST_F(ParamSurfaceTest, SphereNormalsPointOutwardsAndPolePointsTakeTheirNeighbours) {
  const double pi = std::numbers::pi;
  ParamGraph& s = Build("sin((u))*cos((v))", "sin((u))*sin((v))", "cos((u))", pi, 2 * pi, 0, 0, 6,
                        8);
  const int row = 7;
  ASSERT_EQ(s.VerticesNumber, 7 * 9);
  for (int j = 0; j <= 8; ++j) {
    for (int i = 1; i < 6; ++i) {
      const GraphVertex& v = s.Vertices[j * row + i];
      const double len = std::sqrt(v.NX * v.NX + v.NY * v.NY + v.NZ * v.NZ);
      EXPECT_NEAR(len, 1, 1e-12);
      EXPECT_GT(v.X * v.NX + v.Y * v.NY + v.Z * v.NZ, 0) << i << "," << j;
    }
  }
  // The first column lies at the pole: point (0, 0) has no normal, every other pole point
  // copies the normal of its neighbour (1, j).
  const GraphVertex& p00 = s.Vertices[0];
  EXPECT_EQ(p00.NX, 0);
  EXPECT_EQ(p00.NY, 0);
  EXPECT_EQ(p00.NZ, 0);
  for (int j = 1; j <= 8; ++j) {
    const GraphVertex& pole = s.Vertices[j * row];
    const GraphVertex& next = s.Vertices[j * row + 1];
    EXPECT_EQ(pole.NX, next.NX) << j;
    EXPECT_EQ(pole.NY, next.NY) << j;
    EXPECT_EQ(pole.NZ, next.NZ) << j;
  }
}

TEST_F(ParamSurfaceTest, DownwardRangeReversesTheNormals) {
  ParamGraph& up = Build("(u)", "(v)", "1", 1, 1, 0, 0, 2, 2);
  EXPECT_DOUBLE_EQ(up.Vertices[4].NZ, 1);
  ParamGraph& down = Build("(u)", "(v)", "1", 0, 1, 1, 0, 2, 2);
  EXPECT_DOUBLE_EQ(down.Vertices[4].NZ, -1);
  // Point 0 is now u = 1.
  EXPECT_DOUBLE_EQ(down.Vertices[0].X, 2);
}

TEST_F(ParamSurfaceTest, RebuildReplacesTheEarlierSurfaceAndRecordsTheTime) {
  services_.clock.now = 1000;
  services_.clock.step = 7;
  Build("(u)", "(v)", "1", 1, 1, 0, 0, 4, 4);
  ParamGraph& s = Build("(u)", "(v)", "1", 1, 1, 0, 0, 1, 1);
  EXPECT_EQ(s.Vertices.size(), 4u);
  EXPECT_EQ(s.PolygonsNumber, 1);
  EXPECT_EQ(s.BorderLines1Number, 1);
  EXPECT_EQ(s.TimeMs, 7);

  // The tick count wraps at 2^32; the difference does not.
  services_.clock.now = 0xFFFFFFF0u;
  services_.clock.step = 0x20;
  EXPECT_EQ(Build("(u)", "(v)", "1", 1, 1, 0, 0, 1, 1).TimeMs, 0x20);
}

TEST_F(ParamSurfaceTest, DivisionsBelowOneBuildNothing) {
  ParamGraph& s = Build("(u)", "(v)", "1", 1, 1, 0, 0, 0, 2);
  EXPECT_TRUE(s.Vertices.empty());
  EXPECT_EQ(s.VerticesNumber, 0);
  EXPECT_EQ(s.PolygonsNumber, 0);
}

}  // namespace
}  // namespace velmora::mesh
