// The QImage canvas: primitives in pixels and in twips, the Gouraud fill, arcs.
#include "platform/canvas/qimage_canvas.h"

#include <gtest/gtest.h>

#include "support/qt_app.h"

using namespace velmora::platform;

TEST(QImageCanvas, DrawsPrimitivesInPixelsAndTwips) {
  velmora::testing::EnsureApp();
  QImage img(100, 80, QImage::Format_RGB32);
  QImageCanvas c(&img);
  c.Clear({125, 125, 125});
  c.SetForeColor({255, 0, 0});
  c.Line(10, 10, 90, 10);
  PointF tri[3] = {{10, 70}, {50, 20}, {90, 70}};
  Rgb cols[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  c.GouraudTriangle(tri, cols);
  c.SetPixel(1, 1, {0, 0, 0});
  c.Flush();
  EXPECT_EQ(img.pixelColor(0, 0), QColor(125, 125, 125));
  EXPECT_EQ(img.pixelColor(50, 10), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(1, 1), QColor(0, 0, 0));
  QColor mid = img.pixelColor(50, 55);  // inside: a mix of the three corners
  EXPECT_GT(mid.red() + mid.green() + mid.blue(), 200);
  EXPECT_LT(std::abs(mid.red() - mid.blue()), 40);
  EXPECT_EQ(img.pixelColor(5, 75), QColor(125, 125, 125));  // outside stays

  QImage tw(60, 40, QImage::Format_RGB32);
  QImageCanvas twips(&tw, 15.0);
  twips.Clear({255, 255, 255});
  EXPECT_DOUBLE_EQ(twips.Width(), 900);
  twips.SetFontSize(13);
  double w = twips.TextWidth("Hello");
  EXPECT_GT(w, 0);
  QImageCanvas pixels(&tw, 1.0);
  pixels.SetFontSize(13);
  EXPECT_NEAR(w / 15.0, pixels.TextWidth("Hello"), 1e-9);
  twips.SetForeColor({0, 0, 0});
  twips.Arc(450, 300, 150, 0, 3.14159);  // upper half circle of radius 10 px at (30, 20)
  twips.Flush();
  EXPECT_LT(tw.pixelColor(30, 10).lightness(), 200);  // top of the arc
  EXPECT_EQ(tw.pixelColor(30, 30), QColor(255, 255, 255));  // the lower half is not drawn
}
