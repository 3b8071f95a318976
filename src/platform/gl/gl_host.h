// The OpenGL host of the 3D view: a compatibility-profile context that renders into an
// offscreen framebuffer (24-bit colour, depth of at least 24 bits); a finished frame is read
// back and handed to the view's surface, so tests and the image export see exactly what the
// program shows. Display lists live and die with the context. Bitmap text is built from
// glyphs that Qt rasterises.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "platform/gl/view_surface.h"

class QOpenGLContext;
class QOffscreenSurface;

namespace velmora::platform::gl {

struct FramebufferNames;

// The stages of setting up the host; each failure has its own outcome.
enum class HostStatus {
  Ok,
  NoSurface,      // no window to draw on
  NoPixelFormat,  // no offscreen surface with the format
  FormatRefused,  // the framebuffer with colour and depth could not be made
  NoContext,      // the rendering context could not be created
  NotCurrent,     // the context could not be made current
};

class GlHost {
 public:
  GlHost();
  ~GlHost();
  GlHost(const GlHost&) = delete;
  GlHost& operator=(const GlHost&) = delete;

  // Asks Qt for the compatibility profile with a 24-bit depth buffer. Call before the
  // application object exists (the program's main does; the host also asks for it itself).
  static void RequestDefaultFormat();

  // Creates the context on `surface` (may be null: fails with NoSurface), makes it current
  // and makes the framebuffer of w x h pixels (at least 1 x 1).
  HostStatus Create(ViewSurface* surface, int width, int height);
  // Releases the framebuffer and the context (and with it every display list). Returns
  // false when there was a context and it could not be released cleanly.
  bool Destroy();

  bool Exists() const { return context_ != nullptr; }
  // Makes the context current again if another became current; false when there is none.
  bool MakeCurrent();
  bool IsCurrent() const;

  // Re-creates the framebuffer at w x h pixels (values below 1 count as 1) and binds it.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  int DepthBits() const { return depthBits_; }

  // Ends a frame: waits for the drawing, reads the framebuffer and shows it on the surface.
  void Present();
  // The last presented frame (null image before the first).
  const QImage& LastFrame() const { return lastFrame_; }
  // Reads the framebuffer as it is now (without presenting).
  QImage ReadFramebuffer() const;

  // Builds `count` display lists with the bitmaps of the characters first .. first+count-1
  // in the font `family`, `pixelHeight` pixels high; returns the first list number (0 when
  // no context is current). Leaves GL_UNPACK_ALIGNMENT as it found it.
  unsigned BuildBitmapFont(const std::string& family, int pixelHeight, bool bold, int first,
                           int count);

  // Makes the next Create fail at the given stage (for tests of the failure paths).
  static void FailNextCreateAt(HostStatus stage);

 private:
  ViewSurface* surface_ = nullptr;
  // Set when the surface is a Qt object (the view's widget): a surface destroyed before the
  // host is then no longer shown frames.
  QPointer<QObject> surfaceObject_;
  bool surfaceIsObject_ = false;
  std::unique_ptr<QOffscreenSurface> offscreen_;
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<FramebufferNames> fbo_;
  int width_ = 0, height_ = 0, depthBits_ = 0;
  QImage lastFrame_;
};

}  // namespace velmora::platform::gl
