// The display settings hub.
#include "view/change_view.h"

#include "eval/view_settings.h"
#include "view/rebuild_scene.h"
#include "view/view_mouse.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

// Channels 0..255 become 0..1; for example, 128 gives about 0.502. Alpha is stored as it is, not
// divided, and it is 0 when withAlpha is false.
void Fill(float out[4], const eval::ColorEntry& c, bool withAlpha) {
  out[0] = static_cast<float>(c.R / 255.0);
  out[1] = static_cast<float>(c.G / 255.0);
  out[2] = static_cast<float>(c.B / 255.0);
  out[3] = withAlpha ? static_cast<float>(c.Alpha) : 0.0f;
}

// A null control counts as unticked or unset, so a missing menu or check box turns its flag off.
bool Ticked(const forms::MenuEntry* m) { return m != nullptr && m->Checked(); }
bool Set(const forms::CheckBox* c) { return c != nullptr && c->Value() == 1; }

}  // namespace

void FillLightArrays(ViewContext& ctx) {
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  ViewState& v = *ctx.view;
  Fill(v.GlLightAmbient, s.LightAmbient, false);
  Fill(v.GlLightDiffuse, s.LightDiffuse, true);
  Fill(v.GlModelAmbient, s.ModelAmbient, true);
  v.GlLocalViewer[0] = static_cast<float>(s.LocalViewer);
  for (int i = 0; i < 4; ++i) v.GlLightPosition[i] = static_cast<float>(s.LightPosition[static_cast<size_t>(i)]);
  Fill(v.GlMaterialAFront, s.AFrontColor, true);
  Fill(v.GlMaterialARear, s.ARearColor, true);
  Fill(v.GlMaterialBFront, s.BFrontColor, true);
  Fill(v.GlMaterialBRear, s.BRearColor, true);
}

void ChangeView(ViewContext& ctx) {
  // If the view, the controls or the state is missing, nothing is filled or redrawn.
  if (ctx.view == nullptr || ctx.controls == nullptr || ctx.state == nullptr) return;
  FillLightArrays(ctx);
  eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  const MainControls& c = *ctx.controls;
  // When several modes are ticked, the later line wins, so wireframe (0) beats face beats point.
  // When none is ticked, DisplayMode keeps its earlier value.
  if (Ticked(c.menuPoint)) s.DisplayMode = 1;
  if (Ticked(c.menuFace)) s.DisplayMode = 2;
  if (Ticked(c.menuW)) s.DisplayMode = 0;
  // Point picking takes priority over face picking, and no tick gives 0.
  s.PickMode = Ticked(c.menuPickP) ? 1 : Ticked(c.menuPickFace) ? 2 : 0;
  s.ShowTriangles = Ticked(c.menuTriangle);
  s.ShowPolygons = Ticked(c.menuE);
  s.ShowCubes = Ticked(c.menuCube);
  s.ShowVectors = Ticked(c.menuNormal);
  s.Smooth = Ticked(c.menuSmooth);
  s.UseLight = Ticked(c.menuLight);
  s.Staircase = Ticked(c.menuCT);
  s.ShowRegion = Ticked(c.menuDefLine);
  s.ShowBorder = Ticked(c.menuBorderLine);
  s.ShowBorderText = Ticked(c.menuBorderText);
  s.ShowAxes = Ticked(c.menuAxis);
  s.ShowGraduation = Ticked(c.menuAxisValue);
  s.ShowError = Ticked(c.menuShowError);
  s.ShowCalcValue = Set(c.chkShowInPic);
  s.ShowAPlus = Set(c.chkStyle[0]);
  s.ShowAMinus = Set(c.chkStyle[1]);
  s.ShowBPlus = Set(c.chkStyle[2]);
  s.ShowBMinus = Set(c.chkStyle[3]);
  s.ShowCutLine = Set(c.chkCutLine);
  // Software mode redraws by rebuilding the scene, while OpenGL redraws through the Resize
  // handler.
  if (ctx.state->SoftwareMode)
    RebuildScene(ctx);
  else
    Picture1_Resize(ctx);
}

}  // namespace velmora::view
