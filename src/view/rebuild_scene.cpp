// The scene rebuild, OpenGL half.
#include "view/rebuild_scene.h"

#include <cmath>

#include "platform/services.h"
#include "view/display_lists.h"
#include "view/scene_frame.h"
#include "view/software_mode.h"
#include "view/view_mouse.h"
#include "view/view_state.h"

namespace velmora::view {

void ReleaseGL(ViewContext& ctx) {
  // Destroying the object deletes its font and context. ListIds keeps its numbers until
  // RebuildScene makes a new object.
  if (ctx.view != nullptr) ctx.view->mGL.reset();
}

void RebuildScene(ViewContext& ctx) {
  // Without the view, state or controls, the rebuild does nothing.
  if (ctx.view == nullptr || ctx.state == nullptr || ctx.controls == nullptr) return;
  if (ctx.state->SoftwareMode) {
    RebuildSceneSoftware(ctx);
    return;
  }
  ViewState& v = *ctx.view;
  MainControls& c = *ctx.controls;
  if (v.mGL == nullptr) {
    // The old numbers named lists of a context that no longer exists.
    v.ListIds = DisplayListIds{};
    v.mGL = std::make_unique<cGL>();
    // The frame handler keeps its own copy of ctx, with the pointers as they are now.
    ViewContext frameCtx = ctx;
    v.mGL->DrawGLScene = [frameCtx]() mutable { mGL_DrawGLScene(frameCtx); };
    const int w = c.Picture1 != nullptr ? c.Picture1->ScaleWidth() : 0;
    const int h = c.Picture1 != nullptr ? c.Picture1->ScaleHeight() : 0;
    if (!v.mGL->CreateGLWindow(c.Picture1Surface, ToInt16(w), ToInt16(h)))
      platform::services().messages->Show("Can not set up GL window.", platform::MsgButtons::Ok,
                                          platform::MsgIcon::None, "");
    // A new cGL starts in perspective, so the tick is set to match.
    if (c.menuPerspective != nullptr) c.menuPerspective->SetChecked(true);
    v.mGL->SetFontName(c.Picture1 != nullptr ? c.Picture1->FontName() : std::string());
  }
  BuildDisplayLists(ctx);
  // The Resize handler sets the projection and draws the first frame with the fresh lists.
  Picture1_Resize(ctx);
}

}  // namespace velmora::view
