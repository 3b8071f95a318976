// cGL: context set-up, viewport and projection, bitmap font, frames and bitmap export.
#include "view/gl_window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/services.h"

namespace velmora::view {

using platform::gl::HostStatus;

namespace {

// Shows an OK message box with the exclamation icon and the title ERROR.
void Error(std::string_view text) {
  platform::services().messages->Show(text, platform::MsgButtons::Ok,
                                      platform::MsgIcon::Exclamation, "ERROR");
}

// Appends the low `bytes` bytes of v, least significant first. For example, v = 54 with bytes = 4
// appends 0x36, 0, 0, 0.
void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// Not ready until CreateGLWindow succeeds, so no GL call can happen before a context exists.
cGL::cGL() {
  InitDefaults();
  Ready_ = false;
}

// The font goes first: DeleteFont calls GL only while Live, which needs the context that
// KillGLWindow destroys.
cGL::~cGL() {
  DeleteFont();
  KillGLWindow();
}

void cGL::InitDefaults() {
  hWnd_ = nullptr;
  ViewportX_ = ViewportY_ = 0;
  // The light and material values are only stored here; none of the shown code sends them to GL.
  ClearColor_ = {0.3f, 0.1f, 0.7f, 0.5f};
  EnableSmooth_ = false;
  Perspective_ = true;
  FontName_ = "Courier New";
  LightPosition_ = {0, 0, 5, 1};
  LightKa_ = {0, 0, 0, 1};
  LightKd_ = {1, 1, 1, 1};
  LightKs_ = {1, 1, 1, 1};
  MaterialKa_ = {0.11, 0.06, 0.11, 1};
  MaterialKd_ = {0.43, 0.47, 0.54, 1};
  MaterialKs_ = {0.33, 0.33, 0.52, 1};
  MaterialKe_ = {0, 0, 0, 0};
  MaterialSe_ = 10;
}

// Short-circuits, so MakeCurrent is tried only when the object is ready and the host exists.
bool cGL::Live() { return Ready_ && host_.Exists() && host_.MakeCurrent(); }

bool cGL::CreateGLWindow(platform::gl::ViewSurface* hWnd, int16_t wWidth, int16_t wHeight) {
  hWnd_ = hWnd;
  if (hWnd == nullptr) return false;  // no window to draw on: silently not set up
  // The size is stored before creation, so SaveImage and later resizes use it even if creation
  // fails.
  ViewportWidth_ = wWidth;
  ViewportHeight_ = wHeight;
  const HostStatus status = host_.Create(hWnd, wWidth, wHeight);
  const char* failure = nullptr;
  switch (status) {
    case HostStatus::Ok: break;
    // No surface: returns without a message and leaves Ready_ unchanged.
    case HostStatus::NoSurface: return false;
    case HostStatus::NoPixelFormat: failure = "Can't Find A Suitable PixelFormat."; break;
    case HostStatus::FormatRefused: failure = "Can't Set The PixelFormat."; break;
    case HostStatus::NoContext: failure = "Can't Create A GL Rendering Context."; break;
    case HostStatus::NotCurrent: failure = "Can't Activate The GL Rendering Context."; break;
  }
  // GL state is set up only after the host reported Ok.
  if (failure == nullptr && !InitGLState()) failure = "Initialization Failed.";
  if (failure != nullptr) {
    Error(failure);
    Ready_ = false;
    return false;
  }
  glPushMatrix();  // one level of the model-view stack stays pushed for the object's life
  Ready_ = true;
  // Built only after Ready_ is set, because mBuildFont does nothing unless Live.
  mBuildFont();
  return true;
}

bool cGL::InitGLState() {
  if (!host_.MakeCurrent()) return false;
  // Smooth: smooth shading and antialiased lines with alpha blending. Otherwise: flat shading and
  // no blending. With GL_LEQUAL, a fragment at equal depth drawn later still passes.
  if (EnableSmooth_) {
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
  } else {
    glShadeModel(GL_FLAT);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
  }
  glClearColor(ClearColor_[0], ClearColor_[1], ClearColor_[2], ClearColor_[3]);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  return true;
}

void cGL::RedrawScene() {
  // A frame asked for from inside a frame (for example by a handler of DrawGLScene) is
  // dropped: the frame being drawn shows the state anyway.
  if (drawing_ || !Live()) return;
  // frames_ counts only frames that reached Present.
  drawing_ = true;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (DrawGLScene) DrawGLScene();
  host_.Present();
  ++frames_;
  drawing_ = false;
}

void cGL::ReSizeGLScene(int16_t wWidth, int16_t wHeight) {
  ViewportWidth_ = wWidth;
  ViewportHeight_ = wHeight;
  // When not ready, the raw size is kept (zero or negative too) and nothing else happens.
  if (!Ready_) return;
  // Clamping to 1 keeps the aspect division below from dividing by zero.
  if (ViewportHeight_ <= 0) ViewportHeight_ = 1;
  // A view without width has no aspect: it is drawn as one pixel wide.
  if (ViewportWidth_ <= 0) ViewportWidth_ = 1;
  if (!Live()) return;
  host_.Resize(ViewportWidth_, ViewportHeight_);
  glLoadIdentity();
  glViewport(ViewportX_, ViewportY_, ViewportWidth_, ViewportHeight_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // For 800x600, a = 1.333: perspective gives a 60-degree field with depth 1..20, and ortho gives
  // x -4..4, y -3..3. For 300x600, a = 0.5: ortho gives x -3..3, y -6..6. The shorter side always
  // spans 6 units.
  const double a = static_cast<double>(ViewportWidth_) / static_cast<double>(ViewportHeight_);
  if (Perspective_) {
    gluPerspective(60, a, 1, 20);
  } else if (a >= 1) {
    glOrtho(-3 * a, 3 * a, -3, 3, 1, 20);
  } else {
    glOrtho(-3, 3, -3 / a, 3 / a, 1, 20);
  }
  // Leaves the model-view matrix at identity; each frame sets its own camera.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  RedrawScene();
}

void cGL::mBuildFont() {
  if (!Live()) return;
  // Asks for 96 glyph lists starting at character 32. A FontBase_ of 0 means no font.
  FontBase_ = static_cast<int32_t>(host_.BuildBitmapFont(FontName_, 12, true, 32, 96));
}

void cGL::DeleteFont() {
  // The lists are freed only while the context is live; the base is forgotten either way.
  if (FontBase_ != 0 && Live()) glDeleteLists(static_cast<GLuint>(FontBase_), 96);
  FontBase_ = 0;
}

void cGL::glPrint(std::string_view s) {
  if (FontBase_ == 0 || !Live()) return;
  // Only the characters 32..127 have glyph lists; any other byte (control characters and
  // every byte of a non-ASCII character) would call a list that is not a glyph.
  std::vector<GLubyte> codes;
  codes.reserve(s.size());
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u <= 127) codes.push_back(u);
  }
  if (codes.empty()) return;
  glPushAttrib(GL_LIST_BIT);
  // The base is shifted down by 32, so byte c calls FontBase_ + c - 32. For example, 'A' (65)
  // calls FontBase_ + 33. Push and pop keep the caller's list base.
  glListBase(static_cast<GLuint>(FontBase_ - 32));
  glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
  glPopAttrib();
}

unsigned cGL::GlyphList(char c) const {
  const auto u = static_cast<unsigned char>(c);
  if (FontBase_ == 0 || u < 32 || u > 127) return 0;
  // Same arithmetic as glPrint: 'A' gives FontBase_ + 33.
  return static_cast<unsigned>(FontBase_) + u - 32;
}

void cGL::KillGLWindow() {
  // Nothing to release when no host exists.
  if (!host_.Exists()) return;
  if (!host_.Destroy())
    platform::services().messages->Show("Release Of DC And RC Failed.", platform::MsgButtons::Ok,
                                        platform::MsgIcon::Information, "SHUTDOWN ERROR");
}

void cGL::SetPerspective(bool NewValue) {
  Perspective_ = NewValue;
  // Reuses the stored size to rebuild the projection, which also redraws.
  ReSizeGLScene(static_cast<int16_t>(ViewportWidth_), static_cast<int16_t>(ViewportHeight_));
}

void cGL::SetFontName(std::string NewValue) {
  FontName_ = std::move(NewValue);
  DeleteFont();
  mBuildFont();
}

void cGL::SetEnableSmooth(bool NewValue) {
  EnableSmooth_ = NewValue;
  // The state is reapplied only while live. Otherwise it takes effect at the next CreateGLWindow.
  if (Live()) InitGLState();
  RedrawScene();
}

void cGL::SetEnableLight(bool NewValue) {
  EnableLight_ = NewValue;
  // The flag is only stored and returned by EnableLight. The resize redraws a frame.
  ReSizeGLScene(static_cast<int16_t>(ViewportWidth_), static_cast<int16_t>(ViewportHeight_));
}

void cGL::GetLightPosition(double& X, double& Y, double& Z, double& w) const {
  X = LightPosition_[0];
  Y = LightPosition_[1];
  Z = LightPosition_[2];
  w = LightPosition_[3];
}

void cGL::SetLightPosition(double X, double Y, double Z, double w) {
  LightPosition_ = {X, Y, Z, w};
  RedrawScene();
}

void cGL::SetMaterialSe(double mSe) {
  MaterialSe_ = mSe;
  RedrawScene();
}

void cGL::GetBackColor(double& cRed, double& cGreen, double& cBlue, double& cAlpha) const {
  cRed = ClearColor_[0];
  cGreen = ClearColor_[1];
  cBlue = ClearColor_[2];
  cAlpha = ClearColor_[3];
}

void cGL::SetBackColor(double cRed, double cGreen, double cBlue, double cAlpha) {
  ClearColor_ = {static_cast<float>(cRed), static_cast<float>(cGreen), static_cast<float>(cBlue),
                 static_cast<float>(cAlpha)};
  // Applied at once while live. Otherwise InitGLState applies it when a window is next created.
  if (Live()) glClearColor(ClearColor_[0], ClearColor_[1], ClearColor_[2], ClearColor_[3]);
  RedrawScene();
}

void cGL::Restore() {
  ViewportX_ = ViewportY_ = 0;
  // Drops any offset left by MoveScreen and restores the full viewport.
  if (Live()) glViewport(0, 0, ViewportWidth_, ViewportHeight_);
  RedrawScene();
}

void cGL::MoveScreen(int32_t dx, int32_t dy) {
  ViewportX_ += dx;
  // The y offset is subtracted because GL viewport y counts up from the bottom. Only this call's
  // viewport grows by dx and shrinks by dy: dx = 10 on width 800 gives x 10, width 810, while the
  // stored width stays 800.
  ViewportY_ -= dy;
  if (Live())
    glViewport(ViewportX_, ViewportY_, ViewportWidth_ + dx, ViewportHeight_ - dy);
  RedrawScene();
}

std::string cGL::BitmapFile(int32_t w, int32_t h, std::string_view pixels) {
  // Rows are padded to 4 bytes. For w = 5: 15 bytes become (15+3)/4*4 = 16.
  const uint32_t rowBytes = (3u * static_cast<uint32_t>(w) + 3u) / 4u * 4u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
  std::string out;
  out.reserve(54 + imageBytes);
  // Writes the 14-byte file header and the 40-byte info header, so pixels start at offset 54. The
  // positive height marks bottom-up rows; the header also records 1 plane, 24 bits, no compression
  // and zero resolution and palette fields.
  out += "BM";
  PutLe(out, 54 + imageBytes, 4);
  PutLe(out, 0, 2);
  PutLe(out, 0, 2);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(w), 4);
  PutLe(out, static_cast<uint32_t>(h), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, imageBytes, 4);
  for (int i = 0; i < 4; ++i) PutLe(out, 0, 4);
  // Pixels are cut or zero-padded to exactly imageBytes, so the file size always matches the
  // header.
  out.append(pixels.substr(0, imageBytes));
  out.resize(54 + imageBytes, '\0');
  return out;
}

bool cGL::SaveImage(const std::string& FileName) {
  // A negative size counts as 0, which yields a header-only file.
  const int32_t w = std::max<int32_t>(ViewportWidth_, 0), h = std::max<int32_t>(ViewportHeight_, 0);
  const size_t rowBytes = (3u * static_cast<size_t>(w) + 3u) / 4u * 4u;
  std::string pixels(rowBytes * static_cast<size_t>(h), '\0');
  // Without a live context, an all-zero (black) image is still written.
  if (Live() && w > 0 && h > 0) {
    GLint pack = 4;
    // Alignment 4 matches the padded rows. The caller's alignment is restored afterwards.
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL returns rows bottom-up in BGR order, which is the layout the bitmap header declares.
    glReadPixels(0, 0, w, h, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
  }
  return platform::WriteFileAtomically(FileName, BitmapFile(w, h, pixels), nullptr,
                                       platform::Staging::Auto, "BM");
}

}  // namespace velmora::view
