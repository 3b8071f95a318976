// The view's picture box widget: it follows its model's geometry and pointer, shows the
// frames it is handed over the background colour, and turns mouse gestures into the
// model's events.
#include "platform/gl/view_widget.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <vector>

#include "support/qt_app.h"

namespace velmora::platform::gl {
namespace {

// Skips without an X display and otherwise ensures the Qt application exists before widgets are
// made.
class ViewWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (d == nullptr || *d == '\0') GTEST_SKIP() << "no X display";
    velmora::testing::EnsureApp();
  }
};

TEST_F(ViewWidgetTest, FollowsTheModelAndShowsFrames) {
  forms::PictureBox model("Picture1");
  model.SetBackColor(0x7D7D7D);  // RGB (125, 125, 125)
  // Model geometry is in twips at 15 per pixel: 150, 300, 960 and 720 twips give the widget
  // rectangle (10, 20, 64, 48).
  model.Move(15 * 10, 15 * 20, 15 * 64, 15 * 48);
  int resizes = 0;
  model.OnResize = [&] { ++resizes; };
  QWidget parent;
  ViewWidget w(&model, &parent);
  EXPECT_EQ(w.geometry(), QRect(10, 20, 64, 48));
  // Moving to 1200 by 900 twips makes the widget 80 by 60 pixels; this is the only size change
  // after OnResize was connected, because the first Move came before it.
  model.Move(0, 0, 15 * 80, 15 * 60);
  EXPECT_EQ(w.size(), QSize(80, 60));
  parent.resize(200, 200);
  parent.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(resizes, 1);  // raised by the model, once per size change

  EXPECT_EQ(w.Capture().pixelColor(5, 5), QColor(125, 125, 125));
  // A 40 by 30 red frame on an 80 by 60 widget covers only the top-left area, so (70, 50) still
  // shows the background colour and the frame is not stretched.
  QImage frame(40, 30, QImage::Format_RGB32);
  frame.fill(QColor(255, 0, 0));
  w.ShowFrame(frame);
  const QImage shown = w.Capture();
  EXPECT_EQ(shown.size(), QSize(80, 60));
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(70, 50), QColor(125, 125, 125));
  w.ClearFrame();
  EXPECT_EQ(w.Capture().pixelColor(5, 5), QColor(125, 125, 125));
  w.ShowFrame(frame);
  model.Cls();  // the model's Cls clears the shown frame
  EXPECT_EQ(w.Capture().pixelColor(5, 5), QColor(125, 125, 125));

  // Pointer value 15 gives the size-all cursor and 0 gives the arrow.
  model.SetMousePointer(15);
  EXPECT_EQ(w.cursor().shape(), Qt::SizeAllCursor);
  model.SetMousePointer(0);
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ViewWidgetTest, MouseGesturesReachTheModel) {
  forms::Form form("Fom3d");
  forms::PictureBox model("Picture1");
  form.Adopt(model);
  form.Show();
  model.Move(0, 0, 15 * 100, 15 * 100);
  std::vector<std::string> events;
  model.OnMouseDown = [&](forms::MouseButton b, int, double x, double y) {
    events.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
  };
  model.OnMouseUp = [&](forms::MouseButton b, int, double, double) {
    events.push_back("up " + std::to_string(static_cast<int>(b)));
  };
  model.OnClick = [&] { events.push_back("click"); };
  ViewWidget w(&model);
  w.show();
  // A right press and release at one point must give MouseDown with button value 2 at 30,40, then
  // MouseUp, then Click, in that order.
  QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
  QTest::mouseRelease(&w, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "down 2 30,40");
  EXPECT_EQ(events[1], "up 2");
  EXPECT_EQ(events[2], "click");
}

TEST_F(ViewWidgetTest, OutlivesItsModel) {
  auto model = std::make_unique<forms::PictureBox>("Picture1");
  ViewWidget w(model.get());
  model.reset();  // the model tells its view it is gone
  // Sync after the model is destroyed finds the widget's model pointer cleared to null.
  w.Sync();
  EXPECT_EQ(w.Model(), nullptr);
}

}  // namespace
}  // namespace velmora::platform::gl
