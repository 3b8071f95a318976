// The 2D drawing surface of the formula display and the software renderer: the primitives of
// a picture box (font, text metrics, a current text position, lines, circles and elliptic
// arcs) and the device drawing of the software engine (filled polygons, pixels, text at a
// point, polylines, Béziers and Gouraud-shaded triangles).
//
// Coordinates are in the canvas's own units (pixels, or twips for a canvas scaled in twips),
// x to the right and y downward from the top-left corner. Angles are radians, 0 pointing
// right and pi/2 up, arcs running counter-clockwise on the screen from start to end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services.h"  // Rgb

namespace velmora::platform {

struct PointF {
  double x = 0, y = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The drawing area's size in canvas units.
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  // Font. Faces are names such as "Arial" or "Symbol"; in the face "Symbol" Latin letters
  // show as the Greek letters of that font's encoding (a -> alpha, q -> theta, f -> phi, ...).
  virtual void SetFontName(std::string_view face) = 0;
  virtual std::string FontName() const = 0;
  virtual void SetFontSize(double points) = 0;
  virtual double FontSize() const = 0;

  // Width and height of a text (UTF-8) in the current font, in canvas units. The height is
  // the height of one line of text.
  virtual double TextWidth(std::string_view text) = 0;
  virtual double TextHeight(std::string_view text) = 0;

  // The current text position: Print puts the top-left corner of its text there and then
  // moves the position to the end of the text, on the same line.
  virtual void SetCurrentPos(double x, double y) = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void Print(std::string_view text) = 0;

  // The pen: foreground colour and line width in whole pixels.
  virtual void SetForeColor(Rgb color) = 0;
  virtual Rgb ForeColor() const = 0;
  virtual void SetLineWidth(int pixels) = 0;
  virtual int LineWidth() const = 0;

  // Outlines in the foreground colour and line width.
  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  // A whole circle or ellipse. `radius` is the longer semi-axis; `aspect` is the vertical
  // semi-axis over the horizontal one (aspect <= 1: horizontal = radius, vertical =
  // radius * aspect; aspect > 1: vertical = radius, horizontal = radius / aspect).
  virtual void Circle(double cx, double cy, double radius, double aspect = 1.0) = 0;
  // An arc of that circle or ellipse from `start` to `end` (counter-clockwise; an end below
  // the start runs through angle 0).
  virtual void Arc(double cx, double cy, double radius, double start, double end,
                   double aspect = 1.0) = 0;

  // Device drawing of the software engine.
  virtual void Clear(Rgb background) = 0;
  virtual void Polygon(const PointF* points, size_t count, Rgb fill, Rgb edge) = 0;
  virtual void SetPixel(double x, double y, Rgb color) = 0;
  virtual void TextOut(double x, double y, std::string_view text, Rgb color) = 0;
  virtual void Polyline(const PointF* points, size_t count, Rgb color) = 0;
  // Cubic Bézier segments: 1 + 3k points.
  virtual void Bezier(const PointF* points, size_t count, Rgb color) = 0;
  // A filled triangle whose colour is interpolated linearly between its corners.
  virtual void GouraudTriangle(const PointF points[3], const Rgb colors[3]) = 0;
};

// The Latin letter of the face "Symbol" shown as its Greek letter (UTF-8); other characters
// come back as they are.
std::string SymbolToUnicode(std::string_view text);

}  // namespace velmora::platform
