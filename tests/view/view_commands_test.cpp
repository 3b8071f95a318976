// The View menu's presets and navigation, and "Change Centrel" / "Change Scale" on the
// graph records.
#include "view/view_commands.h"

#include <gtest/gtest.h>

#include <array>

#include "view/view_fixture.h"

namespace velmora::view {
namespace {

using testing::ViewFixture;

// Copies the view's 16 ViewMatrix entries into an std::array, so EXPECT_EQ can compare a whole
// matrix at once and print both sides on a mismatch.
std::array<float, 16> Matrix(const ViewState& v) {
  std::array<float, 16> m;
  for (int i = 0; i < 16; ++i) m[static_cast<size_t>(i)] = v.ViewMatrix[i];
  return m;
}

TEST(ViewCommands, FixedViewsClearThePanKeepTheZoomAndSetTheMatrix) {
  const struct {
    void (*click)(ViewContext&);
    std::array<float, 16> m;
  } cases[] = {
      {menuFront_Click, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {menuBack_Click, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
      {menuLeft_Click, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
      {menuRight_Click, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
      {menuTop_Click, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      {menuBottom_Click, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
  };
  // Each case gets a fresh fixture with a panned eye and a turned matrix, so passing shows that
  // the command zeroes EyeX and EyeY, keeps EyeZ at -2.5 and writes its matrix whatever the
  // previous one was.
  for (const auto& c : cases) {
    ViewFixture f;
    f.settings().EyeX = 0.7;
    f.settings().EyeY = -1.2;
    f.settings().EyeZ = -2.5;
    // A non-identity start, so a match with the expected matrix can only come from the command.
    float turned[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(turned, turned + 16, f.view.ViewMatrix);
    f.settings().ShowAxes = false;  // restored by the ChangeView the command ends with
    c.click(f.ctx);
    EXPECT_EQ(f.settings().EyeX, 0);
    EXPECT_EQ(f.settings().EyeY, 0);
    EXPECT_EQ(f.settings().EyeZ, -2.5);
    EXPECT_EQ(Matrix(f.view), c.m);
    EXPECT_TRUE(f.settings().ShowAxes);
  }
}

TEST(ViewCommands, SideViewAndReturn) {
  ViewFixture f;
  f.menuPresv.Click();
  EXPECT_NEAR(f.view.ViewMatrix[0], 0.707f, 2e-3f);
  EXPECT_NEAR(f.view.ViewMatrix[5], 0.819f, 2e-3f);
  f.settings().EyeX = 1;
  f.settings().EyeZ = -3;
  // Unlike the fixed views, "Return" does not keep the zoom: EyeZ goes from -3 to 1.
  f.menuResetView.Click();
  EXPECT_EQ(f.settings().EyeX, 0);
  EXPECT_EQ(f.settings().EyeZ, 1);
  EXPECT_EQ(Matrix(f.view), (std::array<float, 16>{0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}));
}

TEST(ViewCommands, ZoomStepsStopAtTheirBounds) {
  // Zoom in lowers EyeZ by 0.5 but not below -6 (-5.8 gives -6); zoom out raises it by 0.5 but not
  // above 1 (0.8 gives 1). The case from 5 shows that only the bound in the direction of travel
  // applies.
  const struct {
    bool in;
    double from, to;
  } cases[] = {{true, -5.8, -6}, {true, -6, -6}, {true, 1, 0.5}, {false, 0.8, 1}, {false, 1, 1},
               {false, -6, -5.5}, {true, 5, 4.5} /* only the bound it moves towards */};
  for (const auto& c : cases) {
    ViewFixture f;
    f.settings().EyeZ = c.from;
    (c.in ? f.menuZoomIn : f.menuZoomOut).Click();
    EXPECT_DOUBLE_EQ(f.settings().EyeZ, c.to) << (c.in ? "in from " : "out from ") << c.from;
  }
}

// A placed solid: one vertex, its box centre C, placed by minus C times the scale.
void PlaceSolid(mesh::SolidGraph& s, double x, double y, double z, double cx, double cy, double cz,
                double scale) {
  // Example: point (3, 2, 1), centre (2, 1, 0), scale 0.5 gives X = 0.5 and OffsetX = -1.
  s.Vertices.assign(1, mesh::GraphVertex{});
  s.VerticesNumber = 1;
  s.CentreX = cx;
  s.CentreY = cy;
  s.CentreZ = cz;
  s.Scale = scale;
  s.AxisScaleX = s.AxisScaleY = s.AxisScaleZ = 1;
  s.OffsetX = -cx * scale;
  s.OffsetY = -cy * scale;
  s.OffsetZ = -cz * scale;
  s.Vertices[0].X = (x - cx) * scale;
  s.Vertices[0].Y = (y - cy) * scale;
  s.Vertices[0].Z = (z - cz) * scale;
}

TEST(ViewCommands, ChangeCentrelTwiceReturnsEverything) {
  ViewFixture f;
  mesh::GraphRecords& g = mesh::graphs();
  PlaceSolid(g.SolidA, 3, 2, 1, 2, 1, 0, 0.5);
  PlaceSolid(g.SolidB, 2, 1, 0, 2, 1, 0, 0.5);
  g.RootCount = 1;
  g.RootPoints = {{0.25, 0.5, 0.5}};
  g.Roots = {1};
  g.LinePointCount = 2;
  g.LinePoints = {{0.25, 0.5, -1}, {0.25, 0.5, 1}};
  const mesh::GraphVertex a0 = g.SolidA.Vertices[0];
  // The offsets come out of every record: SolidA X is 0.5 + 1 = 1.5, SolidB X is 0 + 1 = 1, the
  // root's X is 0.25 + 1 = 1.25, and the line point's Y is 0.5 + 0.5 = 1.
  f.menuCenter.Click();
  // The data origin is now at the display origin.
  EXPECT_DOUBLE_EQ(g.SolidA.Vertices[0].X, 1.5);
  EXPECT_DOUBLE_EQ(g.SolidA.OffsetX, 0);
  EXPECT_DOUBLE_EQ(g.SolidB.Vertices[0].X, 1.0);
  EXPECT_DOUBLE_EQ(g.RootPoints[0].X, 1.25);
  EXPECT_DOUBLE_EQ(g.LinePoints[1].Y, 1.0);
  // A second click puts the offsets back, so the values return to within rounding.
  f.menuCenter.Click();
  EXPECT_NEAR(g.SolidA.Vertices[0].X, a0.X, 1e-12);
  EXPECT_NEAR(g.SolidA.Vertices[0].Y, a0.Y, 1e-12);
  EXPECT_NEAR(g.RootPoints[0].X, 0.25, 1e-12);
  EXPECT_NEAR(g.LinePoints[0].Z, -1, 1e-12);
}

TEST(ViewCommands, ChangeScaleTwiceRestoresThePlacement) {
  ViewFixture f;
  mesh::SolidGraph& a = mesh::graphs().SolidA;
  a.Def.X1 = -2; a.Def.X2 = 2; a.Def.Y1 = -1; a.Def.Y2 = 1; a.Def.Z1 = -0.5; a.Def.Z2 = 0.5;
  PlaceSolid(a, 1, 0.5, 0.25, 0, 0, 0, 1);
  // The values match each axis stretched to the 4-wide x range: y by 4/2 (0.5 becomes 1) and z by
  // 4/1 (0.25 becomes 1, AxisScaleZ 4).
  f.menuScale.Click();
  EXPECT_DOUBLE_EQ(a.Vertices[0].Y, 1);
  EXPECT_DOUBLE_EQ(a.Vertices[0].Z, 1);
  EXPECT_DOUBLE_EQ(a.AxisScaleZ, 4);
  f.menuScale.Click();
  EXPECT_DOUBLE_EQ(a.Vertices[0].Z, 0.25);
  EXPECT_DOUBLE_EQ(a.AxisScaleZ, 1);
}

TEST(ViewCommands, BeforeAnyPlotTheCommandsChangeNoMesh) {
  ViewFixture f;
  f.menuCenter.Click();  // ends with the scene rebuild and the Resize handler
  for (forms::MenuEntry* m : {&f.menuScale, &f.menuFront, &f.menuPresv, &f.menuResetView,
                              &f.menuZoomIn, &f.menuZoomOut}) {
    f.settings().ShowAxes = false;
    m->Click();
    EXPECT_TRUE(f.settings().ShowAxes) << m->Name();  // each ends with ChangeView
  }
  // With nothing plotted, SolidA keeps zero vertices and a zero axis scale, so no command touched
  // a mesh.
  EXPECT_EQ(mesh::graphs().SolidA.VerticesNumber, 0);
  EXPECT_EQ(mesh::graphs().SolidA.AxisScaleX, 0);
  // Headless, the OpenGL object the rebuild made could not be set up: one message, once.
  ASSERT_NE(f.view.mGL, nullptr);
  EXPECT_FALSE(f.view.mGL->Ready());
  // A single message after seven commands means the failed setup is reported once, not on every
  // rebuild.
  ASSERT_EQ(f.services.messages.shown.size(), 1u);
  EXPECT_EQ(f.services.messages.shown[0].text, "Can not set up GL window.");
  EXPECT_EQ(f.services.messages.shown[0].title, "");
  EXPECT_TRUE(f.menuPerspective.Checked());
}

}  // namespace
}  // namespace velmora::view
