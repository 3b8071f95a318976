// The Qt application object for tests: created on first use and never deleted, because
// gtest_main owns main() and test discovery runs the binaries without a display.
#pragma once

#include <QApplication>

namespace velmora::testing {

inline QApplication* EnsureApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char name[] = "velmora-tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}

}  // namespace velmora::testing
