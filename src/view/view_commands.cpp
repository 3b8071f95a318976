// View presets and navigation commands.
#include "view/view_commands.h"

#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "mesh/stretch.h"
#include "view/change_view.h"
#include "view/rebuild_scene.h"
#include "view/view_mouse.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

// Returns a reference, so the commands write straight into the live settings.
eval::ViewSettings& Settings() { return eval::displaySettings().CurrentSettings; }

// Each command needs all three context pointers and otherwise does nothing.
bool Usable(const ViewContext& ctx) {
  return ctx.state != nullptr && ctx.controls != nullptr && ctx.view != nullptr;
}

// A fixed view: the pan cleared, the matrix reset and set by the arcball's view.
void FixedView(ViewContext& ctx, void (clsArcBall::*set)(float*)) {
  if (!Usable(ctx)) return;
  ViewState& v = *ctx.view;
  // Without an arcball the pan and the matrix stay as they are, but ChangeView still runs.
  if (v.ArcBall != nullptr) {
    Settings().EyeX = 0;
    Settings().EyeY = 0;
    SetMatrixIdentity(v.ViewMatrix);
    ((*v.ArcBall).*set)(v.ViewMatrix);
  }
  ChangeView(ctx);
}

}  // namespace

void menuFront_Click(ViewContext& ctx) { FixedView(ctx, &clsArcBall::SetFront); }
void menuBack_Click(ViewContext& ctx) { FixedView(ctx, &clsArcBall::SetBack); }
void menuLeft_Click(ViewContext& ctx) { FixedView(ctx, &clsArcBall::SetLeft); }
void menuRight_Click(ViewContext& ctx) { FixedView(ctx, &clsArcBall::SetRight); }
void menuTop_Click(ViewContext& ctx) { FixedView(ctx, &clsArcBall::SetTop); }
void menuBottom_Click(ViewContext& ctx) { FixedView(ctx, &clsArcBall::SetBottom); }
void menuPresv_Click(ViewContext& ctx) { FixedView(ctx, &clsArcBall::SetISO); }

// The eye goes back to z=1, the zoom-out limit, and the arcball is restored before it writes the
// z-up view into ViewMatrix.
void menuResetView_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  eval::ViewSettings& s = Settings();
  s.EyeX = 0;
  s.EyeY = 0;
  s.EyeZ = 1;
  ViewState& v = *ctx.view;
  if (v.ArcBall != nullptr) {
    v.ArcBall->Restore();
    v.ArcBall->SetZtoTop(v.ViewMatrix);
  }
  ChangeView(ctx);
}

void menuZoomIn_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  eval::ViewSettings& s = Settings();
  // E.g. an eye z of -5.8 becomes -6.3 and is clamped to -6.
  s.EyeZ -= 0.5;
  if (s.EyeZ < -6) s.EyeZ = -6;
  ChangeView(ctx);
}

void menuZoomOut_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  eval::ViewSettings& s = Settings();
  s.EyeZ += 0.5;
  if (s.EyeZ > 1) s.EyeZ = 1;
  ChangeView(ctx);
}

void menuCenter_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  // Re-centres the solids, rebuilds the scene, then applies the view through the resize handler.
  mesh::ChangeCentreOfSolids();
  RebuildScene(ctx);
  Picture1_Resize(ctx);
}

void menuScale_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  mesh::GraphRecords& g = mesh::graphs();
  // In parametric mode the main curve or surface is toggled, plus the second surface when it has
  // vertices; otherwise Solid A, and Solid B when present, with the flag set only for B.
  if (ctx.state->ParamMode) {
    if (ctx.state->ParamIsCurve)
      mesh::ToggleEqualScaleCurve(g.ParamCurve);
    else
      mesh::ToggleEqualScaleSurface(g.ParamSurface);
    if (g.ParamSurface2.VerticesNumber >= 1) mesh::ToggleEqualScaleSurface(g.ParamSurface2);
  } else {
    mesh::ToggleEqualScale(g.SolidA, false);
    if (g.SolidB.VerticesNumber >= 1) mesh::ToggleEqualScale(g.SolidB, true);
  }
  RebuildScene(ctx);
  ChangeView(ctx);
}

}  // namespace velmora::view
