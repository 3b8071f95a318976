// The Qt widget of the 3D view's picture box (Picture1). The main window creates one for its
// PictureBox model and places it like the model says:
//
//   auto* w = new platform::gl::ViewWidget(&picture1Model, parentWidget);
//   controls.Picture1Surface = w;   // the "window" the OpenGL object is created on
//
// The widget is the model's view (PictureBox::SetView): it follows the model's geometry
// (twips / 15), visibility, background colour and mouse pointer, and turns the user's mouse
// gestures into the model's MouseDown / MouseMove / MouseUp / Click (the model raises Resize
// itself when its size changes). It shows the last frame handed to ShowFrame: the OpenGL
// host hands it every finished OpenGL frame, the software renderer its canvas image. The
// model's Cls clears it back to the background colour. The widget never draws a frame itself and never raises Paint from
// Qt's own repaints (the last frame is kept as an image), so no frame is drawn inside
// another. The OpenGL context does not belong to the widget: the view's cGL object creates
// it (offscreen) when the scene is first rebuilt and destroys it when it ends.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/forms/controls.h"
#include "platform/gl/view_surface.h"

namespace velmora::platform::gl {

class ViewWidget final : public QWidget, public ViewSurface, public forms::ControlView {
 public:
  explicit ViewWidget(forms::PictureBox* model, QWidget* parent = nullptr);
  ~ViewWidget() override;

  // ViewSurface
  void ShowFrame(const QImage& frame) override;
  void ClearFrame() override;
  // ControlView
  void Sync() override;
  // The model is being destroyed (the forms layer tells its views so): forget it.
  void ModelGone() { model_ = nullptr; }

  const QImage& Frame() const { return frame_; }
  // What the widget shows now (frame over background), for the image export.
  QImage Capture() const;
  forms::PictureBox* Model() const { return model_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  forms::PictureBox* model_;
  QImage frame_;
  bool syncing_ = false;
  int clsCount_ = 0;  // the model's Cls count when the frame was last cleared
};

}  // namespace velmora::platform::gl
