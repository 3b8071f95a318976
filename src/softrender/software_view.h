// The software view: the state that the 3D view's commands and mouse handlers write while the
// software renderer shows Solid A, the orbiting camera, and the redraw loop that runs while
// software mode lasts.
//
// The loop runs on the user-interface thread, nested inside the command that switched to
// software mode: every turn it hands control to the window system (where every later
// command, drag, resize or close is handled), then draws one frame when one was requested.
// It waits for the next window event instead of spinning while nothing is to be drawn.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "softrender/engine_types.h"

namespace velmora::softrender {

class SoftwareViewHost;

// Module state of the software view (zero at start).
struct SoftwareViewState {
  int16_t SceneMesh = 0;    // the last mesh of the scene building (Solid A's mesh, the last point)
  int16_t SceneCamera = 0;  // the scene's one camera
  int16_t SceneLight = 0;   // the scene's one light
  bool LoopRequested = false;  // a scene rebuild asks the loop to run
  bool RedrawNeeded = false;   // draw at the loop's next turn
  int32_t LastMouseX = 0, LastMouseY = 0;  // last pointer position over the view, pixels
  double CameraAzimuth = 0;    // orbit angle about the vertical axis, -pi..pi
  double CameraElevation = 0;  // orbit angle above the horizontal, -pi/2..pi/2
  double CameraDistance = 0;   // from the origin, not below 0
  double RotateStep = 0;       // radians per pixel of a rotating drag
  double ZoomStep = 0;         // distance per pixel of a zooming drag
  // The window the loop draws into; the main window installs it at start-up.
  SoftwareViewHost* Host = nullptr;
};

SoftwareViewState& softwareView();
// Back to the state at program start (tests).
void ResetSoftwareView();

// What the redraw loop needs of the window it draws into.
class SoftwareViewHost {
 public:
  virtual ~SoftwareViewHost() = default;
  // The software renderer is the display (the main window's SoftwareMode).
  virtual bool SoftwareMode() const = 0;
  // The main window has been closed: the loop leaves without drawing.
  virtual bool Closing() const = 0;
  // The main window's SoftwareLoopIdle.
  virtual void SetLoopIdle(bool idle) = 0;
  // Handles every pending window event; when `wait` is set and none is pending, first
  // waits (without using the processor) until one arrives.
  virtual void ProcessEvents(bool wait) = 0;
  // The view's drawing surface in pixels, or none.
  virtual platform::Canvas* ViewCanvas() = 0;
  // The view's background colour.
  virtual platform::Rgb BackColor() const = 0;
  // Shows what was drawn on the canvas.
  virtual void Present() = 0;
};

// Puts the camera on the sphere of the given distance around the target at the azimuth and
// elevation, looking at the target; marks it dirty.
void OrbitCamera(int camera, Vector3D target, double distance, double azimuth, double elevation);

// One frame of the loop: clears RedrawNeeded, orbits SceneCamera around the origin, puts
// SceneLight at the eye, clears the canvas to the background and renders the scene.
void DrawSoftwareFrame(platform::Canvas& canvas, platform::Rgb background);

// The redraw loop. Marks the loop running; when LoopRequested is set, clears it and turns
// until software mode ends or the window closes, drawing a frame after a turn whenever
// RedrawNeeded is set; then marks the loop idle again.
void RunSoftwareView(SoftwareViewHost& host);
// The loop in the installed host; without one only LoopRequested is cleared.
void RunSoftwareView();

}  // namespace velmora::softrender
