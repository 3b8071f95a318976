// Speed of the text evaluation path: EvalSurfaceFast over a 31x31x31 grid swept as the
// implicit mesher sweeps it (XChanged at each plane, YChanged at each row), for the sphere
// and for an oscillating example; the counter reports evaluations per second.
#include <benchmark/benchmark.h>

#include "eval/evaluation.h"
#include "eval/formula_text.h"

namespace velmora::eval {
namespace {

void SweepGrid(benchmark::State& state, const char* formula, double lo, double hi) {
  EvalState& s = evalState();
  s = EvalState{};
  s.ExprA = PrepareSolidText(formula, false);
  s.UseParser = true;
  const FunctionDef def;
  constexpr int kPoints = 31;
  const double step = (hi - lo) / (kPoints - 1);
  long failures = 0;
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      s.XChanged = true;
      for (int j = 0; j < kPoints; ++j) {
        s.YChanged = true;
        for (int k = 0; k < kPoints; ++k) {
          sum += EvalSurfaceFast(def, lo + i * step, lo + j * step, lo + k * step);
          failures += s.EvalError;
          s.XChanged = s.YChanged = false;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  const double per_sweep = double(kPoints) * kPoints * kPoints;
  state.counters["evals/s"] =
      benchmark::Counter(per_sweep * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["failed"] = static_cast<double>(failures);
}

void BM_Sphere(benchmark::State& state) { SweepGrid(state, "x^2+y^2+z^2-1", -2, 2); }
void BM_Gyroid(benchmark::State& state) {
  SweepGrid(state, "cos(x) * sin(y) + cos(y) * sin(z) + cos(z) * sin(x)", -4, 4);
}

BENCHMARK(BM_Sphere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gyroid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::eval
