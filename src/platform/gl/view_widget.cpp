// The picture box widget of the 3D view: shows frames and forwards the mouse to its model.
#include "platform/gl/view_widget.h"

#include <QBitmap>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace velmora::platform::gl {

namespace {

// Left is 1, right is 2, middle is 4. The handlers cast this mask to forms::MouseButton.
int ButtonMask(Qt::MouseButtons b) {
  int m = 0;
  if (b & Qt::LeftButton) m |= 1;
  if (b & Qt::RightButton) m |= 2;
  if (b & Qt::MiddleButton) m |= 4;
  return m;
}

// Shift is 1, Control is 2, Alt is 4; for example, Shift+Alt gives 5.
int ShiftMask(Qt::KeyboardModifiers k) {
  int m = 0;
  if (k & Qt::ShiftModifier) m |= 1;
  if (k & Qt::ControlModifier) m |= 2;
  if (k & Qt::AltModifier) m |= 4;
  return m;
}

// The colour keeps red in its low byte: 0x0000FF is red and 0xFF0000 is blue.
QColor FromBgr(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The pointer for MousePointer 99: the model names its image ("rotate" or "zoom").
QCursor CustomCursor(const std::string& icon) {
  // Any icon name that contains "zoom" gets the vertical resize pointer; every other name gets the
  // closed hand.
  if (icon.find("zoom") != std::string::npos) return QCursor(Qt::SizeVerCursor);
  return QCursor(Qt::ClosedHandCursor);
}

}  // namespace

// The widget registers as the model's view before the first Sync. clsCount_ is taken now, so a Cls
// made earlier does not clear the first frame.
ViewWidget::ViewWidget(forms::PictureBox* model, QWidget* parent) : QWidget(parent), model_(model) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (model_ != nullptr) {
    model_->SetView(this);
    clsCount_ = model_->ClsCount();
  }
  Sync();
}

ViewWidget::~ViewWidget() {
  // The widget unregisters only while it is still the model's view, so a newer view is left
  // attached.
  if (model_ != nullptr && model_->View() == this) model_->SetView(nullptr);
}

void ViewWidget::ShowFrame(const QImage& frame) {
  frame_ = frame;
  update();
}

void ViewWidget::ClearFrame() {
  frame_ = QImage();
  update();
}

void ViewWidget::Sync() {
  // syncing_ stops a nested Sync while this one changes the geometry and the visibility.
  if (model_ == nullptr || syncing_) return;
  syncing_ = true;
  // Left and Top are divided by 15, for example 1500 becomes 100 pixels; ScaleWidth and
  // ScaleHeight are used as pixels as they are.
  const QRect g(model_->Left() / 15, model_->Top() / 15, model_->ScaleWidth(),
                model_->ScaleHeight());
  if (g.size() != size() || g.topLeft() != pos()) setGeometry(g);
  setVisible(model_->Visible());
  // A changed Cls count drops the frame, so the background colour shows until the next ShowFrame.
  if (model_->ClsCount() != clsCount_) {
    clsCount_ = model_->ClsCount();
    frame_ = QImage();
  }
  switch (model_->MousePointer()) {
    case 15: setCursor(Qt::SizeAllCursor); break;
    case 99: setCursor(CustomCursor(model_->MouseIcon())); break;
    default: unsetCursor(); break;
  }
  syncing_ = false;
  update();
}

QImage ViewWidget::Capture() const {
  QImage image(size(), QImage::Format_RGB32);
  // Uses the same background as paintEvent, grey 125 when there is no model, so the capture
  // matches the screen.
  image.fill(model_ != nullptr ? FromBgr(model_->BackColor()) : QColor(125, 125, 125));
  if (!frame_.isNull()) {
    QPainter p(&image);
    p.drawImage(0, 0, frame_);
  }
  return image;
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), model_ != nullptr ? FromBgr(model_->BackColor()) : QColor(125, 125, 125));
  if (!frame_.isNull()) p.drawImage(0, 0, frame_);
}

void ViewWidget::mousePressEvent(QMouseEvent* e) {
  if (model_ == nullptr) return;
  // Press and release pass the one button that changed. Move passes every button that is held
  // down.
  model_->UserMouseDown(static_cast<forms::MouseButton>(ButtonMask(e->button())),
                        ShiftMask(e->modifiers()), e->position().x(), e->position().y());
}

void ViewWidget::mouseMoveEvent(QMouseEvent* e) {
  if (model_ == nullptr) return;
  model_->UserMouseMove(static_cast<forms::MouseButton>(ButtonMask(e->buttons())),
                        ShiftMask(e->modifiers()), e->position().x(), e->position().y());
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (model_ == nullptr) return;
  model_->UserMouseUp(static_cast<forms::MouseButton>(ButtonMask(e->button())),
                      ShiftMask(e->modifiers()), e->position().x(), e->position().y());
  // Click is raised only when the button is released inside the widget.
  if (rect().contains(e->position().toPoint())) model_->UserClick();
}

}  // namespace velmora::platform::gl
