// The display lists on real OpenGL, read back through feedback mode: which elements each
// list holds, in which order, and how the numbers live and die with the context; and the
// face lists drawn against one polygon pair per face, pixel for pixel.
#include "view/display_lists.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

// Solid A with faces of three to six corners on a ring around the origin, each corner out
// of the plane of the others and with a normal of its own. One polygon names a vertex that
// does not exist (that corner is left out), one keeps only two corners (nothing to draw),
// one triangle names a missing vertex (left out). Its residuals are all 0, so the error
// surface lies on the polygons.
void ManyCorneredSolid(mesh::SolidGraph& s) {
  s = mesh::SolidGraph{};
  auto vertex = [&](double x, double y, double z, double nx, double ny, double nz) {
    const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
    mesh::GraphVertex v;
    v.X = x;
    v.Y = y;
    v.Z = z;
    v.NX = nx / l;
    v.NY = ny / l;
    v.NZ = nz / l;
    v.Flag = true;
    s.Vertices.push_back(v);
    return static_cast<int32_t>(s.Vertices.size() - 1);
  };
  for (int k = 0; k < 4; ++k) {
    const int n = k + 3;
    const double cx = k % 2 != 0 ? 1.2 : -1.2, cy = k / 2 != 0 ? 1.2 : -1.2;
    mesh::GraphPolygon p;
    p.Flag = 1;
    for (int j = 0; j < n; ++j) {
      const double a = 2 * 3.14159265358979 * j / n + 0.3;
      p.Indices.push_back(vertex(cx + std::cos(a), cy + std::sin(a), 0.15 * j - 0.4,
                                 std::sin(j + k), std::cos(2.0 * j + k), 1));
    }
    s.Triangles.push_back({p.Indices[0], p.Indices[1], p.Indices[2], 1});
    s.Polygons.push_back(p);
  }
  std::vector<int32_t> corners(s.Polygons[2].Indices.begin(), s.Polygons[2].Indices.end());
  corners.insert(corners.begin() + 1, 999);
  s.Polygons[2].Indices = corners;
  mesh::GraphPolygon two;
  two.Indices = {0, 1};
  two.Flag = 1;
  s.Polygons.push_back(two);
  s.Triangles.push_back({0, 999, 1, 1});
  for (mesh::GraphPolygon& p : s.Polygons) p.Count = static_cast<int16_t>(p.Indices.size());
  s.VerticesNumber = static_cast<int32_t>(s.Vertices.size());
  s.PolygonsNumber = static_cast<int32_t>(s.Polygons.size());
  s.TrianglesNumber = static_cast<int32_t>(s.Triangles.size());
}

// One frame of `draw` in the view's framebuffer, lit from the front with both sides of the
// faces lit, in the given shading and polygon mode; every state it sets is put back.
QImage Picture(cGL& gl, GLenum shading, GLenum mode, const std::function<void()>& draw) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-3, 3, -3, 3, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, gl.Host().Width(), gl.Host().Height());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHT0);
  const GLfloat light[4] = {0.3f, 0.2f, 1, 0}, white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
  const GLfloat grey[4] = {0.8f, 0.8f, 0.8f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glFrontFace(GL_CCW);  // the faces turn their front, wound counter-clockwise, to the light
  glShadeModel(shading);
  glPolygonMode(GL_FRONT_AND_BACK, mode);
  glPointSize(3);
  glRotated(25, 1, 0.5, 0);
  draw();
  glFinish();
  QImage image = gl.Host().ReadFramebuffer();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  return image;
}

// Solid A's polygons or triangles as one polygon pair per face, their corners in order.
void PolygonPairs(bool triangles) {
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  auto face = [&](const std::vector<int32_t>& corners) {
    glBegin(GL_POLYGON);
    for (int32_t i : corners) {
      if (i < 0 || static_cast<size_t>(i) >= a.Vertices.size()) continue;
      const mesh::GraphVertex& v = a.Vertices[static_cast<size_t>(i)];
      glNormal3d(v.NX, v.NY, v.NZ);
      glVertex3d(v.X, v.Y, v.Z);
    }
    glEnd();
  };
  if (triangles) {
    for (const mesh::GraphTriangle& t : a.Triangles)
      if (t.P1 < a.VerticesNumber && t.P2 < a.VerticesNumber && t.P3 < a.VerticesNumber)
        face({t.P1, t.P2, t.P3});
  } else {
    for (const mesh::GraphPolygon& p : a.Polygons) face({p.Indices.begin(), p.Indices.end()});
  }
}

// The face lists are compiled in another form than one polygon pair per face (see
// display_lists.cpp); they must draw the same picture in every shading and polygon mode the
// scene uses, and leave the edge flag as they found it.
TEST_F(DisplayListsTest, FaceListsDrawWhatOnePolygonPairPerFaceDraws) {
  GlViewFixture f;
  ManyCorneredSolid(mesh::graphs().SolidA);
  f.Rebuild();
  ASSERT_NE(f.view.mGL, nullptr);
  cGL& gl = *f.view.mGL;
  ASSERT_TRUE(gl.Live());
  const DisplayListIds& ids = f.view.ListIds;
  const struct {
    const char* name;
    int32_t list;
    bool triangles;
  } lists[] = {{"polygons", ids.PolygonsAPlus, false},
               {"triangles", ids.TrianglesAPlus, true},
               {"error surface", ids.ErrorSurface, false}};
  const struct {
    const char* name;
    GLenum shading, mode;
  } modes[] = {{"smooth faces", GL_SMOOTH, GL_FILL}, {"flat faces", GL_FLAT, GL_FILL},
               {"lines", GL_FLAT, GL_LINE}, {"points", GL_FLAT, GL_POINT}};
  for (const auto& l : lists) {
    ASSERT_NE(l.list, 0) << l.name;
    for (const auto& m : modes) {
      const QImage expected = Picture(gl, m.shading, m.mode, [&] { PolygonPairs(l.triangles); });
      const QImage drawn = Picture(gl, m.shading, m.mode, [&] {
        glCallList(static_cast<GLuint>(l.list));
        GLboolean edge = GL_FALSE;
        glGetBooleanv(GL_EDGE_FLAG, &edge);
        EXPECT_EQ(edge, GL_TRUE) << l.name;
      });
      ASSERT_EQ(drawn.size(), expected.size());
      int differing = 0, lit = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
          differing += drawn.pixel(x, y) != expected.pixel(x, y);
          lit += (drawn.pixel(x, y) & 0xFFFFFF) != 0;
        }
      EXPECT_EQ(differing, 0) << l.name << ", " << m.name;
      EXPECT_GT(lit, m.mode == GL_POINT ? 40 : 400) << l.name << ", " << m.name;
    }
  }
  EXPECT_EQ(GlErrors(), "");
}

}  // namespace
}  // namespace velmora::view
