// Resident memory of the real main window over repeated display-mode round trips (OpenGL ->
// software -> OpenGL, the redraw loop running nested in "Site" each time) and, for
// comparison, over repeated scene rebuilds in OpenGL mode. Solid A is meshed by marching
// tetrahedra at 30 divisions: the unit sphere over the window's default region (3170
// vertices), or a gyroid just under the software renderer's limit (14201 vertices, 27264
// triangles). Run under an X server:
//   xvfb-run -a build/bench/bench_display_mode_switch
// The counters are the resident set (VmRSS, kB) after one warm-up step and after 10, 50
// and 100 further steps, and the growth per step between step 10 and step 100.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "mesh/graph_records.h"
#include "platform/forms/qt_form.h"
#include "platform/gl/gl_host.h"
#include "platform/scripted_services.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"

namespace {

using namespace velmora;

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void EnsureApp() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "bench-display-mode-switch";
  static char* argv[] = {name, nullptr};
  platform::gl::GlHost::RequestDefaultFormat();
  new QApplication(argc, argv);
}

// One trip: "Site" (which returns when software mode ends) and, from inside its redraw
// loop, "OpenGL".
void RoundTrip(ui::Fom3d& w) {
  QTimer::singleShot(0, [&w] { w.menuOG.Click(); });
  w.menuSf.Click();
  QApplication::processEvents();
}

void Rebuild(ui::Fom3d& w) { w.RebuildScene(); }

// The main window with Solid A plotted by "Higher precision" at 30 divisions: the sphere
// (mesh 0) or the gyroid (mesh 1). Runs `step` once, then 100 times, reading VmRSS.
void Measure(benchmark::State& st, const std::function<void(ui::Fom3d&)>& step) {
  if (std::getenv("DISPLAY") == nullptr) {
    st.SkipWithError("no X server");
    return;
  }
  EnsureApp();
  platform::ScopedServices services;
  platform::services().screen = {1280, 1024};
  std::unique_ptr<ui::Fom3d> w;
  forms::qt::PresentFormsWithQt([&w](forms::Form& f) {
    if (w && &f == &w->form) return ui::MainWindowQtOptions(*w);
    return forms::qt::FormOptions{};
  });
  w = std::make_unique<ui::Fom3d>();
  ui::ConnectRealView(*w);
  w->Show();
  QApplication::processEvents();
  if (st.range(0) == 0) {
    w->Text3.SetText("x^2+y^2+z^2-1=0");
  } else {
    w->Text3.SetText("sin(x)*cos(y)+sin(y)*cos(z)+sin(z)*cos(x)=0");
    for (int i = 0; i < 3; ++i) {
      w->Text1[i].SetText("-3.5");
      w->Text2[i].SetText("3.5");
    }
  }
  for (int i = 0; i < 3; ++i) w->Hscroll1[i].SetValue(30);
  w->menuTET.Click();  // "Higher precision": Plot A by marching tetrahedra
  QApplication::processEvents();
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  st.counters["vertices"] = a.VerticesNumber;
  st.counters["triangles"] = a.TrianglesNumber;
  for (auto _ : st) {
    step(*w);
    const long start = ResidentKb();
    long at10 = 0, at50 = 0, at100 = 0;
    for (int i = 1; i <= 100; ++i) {
      step(*w);
      if (i == 10) at10 = ResidentKb();
      if (i == 50) at50 = ResidentKb();
      if (i == 100) at100 = ResidentKb();
    }
    st.counters["rss_start_kB"] = static_cast<double>(start);
    st.counters["rss_10_kB"] = static_cast<double>(at10);
    st.counters["rss_50_kB"] = static_cast<double>(at50);
    st.counters["rss_100_kB"] = static_cast<double>(at100);
    st.counters["kB_per_step"] = static_cast<double>(at100 - at10) / 90.0;
  }
  if (!services.messages.shown.empty()) st.SkipWithError(services.messages.shown[0].text.c_str());
  delete (w->Picture1Widget() != nullptr ? w->Picture1Widget()->window() : nullptr);
  w.reset();
  forms::Form::SetPresenter(nullptr);
}

void BM_DisplayModeRoundTrips(benchmark::State& st) { Measure(st, RoundTrip); }
BENCHMARK(BM_DisplayModeRoundTrips)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenGLRebuilds(benchmark::State& st) { Measure(st, Rebuild); }
BENCHMARK(BM_OpenGLRebuilds)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
