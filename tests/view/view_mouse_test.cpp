// The view's mouse and resize handlers in both display modes.
#include "view/view_mouse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/view_fixture.h"

namespace velmora::view {
namespace {

using forms::MouseButton;
using testing::ViewFixture;

// An OpenGL object that was never set up: the handlers run their arithmetic, no frame is
// drawn, and ReSizeGLScene still stores the size it is given.
void UnreadyGL(ViewFixture& f) { f.view.mGL = std::make_unique<cGL>(); }

TEST(ViewMouse, WithoutTheOpenGLObjectOnlyThePressCounts) {
  ViewFixture f;
  f.picture.UserMouseDown(MouseButton::Left, 0, 150, 150);
  EXPECT_NE(f.view.ArcBall->StVec()[2], 0);  // Click happened
  f.picture.UserMouseMove(MouseButton::Right, 0, 150, 400);
  EXPECT_EQ(f.settings().EyeZ, 1);
  f.picture.Resized();
  EXPECT_EQ(f.view.ArcBall->BoundsWidth(), 640);
}

TEST(ViewMouse, ZoomAndPanWorkFromThePress) {
  ViewFixture f;
  UnreadyGL(f);
  f.picture.UserMouseDown(MouseButton::Right, 0, 10, 900);
  f.picture.UserMouseMove(MouseButton::Right, 0, 10, 100);  // 800 pixels up: 1 - 8 -> -6
  EXPECT_EQ(f.settings().EyeZ, -6);
  EXPECT_EQ(f.picture.MousePointer(), 99);
  EXPECT_EQ(f.picture.MouseIcon(), "zoom");
  f.picture.UserMouseMove(MouseButton::Right, 0, 10, 900);  // back to the press point
  EXPECT_EQ(f.settings().EyeZ, 1);
  f.picture.UserMouseUp(MouseButton::Right, 0, 10, 900);
  EXPECT_EQ(f.picture.MousePointer(), 0);

  // Middle drag across the whole width to the right lowers EyeX by 7.
  f.picture.UserMouseDown(MouseButton::Middle, 0, 0, 50);
  f.picture.UserMouseMove(MouseButton::Middle, 0, 300, 50);
  EXPECT_DOUBLE_EQ(f.settings().EyeX, -7);
  EXPECT_EQ(f.picture.MousePointer(), 15);
  f.picture.UserMouseMove(MouseButton::Middle, 0, 0, 20);  // 30 pixels up of 300
  EXPECT_DOUBLE_EQ(f.settings().EyeX, 0);
  EXPECT_DOUBLE_EQ(f.settings().EyeY, -0.7);

  // Two buttons together: nothing.
  f.picture.UserMouseDown(MouseButton::Left, 0, 0, 0);
  f.picture.UserMouseMove(static_cast<MouseButton>(3), 0, 200, 200);
  EXPECT_DOUBLE_EQ(f.settings().EyeY, -0.7);
  EXPECT_EQ(f.view.ViewMatrix[0], 1);
}

TEST(ViewMouse, LeftDragTurnsTheViewMatrix) {
  ViewFixture f;
  UnreadyGL(f);
  f.picture.Move(0, 0, 129 * 15, 129 * 15);
  f.picture.Resized();  // the arcball takes the view's size
  EXPECT_EQ(f.view.ArcBall->BoundsWidth(), 129);
  f.picture.UserMouseDown(MouseButton::Left, 0, 64, 64);
  f.picture.UserMouseMove(MouseButton::Left, 0, 128, 64);
  EXPECT_NEAR(f.view.ViewMatrix[0], -1, 1e-6);
  EXPECT_NEAR(f.view.ViewMatrix[10], -1, 1e-6);
  EXPECT_EQ(f.picture.MouseIcon(), "rotate");
}

TEST(ViewMouse, TinyViewsNeverReachTheArcballOrThePan) {
  ViewFixture f;
  UnreadyGL(f);
  const struct {
    int w, h;
    bool bounds;
  } cases[] = {{300, 2, false}, {1, 300, false}, {2, 2, false}, {0, 0, false}, {3, 3, true}};
  for (const auto& c : cases) {
    f.view.ArcBall->setBounds(640, 480);
    f.picture.Move(0, 0, c.w * 15, c.h * 15);
    f.picture.Resized();
    EXPECT_EQ(f.view.ArcBall->BoundsWidth(), c.bounds ? c.w : 640) << c.w << "x" << c.h;
    // ReSizeGLScene is still called: the object stores the size.
    EXPECT_EQ(f.view.mGL->ViewportWidth(), c.w) << c.w << "x" << c.h;
    EXPECT_EQ(f.view.mGL->ViewportHeight(), c.h) << c.w << "x" << c.h;
  }
  f.picture.Move(0, 0, 1 * 15, 1 * 15);
  f.settings().EyeX = 0.5;
  f.picture.UserMouseDown(MouseButton::Middle, 0, 0, 0);
  f.picture.UserMouseMove(MouseButton::Middle, 0, 1, 1);
  EXPECT_EQ(f.settings().EyeX, 0.5);
  EXPECT_TRUE(std::isfinite(f.view.ArcBall->Width()));
}

TEST(ViewMouse, SoftwareModeOrbitsTheCamera) {
  ViewFixture f;
  f.state.SoftwareMode = true;
  softrender::SoftwareViewState& sv = softrender::softwareView();
  sv.RotateStep = 0.01;
  sv.ZoomStep = 0.5;
  sv.CameraDistance = 2;
  sv.CameraElevation = 1.5;
  sv.LastMouseX = 100;
  sv.LastMouseY = 100;
  f.picture.UserMouseMove(MouseButton::Left, 0, 110, 120);
  EXPECT_NEAR(sv.CameraAzimuth, -0.1, 1e-12);
  EXPECT_NEAR(sv.CameraElevation, 3.14159265358979 / 2, 1e-12);
  EXPECT_TRUE(sv.RedrawNeeded);
  EXPECT_EQ(sv.LastMouseX, 110);
  // The azimuth wraps into -pi..pi.
  sv.CameraAzimuth = -3.1;
  f.picture.UserMouseMove(MouseButton::Left, 0, 120.4f, 120);
  EXPECT_NEAR(sv.CameraAzimuth, -3.1 - 0.104 + 6.28318530717958, 1e-6);
  EXPECT_EQ(sv.LastMouseX, 120);
  // The distance stays at 0 or more.
  f.picture.UserMouseMove(MouseButton::Right, 0, 120, 110);
  EXPECT_EQ(sv.CameraDistance, 0);
  // Two buttons: only the redraw request.
  sv.RedrawNeeded = false;
  const double az = sv.CameraAzimuth;
  f.picture.UserMouseMove(static_cast<MouseButton>(3), 0, 10, 10);
  EXPECT_TRUE(sv.RedrawNeeded);
  EXPECT_EQ(sv.CameraAzimuth, az);
  // A move without a button requests nothing; a press does nothing in software mode.
  sv.RedrawNeeded = false;
  f.picture.UserMouseMove(MouseButton::None, 0, 20, 20);
  EXPECT_FALSE(sv.RedrawNeeded);
  f.picture.UserMouseDown(MouseButton::Left, 0, 64, 64);
  EXPECT_EQ(f.view.ArcBall->StVec()[2], 0);
  // A resize only requests a redraw.
  f.picture.Resized();
  EXPECT_TRUE(sv.RedrawNeeded);
  EXPECT_EQ(f.view.ArcBall->BoundsWidth(), 640);
}

TEST(ViewMouse, SizesAreRoundedInto16Bits) {
  EXPECT_EQ(ToInt16(2.5), 2);
  EXPECT_EQ(ToInt16(3.5), 4);
  EXPECT_EQ(ToInt16(70000), 32767);
  EXPECT_EQ(ToInt16(-70000), -32768);
  EXPECT_EQ(ToInt16(std::nan("")), -32768);
}

}  // namespace
}  // namespace velmora::view
