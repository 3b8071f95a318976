// The software renderer's host: Qt's event loop, Picture1's image and the closing flag.
#include "ui/software_host.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/gl/view_surface.h"
#include "softrender/engine.h"
#include "ui/main_window.h"

namespace velmora::ui {
namespace {

// The one host of the program's main window.
std::unique_ptr<SoftwareHost>& InstalledHost() {
  // A function-local static, so the host lives until the program's end. Assigning a new host
  // destroys the previous one.
  static std::unique_ptr<SoftwareHost> host;
  return host;
}

}  // namespace

SoftwareHost::SoftwareHost(Fom3d& w) : w_(&w) {}

SoftwareHost::~SoftwareHost() {
  // Clears the view's pointer only while it still refers to this host, so destroying an older host
  // never unhooks a newer one.
  if (softrender::softwareView().Host == this) softrender::softwareView().Host = nullptr;
}

// Yields the window only while it is still the program's main window. Otherwise the other methods
// do nothing, and Closing reports true.
Fom3d* SoftwareHost::window() const { return mainWindow() == w_ ? w_ : nullptr; }

bool SoftwareHost::SoftwareMode() const {
  Fom3d* w = window();
  return w != nullptr && w->state.SoftwareMode;
}

bool SoftwareHost::Closing() const {
  Fom3d* w = window();
  // Without an application no event can ever arrive, so nothing could end the loop.
  return w == nullptr || w->state.Unloaded || w->form.Unloaded() ||
         QCoreApplication::instance() == nullptr;
}

void SoftwareHost::SetLoopIdle(bool idle) {
  if (Fom3d* w = window()) w->state.SoftwareLoopIdle = idle;
}

void SoftwareHost::ProcessEvents(bool wait) {
  ++turns_;
  if (QCoreApplication::instance() == nullptr) return;
  QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
  if (wait) flags |= QEventLoop::WaitForMoreEvents;
  QCoreApplication::processEvents(flags);
}

platform::Canvas* SoftwareHost::ViewCanvas() {
  Fom3d* w = window();
  if (w == nullptr) return nullptr;
  const int width = w->Picture1.ScaleWidth(), height = w->Picture1.ScaleHeight();
  // A zero or negative size yields no canvas, so nothing is drawn.
  if (width <= 0 || height <= 0) return nullptr;
  // The image and canvas are rebuilt only when Picture1's size changes. The canvas is reset before
  // image_ is replaced because it was built on a pointer to image_.
  if (canvas_ == nullptr || image_.width() != width || image_.height() != height) {
    canvas_.reset();
    image_ = QImage(width, height, QImage::Format_RGB32);
    canvas_ = std::make_unique<platform::QImageCanvas>(&image_);
  }
  if (!w->Picture1.FontName().empty()) canvas_->SetFontName(w->Picture1.FontName());
  return canvas_.get();
}

platform::Rgb SoftwareHost::BackColor() const {
  const Fom3d* w = window();
  // The low byte is red. For example, 0x0000FF traces to red 255, green 0 and blue 0.
  const unsigned c = w != nullptr ? w->Picture1.BackColor() : 0x7D7D7D;  // 0xBBGGRR
  return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
          static_cast<uint8_t>((c >> 16) & 0xFF)};
}

void SoftwareHost::Present() {
  ++frames_;
  // Flushed before the image is handed to the widget, so the widget receives the finished drawing.
  if (canvas_ != nullptr) canvas_->Flush();
  Fom3d* w = window();
  if (w != nullptr && w->controls.Picture1Surface != nullptr)
    w->controls.Picture1Surface->ShowFrame(image_);
}

void InstallSoftwareHost(Fom3d& w) {
  // The engine is readied before any host is hooked into the view state.
  softrender::InitEngine();
  // The view state first, so that it outlives the host at the program's end.
  softrender::SoftwareViewState& view = softrender::softwareView();
  std::unique_ptr<SoftwareHost>& host = InstalledHost();
  host = std::make_unique<SoftwareHost>(w);
  view.Host = host.get();
}

SoftwareHost* softwareHost() { return InstalledHost().get(); }

}  // namespace velmora::ui
