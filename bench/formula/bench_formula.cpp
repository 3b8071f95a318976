// Measuring and drawing the formulas of the formula panel, on the recording canvas and on a
// QImage with real fonts, and the costliest texts the bounds allow.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <string>
#include <vector>

#include "formula/formula_box.h"
#include "platform/canvas/qimage_canvas.h"
#include "platform/recording_canvas.h"

namespace {

using namespace velmora;

void EnsureGuiApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "bench_formula";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

// The default formulas of the three coordinate systems with their conditions, and the
// default parametric triple.
const std::vector<std::string> kDefaults = {
    "(x^2+y^2-1)*(x^2+z^2-1)-1=0", "y^2-x-z^2=0", "(5*cos(z)^2-1)/3-x=0", "1-x=0",
    "sint*sin(p^2)-r=0",           "(cosu*cosv,cosu*sinv,sinu)",
};

std::string Repeat(std::string_view piece, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

std::string NestedDerivatives(int levels) {
  std::string text = "x";
  for (int i = 0; i < levels; ++i) text = "diff(f," + text + ",x)";
  return text;
}

// A balanced sum of about 16000 terms, just within the length bound.
std::string BalancedSum(int depth) {
  return depth == 0 ? std::string("a") : "(" + BalancedSum(depth - 1) + ")+(" + BalancedSum(depth - 1) + ")";
}

void BM_MeasureDefaults(benchmark::State& state) {
  platform::RecordingCanvas canvas;
  for (auto _ : state)
    for (const auto& t : kDefaults) benchmark::DoNotOptimize(formula::MeasureFormula(canvas, t, 260));
}
BENCHMARK(BM_MeasureDefaults);

void BM_DrawDefaultsRecording(benchmark::State& state) {
  platform::RecordingCanvas canvas;
  for (auto _ : state) {
    canvas.calls.clear();
    for (const auto& t : kDefaults) formula::DrawFormula(canvas, t, 260, 100, 200);
  }
}
BENCHMARK(BM_DrawDefaultsRecording);

void BM_MeasureAndDrawDefaultsQImage(benchmark::State& state) {
  EnsureGuiApp();
  QImage image(640, 120, QImage::Format_RGB32);
  platform::QImageCanvas canvas(&image, 15);
  for (auto _ : state) {
    image.fill(Qt::white);
    for (const auto& t : kDefaults) {
      benchmark::DoNotOptimize(formula::MeasureFormula(canvas, t, 260));
      formula::DrawFormula(canvas, t, 260, 100, 200);
    }
    canvas.Flush();
  }
}
BENCHMARK(BM_MeasureAndDrawDefaultsQImage)->Unit(benchmark::kMillisecond);

// The costliest texts: the longest chains the length bound allows (cut by the depth bound),
// derivatives whose work doubles at every level and a wide balanced sum (cut by the work
// budget), and powers of nested calls, whose splits look into their bases.
void BM_WorstCaseQImage(benchmark::State& state) {
  EnsureGuiApp();
  const std::string texts[] = {Repeat("a+", 32000) + "a", Repeat("a*", 32000) + "a",
                               NestedDerivatives(40), BalancedSum(13),
                               Repeat("sin(", 8000) + "x" + Repeat(")^2", 8000)};
  const std::string& text = texts[state.range(0)];
  QImage image(640, 120, QImage::Format_RGB32);
  platform::QImageCanvas canvas(&image, 15);
  for (auto _ : state) {
    benchmark::DoNotOptimize(formula::MeasureFormula(canvas, text, 260));
    formula::DrawFormula(canvas, text, 260, 100, 200);
    canvas.Flush();
  }
}
BENCHMARK(BM_WorstCaseQImage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
