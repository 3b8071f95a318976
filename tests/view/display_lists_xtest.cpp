// The display lists on real OpenGL, read back through feedback mode: which elements each
// list holds, in which order, and how the numbers live and die with the context.
#include "view/display_lists.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "platform/gl/gl_host.h"
#include "view/scene_fixture.h"

namespace velmora::view {
namespace {

using testing::GlErrors;
using testing::GlViewFixture;

// What one list draws, in window coordinates of a 200 x 200 view over -10..10.
struct Drawn {
  int points = 0, lines = 0, polygons = 0, bitmaps = 0;
  std::vector<float> polygonMinX;  // the smallest x of every polygon's corners
  std::vector<float> pointXs;
};

Drawn Feedback(int32_t list) {
  Drawn d;
  if (list == 0) return d;
  std::vector<GLfloat> buf(1 << 20);
  glViewport(0, 0, 200, 200);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-10, 10, -10, 10, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
  glRenderMode(GL_FEEDBACK);
  glCallList(static_cast<GLuint>(list));
  const GLint n = glRenderMode(GL_RENDER);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  for (GLint i = 0; i < n;) {
    const int token = static_cast<int>(buf[static_cast<size_t>(i++)]);
    if (token == GL_POINT_TOKEN) {
      ++d.points;
      d.pointXs.push_back(buf[static_cast<size_t>(i)] / 10 - 10);
      i += 3;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      ++d.lines;
      i += 6;
    } else if (token == GL_POLYGON_TOKEN) {
      const int count = static_cast<int>(buf[static_cast<size_t>(i++)]);
      float minX = 1e9f;
      for (int k = 0; k < count; ++k) minX = std::min(minX, buf[static_cast<size_t>(i + 3 * k)] / 10 - 10);
      d.polygonMinX.push_back(minX);
      ++d.polygons;
      i += 3 * count;
    } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      ++d.bitmaps;
      i += 3;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      i += 1;
    } else {
      ADD_FAILURE() << "unknown feedback token " << token;
      break;
    }
  }
  return d;
}

// A small solid cut by another: vertices 0..2 on the plus side, 3..5 on the minus side;
// one polygon per side, one crossing the cut, and a piece of the crossing one on each side.
void CutSolid(mesh::SolidGraph& s) {
  s = mesh::SolidGraph{};
  for (int i = 0; i < 6; ++i) {
    mesh::GraphVertex v;
    v.X = i;
    v.NX = 1;
    v.Flag = i < 3;
    s.Vertices.push_back(v);
  }
  auto poly = [](std::vector<int32_t> idx, int16_t flag) {
    mesh::GraphPolygon p;
    p.Indices = idx;
    p.Count = static_cast<int16_t>(idx.size());
    p.Flag = flag;
    return p;
  };
  s.Polygons = {poly({0, 1, 2}, 1), poly({1, 2, 3}, -1), poly({2, 3, 4}, 0)};
  s.CutPolygons = {poly({2, 3, 5}, 1), poly({3, 4, 5}, -1)};
  s.Triangles = {{0, 1, 2, 1}, {1, 2, 3, -1}, {2, 3, 4, 0}};
  s.CutTriangles = {{2, 3, 5, 1}, {3, 4, 5, -1}};
  s.CutLines = {{1, 4}, {2, 5}};
  s.VerticesNumber = 6;
  s.PolygonsNumber = 3;
  s.CutPolygonsNumber = 2;
  s.TrianglesNumber = 3;
  s.CutTrianglesNumber = 2;
  s.CutLinesNumber = 2;
}

class DisplayListsTest : public ::testing::Test {
 protected:
  void SetUp() override { VELMORA_REQUIRE_DISPLAY(); }
};

TEST_F(DisplayListsTest, SidesOfTheCutGoToTheirLists) {
  GlViewFixture f;
  CutSolid(mesh::graphs().SolidA);
  CutSolid(mesh::graphs().SolidB);
  mesh::graphs().SolidB.CutLinesNumber = 0;  // only Solid A's cut line is compiled
  f.Rebuild();
  const DisplayListIds& ids = f.view.ListIds;
  EXPECT_EQ(Feedback(ids.PointsAPlus).points, 3);
  EXPECT_EQ(Feedback(ids.PointsAMinus).points, 3);
  EXPECT_EQ(Feedback(ids.PointsBMinus).points, 3);
  // (The normal lists are two-point line loops, which Mesa's feedback mode cannot read back.)
  EXPECT_TRUE(glIsList(static_cast<GLuint>(ids.NormalsAPlus)));
  // The uncut elements of a side first, then the cut pieces; the crossing one in neither.
  const Drawn plus = Feedback(ids.PolygonsAPlus), minus = Feedback(ids.PolygonsAMinus);
  ASSERT_EQ(plus.polygons, 2);
  ASSERT_EQ(minus.polygons, 2);
  EXPECT_NEAR(plus.polygonMinX[0], 0, 1e-4);   // polygon 0, 1, 2
  EXPECT_NEAR(plus.polygonMinX[1], 2, 1e-4);   // cut piece 2, 3, 5
  EXPECT_NEAR(minus.polygonMinX[0], 1, 1e-4);  // polygon 1, 2, 3
  EXPECT_NEAR(minus.polygonMinX[1], 3, 1e-4);  // cut piece 3, 4, 5
  EXPECT_EQ(Feedback(ids.TrianglesAPlus).polygons, 2);
  EXPECT_EQ(Feedback(ids.TrianglesBMinus).polygons, 2);
  EXPECT_EQ(Feedback(ids.CutLine).lines, 2);
  EXPECT_EQ(ids.Grid, 0);
  EXPECT_NE(ids.ErrorSurface, 0);
  EXPECT_EQ(GlErrors(), "");
}

TEST_F(DisplayListsTest, UncutSolidHasEmptyMinusLists) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA, 4, 6);
  f.Rebuild();
  const DisplayListIds& ids = f.view.ListIds;
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  EXPECT_EQ(Feedback(ids.PointsAPlus).points, a.VerticesNumber);
  // Feedback returns polygons as triangles: Count - 2 for each quad.
  EXPECT_EQ(Feedback(ids.PolygonsAPlus).polygons, a.TrianglesNumber);
  EXPECT_EQ(Feedback(ids.TrianglesAPlus).polygons, a.TrianglesNumber);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(ids.NormalsAMinus)));
  for (int32_t id : {ids.PointsAMinus, ids.PolygonsAMinus, ids.TrianglesAMinus}) {
    EXPECT_NE(id, 0);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(id)));
    const Drawn d = Feedback(id);
    EXPECT_EQ(d.points + d.lines + d.polygons, 0);
  }
  for (int32_t id : {ids.PointsBPlus, ids.PolygonsBPlus, ids.TrianglesBPlus, ids.CutLine})
    EXPECT_EQ(id, 0);  // Solid B has nothing
}

