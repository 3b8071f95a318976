// The image export of the real main window under the X server: an opened graph drawn by
// OpenGL on Mesa, saved as a bitmap of the view's size whose pixels are the view's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/forms/qt_form.h"
#include "platform/gl/gl_host.h"
#include "platform/gl/view_widget.h"
#include "platform/scripted_services.h"
#include "support/qt_app.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"
#include "ui/real_window_rig.h"

namespace velmora::ui {
namespace {

class ImageExportX : public testing::RealWindowRig {
 protected:

};

TEST_F(ImageExportX, OpenGLViewIsSavedWithItsSizeAndPixels) {
  services.fileDialogs.answers.push_back(std::string(VELMORA_SOURCE_DIR) +
                                         "/tests/files/fixtures/implicit_tetrahedron.vmg");
  w->menuOpenFile_Click();
  QApplication::processEvents();
  ASSERT_TRUE(services.messages.shown.empty()) << services.messages.shown[0].text;
  ASSERT_NE(w->viewState.mGL, nullptr);

  const std::string path = ::testing::TempDir() + "velmora_view_export";
  services.fileDialogs.answers.push_back(path);
  w->menuSaveP_Click();
  ASSERT_TRUE(services.messages.shown.empty()) << services.messages.shown[0].text;

  QImage saved(QString::fromStdString(path + ".bmp"), "BMP");
  std::remove((path + ".bmp").c_str());
  ASSERT_FALSE(saved.isNull());
  // The view's size in pixels.
  EXPECT_EQ(saved.width(), w->Picture1.ScaleWidth());
  EXPECT_EQ(saved.height(), w->Picture1.ScaleHeight());
  // The pixels the view shows: the last OpenGL frame.
  auto* widget = dynamic_cast<platform::gl::ViewWidget*>(w->controls.Picture1Surface);
  ASSERT_NE(widget, nullptr);
  const QImage shown = widget->Capture().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown);
  const QImage frame = w->viewState.mGL->Host().LastFrame().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(frame.size(), saved.size());
  int differing = 0, drawn = 0;
  const QRgb corner = frame.pixel(0, 0);
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      if ((frame.pixel(x, y) & 0xFFFFFF) != (saved.pixel(x, y) & 0xFFFFFF)) ++differing;
      if (frame.pixel(x, y) != corner) ++drawn;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, frame.width() * frame.height() / 50);  // the solid, axes and background
}

}  // namespace
}  // namespace velmora::ui
