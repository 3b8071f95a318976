// Mouse, paint and resize of the 3D view.
#include "view/view_mouse.h"

#include <cmath>

#include "eval/view_settings.h"
#include "softrender/software_view.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

// Views narrower or lower than this have no arcball bounds and no pan: the bounds divide
// by the size minus one and the pan by the size.
constexpr int kMinInteractiveSize = 3;

// Sets Picture1's pointer shape and does nothing when there is no Picture1. For pointer 99 it
// first copies the icon of a hidden picture box (picRotat or picZoom), so that picture box must be
// given; with a null iconFrom the shape changes but Picture1 keeps its old icon.
void SetPointer(ViewContext& ctx, int pointer, forms::PictureBox* iconFrom) {
  forms::PictureBox* p = ctx.controls->Picture1;
  if (p == nullptr) return;
  if (pointer == 99 && iconFrom != nullptr) p->SetMouseIcon(iconFrom->MouseIcon());
  p->SetMousePointer(pointer);
}

// Every handler returns early unless all three context pointers are set, because each one
// dereferences them.
bool Ready(const ViewContext& ctx) {
  return ctx.view != nullptr && ctx.state != nullptr && ctx.controls != nullptr;
}

}  // namespace

// std::nearbyint rounds in the current rounding mode, which by default is to nearest with ties to
// even (12.5 gives 12). The negated comparison also sends NaN to -32768, and 40000.4 is clamped to
// 32767.
int16_t ToInt16(double v) {
  const double r = std::nearbyint(v);
  if (!(r > -32768)) return -32768;
  if (r > 32767) return 32767;
  return static_cast<int16_t>(r);
}

void MouseHover(double, double) {}

void Picture1_Click(ViewContext& ctx) { Picture1_Paint(ctx); }

// Only OpenGL mode draws here; in software mode, or before mGL exists, Paint does nothing.
void Picture1_Paint(ViewContext& ctx) {
  if (!Ready(ctx)) return;
  if (!ctx.state->SoftwareMode && ctx.view->mGL != nullptr) ctx.view->mGL->Refresh();
}

// Stores the pointer and the eye at the moment of the press. Zoom and pan in MouseMove are
// measured from these values rather than from the previous move. Software mode returns early
// because its camera works from LastMouseX/Y, which every move updates.
void Picture1_MouseDown(ViewContext& ctx, int, int, float x, float y) {
  if (!Ready(ctx) || ctx.state->SoftwareMode) return;
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  ViewState& v = *ctx.view;
  v.DownEyeZ = s.EyeZ;
  v.DownX = x;
  v.DownY = y;
  v.DownEyeX = s.EyeX;
  v.DownEyeY = s.EyeY;
  if (v.ArcBall != nullptr) v.ArcBall->Click(x, y);
}

void Picture1_MouseMove(ViewContext& ctx, int button, int, float x, float y) {
  if (!Ready(ctx)) return;
  MainControls& c = *ctx.controls;
  if (ctx.state->SoftwareMode) {
    softrender::SoftwareViewState& sv = softrender::softwareView();
    if (button == 1) {
      SetPointer(ctx, 99, c.picRotat);
      sv.CameraAzimuth -= (x - sv.LastMouseX) * sv.RotateStep;
      sv.CameraElevation += (y - sv.LastMouseY) * sv.RotateStep;
      // The azimuth is wrapped back into [-π, π] and the elevation is clamped to ±π/2. For
      // example, an azimuth of 3.2 becomes about -3.083.
      if (sv.CameraAzimuth > kPi) sv.CameraAzimuth -= kTwoPi;
      if (sv.CameraAzimuth < -kPi) sv.CameraAzimuth += kTwoPi;
      if (sv.CameraElevation > kPi / 2) sv.CameraElevation = kPi / 2;
      if (sv.CameraElevation < -kPi / 2) sv.CameraElevation = -kPi / 2;
    } else if (button == 2) {
      SetPointer(ctx, 99, c.picZoom);
      sv.CameraDistance += (y - sv.LastMouseY) * sv.ZoomStep;
      if (sv.CameraDistance < 0) sv.CameraDistance = 0;
    }
    if (button != 0) sv.RedrawNeeded = true;
    // The last position is stored even when no button is held, so the next drag measures its
    // change from where the pointer really is.
    sv.LastMouseX = static_cast<int32_t>(std::nearbyint(x));
    sv.LastMouseY = static_cast<int32_t>(std::nearbyint(y));
    Picture1_Paint(ctx);
    return;
  }
  ViewState& v = *ctx.view;
  if (v.mGL == nullptr) return;
  eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  switch (button) {
    case 0:
      MouseHover(x, y);
      return;
    case 1:
      SetPointer(ctx, 99, c.picRotat);
      if (v.ArcBall != nullptr) v.ArcBall->Drag(x, y, v.ViewMatrix);
      break;
    case 2:
      SetPointer(ctx, 99, c.picZoom);
      // Zoom is the drag from the press divided by 100, clamped to [-6, 1]. With DownEyeZ -3, a
      // drag of 150 px down gives -1.5, and 500 px down would give 2, which is clamped to 1.
      s.EyeZ = v.DownEyeZ + (y - v.DownY) / 100;
      if (s.EyeZ < -6) s.EyeZ = -6;
      if (s.EyeZ > 1) s.EyeZ = 1;
      break;
    case 4: {
      SetPointer(ctx, 15, nullptr);
      const int w = c.Picture1 != nullptr ? c.Picture1->ScaleWidth() : 0;
      const int h = c.Picture1 != nullptr ? c.Picture1->ScaleHeight() : 0;
      if (w >= kMinInteractiveSize && h >= kMinInteractiveSize) {
        // A drag across the full width moves the eye by 7 units. In a 560 px view, a drag 80 px to
        // the right lowers EyeX by 1, and a drag 80 px down raises EyeY by 1.
        s.EyeX = v.DownEyeX - (x - v.DownX) * 7 / w;
        s.EyeY = v.DownEyeY - (v.DownY - y) * 7 / h;
      }
      break;
    }
    default:
      return;
  }
  // Only the left, right and middle cases reach this call; hover and other button sets have
  // already returned.
  v.mGL->Refresh();
}

void Picture1_MouseUp(ViewContext& ctx, int, int, float, float) {
  if (!Ready(ctx)) return;
  if (ctx.state->SoftwareMode) Picture1_Paint(ctx);
  SetPointer(ctx, 0, nullptr);
}

// In software mode Resize only marks a redraw, and it still goes on to resize OpenGL if mGL
// exists. Views under 3 px keep the arcball's old bounds.
void Picture1_Resize(ViewContext& ctx) {
  if (!Ready(ctx)) return;
  if (ctx.state->SoftwareMode) softrender::softwareView().RedrawNeeded = true;
  ViewState& v = *ctx.view;
  if (v.mGL == nullptr) return;
  const forms::PictureBox* p = ctx.controls->Picture1;
  const int w = p != nullptr ? p->ScaleWidth() : 0;
  const int h = p != nullptr ? p->ScaleHeight() : 0;
  if (h >= kMinInteractiveSize && w >= kMinInteractiveSize && v.ArcBall != nullptr)
    v.ArcBall->setBounds(static_cast<float>(w), static_cast<float>(h));
  v.mGL->ReSizeGLScene(ToInt16(w), ToInt16(h));
}

}  // namespace velmora::view
