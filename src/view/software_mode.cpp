// The software display mode: the software scene rebuild and the "Site" and "OpenGL"
// commands.
#include "view/software_mode.h"

#include "mesh/graph_records.h"
#include "platform/services.h"
#include "softrender/color_math.h"
#include "softrender/engine.h"
#include "softrender/software_scene.h"
#include "softrender/software_view.h"
#include "view/change_view.h"
#include "view/rebuild_scene.h"

namespace velmora::view {
namespace {

constexpr const char* kAppTitle = "Velmora 3D";

bool Ticked(const forms::MenuEntry* m) { return m != nullptr && m->Checked(); }
void Tick(forms::MenuEntry* m, bool on) {
  if (m != nullptr) m->SetChecked(on);
}
void Show(forms::Control* c, bool on) {
  if (c != nullptr) c->SetVisible(on);
}
void Enable(forms::Control* c, bool on) {
  if (c != nullptr) c->SetEnabled(on);
}
void Select(forms::OptionButton* b) {
  if (b != nullptr) b->SetValue(true);
}

bool Usable(const ViewContext& ctx) { return ctx.state != nullptr && ctx.controls != nullptr; }

}  // namespace

void RebuildSceneSoftware(ViewContext& ctx) {
  if (!Usable(ctx)) return;
  namespace sr = softrender;
  const MainControls& c = *ctx.controls;
  WindowState& w = *ctx.state;
  sr::SoftwareViewState& s = sr::softwareView();
  ReleaseGL(ctx);
  // One camera and one light: the earlier ones go with the meshes, so no face is lit twice.
  sr::ClearScene(0, 0, 0);
  s.SceneCamera = sr::AddCamera();
  sr::Camera& camera = sr::CameraAt(s.SceneCamera);
  camera.OrthoScale = 1;
  if (Ticked(c.menuW)) camera.RenderMode = sr::kRenderWire;
  if (Ticked(c.menuFace)) camera.RenderMode = sr::kRenderFlat;
  if (Ticked(c.menuLight)) camera.RenderMode = sr::kRenderLit;
  camera.TwoSided = true;
  s.SceneLight = sr::AddLight();
  s.RotateStep = 0.01;
  s.CameraDistance = sr::SoftwareCameraDistance(mesh::graphs().SolidA);
  s.ZoomStep = s.CameraDistance / 100;
  const sr::FrameLabels labels{w.BorderMaxLabel, w.BorderMinLabel};
  if (Ticked(c.menuPoint)) {
    s.SceneMesh = sr::BuildSoftwarePoints(labels);
  } else {
    s.SceneMesh = sr::BuildSoftwareScene(labels);
    if (Ticked(c.menuCT))
      sr::GradientMeshColor(s.SceneMesh, 3, sr::ColorFromRGB(255), sr::ColorFromRGB(16711680), 0.5);
    else
      sr::SetMeshColor(s.SceneMesh, sr::MakeColor(128, 128, 255), 0.5);
  }
  s.LoopRequested = true;
  if (w.SoftwareLoopIdle) {
    // The switch into software mode: the loop draws the new scene at its first turn, after
    // the events already pending and without waiting for another, so the view never keeps
    // the last OpenGL picture. A rebuild inside the running loop draws nothing itself.
    s.RedrawNeeded = true;
    sr::RunSoftwareView();
  }
}

void menuSf_Click(ViewContext& ctx) {
  if (!Usable(ctx) || ctx.state->Unloaded) return;
  MainControls& c = *ctx.controls;
  WindowState& w = *ctx.state;
  if (Ticked(c.menuSf)) return;
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  if (a.VerticesNumber > kSoftwareLimit || a.TrianglesNumber > kSoftwareLimit) {
    platform::services().messages->Show(kSoftwareTooLargeMessage, platform::MsgButtons::Ok,
                                        platform::MsgIcon::Information, kAppTitle);
    return;
  }
  Tick(c.menuE, false);
  Tick(c.menuSf, true);
  Tick(c.menuOG, false);
  Show(c.menuCT, true);
  Tick(c.menuLight, false);
  Tick(c.menuCT, true);
  Enable(c.txtCondition, false);
  Enable(c.FrameSolidB, false);
  Enable(c.menuColor, false);
  // Clearing "Show" runs its Click handler (ChangeView, still in OpenGL mode).
  if (c.chkShowInPic != nullptr) c.chkShowInPic->SetValue(0);
  if (w.Unloaded) return;
  Enable(c.chkShowInPic, false);
  Select(c.optSF);
  if (w.Unloaded) return;
  w.SoftwareMode = true;
  ReleaseGL(ctx);
  // In software mode ChangeView rebuilds the scene, which runs the redraw loop: this returns
  // only when software mode has ended, possibly because the window was closed.
  ChangeView(ctx);
}

void SwitchControlsToOpenGL(ViewContext& ctx) {
  if (!Usable(ctx) || ctx.state->Unloaded) return;
  MainControls& c = *ctx.controls;
  WindowState& w = *ctx.state;
  Tick(c.menuSf, false);
  Tick(c.menuOG, true);
  Show(c.menuCT, false);  // its tick stays
  Tick(c.menuLight, true);
  Select(c.optOG);
  if (w.Unloaded) return;
  Enable(c.txtCondition, true);
  Enable(c.FrameSolidB, true);
  Enable(c.menuColor, true);
  Enable(c.chkShowInPic, true);  // its value stays cleared
  if (Ticked(c.menuFace)) Tick(c.menuE, true);
  // A running software loop ends as soon as control returns to it.
  w.SoftwareMode = false;
  if (c.Picture1 != nullptr) c.Picture1->Cls();
}

void menuOG_Click(ViewContext& ctx) {
  if (!Usable(ctx) || ctx.state->Unloaded) return;
  MainControls& c = *ctx.controls;
  WindowState& w = *ctx.state;
  if (Ticked(c.menuOG)) return;
  SwitchControlsToOpenGL(ctx);
  if (w.Unloaded) return;
  RebuildScene(ctx);
  if (w.Unloaded) return;
  ChangeView(ctx);
}

}  // namespace velmora::view
