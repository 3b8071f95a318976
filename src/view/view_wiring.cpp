// Wiring of the view's handlers to the controls.
#include "view/view_wiring.h"

#include "view/display_toggles.h"
#include "view/software_mode.h"
#include "view/view_commands.h"
#include "view/view_mouse.h"

namespace velmora::view {

namespace {

// Copies ctx into the lambda by value, so the handler keeps the three pointers and not the
// caller's ViewContext. The lambda is mutable because handlers take a non-const ViewContext&. A
// null control keeps its previous OnClick.
template <typename C>
void On(C* control, ViewContext ctx, void (*handler)(ViewContext&)) {
  if (control != nullptr) control->OnClick = [ctx, handler]() mutable { handler(ctx); };
}

}  // namespace

// Does nothing without controls. Each lambda below holds its own copy of the context, so the
// context object passed in may go away after this call.
void ConnectViewControls(const ViewContext& ctx) {
  if (ctx.controls == nullptr) return;
  MainControls& c = *ctx.controls;
  if (forms::PictureBox* p = c.Picture1) {
    ViewContext v = ctx;
    p->OnClick = [v]() mutable { Picture1_Click(v); };
    p->OnPaint = [v]() mutable { Picture1_Paint(v); };
    p->OnResize = [v]() mutable { Picture1_Resize(v); };
    // The button set is cast straight to int, because the handlers test the values 1, 2 and 4. The
    // coordinates are narrowed from double to float.
    p->OnMouseDown = [v](forms::MouseButton b, int s, double x, double y) mutable {
      Picture1_MouseDown(v, static_cast<int>(b), s, static_cast<float>(x), static_cast<float>(y));
    };
    p->OnMouseMove = [v](forms::MouseButton b, int s, double x, double y) mutable {
      Picture1_MouseMove(v, static_cast<int>(b), s, static_cast<float>(x), static_cast<float>(y));
    };
    p->OnMouseUp = [v](forms::MouseButton b, int s, double x, double y) mutable {
      Picture1_MouseUp(v, static_cast<int>(b), s, static_cast<float>(x), static_cast<float>(y));
    };
  }
  On(c.menuDisplay, ctx, menuDisplay_Click);
  On(c.menuPoint, ctx, menuPoint_Click);
  On(c.menuW, ctx, menuW_Click);
  On(c.menuFace, ctx, menuFace_Click);
  On(c.menuTriangle, ctx, menuTriangle_Click);
  On(c.menuE, ctx, menuE_Click);
  On(c.menuNormal, ctx, menuNormal_Click);
  On(c.menuShowError, ctx, menuShowError_Click);
  On(c.menuCube, ctx, menuCube_Click);
  On(c.menuAxis, ctx, menuAxis_Click);
  On(c.menuAxisValue, ctx, menuAxisValue_Click);
  On(c.menuDefLine, ctx, menuDefLine_Click);
  On(c.menuBorderLine, ctx, menuBorderLine_Click);
  On(c.menuBorderText, ctx, menuBorderText_Click);
  On(c.menuSmooth, ctx, menuSmooth_Click);
  On(c.menuCT, ctx, menuCT_Click);
  On(c.menuLight, ctx, menuLight_Click);
  On(c.menuCenter, ctx, menuCenter_Click);
  On(c.menuScale, ctx, menuScale_Click);
  On(c.menuPickP, ctx, menuPickP_Click);
  On(c.menuPickFace, ctx, menuPickFace_Click);
  On(c.menuResetView, ctx, menuResetView_Click);
  On(c.menuFront, ctx, menuFront_Click);
  On(c.menuBack, ctx, menuBack_Click);
  On(c.menuLeft, ctx, menuLeft_Click);
  On(c.menuRight, ctx, menuRight_Click);
  On(c.menuTop, ctx, menuTop_Click);
  On(c.menuBottom, ctx, menuBottom_Click);
  On(c.menuPresv, ctx, menuPresv_Click);
  On(c.menuZoomIn, ctx, menuZoomIn_Click);
  On(c.menuZoomOut, ctx, menuZoomOut_Click);
  On(c.menuPerspective, ctx, menuPerspective_Click);
  On(c.menuOG, ctx, menuOG_Click);
  On(c.menuSf, ctx, menuSf_Click);
  // i is captured by value, so each box passes its own index to the one shared handler: 0 to 3 for
  // chkStyle, and 0 to 1 for Check1 below.
  for (int i = 0; i < 4; ++i)
    if (forms::CheckBox* b = c.chkStyle[i]) {
      ViewContext v = ctx;
      b->OnClick = [v, i]() mutable { chkStyle_Click(v, i); };
    }
  for (int i = 0; i < 2; ++i)
    if (forms::CheckBox* b = c.Check1[i]) {
      ViewContext v = ctx;
      b->OnClick = [v, i]() mutable { Check1_Click(v, i); };
    }
  On(c.chkCutLine, ctx, chkCutLine_Click);
  On(c.chkShowInPic, ctx, chkShowInPic_Click);
  On(c.chkTspCutFace, ctx, chkTspCutFace_Click);
}

}  // namespace velmora::view
