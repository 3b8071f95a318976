// Random texts through the formula display: the one-level split, then measuring and drawing
// on a recording canvas. Nothing may fail, and the canvas settings must come back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formula/formula_box.h"
#include "formula/parse_formula.h"
#include "platform/recording_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  formula::FormulaParts parts = formula::ParseFormula(text);
  // Every operand is part of the text or built from its fields: none is longer than the
  // text by more than what the keywords add around a repeated field.
  if (parts.Arg1.size() > 2 * size + 64 || parts.Arg2.size() > 2 * size + 64) std::abort();

  platform::RecordingCanvas canvas;
  canvas.SetFontSize(9);
  canvas.SetLineWidth(1);
  formula::FormulaBox box = formula::MeasureFormula(canvas, text, 260);
  // Odd texts may give odd boxes (powers of empty bases have negative heights), never
  // unbounded ones.
  if (!std::isfinite(box.Width) || !std::isfinite(box.Height) || !std::isfinite(box.Axis))
    std::abort();
  formula::DrawFormula(canvas, text, 260, 100, 200);
  if (canvas.FontSize() != 9 || canvas.LineWidth() != 1 || canvas.FontName() != "Arial")
    std::abort();
  return 0;
}
