// Speed of BuildImplicitMesh at 30x30x30 for the sphere and an oscillating surface (the
// gyroid), by marching cubes and by marching tetrahedra.
//
// BM_Implicit evaluates the formula text, as every plot does, with the mesher's evaluation
// meter on: mesh_ms is the time per mesh, eval_ms the part of it spent in the evaluations
// (measured around each one, in the same run), polygonise_ms the rest (grid, edge cache,
// tables, polygons, triangles, figures), evals/mesh the evaluations per mesh. The meter reads
// the clock twice per evaluation; about one read's time falls inside the measured interval
// (in eval_ms) and one outside (in polygonise_ms): meter_ms is that estimate, one clock read
// (timed at the start of the run) per evaluation, so polygonise_ms - meter_ms is near the
// mesher's own time.
// BM_ImplicitUnmetered is the same without the meter (the plain time of a plot).
// BM_ImplicitBuiltin meshes the gyroid with its compiled example evaluator, where an
// evaluation costs little, so most of its time is the mesher's own.
// BM_Evaluations replays the evaluations of one such mesh alone (same points, same order,
// same cache flags, same evaluator, no meter): the mesh time of BM_ImplicitUnmetered or
// BM_ImplicitBuiltin less this one is the mesher's own work, free of the meter.
// BM_FormulaAgainstBuiltin meshes the gyroid in turn with its formula text and with its
// example evaluator in the same run: formula_ms, builtin_ms and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "eval/evaluation.h"
#include "eval/examples.h"
#include "eval/formula_text.h"
#include "mesh/edge_vertices.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"

namespace velmora::mesh {
namespace {

constexpr int kDivisions = 30;

struct Surface {
  const char* formula;
  double lo, hi;
  int16_t example;  // the same surface among the examples, or -1
};

constexpr Surface kSphere{"x^2+y^2+z^2-1", -2, 2, -1};
constexpr Surface kGyroid{"cos(x) * sin(y) + cos(y) * sin(z) + cos(z) * sin(x)", -4, 4, 35};

void Prepare(const Surface& s, bool useParser) {
  ResetGraphRecords();
  eval::EvalState& state = eval::evalState();
  state = eval::EvalState{};
  state.ExprA = eval::PrepareSolidText(s.formula, false);
  state.UseParser = useParser;
  state.GraphType = s.example;
  eval::LoadExamples();
}

void MeshOnce(const Surface& s, bool tetrahedra) {
  SolidGraph& a = graphs().SolidA;
  BuildImplicitMesh(a, s.hi, s.lo, s.hi, s.lo, s.hi, s.lo, kDivisions, kDivisions, kDivisions,
                    tetrahedra);
  benchmark::DoNotOptimize(a.VerticesNumber);
}

// Plain meshing, no meter: time per mesh, evaluations and size of the mesh.
void Run(benchmark::State& state, const Surface& s, bool tetrahedra, bool useParser) {
  Prepare(s, useParser);
  for (auto _ : state) MeshOnce(s, tetrahedra);
  const double runs = static_cast<double>(state.iterations());
  const SolidGraph& mesh = graphs().SolidA;
  state.counters["evals/mesh"] = static_cast<double>(graphs().Meter.count) / runs;
  state.counters["vertices"] = mesh.VerticesNumber;
  state.counters["triangles"] = mesh.TrianglesNumber;
}

// Metered meshing: the time of each run, and the part of it spent evaluating.
// The time of one clock read as the meter makes it.
double ClockReadSeconds() {
  constexpr int kReads = 200000;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kReads; ++n) benchmark::DoNotOptimize(std::chrono::steady_clock::now());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kReads;
}

void BM_Implicit(benchmark::State& state, Surface s, bool tetrahedra) {
  Prepare(s, true);
  const double clockRead = ClockReadSeconds();
  GraphRecords::EvaluationMeter& meter = graphs().Meter;
  meter.timed = true;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    MeshOnce(s, tetrahedra);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double runs = static_cast<double>(state.iterations());
  const SolidGraph& mesh = graphs().SolidA;
  state.counters["evals/mesh"] = static_cast<double>(meter.count) / runs;
  state.counters["vertices"] = mesh.VerticesNumber;
  state.counters["triangles"] = mesh.TrianglesNumber;
  state.counters["mesh_ms"] = total * 1000 / runs;
  state.counters["eval_ms"] = meter.seconds * 1000 / runs;
  state.counters["polygonise_ms"] = (total - meter.seconds) * 1000 / runs;
  state.counters["meter_ms"] = clockRead * static_cast<double>(meter.count) * 1000 / runs;
}

void BM_Evaluations(benchmark::State& state, Surface s, bool tetrahedra, bool useParser) {
  Prepare(s, useParser);
  std::vector<GraphRecords::EvaluationMeter::Call> calls;
  graphs().Meter.calls = &calls;
  MeshOnce(s, tetrahedra);
  graphs().Meter.calls = nullptr;
  eval::EvalState& flags = eval::evalState();
  const SolidGraph& mesh = graphs().SolidA;
  for (auto _ : state) {
    for (const GraphRecords::EvaluationMeter::Call& c : calls) {
      flags.XChanged = c.xChanged;
      flags.YChanged = c.yChanged;
      benchmark::DoNotOptimize(SolidFunction(mesh, c.x, c.y, c.z));
    }
  }
  state.counters["evals/mesh"] = static_cast<double>(calls.size());
}

void BM_ImplicitUnmetered(benchmark::State& state, Surface s, bool tetrahedra) {
  Run(state, s, tetrahedra, true);
}

void BM_ImplicitBuiltin(benchmark::State& state, Surface s, bool tetrahedra) {
  Run(state, s, tetrahedra, false);
}

void BM_FormulaAgainstBuiltin(benchmark::State& state, Surface s, bool tetrahedra) {
  double formula = 0, builtin = 0;
  for (auto _ : state) {
    for (bool useParser : {true, false}) {
      state.PauseTiming();
      Prepare(s, useParser);
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      MeshOnce(s, tetrahedra);
      (useParser ? formula : builtin) +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["formula_ms"] = formula * 1000 / runs;
  state.counters["builtin_ms"] = builtin * 1000 / runs;
  state.counters["formula/builtin"] = formula / builtin;
}

BENCHMARK_CAPTURE(BM_Implicit, SphereCubes, kSphere, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Implicit, SphereTetrahedra, kSphere, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Implicit, GyroidCubes, kGyroid, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Implicit, GyroidTetrahedra, kGyroid, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImplicitUnmetered, SphereCubes, kSphere, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImplicitUnmetered, SphereTetrahedra, kSphere, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImplicitUnmetered, GyroidCubes, kGyroid, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImplicitUnmetered, GyroidTetrahedra, kGyroid, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImplicitBuiltin, GyroidCubes, kGyroid, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImplicitBuiltin, GyroidTetrahedra, kGyroid, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormulaAgainstBuiltin, GyroidCubes, kGyroid, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormulaAgainstBuiltin, GyroidTetrahedra, kGyroid, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, SphereCubes, kSphere, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, SphereTetrahedra, kSphere, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, GyroidTetrahedra, kGyroid, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, BuiltinGyroidCubes, kGyroid, false, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, BuiltinGyroidTetrahedra, kGyroid, true, false)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::mesh
