// A canvas that paints into a QImage with QPainter. Its units are pixels times
// `unitsPerPixel` (15 for a canvas scaled in twips). Font sizes are points at 96 dots per
// inch; "Arial" resolves to Liberation Sans, and the face "Symbol" draws its Latin letters
// as Unicode Greek in that font.
#pragma once

#include <QFont>
#include <QImage>
#include <memory>

#include "platform/canvas.h"

class QPainter;

namespace velmora::platform {

class QImageCanvas final : public Canvas {
 public:
  // The image must outlive the canvas. A QGuiApplication must exist for text.
  explicit QImageCanvas(QImage* image, double unitsPerPixel = 1.0);
  ~QImageCanvas() override;

  QImage* image() const { return image_; }
  double unitsPerPixel() const { return unitsPerPixel_; }
  // Ends painting so that the image can be read or shown; the next call starts again.
  void Flush();

  double Width() const override;
  double Height() const override;
  void SetFontName(std::string_view face) override;
  std::string FontName() const override { return face_; }
  void SetFontSize(double points) override;
  double FontSize() const override { return points_; }
  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;
  void SetCurrentPos(double x, double y) override { x_ = x; y_ = y; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void Print(std::string_view text) override;
  void SetForeColor(Rgb c) override { fore_ = c; }
  Rgb ForeColor() const override { return fore_; }
  void SetLineWidth(int px) override { lineWidth_ = px < 1 ? 1 : px; }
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

 private:
  QPainter& painter();
  QFont font() const;
  QString shown(std::string_view text) const;
  void penFor(Rgb c);
  double px(double units) const { return units / unitsPerPixel_; }

  QImage* image_;
  double unitsPerPixel_;
  std::unique_ptr<QPainter> painter_;
  std::string face_ = "Arial";
  double points_ = 9;
  double x_ = 0, y_ = 0;
  Rgb fore_{};
  int lineWidth_ = 1;
};

}  // namespace velmora::platform
