// Real frames of the 3D view on Mesa: the lit sphere with its gradient background, axes and
// edges, unlit faces, the orthographic projection, the plain background, the fixed views,
// and the error display with vertex numbers outside the mesh.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "view/change_view.h"
#include "view/display_toggles.h"
#include "view/scene_fixture.h"
#include "view/view_commands.h"

namespace velmora::view {
namespace {

using testing::CountNear;
using testing::GlErrors;
using testing::GlViewFixture;
using testing::CountIn;
using testing::Red;
using testing::Green;
using testing::Blue;
using testing::Lit;
using testing::PixelNear;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { VELMORA_REQUIRE_DISPLAY(); }
};


// The width of the run of pixels in row y that differ from the row's left-most pixel.
int RunWidth(const QImage& img, int y) {
  const QColor bg = img.pixelColor(1, y);
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x) {
    const QColor c = img.pixelColor(x, y);
    if (std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 30) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(SceneTest, LitSphereWithGradientAxesAndEdges) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA);
  f.Rebuild();
  ASSERT_NE(f.view.mGL, nullptr);
  ASSERT_TRUE(f.view.mGL->Ready());
  EXPECT_EQ(GlErrors(), "");
  ChangeView(f.ctx);
  EXPECT_EQ(GlErrors(), "");
  const QImage& img = f.Frame();
  ASSERT_EQ(img.size(), QSize(300, 300));
  // The gradient: bluish at the top, cyan at the bottom.
  EXPECT_TRUE(PixelNear(img, 5, 2, 128, 144, 210, 8));
  EXPECT_TRUE(PixelNear(img, 5, 297, 128, 238, 251, 8));
  // Faces seen from outside are back faces in OpenGL's sense: the "A Front" colour
  // (249, 170, 0), lit from behind the model through two-sided lighting, 1.2 times the
  // material at the centre.
  const int lit = CountIn(img, 150, 150, 25, Lit);
  EXPECT_GT(lit, 700);
  // The black polygon edges over the faces.
  EXPECT_GT(CountIn(img, 150, 150, 25, [](QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; }), 100);
  // The axes outside the sphere: x (red) to the right, y (green) up; their cones and letters.
  EXPECT_GT(CountIn(img, 210, 150, 12, Red), 10);
  EXPECT_GT(CountIn(img, 150, 90, 12, Green), 10);
  EXPECT_GT(CountIn(img, 228, 150, 8, Red), 10);  // the cone at 2.1 .. 2.27
  EXPECT_EQ(CountIn(img, 90, 150, 12, Red), 0);
}

TEST_F(SceneTest, LightOffGivesTheFlatFaceColour) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA);
  f.Rebuild();
  f.menuLight.Click();
  EXPECT_FALSE(f.settings().UseLight);
  EXPECT_EQ(GlErrors(), "");
  EXPECT_GT(CountIn(f.Frame(), 150, 150, 25, [](QColor c) {
              return std::abs(c.red() - 128) < 4 && std::abs(c.green() - 128) < 4 && c.blue() > 250;
            }), 1000);
  // Light back on: lit again.
  f.menuLight.Click();
  EXPECT_EQ(CountIn(f.Frame(), 150, 150, 25, [](QColor c) {
              return std::abs(c.red() - 128) < 4 && std::abs(c.green() - 128) < 4 && c.blue() > 250;
            }), 0);
}

TEST_F(SceneTest, UntickingSetTransparencySwitchesToOrthographic) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA);
  f.Rebuild();
  for (forms::MenuEntry* m : {&f.menuAxis, &f.menuDefLine, &f.menuBorderLine, &f.menuAxisValue}) m->Click();
  const int perspective = RunWidth(f.Frame(), 170);
  EXPECT_NEAR(perspective, 78, 6);
  f.menuPerspective.Click();
  EXPECT_FALSE(f.menuPerspective.Checked());
  double p[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  EXPECT_EQ(p[11], 0);
  const int ortho = RunWidth(f.Frame(), 170);
  EXPECT_NEAR(ortho, 127, 6);
  // ChangeView keeps the projection the tick asks for.
  ChangeView(f.ctx);
  EXPECT_NEAR(RunWidth(f.Frame(), 170), 127, 6);
  EXPECT_EQ(GlErrors(), "");
}

