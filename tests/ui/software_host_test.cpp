// The software renderer's host in the main window, on Qt's real event loop: "Software"
// enters the redraw loop, which sleeps between window events, draws Solid A on a resize and
// ends with "OpenGL" or with the closing of the window.
#include "ui/software_host.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cmath>
#include <functional>

#include "softrender/engine.h"
#include "softrender/solid_fixture.h"
#include "support/qt_app.h"
#include "ui/window_rig.h"

namespace velmora::ui {
namespace {

class SoftwareHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora::testing::EnsureApp();
    testing::ResetProgramRecords();
    softrender::ResetEngine();
    softrender::ResetSoftwareView();
    platform::services().screen = {1280, 1024};
    w = std::make_unique<Fom3d>();
    ConnectRealView(*w);
    w->Show();
    mesh::graphs().SolidA = softrender::testing::TwoTriangleSolid();
    host = softwareHost();
  }
  void TearDown() override {
    w.reset();
    softrender::ResetSoftwareView();
    softrender::ResetEngine();
    testing::ResetProgramRecords();
  }
  // Runs `f` after `ms` milliseconds of the event loop.
  void At(int ms, std::function<void()> f) { QTimer::singleShot(ms, [f] { f(); }); }
  // The pixel of a point in the plane of a display-space z, seen from the camera at 6.8.
  QPoint PixelOf(double x, double y, double z) const {
    const double width = w->Picture1.ScaleWidth(), height = w->Picture1.ScaleHeight();
    const double s = std::max(width, height) / 2, t = std::tan(3.14159265358979 / 6);
    return {static_cast<int>(std::lround(width / 2 + s * x / ((6.8 - z) * t))),
            static_cast<int>(std::lround(height / 2 - s * y / ((6.8 - z) * t)))};
  }

  platform::ScopedServices services;
  std::unique_ptr<Fom3d> w;
  SoftwareHost* host = nullptr;
};

TEST_F(SoftwareHostTest, TheLoopSleepsBetweenEventsDrawsOnResizeAndEndsWithOpenGL) {
  ASSERT_NE(host, nullptr);
  ASSERT_GT(w->Picture1.ScaleWidth(), 0);
  bool safety = false;
  QImage shown;
  long turnsWhileIdle = 0;
  At(30, [&] { w->Picture1.Resized(); });  // a resize asks for one frame
  At(200, [&] {
    shown = host->Image().copy();
    turnsWhileIdle = host->Turns();
    w->optOG.UserClick();
  });
  At(5000, [&] { safety = true; w->state.SoftwareMode = false; });
  w->optSF.UserClick();
  ASSERT_FALSE(safety) << "the loop did not end";
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_TRUE(w->state.SoftwareLoopIdle);
  EXPECT_TRUE(w->optOG.Value());
  EXPECT_FALSE(w->optSF.Value());
  EXPECT_EQ(host->Frames(), 2);  // the switch's own picture and the resize's
  // A loop that spun would have turned many thousand times in those 200 ms.
  EXPECT_LT(turnsWhileIdle, 40);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.size(), QSize(w->Picture1.ScaleWidth(), w->Picture1.ScaleHeight()));
  EXPECT_EQ(shown.pixelColor(2, 2), QColor(125, 125, 125));
  // Staircase colouring in face mode: the higher triangle red, the lower one blue.
  EXPECT_EQ(shown.pixelColor(PixelOf(-1, -7.0 / 6, 0.5)), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(PixelOf(1, -7.0 / 6, -0.5)), QColor(0, 0, 255));
}

TEST_F(SoftwareHostTest, ClosingTheWindowInSoftwareModeEndsTheLoopWithoutDrawing) {
  bool safety = false, closedCalled = false;
  w->Closed = [&] { closedCalled = true; };
  At(30, [&] { w->Picture1.Resized(); });
  At(100, [&] {
    softrender::softwareView().RedrawNeeded = true;  // a drag just before the close
    w->form.Unload();
  });
  At(5000, [&] { safety = true; w->state.SoftwareMode = false; });
  w->optSF.UserClick();
  ASSERT_FALSE(safety) << "the loop did not end";
  EXPECT_TRUE(closedCalled);
  EXPECT_TRUE(w->state.Unloaded);
  EXPECT_EQ(host->Frames(), 2);  // the switch's picture and the resize's, none after the close
  // The commands below the loop did not go back to the window.
  EXPECT_TRUE(w->optSF.Value());
  EXPECT_TRUE(w->menuSf.Checked());
  EXPECT_FALSE(w->form.Visible());
}

TEST_F(SoftwareHostTest, TheHostFollowsTheWindowsFlagsAndBackground) {
  EXPECT_EQ(softrender::softwareView().Host, host);
  EXPECT_FALSE(host->SoftwareMode());
  EXPECT_FALSE(host->Closing());
  EXPECT_EQ(host->BackColor(), (platform::Rgb{125, 125, 125}));
  host->SetLoopIdle(false);
  EXPECT_FALSE(w->state.SoftwareLoopIdle);
  host->SetLoopIdle(true);
  ASSERT_NE(host->ViewCanvas(), nullptr);
  EXPECT_EQ(host->ViewCanvas()->Width(), w->Picture1.ScaleWidth());
  w->Picture1.SetWidth(300 * 15);
  EXPECT_EQ(host->ViewCanvas()->Width(), 300);
  // Once the window is gone the host reports closing and draws nowhere.
  w.reset();
  EXPECT_TRUE(host->Closing());
  EXPECT_FALSE(host->SoftwareMode());
  EXPECT_EQ(host->ViewCanvas(), nullptr);
}

}  // namespace
}  // namespace velmora::ui