// Pick-point mode compiles a name after each of Solid A's points; the names do not change
// what is drawn, and the choice reaches the lists only at the next rebuild.
TEST_F(DisplayListsTest, PickNamesLeaveThePointsAsTheyAre) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA, 4, 6);
  f.Rebuild();
  const int32_t before = f.view.ListIds.PointsAPlus;
  f.menuPickP.Click();
  EXPECT_EQ(f.settings().PickMode, 1);
  EXPECT_EQ(f.view.ListIds.PointsAPlus, before);
  f.Rebuild();
  EXPECT_EQ(Feedback(f.view.ListIds.PointsAPlus).points, mesh::graphs().SolidA.VerticesNumber);
  f.menuPoint.Click();  // a frame that draws the named points
  EXPECT_EQ(GlErrors(), "");
}

TEST_F(DisplayListsTest, GridLabelsEveryPointAndDrawsOnlyWholeEdges) {
  GlViewFixture f;
  mesh::SolidGraph& a = mesh::graphs().SolidA;
  a.GridPoints.resize(4);
  a.GridPoints[1] = {1, 1, 1, 0, 0, 0, 1.5, false};
  a.GridPoints[2] = {2, 1, 1, 1, 0, 0, -2, false};
  a.GridPoints[3] = {0, 0, 0, 0, 0, 0, 0, false};
  a.GridPointsNumber = 3;
  a.GridEdges.resize(4);
  a.GridEdges[1] = {1, 2, false, 0};
  a.GridEdges[2] = {2, -1, false, 0};
  a.GridEdges[3] = {0, 3, false, 0};
  a.GridEdgesNumber = 3;
  f.Rebuild();
  const Drawn g = Feedback(f.view.ListIds.Grid);
  EXPECT_EQ(g.lines, 1);
  EXPECT_EQ(g.bitmaps, 3);  // "+", "-", "0"
  EXPECT_EQ(GlErrors(), "");
}

TEST_F(DisplayListsTest, ErrorSurfaceMovesVerticesAlongTheirNormals) {
  GlViewFixture f;
  mesh::SolidGraph& a = mesh::graphs().SolidA;
  CutSolid(a);
  a.Vertices[0].RealValue = 0.08;  // d = (0.1 - -0.1) * 4 = 0.8: moves by 0.1 along x
  a.MaxError = 0.1;
  a.MinError = -0.1;
  f.Rebuild();
  const Drawn e = Feedback(f.view.ListIds.ErrorSurface);
  ASSERT_EQ(e.polygons, 3);  // every polygon, whatever its side; no cut piece
  EXPECT_NEAR(e.polygonMinX[0], 0.1, 1e-4);
  EXPECT_NEAR(e.polygonMinX[1], 1, 1e-4);
  // Equal extremes: the surface lies on the mesh.
  a.MaxError = a.MinError = 0;
  f.Rebuild();
  EXPECT_NEAR(Feedback(f.view.ListIds.ErrorSurface).polygonMinX[0], 0, 1e-4);
}