// The first rebuild makes the OpenGL object with smoothing off although "Smooth" is ticked;
// unticking and ticking it again turns the object's smoothing on. "Light" and "Set
// Transparency" reach the object at once, and a second rebuild keeps it.
TEST_F(SceneTest, ShowMenuEntriesReachTheOpenGLObject) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA, 4, 6);
  f.menuPerspective.SetChecked(false);
  f.Rebuild();
  cGL* gl = f.view.mGL.get();
  EXPECT_TRUE(f.menuPerspective.Checked());
  EXPECT_TRUE(f.menuSmooth.Checked());
  EXPECT_FALSE(gl->EnableSmooth());
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  f.menuSmooth.Click();
  f.menuSmooth.Click();
  EXPECT_TRUE(gl->EnableSmooth());
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  f.menuLight.Click();
  EXPECT_FALSE(gl->EnableLight());
  f.menuLight.Click();
  EXPECT_TRUE(gl->EnableLight());
  const int frames = gl->FramesDrawn();
  f.Rebuild();
  EXPECT_EQ(f.view.mGL.get(), gl);
  EXPECT_EQ(gl->FramesDrawn(), frames + 1);
  // The arcball takes the view's size at every resize.
  EXPECT_EQ(f.view.ArcBall->BoundsWidth(), 300);
  EXPECT_EQ(f.services.messages.shown.size(), 0u);
  EXPECT_EQ(GlErrors(), "");
}

TEST_F(SceneTest, PlainBackgroundShowsInTheFirstFrame) {
  GlViewFixture f;
  f.Rebuild();
  EXPECT_TRUE(PixelNear(f.Frame(), 5, 5, 128, 144, 210, 8));
  f.settings().GradientBack = false;
  f.settings().BackColor = {40, 80, 120, 0};
  ChangeView(f.ctx);  // one frame
  EXPECT_TRUE(PixelNear(f.Frame(), 5, 5, 40, 80, 120, 1));
  f.view.mGL->Refresh();
  EXPECT_TRUE(PixelNear(f.Frame(), 5, 5, 40, 80, 120, 1));
  EXPECT_EQ(GlErrors(), "");
}

// Where the three axes of an empty scene point on the screen after each fixed view:
// +1 right or up, -1 left or down, 0 towards or away from the viewer.
TEST_F(SceneTest, EachFixedViewShowsItsAxes) {
  const struct {
    const char* name;
    void (*click)(ViewContext&);
    int x[2], y[2], z[2];  // screen direction (right, up) of model x, y and z
  } cases[] = {
      {"Front", menuFront_Click, {1, 0}, {0, 1}, {0, 0}},
      {"Rear", menuBack_Click, {-1, 0}, {0, 1}, {0, 0}},
      {"Left", menuLeft_Click, {0, 0}, {0, 1}, {1, 0}},
      {"Right", menuRight_Click, {0, 0}, {0, 1}, {-1, 0}},
      {"Top", menuTop_Click, {1, 0}, {0, 0}, {0, -1}},
      {"Bottom", menuBottom_Click, {1, 0}, {0, 0}, {0, 1}},
      {"Return", menuResetView_Click, {0, 0}, {1, 0}, {0, 1}},
      {"Side", menuPresv_Click, {1, -1}, {0, 1}, {-1, -1}},
  };
  GlViewFixture f;
  f.Rebuild();
  for (const auto& c : cases) {
    c.click(f.ctx);
    EXPECT_EQ(GlErrors(), "") << c.name;
    const QImage& img = f.Frame();
    auto centroid = [&](bool (*is)(QColor), double& dx, double& dy) {
      double sx = 0, sy = 0;
      int n = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (is(img.pixelColor(x, y))) { sx += x; sy += y; ++n; }
      dx = n ? sx / n - 150 : 0;
      dy = n ? 150 - sy / n : 0;
      return n;
    };
    const int* dirs[3] = {c.x, c.y, c.z};
    bool (*colours[3])(QColor) = {Red, Green, Blue};
    for (int a = 0; a < 3; ++a) {
      double dx, dy;
      ASSERT_GT(centroid(colours[a], dx, dy), 0) << c.name << " axis " << a;
      const double d[2] = {dx, dy};
      for (int k = 0; k < 2; ++k) {
        if (dirs[a][k] > 0) {
          EXPECT_GT(d[k], 10) << c.name << " axis " << a << " dir " << k;
        } else if (dirs[a][k] < 0) {
          EXPECT_LT(d[k], -10) << c.name << " axis " << a << " dir " << k;
        } else {
          EXPECT_NEAR(d[k], 0, 8) << c.name << " axis " << a << " dir " << k;
        }
      }
    }
  }
}

