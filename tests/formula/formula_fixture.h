// Helpers of the formula display tests: a recording canvas with round metrics, expected
// canvas calls compared with a small tolerance, and the ink bounds of recorded calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "formula/formula_box.h"
#include "platform/recording_canvas.h"

namespace velmora::formula::testing {

// Metrics: every character is size / 2 twips wide and a line is size twips high, at a size
// of `size` twips of font height (10 units per character and 20 per line, per point).
struct RoundMetrics : ::testing::Test {
  platform::RecordingCanvas canvas;
  RoundMetrics() {
    canvas.charWidth = 10;
    canvas.lineHeight = 20;
    canvas.SetFontSize(9);
    canvas.SetLineWidth(1);
  }
  FormulaBox Measure(std::string_view text, float size = 260) {
    return MeasureFormula(canvas, text, size);
  }
  void Draw(std::string_view text, float x = 0, float y = 0, float size = 260) {
    DrawFormula(canvas, text, size, x, y);
  }
};

// A canvas that hands every call to another one; helpers override what they change.
class ForwardingCanvas : public platform::Canvas {
 public:
  explicit ForwardingCanvas(platform::Canvas& inner) : c_(inner) {}
  double Width() const override { return c_.Width(); }
  double Height() const override { return c_.Height(); }
  void SetFontName(std::string_view f) override { c_.SetFontName(f); }
  std::string FontName() const override { return c_.FontName(); }
  void SetFontSize(double p) override { c_.SetFontSize(p); }
  double FontSize() const override { return c_.FontSize(); }
  double TextWidth(std::string_view t) override { return c_.TextWidth(t); }
  double TextHeight(std::string_view t) override { return c_.TextHeight(t); }
  void SetCurrentPos(double x, double y) override { c_.SetCurrentPos(x, y); }
  double CurrentX() const override { return c_.CurrentX(); }
  double CurrentY() const override { return c_.CurrentY(); }
  void Print(std::string_view t) override { c_.Print(t); }
  void SetForeColor(platform::Rgb c) override { c_.SetForeColor(c); }
  platform::Rgb ForeColor() const override { return c_.ForeColor(); }
  void SetLineWidth(int px) override { c_.SetLineWidth(px); }
  int LineWidth() const override { return c_.LineWidth(); }
  void Line(double a, double b, double c, double d) override { c_.Line(a, b, c, d); }
  void Circle(double x, double y, double r, double q) override { c_.Circle(x, y, r, q); }
  void Arc(double x, double y, double r, double s, double e, double q) override { c_.Arc(x, y, r, s, e, q); }
  void Clear(platform::Rgb bg) override { c_.Clear(bg); }
  void Polygon(const platform::PointF* p, size_t n, platform::Rgb f, platform::Rgb e) override { c_.Polygon(p, n, f, e); }
  void SetPixel(double x, double y, platform::Rgb c) override { c_.SetPixel(x, y, c); }
  void TextOut(double x, double y, std::string_view t, platform::Rgb c) override { c_.TextOut(x, y, t, c); }
  void Polyline(const platform::PointF* p, size_t n, platform::Rgb c) override { c_.Polyline(p, n, c); }
  void Bezier(const platform::PointF* p, size_t n, platform::Rgb c) override { c_.Bezier(p, n, c); }
  void GouraudTriangle(const platform::PointF p[3], const platform::Rgb c[3]) override { c_.GouraudTriangle(p, c); }

 protected:
  platform::Canvas& c_;
};

// The recording canvas with other widths for a few characters: a character of `wide` is
// `factor` times as wide as the others.
class UnevenCanvas final : public ForwardingCanvas {
 public:
  UnevenCanvas(platform::RecordingCanvas& inner, std::vector<std::string> wide, double factor)
      : ForwardingCanvas(inner), wide_(std::move(wide)), factor_(factor) {}
  double TextWidth(std::string_view t) override {
    const double w = c_.TextWidth(t);
    return std::find(wide_.begin(), wide_.end(), t) != wide_.end() ? w * factor_ : w;
  }

 private:
  std::vector<std::string> wide_;
  double factor_;
};

struct Call {
  std::string op;
  std::vector<double> args;
  std::string text = {};
};

inline std::string Describe(const platform::CanvasCall& c) {
  std::ostringstream os;
  os << c.op << "(";
  for (size_t i = 0; i < c.args.size(); ++i) os << (i ? ", " : "") << c.args[i];
  os << ")";
  if (!c.text.empty()) os << " \"" << c.text << "\"";
  os << " @" << c.size << "pt";
  return os.str();
}

// The drawing calls (everything but font and position settings), compared in order.
inline void ExpectCalls(const std::vector<platform::CanvasCall>& got, const std::vector<Call>& want,
                        double tolerance = 0.02) {
  std::ostringstream all;
  for (const auto& c : got) all << "  " << Describe(c) << "\n";
  ASSERT_EQ(got.size(), want.size()) << "recorded:\n" << all.str();
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].op, want[i].op) << "call " << i << "\n" << all.str();
    EXPECT_EQ(got[i].text, want[i].text) << "call " << i;
    ASSERT_EQ(got[i].args.size(), want[i].args.size()) << "call " << i << "\n" << all.str();
    for (size_t k = 0; k < want[i].args.size(); ++k)
      EXPECT_NEAR(got[i].args[k], want[i].args[k], tolerance)
          << "call " << i << " " << Describe(got[i]) << " argument " << k;
  }
}

inline void ExpectBox(const FormulaBox& b, float height, float width, float axis) {
  EXPECT_NEAR(b.Height, height, 0.02) << "Height";
  EXPECT_NEAR(b.Width, width, 0.02) << "Width";
  EXPECT_NEAR(b.Axis, axis, 0.02) << "Axis";
}

struct Bounds {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  bool empty() const { return left > right; }
  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

// The ink of the recorded calls: text cells (width and height by the canvas's metrics at
// the recorded size), line ends, and points along arcs and circles.
inline Bounds InkBounds(const platform::RecordingCanvas& c) {
  Bounds b;
  for (const auto& call : c.calls) {
    const auto& a = call.args;
    if (call.op == "Print") {
      double w = static_cast<double>(platform::Utf8Length(call.text)) * c.charWidth * call.size;
      b.Add(a[0], a[1]);
      b.Add(a[0] + w, a[1] + c.lineHeight * call.size);
    } else if (call.op == "Line") {
      b.Add(a[0], a[1]);
      b.Add(a[2], a[3]);
    } else if (call.op == "Circle" || call.op == "Arc") {
      const double r = a[2];
      const double q = call.op == "Circle" ? a[3] : a[5];
      const double rx = q > 1 ? r / q : r, ry = q > 1 ? r : r * q;
      double start = 0, span = 2 * M_PI;
      if (call.op == "Arc") {
        start = a[3];
        span = a[4] - a[3];
        if (span < 0) span += 2 * M_PI;
      }
      for (int i = 0; i <= 64; ++i) {
        const double t = start + span * i / 64;
        b.Add(a[0] + rx * std::cos(t), a[1] - ry * std::sin(t));
      }
    }
  }
  return b;
}

}  // namespace velmora::formula::testing
