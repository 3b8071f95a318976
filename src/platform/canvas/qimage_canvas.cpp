// QPainter drawing into a QImage, and a Gouraud triangle rasteriser of our own.
#include "platform/canvas/qimage_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::platform {
namespace {
constexpr double kPi = 3.14159265358979323846;
QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Qt's family for a face name of the program.
QString FamilyFor(const std::string& face) {
  // Symbol text is turned into Unicode Greek by shown(), so it is drawn in an ordinary family
  // rather than in a font of that encoding; only these two spellings of each name are mapped, and
  // any other face is handed to Qt as a family name as it stands.
  if (face == "Symbol" || face == "symbol") return QStringLiteral("Liberation Sans");
  if (face == "Arial" || face == "arial") return QStringLiteral("Liberation Sans");
  return QString::fromStdString(face);
}
}  // namespace

// A units-per-pixel value at or below zero becomes 1, so px() never divides by zero or flips
// coordinates.
QImageCanvas::QImageCanvas(QImage* image, double unitsPerPixel)
    : image_(image), unitsPerPixel_(unitsPerPixel > 0 ? unitsPerPixel : 1.0) {}

// Ending the painter here makes sure the drawing done so far reaches the image.
QImageCanvas::~QImageCanvas() { Flush(); }

void QImageCanvas::Flush() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

// The painter is made on first use and kept across calls until Flush; Clear, SetPixel and
// GouraudTriangle write into the image directly and so end it first. Antialiasing is off for
// shapes and on for text.
QPainter& QImageCanvas::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
  }
  return *painter_;
}

double QImageCanvas::Width() const { return image_->width() * unitsPerPixel_; }
double QImageCanvas::Height() const { return image_->height() * unitsPerPixel_; }

void QImageCanvas::SetFontName(std::string_view face) { face_ = face; }
// A size at or below zero becomes 1 point.
void QImageCanvas::SetFontSize(double points) { points_ = points > 0 ? points : 1; }

QFont QImageCanvas::font() const {
  QFont f(FamilyFor(face_));
  // Points become pixels at 96 per inch: 9 points is 9 * 96 / 72 = 12 pixels, and never less than
  // 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points_ * 96.0 / 72.0))));
  return f;
}

