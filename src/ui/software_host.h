// The program's side of the software renderer's redraw loop: it hands control to Qt's event
// loop (sleeping until the next window event while nothing is to be drawn), draws into an
// image of Picture1's size that the view widget then shows, and tells the loop when the
// main window is closing.
#pragma once

#include <QImage>
#include <memory>

#include "platform/canvas/qimage_canvas.h"
#include "softrender/software_view.h"

namespace velmora::ui {

class Fom3d;

class SoftwareHost final : public softrender::SoftwareViewHost {
 public:
  explicit SoftwareHost(Fom3d& w);
  ~SoftwareHost() override;
  SoftwareHost(const SoftwareHost&) = delete;
  SoftwareHost& operator=(const SoftwareHost&) = delete;

  bool SoftwareMode() const override;
  bool Closing() const override;
  void SetLoopIdle(bool idle) override;
  void ProcessEvents(bool wait) override;
  platform::Canvas* ViewCanvas() override;
  platform::Rgb BackColor() const override;
  void Present() override;

  // The last picture drawn (Picture1's size in pixels).
  const QImage& Image() const { return image_; }
  // Turns of the loop so far: the times it handed control to the event loop.
  long Turns() const { return turns_; }
  // Frames shown so far.
  long Frames() const { return frames_; }

 private:
  // The window, while it is the program's main window.
  Fom3d* window() const;

  Fom3d* w_;
  QImage image_;
  std::unique_ptr<platform::QImageCanvas> canvas_;
  long turns_ = 0, frames_ = 0;
};

// Prepares Picture1 as the software renderer's drawing area (the loading of the main
// window calls it once, after the window is shown): readies the engine and makes the
// window's host the one the redraw loop uses.
void InstallSoftwareHost(Fom3d& w);
// The installed host (none before InstallSoftwareHost).
SoftwareHost* softwareHost();

}  // namespace velmora::ui
