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

// Ink of a circle alone on a white image: the number of pixels it darkened and how far the
// farthest of them lies from the centre, in pixels.
struct CircleInk {
  int pixels = 0;
  double reach = 0;
};

CircleInk InkOfCircle(double cxPx, double cyPx, double radiusPx, double aspect, int pen) {
  constexpr double kTwips = 15;  // the formula panel's scale
  QImage img(40, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  QImageCanvas c(&img, kTwips);
  c.SetForeColor({0, 0, 0});
  c.SetLineWidth(pen);
  c.Circle(cxPx * kTwips, cyPx * kTwips, radiusPx * kTwips, aspect);
  c.Flush();
  CircleInk ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) {
        ++ink.pixels;
        ink.reach = std::max(ink.reach, std::hypot(x + 0.5 - cxPx, y + 0.5 - cyPx));
      }
  return ink;
}

TEST(QImageCanvas, EverySmallCircleLeavesInkAtItsCentre) {
  velmora::testing::EnsureApp();
  // Radii below a pixel (the dots of the formula display at 13 points are 0.2 to 0.4 px),
  // up to a few pixels, at centres on and between pixel edges, round and elliptic.
  const double radii[] = {0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 0.9, 1.0, 1.2, 1.5, 2.0, 3.0};
  const double offsets[] = {0.0, 0.25, 0.5, 0.75};
  const double aspects[] = {1.0, 0.3, 3.0};
  for (int pen : {1, 2}) {
    for (double r : radii) {
      for (double ox : offsets) {
        for (double oy : offsets) {
          for (double q : aspects) {
            const CircleInk ink = InkOfCircle(20 + ox, 20 + oy, r, q, pen);
            EXPECT_GT(ink.pixels, 0) << "radius " << r << " px at (+" << ox << ", +" << oy
                                     << ") aspect " << q << " pen " << pen;
            EXPECT_LE(ink.reach, r + pen + 1.5) << "radius " << r << " aspect " << q;
          }
        }
      }
    }
  }
  // A circle of no size draws nothing.
  EXPECT_EQ(InkOfCircle(20, 20, 0, 1, 1).pixels, 0);
}
