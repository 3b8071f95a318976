// The real main window under the X server: its Qt widgets, the 3D view on Mesa, scripted
// services, and every shared record of the program reset around it; clicks on its widgets
// and steps run from the event loop (for the software redraw loop, which runs nested in the
// click that starts it). Tests skip without an X server.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/forms/qt_form.h"
#include "platform/gl/gl_host.h"
#include "platform/gl/view_widget.h"
#include "platform/scripted_services.h"
#include "softrender/engine.h"
#include "softrender/software_view.h"
#include "support/qt_app.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"
#include "ui/window_rig.h"

namespace velmora::ui::testing {

// The view's background, RGB(125, 125, 125), which the software renderer clears to.
inline constexpr uint32_t kBackground = 0x7D7D7D;

// A face of the solid in the software renderer's staircase colouring: a mix of red and blue,
// little green; the frame's lines are pure red, green, blue or grey (128, 128, 128) and the
// labels green.
inline bool IsFaceColour(uint32_t c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r > 20 && b > 20 && g < r && g < b && r + b > 120;
}

class RealWindowRig : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
    platform::gl::GlHost::RequestDefaultFormat();
    velmora::testing::EnsureApp();
    ResetRecords();
    platform::services().screen = {1280, 1024};
    forms::qt::PresentFormsWithQt([this](forms::Form& f) {
      if (w && &f == &w->form) return MainWindowQtOptions(*w);
      return forms::qt::FormOptions{};
    });
    w = std::make_unique<Fom3d>();
    ConnectRealView(*w);
    BeforeShow();
    w->Show();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (!w) return;
    if (QWidget* top = w->Picture1Widget() ? w->Picture1Widget()->window() : nullptr) delete top;
    w.reset();
    forms::Form::SetPresenter(nullptr);  // later forms are not presented with this window's options
    ResetRecords();
  }
  // Runs after the window is built and before it is shown.
  virtual void BeforeShow() {}

  // Clicks an option button's widget as the user clicks it.
  void ClickOption(forms::OptionButton& b) {
    QWidget* widget = forms::qt::WidgetOf(b);
    ASSERT_NE(widget, nullptr) << b.Name();
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
  }
  // Runs `f` at the first turn of the event loop where `ready` holds (checked every 10 ms,
  // for at most 5 s; then `f` runs anyway and the wait is reported in timedOut).
  void When(std::function<bool()> ready, std::function<void()> f) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=, this] {
      const bool late = clock->elapsed() > 5000;
      if (!late && !ready()) return;
      timer->stop();
      timer->deleteLater();
      if (late) timedOut = true;
      f();
    });
    timer->start(10);
  }
  // The software redraw loop is running (inside the click that switched to software mode).
  bool InSoftwareLoop() const { return w->state.SoftwareMode && !w->state.SoftwareLoopIdle; }
  platform::gl::ViewWidget* View() const {
    return dynamic_cast<platform::gl::ViewWidget*>(w->controls.Picture1Surface);
  }

  platform::ScopedServices services;
  std::unique_ptr<Fom3d> w;
  bool timedOut = false;

 private:
  static void ResetRecords() {
    ResetProgramRecords();
    softrender::ResetSoftwareView();
    softrender::ResetEngine();
  }
};

}  // namespace velmora::ui::testing
