// cGL: the OpenGL window of the 3D view. It owns the rendering context (created on the
// view's surface by CreateGLWindow, released when the object ends), sets the viewport and
// the projection, keeps a bitmap font for labels and draws frames on demand: clear, raise
// DrawGLScene, present. No GL call is made unless the object is ready and its context is
// current; a frame is never started from inside a frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gl/gl_host.h"

namespace velmora::view {

class cGL {
 public:
  cGL();   // InitDefaults, not ready
  ~cGL();  // DeleteFont, then KillGLWindow
  cGL(const cGL&) = delete;
  cGL& operator=(const cGL&) = delete;

  // The event of a frame: raised between the clear and the present, context current.
  std::function<void()> DrawGLScene;

  void ReSizeGLScene(int16_t wWidth, int16_t wHeight);
  bool CreateGLWindow(platform::gl::ViewSurface* hWnd, int16_t wWidth, int16_t wHeight);
  void mBuildFont();
  void glPrint(std::string_view s);
  // The glyph list of one character 32..127 (what glPrint calls for it); 0 without a font.
  unsigned GlyphList(char c) const;
  void KillGLWindow();

  bool Perspective() const { return Perspective_; }
  void SetPerspective(bool NewValue);
  platform::gl::ViewSurface* hWnd() const { return hWnd_; }
  const std::string& FontName() const { return FontName_; }
  void SetFontName(std::string NewValue);
  bool EnableSmooth() const { return EnableSmooth_; }
  void SetEnableSmooth(bool NewValue);
  bool EnableLight() const { return EnableLight_; }
  void SetEnableLight(bool NewValue);

  // The store of light, material and clear-colour values (only the clear colour reaches GL).
  void GetLightPosition(double& X, double& Y, double& Z, double& w) const;
  void SetLightPosition(double X, double Y, double Z, double w);
  void GetLightKa(double lKa4d[4]) const { Copy(lKa4d, LightKa_); }
  void SetLightKa(const double lKa4d[4]) { Store(LightKa_, lKa4d); }
  void GetLightKd(double lKd4d[4]) const { Copy(lKd4d, LightKd_); }
  void SetLightKd(const double lKd4d[4]) { Store(LightKd_, lKd4d); }
  void GetLightKs(double lKs4d[4]) const { Copy(lKs4d, LightKs_); }
  void SetLightKs(const double lKs4d[4]) { Store(LightKs_, lKs4d); }
  void GetMaterialKa(double mKa4d[4]) const { Copy(mKa4d, MaterialKa_); }
  void SetMaterialKa(const double mKa4d[4]) { Store(MaterialKa_, mKa4d); }
  void GetMaterialKd(double mKd4d[4]) const { Copy(mKd4d, MaterialKd_); }
  void SetMaterialKd(const double mKd4d[4]) { Store(MaterialKd_, mKd4d); }
  void GetMaterialKs(double mKs4d[4]) const { Copy(mKs4d, MaterialKs_); }
  void SetMaterialKs(const double mKs4d[4]) { Store(MaterialKs_, mKs4d); }
  void GetMaterialKe(double mKe4d[4]) const { Copy(mKe4d, MaterialKe_); }
  void SetMaterialKe(const double mKe4d[4]) { Store(MaterialKe_, mKe4d); }
  void GetMaterialSe(double& mSe) const { mSe = MaterialSe_; }
  void SetMaterialSe(double mSe);
  void GetBackColor(double& cRed, double& cGreen, double& cBlue, double& cAlpha) const;
  void SetBackColor(double cRed, double cGreen, double cBlue, double cAlpha);

  void Refresh() { RedrawScene(); }
  void Restore();
  void MoveScreen(int32_t dx, int32_t dy);
  // Writes the framebuffer as a 24-bit bitmap file; false when it cannot be written.
  bool SaveImage(const std::string& FileName);

  // State, read by the view and by tests.
  bool Ready() const { return Ready_; }
  int32_t ViewportX() const { return ViewportX_; }
  int32_t ViewportY() const { return ViewportY_; }
  int32_t ViewportWidth() const { return ViewportWidth_; }
  int32_t ViewportHeight() const { return ViewportHeight_; }
  int32_t FontBase() const { return FontBase_; }
  const std::array<float, 4>& ClearColor() const { return ClearColor_; }
  // The host (frames, grabs) and whether GL may be called now: ready with its context
  // current (made current again if needed).
  platform::gl::GlHost& Host() { return host_; }
  bool Live();
  int FramesDrawn() const { return frames_; }

  // The 24-bit bitmap file of a framebuffer of w x h pixels whose rows (bottom-up, each
  // padded to a multiple of 4 bytes) are `pixels` in blue-green-red order.
  static std::string BitmapFile(int32_t w, int32_t h, std::string_view pixels);

 private:
  bool InitGLState();
  void RedrawScene();
  void DeleteFont();
  void InitDefaults();
  static void Copy(double out[4], const std::array<double, 4>& a) {
    for (int i = 0; i < 4; ++i) out[i] = a[static_cast<size_t>(i)];
  }
  void Store(std::array<double, 4>& a, const double in[4]) {
    for (int i = 0; i < 4; ++i) a[static_cast<size_t>(i)] = in[i];
    RedrawScene();
  }

  int32_t ViewportX_ = 0, ViewportY_ = 0;
  platform::gl::ViewSurface* hWnd_ = nullptr;
  int32_t ViewportWidth_ = 0, ViewportHeight_ = 0;
  std::array<float, 4> ClearColor_{};
  bool EnableSmooth_ = false;
  bool EnableLight_ = false;
  std::array<double, 4> LightPosition_{}, LightKa_{}, LightKd_{}, LightKs_{};
  std::array<double, 4> MaterialKa_{}, MaterialKd_{}, MaterialKs_{}, MaterialKe_{};
  double MaterialSe_ = 0;
  int32_t FontBase_ = 0;
  std::string FontName_;
  bool Ready_ = false;
  bool Perspective_ = true;

  platform::gl::GlHost host_;
  bool drawing_ = false;
  int frames_ = 0;
};

}  // namespace velmora::view
