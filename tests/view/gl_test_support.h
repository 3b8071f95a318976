// Support for the tests that draw with real OpenGL (Mesa under the X server): a surface
// that keeps the frames it is shown, pixel probes with a tolerance, and the skip when no
// display is there.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <string>

#include "platform/gl/view_surface.h"
#include "support/qt_app.h"

namespace velmora::testing {

class FrameSurface final : public platform::gl::ViewSurface {
 public:
  void ShowFrame(const QImage& f) override { frame = f; ++frames; }
  void ClearFrame() override { frame = QImage(); ++clears; }
  QImage frame;
  int frames = 0, clears = 0;
};

inline bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

#define VELMORA_REQUIRE_DISPLAY()                                 \
  do {                                                            \
    if (!::velmora::testing::HaveDisplay()) GTEST_SKIP() << "no X display"; \
    ::velmora::testing::EnsureApp();                              \
  } while (0)

// True when the colour at (x, y) is within `tol` of (r, g, b) in every channel.
inline ::testing::AssertionResult PixelNear(const QImage& img, int x, int y, int r, int g, int b,
                                            int tol = 6) {
  if (img.isNull() || x < 0 || y < 0 || x >= img.width() || y >= img.height())
    return ::testing::AssertionFailure() << "no pixel (" << x << "," << y << ")";
  const QColor c = img.pixelColor(x, y);
  if (std::abs(c.red() - r) <= tol && std::abs(c.green() - g) <= tol && std::abs(c.blue() - b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << c.red() << ","
                                       << c.green() << "," << c.blue() << "), expected (" << r
                                       << "," << g << "," << b << ")";
}

// Counts the pixels of `img` within `tol` of (r, g, b).
inline int CountNear(const QImage& img, int r, int g, int b, int tol = 6) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - r) <= tol && std::abs(c.green() - g) <= tol && std::abs(c.blue() - b) <= tol) ++n;
    }
  return n;
}

// Pixels of the square window of half-width `half` around (cx, cy) for which `pred` holds.
template <typename P>
int CountIn(const QImage& img, int cx, int cy, int half, P pred) {
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x)
      if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && pred(img.pixelColor(x, y))) ++n;
  return n;
}

// Colour classes of the view's pixels: the plain axis colours and the lit "A Front" face.
inline bool Red(QColor c) { return c.red() > 200 && c.green() < 70 && c.blue() < 70; }
inline bool Green(QColor c) { return c.green() > 200 && c.red() < 70 && c.blue() < 70; }
inline bool Blue(QColor c) { return c.blue() > 200 && c.red() < 70 && c.green() < 70; }
inline bool Lit(QColor c) { return c.red() > 230 && c.green() > 170 && c.green() < 215 && c.blue() < 30; }

inline std::string GlErrors() {
  std::string out;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) out += std::to_string(e) + " ";
  return out;
}

}  // namespace velmora::testing
