// The offscreen OpenGL host: context, framebuffer, frame read-back and bitmap fonts.
#include "platform/gl/gl_host.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QSurfaceFormat>
#include <vector>

namespace velmora::platform::gl {

namespace {

// The failure that FailNextCreateAt injects. Create reads it and resets it to Ok before any
// return, so it affects exactly one Create.
HostStatus g_failNext = HostStatus::Ok;

// The one format used for both the offscreen surface and the context: 8 bits for each of red,
// green and blue, a 24-bit depth buffer, and no alpha or stencil.
QSurfaceFormat CompatibilityFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setAlphaBufferSize(0);
  f.setStencilBufferSize(0);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return f;
}

}  // namespace

// The names of the framebuffer and its two render buffers (made with the GL 3.0 functions
// that Qt resolves for the current context). The framebuffer stays bound for drawing and
// reading.
struct FramebufferNames {
  struct {
    GLuint fbo = 0, colour = 0, depth = 0;
  } names;
};

GlHost::GlHost() = default;

GlHost::~GlHost() { Destroy(); }

void GlHost::RequestDefaultFormat() { QSurfaceFormat::setDefaultFormat(CompatibilityFormat()); }

void GlHost::FailNextCreateAt(HostStatus stage) { g_failNext = stage; }

// Destroy comes first, so a second Create starts from an empty host. The stages run in the order
// surface, application, offscreen surface, context, current, framebuffer; each stage returns its
// own status as soon as it fails.
HostStatus GlHost::Create(ViewSurface* surface, int width, int height) {
  Destroy();
  HostStatus fail = g_failNext;
  g_failNext = HostStatus::Ok;
  if (surface == nullptr || fail == HostStatus::NoSurface) return HostStatus::NoSurface;
  surface_ = surface;
  // dynamic_cast gives null when the surface is not a QObject. surfaceIsObject_ remembers which
  // case this was, so later a null QPointer can be told apart from a surface that never was a
  // QObject.
  surfaceObject_ = dynamic_cast<QObject*>(surface);
  surfaceIsObject_ = surfaceObject_ != nullptr;
  // Without the application object no offscreen surface can be made, so this is reported as
  // NoPixelFormat.
  if (QGuiApplication::instance() == nullptr) return HostStatus::NoPixelFormat;

  offscreen_ = std::make_unique<QOffscreenSurface>();
  offscreen_->setFormat(CompatibilityFormat());
  offscreen_->create();
  if (!offscreen_->isValid() || fail == HostStatus::NoPixelFormat) {
    offscreen_.reset();
    return HostStatus::NoPixelFormat;
  }
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(CompatibilityFormat());
  if (!context->create() || fail == HostStatus::NoContext) return HostStatus::NoContext;
  // A core profile cannot draw immediate mode or display lists: refuse it like a format
  // that does not fit.
  if (context->format().profile() == QSurfaceFormat::CoreProfile) return HostStatus::NoContext;
  context_ = std::move(context);
  if (fail == HostStatus::NotCurrent || !context_->makeCurrent(offscreen_.get()))
    return HostStatus::NotCurrent;
  // Resize builds the framebuffer. If the framebuffer is incomplete, fbo_ stays null, and that is
  // reported as FormatRefused, as is a depth buffer with fewer than 24 bits.
  Resize(width, height);
  if (fbo_ == nullptr || depthBits_ < 24 || fail == HostStatus::FormatRefused)
    return HostStatus::FormatRefused;
  return HostStatus::Ok;
}

// The GL names are deleted only when the context can be made current, because deletions act on the
// current context. The result is false when this context is still current after doneCurrent.
bool GlHost::Destroy() {
  bool clean = true;
  if (context_ != nullptr) {
    if (fbo_ != nullptr && MakeCurrent()) {
      QOpenGLFunctions* f = context_->functions();
      f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
      f->glDeleteFramebuffers(1, &fbo_->names.fbo);
      f->glDeleteRenderbuffers(1, &fbo_->names.colour);
      f->glDeleteRenderbuffers(1, &fbo_->names.depth);
    }
    if (context_->isValid() && QOpenGLContext::currentContext() == context_.get())
      context_->doneCurrent();
    clean = QOpenGLContext::currentContext() != context_.get();
  }
  // These resets run whether or not the release was clean, so the host is always empty afterwards.
  fbo_.reset();
  context_.reset();
  offscreen_.reset();
  surface_ = nullptr;
  surfaceObject_ = nullptr;
  surfaceIsObject_ = false;
  width_ = height_ = depthBits_ = 0;
  return clean;
}

bool GlHost::IsCurrent() const {
  return context_ != nullptr && QOpenGLContext::currentContext() == context_.get();
}

bool GlHost::MakeCurrent() {
  if (context_ == nullptr || offscreen_ == nullptr) return false;
  // Skips the makeCurrent call when this context is already current.
  if (IsCurrent()) return true;
  return context_->makeCurrent(offscreen_.get());
}

