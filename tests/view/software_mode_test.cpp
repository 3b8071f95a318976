// The software display mode: the switch to it and back ("Site", "OpenGL"), the software scene
// rebuild, Solid A drawn in each mode at chosen pixels, and closing the window while the
// redraw loop runs. The loop's window events are scripted.
#include "view/software_mode.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "platform/canvas/qimage_canvas.h"
#include "softrender/engine.h"
#include "softrender/scripted_host.h"
#include "softrender/solid_fixture.h"
#include "support/qt_app.h"
#include "view/change_view.h"
#include "view/rebuild_scene.h"
#include "view/view_fixture.h"

namespace velmora::view {
namespace {

namespace sr = softrender;

// The view fixture with the panel controls that the switch changes, Solid A from the
// two-triangle fixture, a fresh engine and a scripted host for the loop.
struct SoftwareFixture : testing::ViewFixture {
  SoftwareFixture() {
    for (forms::Control* x : std::vector<forms::Control*>{&txtCondition, &frameSolidB, &menuColor, &optOG, &optSF})
      form.Adopt(*x);
    c.txtCondition = &txtCondition;
    c.FrameSolidB = &frameSolidB;
    c.menuColor = &menuColor;
    c.optOG = &optOG;
    c.optSF = &optSF;
    optOG.SetGroup(&options);
    optSF.SetGroup(&options);
    optOG.SetValue(true);
    sr::ResetEngine();
    sr::InitEngine();
    mesh::graphs().SolidA = sr::testing::TwoTriangleSolid();
    state.BorderMaxLabel = "(1.5,-0.5,0.5)";
    state.BorderMinLabel = "(-1.5,-1.5,-0.5)";
    host.softwareMode = &state.SoftwareMode;
    host.closing = &state.Unloaded;
    host.loopIdle = &state.SoftwareLoopIdle;
    sr::softwareView().Host = &host;
  }
  ~SoftwareFixture() {
    sr::ResetSoftwareView();
    sr::ResetEngine();
  }
  // The script of the loop's turns, ended by "OpenGL" unless it ends otherwise.
  void Script(std::vector<std::function<void()>> events) {
    for (auto& e : events) host.events.push_back(std::move(e));
  }
  void Redraw() { sr::softwareView().RedrawNeeded = true; }
  int Messages(std::string_view text) const {
    int n = 0;
    for (const auto& m : services.messages.shown) n += m.text == text;
    return n;
  }

