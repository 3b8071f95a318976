// The software view's state, the orbiting camera and the redraw loop.
#include "softrender/software_view.h"

#include <cmath>

#include "softrender/engine.h"
#include "softrender/pipeline.h"
#include "softrender/vector_math.h"

namespace velmora::softrender {

// The state is a function-local static, so it is built on first use and every caller shares the
// one instance. ResetSoftwareView assigns over it in place, so references that were already handed
// out stay valid.
SoftwareViewState& softwareView() {
  static SoftwareViewState state;
  return state;
}

void ResetSoftwareView() { softwareView() = SoftwareViewState{}; }

// The same negated azimuth becomes Yaw and is passed to DirectionFromAngles, so the camera faces
// along `ahead`. It is placed `distance` back from the target along that unit vector. Example:
// azimuth 0, elevation 0 and distance 5 give ahead (0,0,1), so around the origin the camera sits
// at (0,0,-5), looking toward +z.
void OrbitCamera(int camera, Vector3D target, double distance, double azimuth, double elevation) {
  Camera& cam = CameraAt(camera);
  cam.Pitch = elevation;
  cam.Yaw = -azimuth;
  Vector3D ahead = DirectionFromAngles(0, elevation, -azimuth);
  cam.Position = VectorSubtract(target, VectorScale(ahead, distance));
  cam.Dirty = true;
}

void DrawSoftwareFrame(platform::Canvas& canvas, platform::Rgb background) {
  SoftwareViewState& s = softwareView();
  // The flag is cleared before drawing, so one request gives one frame; a handler that sets it
  // again during the next ProcessEvents gets another.
  s.RedrawNeeded = false;
  OrbitCamera(s.SceneCamera, ZeroVector(), s.CameraDistance, s.CameraAzimuth, s.CameraElevation);
  // This is copied after the orbit, so the light sits at this frame's eye and not the last one.
  LightAt(s.SceneLight).Position = CameraAt(s.SceneCamera).Position;
  canvas.Clear(background);
  RenderScene(canvas, s.SceneCamera);
}

void RunSoftwareView(SoftwareViewHost& host) {
  SoftwareViewState& s = softwareView();
  host.SetLoopIdle(false);
  if (s.LoopRequested) {
    s.LoopRequested = false;
    for (;;) {
      // A redraw already requested is drawn at this turn; otherwise the loop sleeps until
      // the window system has something for it.
      host.ProcessEvents(!s.RedrawNeeded && host.SoftwareMode() && !host.Closing());
      // These are read after ProcessEvents, because the events handled there can end software mode
      // or close the window; the loop then leaves without drawing.
      if (!host.SoftwareMode() || host.Closing()) break;
      if (s.RedrawNeeded) {
        if (platform::Canvas* canvas = host.ViewCanvas()) {
          DrawSoftwareFrame(*canvas, host.BackColor());
          host.Present();
        } else {
          // The request is dropped here because the wait flag depends on RedrawNeeded: left set,
          // ProcessEvents would never wait and the loop would spin.
          s.RedrawNeeded = false;
        }
      }
    }
  }
  host.SetLoopIdle(true);
}

void RunSoftwareView() {
  SoftwareViewState& s = softwareView();
  // With no host there is nothing to draw into, so the request is dropped and the idle flag is
  // left untouched.
  if (s.Host != nullptr) RunSoftwareView(*s.Host);
  else s.LoopRequested = false;
}

}  // namespace velmora::softrender
