// The Click handlers of the display toggles.
#include "view/display_toggles.h"

#include "mesh/graph_records.h"
#include "softrender/software_view.h"
#include "view/change_view.h"
#include "view/view_mouse.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

// A missing entry reads as unticked, and Tick on a missing entry does nothing, so every handler
// can run with only some of its menu entries present.
bool Ticked(const forms::MenuEntry* m) { return m != nullptr && m->Checked(); }
void Tick(forms::MenuEntry* m, bool on) {
  if (m != nullptr) m->SetChecked(on);
}
// Reads ctx.state without a null check. Each caller first checks Usable, and OpenGlObject also
// dereferences ctx.view.
bool Software(const ViewContext& ctx) { return ctx.state->SoftwareMode; }
// Only raises the software view's RedrawNeeded flag. Nothing is drawn here.
void RequestSoftwareRedraw() { softrender::softwareView().RedrawNeeded = true; }

// The OpenGL object when OpenGL mode has one.
cGL* OpenGlObject(ViewContext& ctx) {
  // Returns null in software mode or before the OpenGL object exists. Callers then skip the direct
  // GL call but still change the ticks.
  return !Software(ctx) && ctx.view->mGL != nullptr ? ctx.view->mGL.get() : nullptr;
}

// Every handler that reads the controls or the state checks this first. Software and OpenGlObject
// rely on it.
bool Usable(const ViewContext& ctx) {
  return ctx.state != nullptr && ctx.controls != nullptr && ctx.view != nullptr;
}

// A plain on/off entry: toggle its tick, then ChangeView.
void Toggle(ViewContext& ctx, forms::MenuEntry* m) {
  if (!Usable(ctx)) return;
  Tick(m, !Ticked(m));
  ChangeView(ctx);
}

}  // namespace

// Changes no ticks. In software mode the listed entries are disabled, and in OpenGL mode they are
// enabled again.
void menuDisplay_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  const bool gl = !Software(ctx);
  for (forms::MenuEntry* m : {c.menuTriangle, c.menuE, c.menuNormal, c.menuCube, c.menuSmooth,
                              c.menuShowError, c.menuAxis, c.menuAxisValue, c.menuDefLine,
                              c.menuBorderLine, c.menuBorderText})
    if (m != nullptr) m->SetEnabled(gl);
}

void menuPoint_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  // Clicking a display mode that is already ticked does nothing, so a mode cannot be unticked this
  // way; only choosing another mode clears it.
  if (Ticked(c.menuPoint)) return;
  Tick(c.menuPoint, true);
  Tick(c.menuFace, false);
  Tick(c.menuE, false);
  Tick(c.menuW, false);
  Tick(c.menuShowError, false);
  if (Software(ctx)) Tick(c.menuLight, false);
  ChangeView(ctx);
}

void menuW_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  if (Ticked(c.menuW)) return;
  Tick(c.menuW, true);
  Tick(c.menuFace, false);
  Tick(c.menuPoint, false);
  Tick(c.menuShowError, false);
  // In software mode the software view is flagged for a redraw before ChangeView runs.
  if (Software(ctx)) RequestSoftwareRedraw();
  ChangeView(ctx);
}

void menuFace_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  if (Ticked(c.menuFace)) return;
  Tick(c.menuFace, true);
  Tick(c.menuW, false);
  Tick(c.menuPoint, false);
  if (Software(ctx)) RequestSoftwareRedraw();
  ChangeView(ctx);
}

void menuTriangle_Click(ViewContext& ctx) {
  // Ignored in software mode. Unticking triangles ticks Face; ticking triangles unticks E. After
  // this handler, triangles and E are never both ticked.
  if (!Usable(ctx) || Software(ctx)) return;
  MainControls& c = *ctx.controls;
  if (Ticked(c.menuTriangle)) {
    Tick(c.menuTriangle, false);
    Tick(c.menuFace, true);
  } else {
    Tick(c.menuTriangle, true);
    Tick(c.menuE, false);
  }
  ChangeView(ctx);
}

void menuE_Click(ViewContext& ctx) {
  // Ignored in software mode. Ticking E unticks triangles, the mirror of menuTriangle_Click.
  if (!Usable(ctx) || Software(ctx)) return;
  MainControls& c = *ctx.controls;
  if (Ticked(c.menuE)) {
    Tick(c.menuE, false);
  } else {
    Tick(c.menuE, true);
    Tick(c.menuTriangle, false);
  }
  ChangeView(ctx);
}

// The guard keeps a null controls pointer from being dereferenced before Toggle's own Usable check
// returns.
void menuNormal_Click(ViewContext& ctx) { Toggle(ctx, ctx.controls ? ctx.controls->menuNormal : nullptr); }