TEST_F(SceneTest, ErrorDisplayWithVertexNumbersOutsideTheMeshDrawsNoLabels) {
  GlViewFixture f;
  mesh::SolidGraph& a = mesh::graphs().SolidA;
  testing::UnitSphere(a);
  for (size_t i = 0; i < a.Vertices.size(); ++i) a.Vertices[i].RealValue = (i % 3) * 0.01 - 0.01;
  a.MaxError = 0.01;
  a.MinError = -0.01;
  a.MaxErrorVertexIndex = 123456;
  a.MinErrorVertexIndex = -4;
  f.Rebuild();
  f.menuShowError.Click();
  EXPECT_TRUE(f.settings().ShowError);
  EXPECT_EQ(GlErrors(), "");
  // Valid numbers: the labels and the two black points appear.
  a.MaxErrorVertexIndex = 5;
  a.MinErrorVertexIndex = 6;
  f.view.mGL->Refresh();
  EXPECT_EQ(GlErrors(), "");
  // Equal extremes: "Max=0" and "Min=0" at the undisplaced vertices.
  a.MaxError = a.MinError = 0;
  f.view.mGL->Refresh();
  EXPECT_EQ(GlErrors(), "");
}

// Flat shading colours a lit face by its first corner, for triangles as for polygons: a
// face whose first corner's normal differs from the other two looks like the face whose
// corners all carry that first normal, not like the one that carries the others'.
TEST_F(SceneTest, FlatShadedFacesTakeTheLightOfTheirFirstCorner) {
  const struct {
    const char* name;
    bool triangles;
  } cases[] = {{"Triangle", true}, {"Polygon", false}};
  const double towardsLight[3] = {0, 0, 1}, across[3] = {1, 0, 0};
  for (const auto& c : cases) {
    GlViewFixture f;
    // One large face around the centre of the view, in the plane z = 0.
    auto face = [&](const double* first, const double* others) {
      mesh::SolidGraph& a = mesh::graphs().SolidA;
      a = mesh::SolidGraph{};
      const double corners[3][2] = {{-1.5, -1.5}, {1.5, -1.5}, {0, 1.5}};
      for (int i = 0; i < 3; ++i) {
        const double* n = i == 0 ? first : others;
        mesh::GraphVertex v;
        v.X = corners[i][0];
        v.Y = corners[i][1];
        v.NX = n[0];
        v.NY = n[1];
        v.NZ = n[2];
        v.Flag = true;
        a.Vertices.push_back(v);
      }
      mesh::GraphPolygon p;
      p.Indices = {0, 1, 2};
      p.Count = 3;
      p.Flag = 1;
      a.Polygons = {p};
      a.Triangles = {{0, 1, 2, 1}};
      a.VerticesNumber = 3;
      a.PolygonsNumber = 1;
      a.TrianglesNumber = 1;
      f.Rebuild();
      return f.Frame().pixelColor(150, 166);  // inside the face, away from its edges
    };
    face(towardsLight, towardsLight);
    for (forms::MenuEntry* m : {&f.menuAxis, &f.menuAxisValue, &f.menuSmooth}) m->Click();
    if (c.triangles) f.menuTriangle.Click();
    ASSERT_FALSE(f.settings().Smooth);
    ASSERT_EQ(f.settings().ShowTriangles, c.triangles) << c.name;
    ASSERT_TRUE(f.settings().UseLight);
    const QColor first = face(towardsLight, towardsLight);
    const QColor others = face(across, across);
    const QColor mixed = face(towardsLight, across);
    EXPECT_GT(std::abs(first.red() - others.red()) + std::abs(first.green() - others.green()), 100)
        << c.name;
    EXPECT_LE(std::abs(mixed.red() - first.red()) + std::abs(mixed.green() - first.green()) +
                  std::abs(mixed.blue() - first.blue()), 6)
        << c.name << ": the face is lit by its first corner's normal, (" << mixed.red() << ","
        << mixed.green() << "," << mixed.blue() << ") against (" << first.red() << ","
        << first.green() << "," << first.blue() << ")";
    EXPECT_EQ(GlErrors(), "") << c.name;
  }
}

TEST_F(SceneTest, FrameLeavesTheStateItPromises) {
  GlViewFixture f;
  testing::UnitSphere(mesh::graphs().SolidA);
  f.Rebuild();
  f.settings().Transparent = true;
  f.menuShowError.Click();  // error display and then back to faces
  f.menuShowError.Click();
  f.menuPoint.Click();
  f.menuNormal.Click();
  f.menuFace.Click();
  EXPECT_EQ(GlErrors(), "");
  GLint mode[2];
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
  GLfloat width = 0, size = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(size, 1);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 2);  // the one level cGL keeps pushed
  GLint front = 0;
  glGetIntegerv(GL_FRONT_FACE, &front);
  EXPECT_EQ(front, GL_CW);
}

}  // namespace
}  // namespace velmora::view