QString QImageCanvas::shown(std::string_view text) const {
  if (face_ == "Symbol" || face_ == "symbol")
    return QString::fromStdString(SymbolToUnicode(text));
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

double QImageCanvas::TextWidth(std::string_view text) {
  QFontMetricsF fm(font());
  // Measured in pixels, then scaled to canvas units: at 15 units per pixel, a text 40 pixels wide
  // is 600 units.
  return fm.horizontalAdvance(shown(text)) * unitsPerPixel_;
}

// The text is ignored; the result is the line height of the current font.
double QImageCanvas::TextHeight(std::string_view) {
  QFontMetricsF fm(font());
  return fm.height() * unitsPerPixel_;
}

void QImageCanvas::Print(std::string_view text) {
  QPainter& p = painter();
  QFont f = font();
  p.setFont(f);
  p.setPen(ToQColor(fore_));
  QFontMetricsF fm(f);
  QString s = shown(text);
  // drawText places the baseline at the given point, so the ascent is added to put the top of the
  // text at the current y.
  p.drawText(QPointF(px(x_), px(y_) + fm.ascent()), s);
  x_ += fm.horizontalAdvance(s) * unitsPerPixel_;
}

// The brush is cleared so that ellipses and arcs are not filled with a brush left over from
// Polygon; flat caps end a line exactly at its end points.
void QImageCanvas::penFor(Rgb c) {
  QPen pen(ToQColor(c));
  pen.setWidth(lineWidth_);
  pen.setCapStyle(Qt::FlatCap);
  painter().setPen(pen);
  painter().setBrush(Qt::NoBrush);
}

void QImageCanvas::Line(double x1, double y1, double x2, double y2) {
  penFor(fore_);
  painter().drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void QImageCanvas::Circle(double cx, double cy, double r, double aspect) {
  // Semi-axes from radius and aspect: r 10 with aspect 0.5 gives 10 across and 5 down; aspect 2
  // gives 5 across and 10 down.
  double a = aspect > 1 ? r / aspect : r, b = aspect > 1 ? r : r * aspect;
  penFor(fore_);
  painter().drawEllipse(QPointF(px(cx), px(cy)), px(a), px(b));
  // Drawn without antialiasing, an outline less than a pixel from its centre may touch no
  // pixel centre and leave nothing: such a circle is also a dot of the pen's width there.
  if (r > 0 && px(r) < 1) {
    const int w = lineWidth_;
    // The dot is a square of w pixels around the centre: with w 3 it starts one pixel left of and
    // above the centre pixel.
    const int left = static_cast<int>(std::floor(px(cx) - (w - 1) / 2.0));
    const int top = static_cast<int>(std::floor(px(cy) - (w - 1) / 2.0));
    painter().fillRect(QRect(left, top, w, w), ToQColor(fore_));
  }
}

void QImageCanvas::Arc(double cx, double cy, double r, double start, double end, double aspect) {
  double a = aspect > 1 ? r / aspect : r, b = aspect > 1 ? r : r * aspect;
  double span = end - start;
  // An end below the start wraps through angle 0: start 5.5, end 0.5 gives a span of -5 + 2pi,
  // about 1.28.
  if (span < 0) span += 2 * kPi;
  penFor(fore_);
  QRectF box(px(cx - a), px(cy - b), px(2 * a), px(2 * b));
  // Qt takes angles in sixteenths of a degree, counter-clockwise from the right, as the canvas
  // does: pi/2 becomes 1440.
  painter().drawArc(box, static_cast<int>(std::lround(start * 180 / kPi * 16)),
                    static_cast<int>(std::lround(span * 180 / kPi * 16)));
}

void QImageCanvas::Clear(Rgb bg) {
  Flush();
  image_->fill(ToQColor(bg));
}

void QImageCanvas::Polygon(const PointF* pts, size_t n, Rgb fill, Rgb edge) {
  if (n == 0) return;
  std::vector<QPointF> q(n);
  for (size_t i = 0; i < n; ++i) q[i] = QPointF(px(pts[i].x), px(pts[i].y));
  QPainter& p = painter();
  QPen pen(ToQColor(edge));
  // The edge is always one pixel wide, whatever the line width.
  pen.setWidth(1);
  p.setPen(pen);
  p.setBrush(ToQColor(fill));
  p.drawPolygon(q.data(), static_cast<int>(n));
}

void QImageCanvas::SetPixel(double x, double y, Rgb c) {
  // The point falls in the pixel that contains it; points outside the image are ignored.
  int ix = static_cast<int>(std::floor(px(x))), iy = static_cast<int>(std::floor(px(y)));
  if (ix < 0 || iy < 0 || ix >= image_->width() || iy >= image_->height()) return;
  Flush();
  image_->setPixel(ix, iy, qRgb(c.r, c.g, c.b));
}

void QImageCanvas::TextOut(double x, double y, std::string_view text, Rgb c) {
  QPainter& p = painter();
  QFont f = font();
  p.setFont(f);
  p.setPen(ToQColor(c));
  QFontMetricsF fm(f);
  p.drawText(QPointF(px(x), px(y) + fm.ascent()), shown(text));
}

void QImageCanvas::Polyline(const PointF* pts, size_t n, Rgb c) {
  if (n < 2) return;
  std::vector<QPointF> q(n);
  for (size_t i = 0; i < n; ++i) q[i] = QPointF(px(pts[i].x), px(pts[i].y));
  penFor(c);
  painter().drawPolyline(q.data(), static_cast<int>(n));
}

void QImageCanvas::Bezier(const PointF* pts, size_t n, Rgb c) {
  if (n < 4) return;
  QPainterPath path(QPointF(px(pts[0].x), px(pts[0].y)));
  // Each segment takes the three points after its start; points beyond the last whole segment are
  // ignored, so six points draw one segment.
  for (size_t i = 1; i + 2 < n; i += 3)
    path.cubicTo(QPointF(px(pts[i].x), px(pts[i].y)), QPointF(px(pts[i + 1].x), px(pts[i + 1].y)),
                 QPointF(px(pts[i + 2].x), px(pts[i + 2].y)));
  penFor(c);
  painter().drawPath(path);
}

void QImageCanvas::GouraudTriangle(const PointF ptsIn[3], const Rgb cs[3]) {
  Flush();
  if (image_->depth() != 32) return;  // the view's images are RGB32 or ARGB32
  // Barycentric fill over the bounding box, pixel centres inside the triangle.
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) { x[i] = px(ptsIn[i].x); y[i] = px(ptsIn[i].y); }
  // Twice the signed area; its sign follows the winding, and dividing by it makes the weights
  // positive inside either way.
  double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (area == 0 || !std::isfinite(area)) return;
  int w = image_->width(), h = image_->height();
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
  int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
  int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
  if (x0 > x1 || y0 > y1) return;
  for (int iy = y0; iy <= y1; ++iy) {
    auto* line = reinterpret_cast<QRgb*>(image_->scanLine(iy));
    double py = iy + 0.5;
    for (int ix = x0; ix <= x1; ++ix) {
      double pxc = ix + 0.5;
      // Weight of corner 0: the signed area of the pixel centre with corners 1 and 2 over the
      // whole area; w2 follows from the weights summing to 1.
      double w0 = ((x[1] - pxc) * (y[2] - py) - (x[2] - pxc) * (y[1] - py)) / area;
      double w1 = ((x[2] - pxc) * (y[0] - py) - (x[0] - pxc) * (y[2] - py)) / area;
      double w2 = 1 - w0 - w1;
      // A centre on an edge has weight 0 there and is still filled.
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      auto mix = [&](int k0, int k1, int k2) {
        // Red 255, 0 and 0 with weights 0.5, 0.5, 0 give 127.5, which rounds to 128.
        return std::clamp(static_cast<int>(std::lround(w0 * k0 + w1 * k1 + w2 * k2)), 0, 255);
      };
      // The pixel is overwritten with an opaque colour, not blended.
      line[ix] = qRgb(mix(cs[0].r, cs[1].r, cs[2].r), mix(cs[0].g, cs[1].g, cs[2].g),
                      mix(cs[0].b, cs[1].b, cs[2].b));
    }
  }
}

}  // namespace velmora::platform
