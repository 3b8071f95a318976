// Speed of formula evaluation: EvalSurfaceFast over a 31x31x31 grid swept as the implicit
// mesher sweeps it (XChanged at each plane, YChanged at each row), for the sphere and the
// gyroid, beside a native C++ lambda of the same formula timed in the same run
// ("of_native" = native time / our time) and the text path that the compiled formulas
// replace (BM_*TextPath); and the preparation of megabyte formula texts, which is linear.
// The native lambda is called once per point through a pointer the compiler cannot see
// through, as the mesher calls its evaluator: the figure compares evaluations, not a
// vectorised loop over the grid.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "eval/evaluation.h"
#include "eval/formula_text.h"
#include "eval/text_evaluation.h"

namespace velmora::eval {
namespace {

constexpr int kPoints = 31;
constexpr double kPerSweep = double(kPoints) * kPoints * kPoints;

struct Surface {
  const char* formula;
  double lo, hi;
  double (*native)(double, double, double);
};

const Surface kSphere{"x^2+y^2+z^2-1", -2, 2,
                      [](double x, double y, double z) { return x * x + y * y + z * z - 1; }};
const Surface kGyroid{"cos(x) * sin(y) + cos(y) * sin(z) + cos(z) * sin(x)", -4, 4,
                      [](double x, double y, double z) {
                        return std::cos(x) * std::sin(y) + std::cos(y) * std::sin(z) +
                               std::cos(z) * std::sin(x);
                      }};

// One sweep of the grid through `eval`, with the mesher's flags.
template <class Eval>
double Sweep(EvalState& s, const Surface& f, Eval&& eval, long& failures) {
  const double step = (f.hi - f.lo) / (kPoints - 1);
  double sum = 0;
  for (int i = 0; i < kPoints; ++i) {
    s.XChanged = true;
    for (int j = 0; j < kPoints; ++j) {
      s.YChanged = true;
      for (int k = 0; k < kPoints; ++k) {
        sum += eval(f.lo + i * step, f.lo + j * step, f.lo + k * step);
        failures += s.EvalError;
        s.XChanged = s.YChanged = false;
      }
    }
  }
  return sum;
}

// Evaluations per second of the native lambda over the same sweep (best of a few runs).
double NativeRate(const Surface& f) {
  EvalState unused;
  long failures = 0;
  double best = 1e300;
  // Read anew at every call, so that the lambda is neither inlined nor vectorised.
  static double (*volatile function)(double, double, double);
  function = f.native;
  const auto native = [](double x, double y, double z) { return function(x, y, z); };
  for (int run = 0; run < 50; ++run) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Sweep(unused, f, native, failures));
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (t < best) best = t;
  }
  return kPerSweep / best;
}

template <class Eval>
void Run(benchmark::State& state, const Surface& f, Eval&& eval, bool withNative) {
  EvalState& s = evalState();
  s = EvalState{};
  s.ExprA = PrepareSolidText(f.formula, false);
  s.UseParser = true;
  long failures = 0;
  const double native = withNative ? NativeRate(f) : 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Sweep(s, f, eval, failures));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double rate = kPerSweep * static_cast<double>(state.iterations()) / seconds;
  state.counters["evals/s"] = benchmark::Counter(rate);
  state.counters["failed"] = static_cast<double>(failures);
  if (withNative) {
    state.counters["native_evals/s"] = benchmark::Counter(native);
    state.counters["of_native"] = rate / native;
  }
}

const FunctionDef kDef;

void BM_Sphere(benchmark::State& state) {
  Run(state, kSphere, [](double x, double y, double z) { return EvalSurfaceFast(kDef, x, y, z); }, true);
}
void BM_Gyroid(benchmark::State& state) {
  Run(state, kGyroid, [](double x, double y, double z) { return EvalSurfaceFast(kDef, x, y, z); }, true);
}
void BM_SphereTextPath(benchmark::State& state) {
  Run(state, kSphere, [](double x, double y, double z) {
    return text_path::EvalSurfaceFast(evalState(), x, y, z);
  }, false);
}
void BM_GyroidTextPath(benchmark::State& state) {
  Run(state, kGyroid, [](double x, double y, double z) {
    return text_path::EvalSurfaceFast(evalState(), x, y, z);
  }, false);
}

BENCHMARK(BM_Sphere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gyroid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereTextPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GyroidTextPath)->Unit(benchmark::kMillisecond);

// The preparation passes of a solid's text in curved coordinates over one text (of any
// length: PrepareSolidText itself refuses texts beyond the parser's limit).
void PrepareAll(std::string& t) {
  SqueezeSpaces(t);
  RenameAndBracket(t, true);
}

void Prepare(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::string t = text;
    PrepareAll(t);
    benchmark::DoNotOptimize(t.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

// A megabyte of letters: one run of name characters (quadratic when each letter rescans it).
void BM_PrepareLetters(benchmark::State& state) {
  Prepare(state, std::string(static_cast<std::size_t>(state.range(0)), 'x'));
}
// A megabyte of a formula with names, numbers, operators and blanks.
void BM_PrepareMixed(benchmark::State& state) {
  const std::string piece = "sin(r)*cos(t) - exp(p)/2.5 + tan(t)^2 + rtp ";
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += piece;
  Prepare(state, text);
}
// PrepareSolidText as the plot commands call it: a formula of about 64 KiB with blanks
// (range 0), and the same formula after a megabyte of blanks, which it squeezes out before
// it applies the parser's limit (range 1).
void BM_PrepareSolidText(benchmark::State& state) {
  const std::string piece = "sin(r)*cos(t) - exp(p)/2.5 + tan(t)^2 + rtp ";
  std::string text;
  while (text.size() + piece.size() < (1 << 16)) text += piece;
  if (state.range(0) == 1) text = std::string(1 << 20, ' ') + text;
  for (auto _ : state) {
    std::string t = PrepareSolidText(text, true);
    benchmark::DoNotOptimize(t.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

BENCHMARK(BM_PrepareLetters)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareSolidText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepareMixed)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::eval