// Sizes below 1 become 1; for example, Resize(0, -5) gives a 1 x 1 framebuffer. If a framebuffer
// of that size already exists, nothing is done.
void GlHost::Resize(int width, int height) {
  if (!MakeCurrent()) return;
  width = width < 1 ? 1 : width;
  height = height < 1 ? 1 : height;
  if (fbo_ != nullptr && width == width_ && height == height_) return;
  QOpenGLFunctions* f = context_->functions();
  if (fbo_ == nullptr) {
    fbo_ = std::make_unique<FramebufferNames>();
    f->glGenFramebuffers(1, &fbo_->names.fbo);
    f->glGenRenderbuffers(1, &fbo_->names.colour);
    f->glGenRenderbuffers(1, &fbo_->names.depth);
  }
  f->glBindFramebuffer(GL_FRAMEBUFFER, fbo_->names.fbo);
  f->glBindRenderbuffer(GL_RENDERBUFFER, fbo_->names.colour);
  f->glRenderbufferStorage(GL_RENDERBUFFER, 0x8051 /* GL_RGB8 */, width, height);
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               fbo_->names.colour);
  f->glBindRenderbuffer(GL_RENDERBUFFER, fbo_->names.depth);
  f->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                               fbo_->names.depth);
  f->glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // An incomplete framebuffer has all three names deleted and fbo_ dropped. width_ and height_
  // then keep their previous values.
  if (f->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    f->glDeleteFramebuffers(1, &fbo_->names.fbo);
    f->glDeleteRenderbuffers(1, &fbo_->names.colour);
    f->glDeleteRenderbuffers(1, &fbo_->names.depth);
    fbo_.reset();
    depthBits_ = 0;
    return;
  }
  width_ = width;
  height_ = height;
  GLint depth = 0;
  // Asked while the framebuffer is bound, so the answer comes from its depth render buffer.
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  depthBits_ = depth;
}

QImage GlHost::ReadFramebuffer() const {
  // Needs this context to be current. Otherwise it returns a null image.
  if (fbo_ == nullptr || !IsCurrent()) return {};
  QImage image(width_, height_, QImage::Format_RGBA8888);
  // The caller's pack alignment is saved and restored afterwards. RGBA rows are always a multiple
  // of 4 bytes, so alignment 4 adds no padding and the rows match the QImage's rows.
  GLint pack = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  glPixelStorei(GL_PACK_ALIGNMENT, pack);
  // Rows come bottom-up; the colour buffer has no alpha, so the image is opaque.
  return image.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

void GlHost::Present() {
  if (!MakeCurrent()) return;
  // lastFrame_ is updated even when no surface receives the frame.
  lastFrame_ = ReadFramebuffer();
  // A surface that was a QObject turns surfaceObject_ null once it is destroyed, and then it gets
  // no more frames. A surface that is not a QObject always gets them.
  if (surface_ != nullptr && (!surfaceIsObject_ || surfaceObject_ != nullptr))
    surface_->ShowFrame(lastFrame_);
}

unsigned GlHost::BuildBitmapFont(const std::string& family, int pixelHeight, bool bold,
                                 int first, int count) {
  if (!MakeCurrent() || count <= 0) return 0;
  // glGenLists reserves count consecutive names: the character first+i goes into the list base+i.
  GLuint base = glGenLists(count);
  if (base == 0) return 0;
  QFont font(QString::fromStdString(family));
  // A pixel height of zero or less falls back to 12.
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 12);
  font.setBold(bold);
  // No antialiasing, because each pixel is later cut to one bit.
  font.setStyleStrategy(QFont::NoAntialias);
  QFontMetrics fm(font);
  const int h = fm.height();
  GLint unpack = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  // Alignment 1 because the rows are packed at rowBytes each. For example, w 10 gives 2 bytes per
  // row, with no padding up to 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < count; ++i) {
    const QChar ch(first + i);
    const int adv = fm.horizontalAdvance(ch);
    // A glyph with no advance still gets an image 1 pixel wide, but it moves the raster position
    // by adv.
    const int w = adv > 0 ? adv : 1;
    QImage img(w, h, QImage::Format_Grayscale8);
    img.fill(0);
    {
      QPainter p(&img);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(0, fm.ascent(), QString(ch));
    }
    // One bit per pixel, most significant bit first, rows from the bottom up.
    const int rowBytes = (w + 7) / 8;
    std::vector<GLubyte> bits(static_cast<size_t>(rowBytes * h), 0);
    for (int y = 0; y < h; ++y) {
      const uchar* src = img.constScanLine(h - 1 - y);
      for (int x = 0; x < w; ++x)
        if (src[x] >= 128) bits[static_cast<size_t>(y * rowBytes + x / 8)] |= 0x80 >> (x % 8);
    }
    glNewList(base + static_cast<GLuint>(i), GL_COMPILE);
    // The origin is lifted by the descent, so the baseline lands on the raster position. The x
    // move of adv places the next character.
    glBitmap(w, h, 0, static_cast<GLfloat>(fm.descent()), static_cast<GLfloat>(adv), 0,
             bits.data());
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
  return base;
}

}  // namespace velmora::platform::gl