  forms::TextBox txtCondition{"txtCondition"};
  forms::Frame frameSolidB{"Frame1", 3};
  forms::MenuEntry menuColor{"menuColor"};
  forms::OptionButton optOG{"optOG"}, optSF{"optSF"};
  std::vector<forms::OptionButton*> options{&optOG, &optSF};
  sr::testing::ScriptedHost host;
};

TEST(SoftwareMode, SiteSwitchesTheControlsRunsTheLoopAndOpenGLComesBack) {
  SoftwareFixture f;
  bool checkedInside = false;
  f.Script({
      [&] {
        EXPECT_TRUE(f.menuSf.Checked());
        EXPECT_FALSE(f.menuOG.Checked());
        EXPECT_TRUE(f.menuCT.Visible());
        EXPECT_TRUE(f.menuCT.Checked());
        EXPECT_FALSE(f.menuLight.Checked());
        EXPECT_FALSE(f.menuE.Checked());
        EXPECT_FALSE(f.txtCondition.Enabled());
        EXPECT_FALSE(f.frameSolidB.Enabled());
        EXPECT_FALSE(f.menuColor.Enabled());
        EXPECT_EQ(f.chkShowInPic.Value(), 0);
        EXPECT_FALSE(f.chkShowInPic.Enabled());
        EXPECT_TRUE(f.optSF.Value());
        EXPECT_FALSE(f.optOG.Value());
        EXPECT_TRUE(f.state.SoftwareMode);
        EXPECT_FALSE(f.state.SoftwareLoopIdle);
        EXPECT_EQ(f.view.mGL, nullptr);
        // The scene: "Face" ticked, "Light" not: flat faces; the region's z range -2..2.
        const sr::SoftwareViewState& s = sr::softwareView();
        EXPECT_EQ(sr::CameraAt(s.SceneCamera).RenderMode, sr::kRenderFlat);
        EXPECT_TRUE(sr::CameraAt(s.SceneCamera).TwoSided);
        EXPECT_EQ(sr::CameraAt(s.SceneCamera).OrthoScale, 1);
        EXPECT_DOUBLE_EQ(s.CameraDistance, 6.8);
        EXPECT_DOUBLE_EQ(s.ZoomStep, 0.068);
        EXPECT_DOUBLE_EQ(s.RotateStep, 0.01);
        EXPECT_EQ(s.SceneMesh, 33);
        EXPECT_FALSE(s.LoopRequested);
        // The events already pending are handled first; the switch's own picture follows
        // in the same turn, without waiting for a drag.
        EXPECT_EQ(f.host.Frames(), 0);
        EXPECT_TRUE(s.RedrawNeeded);
        checkedInside = true;
      },
      [&] {
        EXPECT_EQ(f.host.Frames(), 1);
        EXPECT_FALSE(sr::softwareView().RedrawNeeded);
        f.Redraw();
      },
      [&] { menuOG_Click(f.ctx); },
  });
  menuSf_Click(f.ctx);
  EXPECT_TRUE(checkedInside);
  EXPECT_TRUE(f.host.events.empty());
  EXPECT_EQ(f.host.waits.front(), false);  // the first turn did not wait for an event
  EXPECT_EQ(f.host.Frames(), 2);
  EXPECT_EQ(f.host.maxDepth, 1);
  // Back in OpenGL mode.
  EXPECT_FALSE(f.state.SoftwareMode);
  EXPECT_TRUE(f.state.SoftwareLoopIdle);
  EXPECT_TRUE(f.menuOG.Checked());
  EXPECT_FALSE(f.menuSf.Checked());
  EXPECT_TRUE(f.menuLight.Checked());
  EXPECT_TRUE(f.menuE.Checked());       // "Face" is ticked
  EXPECT_FALSE(f.menuCT.Visible());
  EXPECT_TRUE(f.menuCT.Checked());      // hidden, tick kept
  EXPECT_TRUE(f.optOG.Value());
  EXPECT_TRUE(f.txtCondition.Enabled());
  EXPECT_TRUE(f.frameSolidB.Enabled());
  EXPECT_TRUE(f.menuColor.Enabled());
  EXPECT_TRUE(f.chkShowInPic.Enabled());
  EXPECT_EQ(f.chkShowInPic.Value(), 0);
  EXPECT_GE(f.picture.ClsCount(), 1);
}

TEST(SoftwareMode, SiteIsRefusedAboveThirtyThousandVerticesOrTriangles) {
  struct Case {
    int32_t vertices, triangles;
    bool refused;
  } cases[] = {{30001, 10, true}, {10, 30001, true}, {30000, 30000, false}};
  for (const Case& k : cases) {
    SoftwareFixture f;
    mesh::SolidGraph& a = mesh::graphs().SolidA;
    a.Vertices.resize(static_cast<size_t>(k.vertices));
    a.Triangles.resize(static_cast<size_t>(k.triangles));
    a.VerticesNumber = k.vertices;
    a.TrianglesNumber = k.triangles;
    if (!k.refused) f.Script({[&] { menuOG_Click(f.ctx); }});
    menuSf_Click(f.ctx);
    EXPECT_EQ(f.Messages(kSoftwareTooLargeMessage), k.refused ? 1 : 0) << k.vertices;
    if (k.refused) {
      const auto& m = f.services.messages.shown.back();
      EXPECT_EQ(m.icon, platform::MsgIcon::Information);
      EXPECT_EQ(m.title, "Velmora 3D");
      EXPECT_TRUE(f.menuOG.Checked());
      EXPECT_FALSE(f.menuSf.Checked());
      EXPECT_TRUE(f.menuLight.Checked());
      EXPECT_TRUE(f.optOG.Value());
      EXPECT_TRUE(f.txtCondition.Enabled());
      EXPECT_EQ(f.chkShowInPic.Value(), 1);
      EXPECT_FALSE(f.state.SoftwareMode);
      EXPECT_TRUE(f.host.waits.empty());
    } else {
      // 30000 is allowed; with the frame's vertices the mesh itself does not fit the pool.
      EXPECT_EQ(f.host.waits.size(), 1u);
      EXPECT_EQ(f.Messages("Unable to allocate memory for mesh!"), 1);
    }
  }
}

TEST(SoftwareMode, ModeCommandsThatAreTickedAlreadyChangeNothing) {
  SoftwareFixture f;
  menuOG_Click(f.ctx);  // "OpenGL" is ticked at start
  EXPECT_EQ(f.picture.ClsCount(), 0);
  EXPECT_TRUE(f.menuE.Checked());
  bool ran = false;
  f.Script({[&] {
              int before = static_cast<int>(f.host.waits.size());
              menuSf_Click(f.ctx);  // "Site" ticked: nothing, no second loop
              EXPECT_EQ(static_cast<int>(f.host.waits.size()), before);
              EXPECT_EQ(f.host.depth, 1);
              ran = true;
            },
            [&] { menuOG_Click(f.ctx); }});
  menuSf_Click(f.ctx);
  EXPECT_TRUE(ran);
  EXPECT_EQ(f.host.maxDepth, 1);
}

TEST(SoftwareMode, ARebuildInsideTheLoopReplacesTheSceneWithoutASecondLoop) {
  SoftwareFixture f;
  f.Script({
      [&] {},  // the first turn, which draws the switch's own picture (Solid A's faces)
      [&] {
        EXPECT_EQ(f.host.Frames(), 1);
        f.menuPoint.SetChecked(true);
        RebuildScene(f.ctx);  // returns: the loop is running
        EXPECT_EQ(f.host.depth, 1);
        EXPECT_TRUE(sr::softwareView().LoopRequested);
        ChangeView(f.ctx);    // rebuilds again
        // Solid A's six vertices as green points after the frame's 32 objects.
        EXPECT_EQ(sr::softwareView().SceneMesh, 38);
        EXPECT_EQ(sr::engine().CameraRange.Count, 1);
        EXPECT_EQ(sr::engine().LightRange.Count, 1);
        EXPECT_EQ(sr::engine().MeshRange.Count, 38);
      },
      [&] {
        EXPECT_EQ(f.host.Frames(), 1);  // the rebuilds drew nothing themselves
        f.Redraw();
      },
      [&] { menuOG_Click(f.ctx); },
  });
  menuSf_Click(f.ctx);
  EXPECT_EQ(f.host.maxDepth, 1);
  EXPECT_EQ(f.host.Frames(), 2);
  // The points only in the second picture, the two faces only in the first.
  EXPECT_EQ(f.host.recording.Calls("SetPixel").size(), 6u);
  EXPECT_EQ(f.host.recording.Calls("Polygon").size(), 2u);
}

TEST(SoftwareMode, RenderModeFollowsTheLastTickedOfLineFaceAndLight) {
  struct Case {
    bool line, face, light;
    int16_t mode;
  } cases[] = {{false, true, true, 2}, {true, true, false, 1}, {true, false, false, 0},
               {false, false, false, 0}};
  for (const Case& k : cases) {
    SoftwareFixture f;
    f.state.SoftwareMode = true;
    f.state.SoftwareLoopIdle = false;  // as inside a running loop: the rebuild returns
    f.menuW.SetChecked(k.line);
    f.menuFace.SetChecked(k.face);
    f.menuLight.SetChecked(k.light);
    RebuildSceneSoftware(f.ctx);
    EXPECT_EQ(sr::CameraAt(sr::softwareView().SceneCamera).RenderMode, k.mode);
    EXPECT_TRUE(f.host.waits.empty());
  }
}

TEST(SoftwareMode, ClosingTheWindowWhileTheLoopRunsEndsItWithoutTouchingTheWindow) {
  SoftwareFixture f;
  int clsBefore = 0;
  f.Script({
      [&] { f.Redraw(); },
      [&] {
        // What the window's unload handler does, inside the loop's yield.
        f.state.SoftwareMode = false;
        f.state.Unloaded = true;
        f.form.Unload();
        f.Redraw();  // a last drag: never drawn
        clsBefore = f.picture.ClsCount();
      },
  });
  menuSf_Click(f.ctx);
  EXPECT_EQ(f.host.Frames(), 1);  // the switch's picture, the drag's joined to it; none after the close
  EXPECT_TRUE(f.host.events.empty());
  EXPECT_TRUE(f.state.SoftwareLoopIdle);
  // Nothing below the loop went back to the window's controls.
  EXPECT_TRUE(f.menuSf.Checked());
  EXPECT_FALSE(f.menuOG.Checked());
  EXPECT_TRUE(f.optSF.Value());
  EXPECT_EQ(f.picture.ClsCount(), clsBefore);
  // The commands of a closed window do nothing.
  menuOG_Click(f.ctx);
  EXPECT_FALSE(f.menuOG.Checked());
}

// Solid A on a 300 x 300 image, seen from the data's +z axis at 6.8: the left triangle
// (data z 0.5) and the right one (z -0.5), at the pixels of their centroids.
struct Pixels {
  static QPoint At(double x, double y, double zData) {
    const double t = std::tan(3.14159265358979 / 6), zc = 6.8 - zData;
    return {static_cast<int>(std::lround(150 + 150 * x / (zc * t))),
            static_cast<int>(std::lround(150 - 150 * y / (zc * t)))};
  }
  // The lit colour of a channel: half the face's, half the white light's diffuse term.
  static int Lit(int face, double x, double y, double zData) {
    double d = (6.8 - zData) / std::sqrt(x * x + y * y + (6.8 - zData) * (6.8 - zData));
    double light = std::min(255.0, std::nearbyint(255 * d));
    return static_cast<int>(std::nearbyint(face + (light - face) * 0.5));
  }
};

TEST(SoftwareMode, SolidAInEachModeAtChosenPixels) {
  velmora::testing::EnsureApp();
  SoftwareFixture f;
  QImage image(300, 300, QImage::Format_RGB32);
  platform::QImageCanvas canvas(&image);
  f.host.canvas = &canvas;
  const QPoint left = Pixels::At(-1, -7.0 / 6, 0.5), right = Pixels::At(1, -7.0 / 6, -0.5);
  std::vector<QColor> seen;
  auto grab = [&] {
    canvas.Flush();
    seen.push_back(image.pixelColor(left));
    seen.push_back(image.pixelColor(right));
    seen.push_back(image.pixelColor(3, 3));
  };
  auto redrawThen = [&](std::function<void()> change) {
    f.Script({[&, change] { change(); ChangeView(f.ctx); f.Redraw(); }, [&] { grab(); }});
  };
  f.Script({[&] { f.Redraw(); }, [&] { grab(); }});             // staircase, flat faces
  redrawThen([&] { f.menuCT.SetChecked(false); });              // one colour, flat faces
  redrawThen([&] { f.menuLight.SetChecked(true); });            // lit faces
  redrawThen([&] { f.menuFace.SetChecked(false); f.menuLight.SetChecked(false); f.menuW.SetChecked(true); });
  f.Script({[&] { menuOG_Click(f.ctx); }});
  menuSf_Click(f.ctx);
  ASSERT_EQ(seen.size(), 12u);
  const QColor bg(125, 125, 125);
  EXPECT_EQ(seen[0], QColor(255, 0, 0));      // the highest face red
  EXPECT_EQ(seen[1], QColor(0, 0, 255));      // the lowest blue
  EXPECT_EQ(seen[3], QColor(128, 128, 255));
  EXPECT_EQ(seen[4], QColor(128, 128, 255));
  EXPECT_EQ(seen[6], QColor(Pixels::Lit(128, -1, -7.0 / 6, 0.5), Pixels::Lit(128, -1, -7.0 / 6, 0.5),
                            Pixels::Lit(255, -1, -7.0 / 6, 0.5)));
  EXPECT_EQ(seen[7], QColor(Pixels::Lit(128, 1, -7.0 / 6, -0.5), Pixels::Lit(128, 1, -7.0 / 6, -0.5),
                            Pixels::Lit(255, 1, -7.0 / 6, -0.5)));
  EXPECT_EQ(seen[9], bg);                     // wire: the inside is not filled
  EXPECT_EQ(seen[10], bg);
  for (int i : {2, 5, 8, 11}) EXPECT_EQ(seen[i], bg) << i;
  // The wire frame has white edges around the left triangle.
  int white = 0;
  for (int y = left.y() - 25; y <= left.y() + 25; ++y)
    for (int x = left.x() - 25; x <= left.x() + 25; ++x)
      white += image.pixelColor(x, y) == QColor(255, 255, 255);
  EXPECT_GT(white, 20);
}

}  // namespace
}  // namespace velmora::view
