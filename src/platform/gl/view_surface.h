// The drawing area of the 3D view as the OpenGL host sees it: the Qt widget that shows the
// view (Picture1) receives every finished frame as an image and tells its size and font.
#pragma once

#include <QImage>
#include <string>

namespace velmora::platform::gl {

class ViewSurface {
 public:
  virtual ~ViewSurface() = default;
  // Shows a finished frame (OpenGL or software). The image stays until the next one or Clear.
  virtual void ShowFrame(const QImage& frame) = 0;
  // Drops the shown frame; the background colour shows again.
  virtual void ClearFrame() = 0;
};

}  // namespace velmora::platform::gl
