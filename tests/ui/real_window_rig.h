// The real main window under the X server: its Qt widgets, the 3D view on Mesa, scripted
// services, and every shared record of the program reset around it. Tests skip without an
// X server.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "platform/forms/qt_form.h"
#include "platform/gl/gl_host.h"
#include "platform/scripted_services.h"
#include "softrender/engine.h"
#include "softrender/software_view.h"
#include "support/qt_app.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"
#include "ui/window_rig.h"

namespace velmora::ui::testing {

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

  platform::ScopedServices services;
  std::unique_ptr<Fom3d> w;

 private:
  static void ResetRecords() {
    ResetProgramRecords();
    softrender::ResetSoftwareView();
    softrender::ResetEngine();
  }
};

}  // namespace velmora::ui::testing
