// Qt's mouse buttons and keyboard modifiers as the forms layer's mouse events carry them:
// buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
#pragma once

#include <Qt>

namespace velmora::forms::qt {

inline int ButtonMask(Qt::MouseButtons b) {
  int m = 0;
  if (b & Qt::LeftButton) m |= 1;
  if (b & Qt::RightButton) m |= 2;
  if (b & Qt::MiddleButton) m |= 4;
  return m;
}

inline int ShiftMask(Qt::KeyboardModifiers k) {
  int m = 0;
  if (k & Qt::ShiftModifier) m |= 1;
  if (k & Qt::ControlModifier) m |= 2;
  if (k & Qt::AltModifier) m |= 4;
  return m;
}

}  // namespace velmora::forms::qt