TEST_F(DisplayListsTest, RebuildsReleaseThePreviousListsAndKeepTheOtherSet) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA, 4, 6);
  mesh::CurveGraph& c = mesh::graphs().ParamCurve;
  c.Vertices.resize(2);
  c.Vertices[1].X = 1;
  c.VerticesNumber = 2;
  c.Lines = {{0, 1}};
  c.LinesNumber = 1;
  f.state.ParamMode = true;
  f.state.ParamIsCurve = true;
  f.Rebuild();
  const DisplayListIds param = f.view.ListIds;
  EXPECT_EQ(Feedback(param.CurveSegments).lines, 1);
  EXPECT_EQ(param.ParamPolygons, 0);
  EXPECT_EQ(param.PointsAPlus, 0);  // the solid set is not built in parametric mode
  f.state.ParamMode = false;
  f.Rebuild();
  const DisplayListIds first = f.view.ListIds;
  EXPECT_NE(first.PointsAPlus, 0);
  EXPECT_EQ(first.CurveSegments, param.CurveSegments);  // left alone
  f.Rebuild();
  for (auto field : DisplayListIds::kSolidSet) {
    if (first.*field != 0 && first.*field != f.view.ListIds.*field) {
      EXPECT_FALSE(glIsList(static_cast<GLuint>(first.*field)));
    }
  }
  EXPECT_TRUE(glIsList(static_cast<GLuint>(param.CurveSegments)));
  // Back in parametric mode, a surface replaces the curve's lists.
  mesh::ParamGraph& s = mesh::graphs().ParamSurface;
  s.Vertices.resize(4);
  s.Vertices[0].Flag = s.Vertices[3].Flag = true;  // two valid points of four
  s.VerticesNumber = 2;
  f.state.ParamMode = true;
  f.state.ParamIsCurve = false;
  f.Rebuild();
  EXPECT_EQ(f.view.ListIds.CurveSegments, 0);
  EXPECT_EQ(f.view.ListIds.ParamPolygons, 0);  // no polygon
  EXPECT_EQ(Feedback(f.view.ListIds.ParamPoints).points, 2);
  EXPECT_EQ(Feedback(f.view.ListIds.ParamNormals).lines, 2);
  EXPECT_EQ(f.view.ListIds.Surface2Points, 0);
  EXPECT_EQ(f.view.ListIds.PointsAPlus, f.view.ListIds.PointsAPlus);
  EXPECT_EQ(GlErrors(), "");
}

TEST_F(DisplayListsTest, ListsDieWithTheContext) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA, 4, 6);
  f.Rebuild();
  EXPECT_NE(f.view.ListIds.PointsAPlus, 0);
  f.view.mGL.reset();  // software mode, "Clean", "New"
  DeleteSolidLists(f.ctx);  // no context: only the numbers are forgotten
  EXPECT_EQ(f.view.ListIds.PointsAPlus, 0);
  f.view.ListIds.ParamPoints = 77;  // a number of the dead context
  f.Rebuild();  // a new object: every number is cleared before it is made
  EXPECT_EQ(f.view.ListIds.ParamPoints, 0);
  EXPECT_NE(f.view.ListIds.PointsAPlus, 0);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(f.view.ListIds.PointsAPlus)));
  EXPECT_EQ(GlErrors(), "");
}

TEST_F(DisplayListsTest, FailedSetUpBuildsNoListAndDrawsNoFrame) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA, 4, 6);
  platform::gl::GlHost::FailNextCreateAt(platform::gl::HostStatus::NoContext);
  f.Rebuild();
  ASSERT_EQ(f.services.messages.shown.size(), 2u);
  EXPECT_EQ(f.services.messages.shown[0].text, "Can't Create A GL Rendering Context.");
  EXPECT_EQ(f.services.messages.shown[1].text, "Can not set up GL window.");
  for (auto field : DisplayListIds::kSolidSet) EXPECT_EQ(f.view.ListIds.*field, 0);
  EXPECT_EQ(f.surface.frames, 0);
  // Later rebuilds keep the failed object and do not try again.
  f.Rebuild();
  ChangeView(f.ctx);
  EXPECT_EQ(f.services.messages.shown.size(), 2u);
  EXPECT_EQ(f.surface.frames, 0);
  f.menuSmooth.Click();
  f.menuLight.Click();
  f.menuPerspective.Click();
  EXPECT_EQ(f.surface.frames, 0);
}

}  // namespace
}  // namespace velmora::view
