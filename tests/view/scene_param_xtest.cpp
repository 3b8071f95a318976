// Real frames of the parametric scene: the main object's box with its coloured edges, the
// lit surface, and what the "Show" box of the main object governs.
#include <gtest/gtest.h>

#include "view/change_view.h"
#include "view/scene_fixture.h"

namespace velmora::view {
namespace {

using testing::GlErrors;
using testing::GlViewFixture;
using testing::CountIn;
using testing::Red;
using testing::Green;
using testing::Blue;
using testing::Lit;

class ParamSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { VELMORA_REQUIRE_DISPLAY(); }
};


// A flat square surface -1..1 in x and y at z = 0, placed with scale 1: a 2 x 2 grid of
// four points, one polygon wound counter-clockwise seen from +z.
void FlatSquare(mesh::ParamGraph& s) {
  s = mesh::ParamGraph{};
  const double xy[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const auto& p : xy) {
    mesh::GraphVertex v;
    v.X = p[0];
    v.Y = p[1];
    v.NZ = 1;
    v.Flag = true;
    s.Vertices.push_back(v);
  }
  s.VerticesNumber = 4;
  mesh::GraphPolygon poly;
  poly.Indices = {0, 1, 3, 2};
  poly.Count = 4;
  poly.Flag = 1;
  s.Polygons = {poly};
  s.PolygonsNumber = 1;
  s.uDiv = s.vDiv = 1;
  s.XMin = s.YMin = -1;
  s.XMax = s.YMax = 1;
  s.Scale = 1;
  s.AxisScaleX = s.AxisScaleY = s.AxisScaleZ = 1;
}

TEST_F(ParamSceneTest, BoxEdgesAndLitSurfaceFollowTheShowBox) {
  GlViewFixture f;
  FlatSquare(mesh::graphs().ParamSurface);
  f.state.ParamMode = true;
  f.state.ParamIsCurve = false;
  f.check1[1].SetValue(1);
  f.menuE.Click();  // no polygon edges over the faces
  f.Rebuild();
  EXPECT_EQ(GlErrors(), "");
  const QImage& img = f.Frame();
  // Screen position of display (x, y, 0): 150 + x / 8 / tan(30 degrees) * 150.
  EXPECT_GT(CountIn(img, 134, 117, 3, Red), 2);    // x edge at y = 1
  EXPECT_GT(CountIn(img, 117, 166, 3, Green), 2);  // y edge at x = -1
  EXPECT_GT(CountIn(img, 135, 165, 8, Lit), 150);  // the face inside the box
  // Without the main object's "Show": no box and no faces.
  f.check1[1].SetValue(0);  // repaints
  EXPECT_EQ(CountIn(f.Frame(), 134, 117, 3, Red), 0);
  EXPECT_EQ(CountIn(f.Frame(), 135, 165, 8, Lit), 0);
  EXPECT_EQ(GlErrors(), "");
}

TEST_F(ParamSceneTest, CurveInFaceModeIsDrawnWhateverTheShowBox) {
  GlViewFixture f;
  mesh::CurveGraph& c = mesh::graphs().ParamCurve;
  for (int i = 0; i <= 10; ++i) {
    mesh::GraphVertex v;
    v.X = -1 + 0.2 * i;
    v.Y = -0.5;
    v.Flag = true;
    c.Vertices.push_back(v);
    if (i > 0) c.Lines.push_back({i - 1, i});
  }
  c.VerticesNumber = 11;
  c.LinesNumber = 10;
  c.Scale = 1;
  c.AxisScaleX = c.AxisScaleY = c.AxisScaleZ = 1;
  f.state.ParamMode = true;
  f.state.ParamIsCurve = true;
  f.Rebuild();  // Check1(1) is not ticked
  // The curve in GridColor (black) at display y = -0.5.
  auto black = [](QColor q) { return q.red() < 30 && q.green() < 30 && q.blue() < 30; };
  EXPECT_GT(CountIn(f.Frame(), 130, 166, 4, black), 3);
  // In line mode it needs the "Show" box.
  f.menuW.Click();
  EXPECT_EQ(CountIn(f.Frame(), 130, 166, 4, black), 0);
  f.check1[1].SetValue(1);
  f.settings().FrameColor = {0, 0, 0, 0};
  ChangeView(f.ctx);
  EXPECT_GT(CountIn(f.Frame(), 130, 166, 4, black), 3);
  EXPECT_EQ(GlErrors(), "");
}

}  // namespace
}  // namespace velmora::view
