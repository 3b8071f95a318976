// Timing of the parametric meshers at the largest grids the main window offers, of the cut
// of a sphere meshed at the largest implicit grid, and of a line search for roots.
#include <benchmark/benchmark.h>

#include "eval/evaluation.h"
#include "mesh/cut.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"
#include "mesh/param_curve.h"
#include "mesh/param_surface.h"
#include "mesh/roots.h"

namespace velmora::mesh {
namespace {

constexpr double kPi = 3.14159265358979323846;

void SetSphereComponents(int32_t option) {
  eval::EvalState& st = eval::evalState();
  st = eval::EvalState{};
  st.ParamOption = option;
  const char* a = option == eval::kParamT ? "(t)" : "(u)";
  const char* b = option == eval::kParamT ? "(t)" : "(v)";
  st.ParamX = std::string("sin(") + a + ")*cos(" + b + ")";
  st.ParamY = std::string("sin(") + a + ")*sin(" + b + ")";
  st.ParamZ = std::string("cos(") + a + ")";
}

void BM_ParamSurface100x100(benchmark::State& state) {
  ResetGraphRecords();
  SetSphereComponents(eval::kParamUV);
  for (auto _ : state) {
    BuildParamSurface(graphs().ParamSurface, kPi, 2 * kPi, 0, 0, 100, 100);
    benchmark::DoNotOptimize(graphs().ParamSurface.PolygonsNumber);
  }
}
BENCHMARK(BM_ParamSurface100x100)->Unit(benchmark::kMillisecond);

void BM_ParamCurve100(benchmark::State& state) {
  ResetGraphRecords();
  SetSphereComponents(eval::kParamT);
  for (auto _ : state) {
    BuildParamCurve(graphs().ParamCurve, 2 * kPi, 0, 100);
    benchmark::DoNotOptimize(graphs().ParamCurve.LinesNumber);
  }
}
BENCHMARK(BM_ParamCurve100)->Unit(benchmark::kMicrosecond);

// Solid A, the unit sphere over -2..2 at 30 divisions, and the plane z = 0.2 cutting it.
void MeshSphere() {
  ResetGraphRecords();
  eval::EvalState& st = eval::evalState();
  st = eval::EvalState{};
  st.UseParser = true;
  st.ExprA = "(x)^2+(y)^2+(z)^2-1";
  st.ExprB = "(z)-0.2";
  BuildImplicitMesh(graphs().SolidA, 2, -2, 2, -2, 2, -2, 30, 30, 30, false);
}

void BM_CutSphere30(benchmark::State& state) {
  MeshSphere();
  eval::evalState().UseExprB = true;
  for (auto _ : state) {
    CutMesh(graphs().SolidA);
    benchmark::DoNotOptimize(graphs().SolidA.CutLinesNumber);
  }
}
BENCHMARK(BM_CutSphere30)->Unit(benchmark::kMillisecond);

void BM_RootsOnLine30(benchmark::State& state) {
  MeshSphere();
  for (auto _ : state) {
    FindRootsOnLine(graphs().SolidA, 0.1, 0.2, kPlaneXY);
    benchmark::DoNotOptimize(graphs().RootCount);
  }
}
BENCHMARK(BM_RootsOnLine30)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora::mesh
