// Measuring and drawing a formula of the display notation on a canvas scaled in twips.
//
// Both operations split their text one level (ParseFormula), dispatch on the operator and
// recurse on the operands. Sizes are font heights in twips (text is set at size / 20 points);
// positions are the top-left corners of boxes, y downward.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/canvas.h"

namespace velmora::formula {

// The box of a formula text: total height and width, and the distance from its top down to
// the line on which it is aligned with its neighbours. The empty text is (0, 0, 0).
struct FormulaBox {
  float Height = 0;
  float Width = 0;
  float Axis = 0;
};

// Bounds that keep every formula finite in stack and time: operands nested deeper than
// kMaxFormulaDepth levels, texts longer than kMaxFormulaText bytes, and whatever is left
// once one call has done kFormulaWorkBudget units of work (characters split and looked up,
// plus a fixed cost for every operand measured or drawn) measure as the empty box and draw nothing.
inline constexpr int kMaxFormulaDepth = 200;
inline constexpr size_t kMaxFormulaText = 64 * 1024;
inline constexpr unsigned long long kFormulaWorkBudget = 1ull << 26;

// The box of the text at the size. Draws nothing; the canvas's font size is as before.
FormulaBox MeasureFormula(platform::Canvas& canvas, std::string_view text, float size);

// Draws the text with its box's top-left corner at (x, y). The canvas's font size and line
// width are as before; the current text position is left where the last print put it.
void DrawFormula(platform::Canvas& canvas, std::string_view text, float size, float x, float y);

}  // namespace velmora::formula
