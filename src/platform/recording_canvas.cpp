// The recording canvas and the Symbol-face letter map.
#include "platform/recording_canvas.h"

#include <array>
#include <utility>

namespace velmora::platform {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "αb" counts as 2
// characters.
size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Each ASCII letter is replaced by the entry at its index in the alphabet, for example 'p' (index
// 15) becomes "π". Every other byte, non-ASCII bytes included, is copied unchanged.
std::string SymbolToUnicode(std::string_view text) {
  // The Latin letters of the Symbol encoding and their Greek letters.
  static const std::array<const char*, 26> lower = {
      "α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "ϕ", "κ", "λ", "μ",
      "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "ϖ", "ω", "ξ", "ψ", "ζ"};
  static const std::array<const char*, 26> upper = {
      "Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "ϑ", "Κ", "Λ", "Μ",
      "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "ς", "Ω", "Ξ", "Ψ", "Ζ"};
  std::string out;
  // Twice the input size, because each Greek letter here takes two UTF-8 bytes.
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c >= 'a' && c <= 'z') out += lower[c - 'a'];
    else if (c >= 'A' && c <= 'Z') out += upper[c - 'A'];
    else out.push_back(c);
  }
  return out;
}

void RecordingCanvas::Record(std::string op, std::vector<double> args, std::string text, Rgb c) {
  // Each call keeps the font, size and line width in force when it is recorded, so later state
  // changes leave earlier entries as they were.
  calls.push_back({std::move(op), std::move(args), std::move(text), font_, size_, lineWidth_, c});
}

double RecordingCanvas::TextWidth(std::string_view text) {
  ++measureCount;
  // Characters × charWidth × size: 3 characters, charWidth 0.6 and size 10 give 18.
  return static_cast<double>(Utf8Length(text)) * charWidth * size_;
}

double RecordingCanvas::TextHeight(std::string_view) {
  ++measureCount;
  return lineHeight * size_;
}

void RecordingCanvas::Print(std::string_view text) {
  Record("Print", {x_, y_}, std::string(text), color_);
  // Moves x_ forward by the same width that TextWidth reports, so consecutive prints line up; y_
  // stays where it is.
  x_ += static_cast<double>(Utf8Length(text)) * charWidth * size_;
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2) {
  Record("Line", {x1, y1, x2, y2}, {}, color_);
}
void RecordingCanvas::Circle(double cx, double cy, double r, double aspect) {
  Record("Circle", {cx, cy, r, aspect}, {}, color_);
}
void RecordingCanvas::Arc(double cx, double cy, double r, double s, double e, double aspect) {
  Record("Arc", {cx, cy, r, s, e, aspect}, {}, color_);
}
// The background colour goes into the call's colour slot.
void RecordingCanvas::Clear(Rgb bg) { Record("Clear", {}, {}, bg); }
void RecordingCanvas::Polygon(const PointF* pts, size_t n, Rgb fill, Rgb edge) {
  std::vector<double> a;
  for (size_t i = 0; i < n; ++i) { a.push_back(pts[i].x); a.push_back(pts[i].y); }
  // The arguments are the x,y pairs followed by the edge's r,g,b, so n points give 2n+3 values;
  // the fill colour goes into the colour slot.
  a.push_back(edge.r); a.push_back(edge.g); a.push_back(edge.b);
  Record("Polygon", std::move(a), {}, fill);
}
void RecordingCanvas::SetPixel(double x, double y, Rgb c) { Record("SetPixel", {x, y}, {}, c); }
void RecordingCanvas::TextOut(double x, double y, std::string_view text, Rgb c) {
  Record("TextOut", {x, y}, std::string(text), c);
}
void RecordingCanvas::Polyline(const PointF* pts, size_t n, Rgb c) {
  std::vector<double> a;
  for (size_t i = 0; i < n; ++i) { a.push_back(pts[i].x); a.push_back(pts[i].y); }
  Record("Polyline", std::move(a), {}, c);
}
void RecordingCanvas::Bezier(const PointF* pts, size_t n, Rgb c) {
  std::vector<double> a;
  for (size_t i = 0; i < n; ++i) { a.push_back(pts[i].x); a.push_back(pts[i].y); }
  Record("Bezier", std::move(a), {}, c);
}
// 15 arguments: x, y, r, g, b for each vertex. The colour slot holds the first vertex's colour.
void RecordingCanvas::GouraudTriangle(const PointF pts[3], const Rgb cs[3]) {
  std::vector<double> a;
  for (int i = 0; i < 3; ++i) {
    a.push_back(pts[i].x); a.push_back(pts[i].y);
    a.push_back(cs[i].r); a.push_back(cs[i].g); a.push_back(cs[i].b);
  }
  Record("GouraudTriangle", std::move(a), {}, cs[0]);
}

// Copies of the entries with that op, in the order they were recorded.
std::vector<CanvasCall> RecordingCanvas::Calls(std::string_view op) const {
  std::vector<CanvasCall> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

}  // namespace velmora::platform
