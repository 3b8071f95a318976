// The formula display drawn with real fonts on a QImage scaled in twips (15 twips a pixel):
// ink appears, stays inside the measured box, the canvas settings come back, and the small
// dots of the signs leave pixels of their own.
#include <QImage>

#include <cmath>

#include "formula/formula_box.h"
#include "formula_fixture.h"
#include "platform/canvas/qimage_canvas.h"
#include "support/qt_app.h"
#include <gtest/gtest.h>

namespace velmora::formula {
namespace {

constexpr double kTwipsPerPixel = 15;

struct PixelBounds {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// Pixels darker than mid grey on a white image.
PixelBounds InkOf(const QImage& image) {
  PixelBounds b;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

struct Rendered {
  QImage image{900, 400, QImage::Format_RGB32};
  FormulaBox box;
  PixelBounds ink;
};

Rendered Render(const std::string& text, float x = 1500, float y = 1500) {
  velmora::testing::EnsureApp();
  Rendered r;
  r.image.fill(Qt::white);
  platform::QImageCanvas canvas(&r.image, kTwipsPerPixel);
  canvas.SetFontName("Arial");
  canvas.SetFontSize(9);
  canvas.SetLineWidth(1);
  r.box = MeasureFormula(canvas, text, 260);
  DrawFormula(canvas, text, 260, x, y);
  EXPECT_DOUBLE_EQ(canvas.FontSize(), 9) << text;
  EXPECT_EQ(canvas.LineWidth(), 1) << text;
  EXPECT_EQ(canvas.FontName(), "Arial") << text;
  canvas.Flush();
  r.ink = InkOf(r.image);
  return r;
}

class RealFonts : public ::testing::TestWithParam<std::string> {};

TEST_P(RealFonts, InkLiesInsideTheMeasuredBox) {
  const float x = 1500, y = 1500;
  Rendered r = Render(GetParam(), x, y);
  ASSERT_FALSE(r.ink.empty()) << "nothing drawn";
  // One pixel for the pen and antialiased glyph edges.
  const double slack = 1.5;
  EXPECT_GE(r.ink.left, x / kTwipsPerPixel - slack);
  EXPECT_GE(r.ink.top, y / kTwipsPerPixel - slack);
  EXPECT_LE(r.ink.right, (x + r.box.Width) / kTwipsPerPixel + slack);
  EXPECT_LE(r.ink.bottom, (y + r.box.Height) / kTwipsPerPixel + slack);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, RealFonts,
    ::testing::Values("(x^2+y^2-1)*(x^2+z^2-1)-1=0", "y^2-x-z^2=0", "(5*cos(z)^2-1)/3-x=0",
                      "sint*sin(p^2)-r=0", "(cosu*cosv,cosu*sinv,sinu)", "a/bcd", "f(a/b/c)",
                      "sqr(a/b)", "sqrtn(3,x+1)", "lim(f,x,0)", "sum(a_i,i=1,n)",
                      "prod(x,1/2,3)", "or(A_i,i=1,n)", "int(f,x,a,b)", "int2(f,x,y,D)",
                      "int3(f,x,y,z,V)", "intc(f,t,C)", "ints(f,x,y,S)", "list(x+1;y/2;z)",
                      "a<=b#->c", "A#c_B#uC", "abs(x)+vec(AB)+arc(AB)+conj(z)",
                      "sym(alpha)+sym(tashe)+sym(inf)", "diff(f,2,x)", "log(2,x)"));

TEST(RealFontsPanel, DefaultFormulaIsTypesetOnOneLine) {
  Rendered r = Render("(x^2+y^2-1)*(x^2+z^2-1)-1=0", 100, 200);
  ASSERT_FALSE(r.ink.empty());
  // At 13 points the formula is one line of text raised by its exponents: wider than the
  // panel's minimum height and several times wider than high.
  EXPECT_GT(r.box.Width, 5 * r.box.Height);
  EXPECT_GT(r.box.Height, 260);
  EXPECT_LT(r.box.Height, 600);
  EXPECT_LE(r.ink.left, 100 / kTwipsPerPixel + 3);
}

TEST(RealFontsPanel, GreekLettersDifferFromTheirLatinLetters) {
  Rendered greek = Render("sym(alpha)"), latin = Render("a");
  EXPECT_NE(greek.image, latin.image);
  // Measured with the canvas's own face, as the Latin letter.
  EXPECT_FLOAT_EQ(greek.box.Width, latin.box.Width);
}

// Notes the circles that the layout draws and passes them on only when `drawCircles`.
class CircleTap final : public testing::ForwardingCanvas {
 public:
  CircleTap(platform::Canvas& inner, bool drawCircles)
      : ForwardingCanvas(inner), draw_(drawCircles) {}
  void Circle(double x, double y, double r, double q) override {
    circles.push_back({x, y, r});
    if (draw_) c_.Circle(x, y, r, q);
  }
  struct Noted {
    double x, y, r;
  };
  std::vector<Noted> circles;

 private:
  bool draw_;
};

TEST(RealFontsPanel, DotsOfTheSignsLeavePixelsAtThePanelsSize) {
  velmora::testing::EnsureApp();
  const struct {
    const char* text;
    size_t dots;
  } cases[] = {{"(x^2+y^2-1)*(x^2+z^2-1)-1=0", 1},  // the multiplication dot
               {"a#/b", 2},                          // the dots of the division sign
               {"a#sob", 3},                         // therefore
               {"a#asb", 3}};                        // because
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The same drawing with and without its circles: every circle must change a pixel
    // close to its centre.
    QImage with(900, 200, QImage::Format_RGB32), without(900, 200, QImage::Format_RGB32);
    std::vector<CircleTap::Noted> circles;
    for (QImage* image : {&with, &without}) {
      image->fill(Qt::white);
      platform::QImageCanvas canvas(image, kTwipsPerPixel);
      canvas.SetFontName("Arial");
      canvas.SetFontSize(9);
      canvas.SetLineWidth(1);
      CircleTap tap(canvas, image == &with);
      DrawFormula(tap, c.text, 260, 100, 200);
      canvas.Flush();
      circles = tap.circles;
    }
    ASSERT_EQ(circles.size(), c.dots);
    for (const auto& dot : circles) {
      const double cx = dot.x / kTwipsPerPixel, cy = dot.y / kTwipsPerPixel;
      const double r = dot.r / kTwipsPerPixel;
      EXPECT_LT(r, 1) << "the dots at 13 points are smaller than a pixel";
      int changed = 0;
      for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
          if (with.pixel(x, y) != without.pixel(x, y) &&
              std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r + 1.5)
            ++changed;
      EXPECT_GT(changed, 0) << "no ink for the dot at (" << cx << ", " << cy << ") px, radius "
                            << r << " px";
    }
  }
}

}  // namespace
}  // namespace velmora::formula