void menuShowError_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  // Unticking only clears this entry. Ticking it forces Face mode and light on, and Point and W
  // off.
  if (Ticked(c.menuShowError)) {
    Tick(c.menuShowError, false);
  } else {
    Tick(c.menuShowError, true);
    Tick(c.menuPoint, false);
    Tick(c.menuW, false);
    Tick(c.menuFace, true);
    Tick(c.menuLight, true);
  }
  ChangeView(ctx);
}

void menuCube_Click(ViewContext& ctx) {
  // Ignored in software mode. Toggle repeats the Usable check.
  if (!Usable(ctx) || Software(ctx)) return;
  Toggle(ctx, ctx.controls->menuCube);
}

void menuAxis_Click(ViewContext& ctx) { Toggle(ctx, ctx.controls ? ctx.controls->menuAxis : nullptr); }
void menuAxisValue_Click(ViewContext& ctx) { Toggle(ctx, ctx.controls ? ctx.controls->menuAxisValue : nullptr); }
void menuDefLine_Click(ViewContext& ctx) { Toggle(ctx, ctx.controls ? ctx.controls->menuDefLine : nullptr); }
void menuBorderLine_Click(ViewContext& ctx) { Toggle(ctx, ctx.controls ? ctx.controls->menuBorderLine : nullptr); }
void menuBorderText_Click(ViewContext& ctx) { Toggle(ctx, ctx.controls ? ctx.controls->menuBorderText : nullptr); }

void menuSmooth_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  // The new state is computed once and given to both the OpenGL object and the tick, so the two
  // agree. In software mode only the tick changes.
  const bool on = !Ticked(c.menuSmooth);
  if (cGL* gl = OpenGlObject(ctx)) gl->SetEnableSmooth(on);
  Tick(c.menuSmooth, on);
  ChangeView(ctx);
}

void menuCT_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  // Ticking unticks light, and swaps E for triangles when E was ticked. Unticking leaves the other
  // entries alone.
  if (Ticked(c.menuCT)) {
    Tick(c.menuCT, false);
  } else {
    Tick(c.menuLight, false);
    if (Ticked(c.menuE)) {
      Tick(c.menuE, false);
      Tick(c.menuTriangle, true);
    }
    Tick(c.menuCT, true);
  }
  ChangeView(ctx);
}

void menuLight_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  // Does nothing while Solid A has no vertices (VerticesNumber 0), not even untick.
  if (mesh::graphs().SolidA.VerticesNumber < 1) return;
  MainControls& c = *ctx.controls;
  if (Ticked(c.menuLight)) {
    // SetEnableLight re-runs ReSizeGLScene, which draws a frame before ChangeView runs.
    if (cGL* gl = OpenGlObject(ctx)) gl->SetEnableLight(false);
    Tick(c.menuLight, false);
  } else {
    if (cGL* gl = OpenGlObject(ctx)) gl->SetEnableLight(true);
    Tick(c.menuLight, true);
    // Light and CT exclude each other, which mirrors menuCT_Click.
    Tick(c.menuCT, false);
  }
  ChangeView(ctx);
}

void menuPickP_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  // PickP and PickFace exclude each other, but both may be off.
  if (Ticked(c.menuPickP)) {
    Tick(c.menuPickP, false);
  } else {
    Tick(c.menuPickP, true);
    Tick(c.menuPickFace, false);
  }
  ChangeView(ctx);
}

void menuPickFace_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  MainControls& c = *ctx.controls;
  if (Ticked(c.menuPickFace)) {
    Tick(c.menuPickFace, false);
  } else {
    Tick(c.menuPickFace, true);
    Tick(c.menuPickP, false);
  }
  ChangeView(ctx);
}

void menuPerspective_Click(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  forms::MenuEntry* m = ctx.controls->menuPerspective;
  // No ChangeView: SetPerspective rebuilds the projection and redraws. In software mode only the
  // tick changes.
  Tick(m, !Ticked(m));
  if (cGL* gl = OpenGlObject(ctx)) gl->SetPerspective(Ticked(m));
}

// The index is ignored; every box of the control array leads to the same ChangeView.
void chkStyle_Click(ViewContext& ctx, int) {
  if (Usable(ctx)) ChangeView(ctx);
}
void chkCutLine_Click(ViewContext& ctx) {
  if (Usable(ctx)) ChangeView(ctx);
}
void chkShowInPic_Click(ViewContext& ctx) {
  if (Usable(ctx)) ChangeView(ctx);
}
// These two repaint only, and pass ctx on without the Usable check.
void chkTspCutFace_Click(ViewContext& ctx) { Picture1_Paint(ctx); }
void Check1_Click(ViewContext& ctx, int) { Picture1_Paint(ctx); }

}  // namespace velmora::view
