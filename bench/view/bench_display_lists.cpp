// Speed of the OpenGL view on Mesa: compiling the display lists of the sphere meshed at
// 30 x 30 x 30 by marching tetrahedra (and placed as a plot places it), and drawing one
// frame of it at 600 x 600 pixels with the default settings (lit smooth faces with their
// edges, axes, region box with graduation) including the read-back of the frame.
// Needs an X display (run under xvfb-run); without one the benchmarks report an error.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "eval/evaluation.h"
#include "eval/formula_text.h"
#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"
#include "mesh/placement.h"
#include "platform/gl/view_surface.h"
#include "view/change_view.h"
#include "view/display_lists.h"
#include "view/scene_frame.h"
#include "view/view_context.h"
#include "view/view_state.h"

namespace velmora::view {
namespace {

class NullSurface final : public platform::gl::ViewSurface {
 public:
  void ShowFrame(const QImage&) override {}
  void ClearFrame() override {}
};

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

void EnsureApp() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// The sphere of a plot: meshed, centred and scaled by 4 over the largest region range.
void MeshSphere() {
  mesh::ResetGraphRecords();
  eval::EvalState& e = eval::evalState();
  e = eval::EvalState{};
  e.ExprA = eval::PrepareSolidText("x^2+y^2+z^2-1", false);
  e.UseParser = true;
  e.GraphType = -1;
  mesh::SolidGraph& a = mesh::graphs().SolidA;
  mesh::BuildImplicitMesh(a, 2, -2, 2, -2, 2, -2, 30, 30, 30, true);
  mesh::TranslateMesh(a, -a.CentreX, -a.CentreY, -a.CentreZ);
  mesh::ScaleMesh(a, 4.0 / 4.0);
}

// A view with the start-up display settings on a 600 x 600 surface.
struct BenchView {
  BenchView() {
    eval::SetDefaultSettings();
    eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
    s.DisplayMode = 2;
    s.ShowAPlus = s.ShowAMinus = true;
    FillLightArrays(ctx);
    view.mGL = std::make_unique<cGL>();
    ViewContext frame = ctx;
    view.mGL->DrawGLScene = [frame]() mutable { mGL_DrawGLScene(frame); };
    ok = view.mGL->CreateGLWindow(&surface, 600, 600);
    if (ok) view.mGL->ReSizeGLScene(600, 600);
  }
  NullSurface surface;
  WindowState state;
  MainControls controls;
  ViewState view;
  ViewContext ctx{&state, &controls, &view};
  bool ok = false;
};

std::unique_ptr<BenchView> Setup(benchmark::State& st) {
  if (!HaveDisplay()) {
    st.SkipWithError("needs an X display");
    return nullptr;
  }
  EnsureApp();
  MeshSphere();
  auto v = std::make_unique<BenchView>();
  if (!v->ok) st.SkipWithError("no OpenGL context");
  return v;
}

void BM_BuildDisplayLists(benchmark::State& st) {
  auto v = Setup(st);
  if (!v || !v->ok) return;
  for (auto _ : st) {
    BuildDisplayLists(v->ctx);
    benchmark::DoNotOptimize(v->view.ListIds.PolygonsAPlus);
  }
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  st.counters["vertices"] = a.VerticesNumber;
  st.counters["triangles"] = a.TrianglesNumber;
  st.counters["polygons"] = a.PolygonsNumber;
}
BENCHMARK(BM_BuildDisplayLists)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame600(benchmark::State& st) {
  auto v = Setup(st);
  if (!v || !v->ok) return;
  BuildDisplayLists(v->ctx);
  for (auto _ : st) v->view.mGL->Refresh();
  st.counters["vertices"] = mesh::graphs().SolidA.VerticesNumber;
}
BENCHMARK(BM_Frame600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora::view
