// The redraw loop of the software view: when it draws, when it waits, and how it ends.
#include <gtest/gtest.h>

#include <cmath>

#include "softrender/engine_fixture.h"
#include "softrender/scripted_host.h"
#include "softrender/software_view.h"

namespace velmora::softrender {
namespace {

class LoopTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SoftwareViewState& s = softwareView();
    s.SceneCamera = AddCamera();
    s.SceneLight = AddLight();
    s.CameraDistance = 5;
    s.LoopRequested = true;
  }
  testing::ScriptedHost host;
};

TEST_F(LoopTest, WithoutARequestTheLoopDoesNotRun) {
  softwareView().LoopRequested = false;
  RunSoftwareView(host);
  EXPECT_TRUE(host.waits.empty());
  EXPECT_EQ(host.idleChanges, (std::vector<bool>{false, true}));
}

TEST_F(LoopTest, FramesAreDrawnOnlyOnRequestAndTheIdleLoopWaits) {
  SoftwareViewState& s = softwareView();
  host.events = {
      [] {},                                          // nothing to do
      [&] { s.RedrawNeeded = true; s.RedrawNeeded = true; },  // two drags in one turn
      [] {},
      [&] { s.RedrawNeeded = true; },
      [&] { host.ownSoftwareMode = false; },
  };
  RunSoftwareView(host);
  EXPECT_FALSE(s.LoopRequested);
  EXPECT_EQ(host.Frames(), 2);
  EXPECT_EQ(host.Cleared(), 2);
  // Every turn without a pending redraw waited for the next event instead of spinning.
  EXPECT_EQ(host.waits, (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(host.idleChanges, (std::vector<bool>{false, true}));
  EXPECT_TRUE(host.events.empty());
  // The frame cleared to the view's background and put the light at the eye.
  EXPECT_EQ(host.recording.Calls("Clear")[0].color, (platform::Rgb{125, 125, 125}));
  EXPECT_DOUBLE_EQ(LightAt(s.SceneLight).Position.Z, -5);
}

TEST_F(LoopTest, ARedrawRequestedBeforeTheLoopIsDrawnAtTheFirstTurnWithoutWaiting) {
  softwareView().RedrawNeeded = true;
  host.events = {[] {}, [&] { host.ownSoftwareMode = false; }};
  RunSoftwareView(host);
  EXPECT_EQ(host.Frames(), 1);
  EXPECT_EQ(host.waits, (std::vector<bool>{false, true}));
}

TEST_F(LoopTest, LeavingSoftwareModeOrClosingEndsTheLoopWithoutDrawing) {
  SoftwareViewState& s = softwareView();
  host.events = {[&] { s.RedrawNeeded = true; host.ownSoftwareMode = false; }};
  RunSoftwareView(host);
  EXPECT_EQ(host.Frames(), 0);
  EXPECT_EQ(host.idleChanges.back(), true);

  testing::ScriptedHost closing;
  s.LoopRequested = true;
  closing.events = {[&] { s.RedrawNeeded = true; closing.ownClosing = true; closing.ownSoftwareMode = false; }};
  RunSoftwareView(closing);
  EXPECT_EQ(closing.Frames(), 0);
  EXPECT_EQ(closing.Cleared(), 0);
}

TEST_F(LoopTest, ARebuildInsideTheLoopShowsAtTheNextRedraw) {
  SoftwareViewState& s = softwareView();
  host.events = {
      [&] {
        // What a nested scene rebuild does: a new camera and light, the loop requested again.
        ClearScene(0, 0, 0);
        s.SceneCamera = AddCamera();
        s.SceneLight = AddLight();
        s.LoopRequested = true;
      },
      [&] { s.RedrawNeeded = true; },
      [&] { host.ownSoftwareMode = false; },
  };
  RunSoftwareView(host);
  EXPECT_EQ(host.Frames(), 1);
  EXPECT_EQ(engine().CameraRange.Count, 1);
  EXPECT_EQ(engine().LightRange.Count, 1);
}

TEST_F(LoopTest, WithoutAnInstalledHostTheRequestIsDropped) {
  RunSoftwareView();
  EXPECT_FALSE(softwareView().LoopRequested);
  softwareView().Host = &host;
  softwareView().LoopRequested = true;
  host.events = {[&] { host.ownSoftwareMode = false; }};
  RunSoftwareView();
  EXPECT_EQ(host.idleChanges, (std::vector<bool>{false, true}));
}

TEST_F(LoopTest, OrbitingPutsTheCameraOnTheSphereLookingAtTheTarget) {
  int16_t c = softwareView().SceneCamera;
  OrbitCamera(c, {0, 0, 0}, 5, 0, 0);
  EXPECT_DOUBLE_EQ(CameraAt(c).Position.Z, -5);  // on the data's +z axis
  const double half = 1.570796326794895;
  OrbitCamera(c, {1, 0, 0}, 2, half, 0);
  EXPECT_NEAR(CameraAt(c).Position.X, 3, 1e-12);
  EXPECT_NEAR(CameraAt(c).Position.Z, 0, 1e-12);
  EXPECT_DOUBLE_EQ(CameraAt(c).Yaw, -half);
  OrbitCamera(c, {0, 0, 0}, 2, 0, 0.5);
  EXPECT_NEAR(CameraAt(c).Position.Y, 2 * std::sin(0.5), 1e-12);  // above, looking down
  EXPECT_DOUBLE_EQ(CameraAt(c).Pitch, 0.5);
  EXPECT_TRUE(CameraAt(c).Dirty);
}

}  // namespace
}  // namespace velmora::softrender
