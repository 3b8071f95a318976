// A canvas that draws nothing and records every call, with fixed text metrics, so that
// layout and drawing can be checked exactly.
//
// Metrics: a text is `charWidth * points` units wide per character (code point) and
// `lineHeight * points` units high, whatever the face; an empty text is 0 wide and one line
// high.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace velmora::platform {

struct CanvasCall {
  std::string op;      // "Line", "Circle", "Arc", "Print", "Polygon", "SetPixel", ...
  std::vector<double> args;
  std::string text;    // Print / TextOut
  std::string font;    // face in force
  double size = 0;     // font size in force
  int lineWidth = 0;   // line width in force
  Rgb color{};
};

class RecordingCanvas final : public Canvas {
 public:
  explicit RecordingCanvas(double width = 10000, double height = 10000)
      : width_(width), height_(height) {}

  double charWidth = 10;   // units per character per point
  double lineHeight = 20;  // units per line per point
  std::vector<CanvasCall> calls;
  int measureCount = 0;    // TextWidth + TextHeight calls

  double Width() const override { return width_; }
  double Height() const override { return height_; }
  void SetFontName(std::string_view face) override { font_ = face; }
  std::string FontName() const override { return font_; }
  void SetFontSize(double points) override { size_ = points; }
  double FontSize() const override { return size_; }
  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;
  void SetCurrentPos(double x, double y) override { x_ = x; y_ = y; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void Print(std::string_view text) override;
  void SetForeColor(Rgb c) override { color_ = c; }
  Rgb ForeColor() const override { return color_; }
  void SetLineWidth(int px) override { lineWidth_ = px; }
  int LineWidth() const override { return lineWidth_; }
  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double cx, double cy, double r, double aspect = 1.0) override;
  void Arc(double cx, double cy, double r, double start, double end, double aspect = 1.0) override;
  void Clear(Rgb bg) override;
  void Polygon(const PointF* pts, size_t n, Rgb fill, Rgb edge) override;
  void SetPixel(double x, double y, Rgb c) override;
  void TextOut(double x, double y, std::string_view text, Rgb c) override;
  void Polyline(const PointF* pts, size_t n, Rgb c) override;
  void Bezier(const PointF* pts, size_t n, Rgb c) override;
  void GouraudTriangle(const PointF pts[3], const Rgb cs[3]) override;

  // Calls of one kind, in order.
  std::vector<CanvasCall> Calls(std::string_view op) const;

 private:
  void Record(std::string op, std::vector<double> args, std::string text = {}, Rgb c = {});
  double width_, height_;
  std::string font_ = "Arial";
  double size_ = 9;
  double x_ = 0, y_ = 0;
  Rgb color_{};
  int lineWidth_ = 1;
};

// Number of code points in a UTF-8 text.
size_t Utf8Length(std::string_view text);

}  // namespace velmora::platform
