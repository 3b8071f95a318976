// The signs of the formula display that no font supplies at the needed size or shape: tall
// brackets, the brace of a list, the intersection and union signs, the integral signs, the
// summation and product signs and the arrow of a limit. Each draws one sign with its cell's
// top-left corner at (x, y), in proportion to the width W and height H of a reference
// character in the canvas's font at the font size in force (the caller sets it).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/canvas.h"

namespace velmora::formula {

// The whole twip nearest to v, a half going to the even neighbour; nothing when the result
// does not fit in 16 bits (the glyph that would receive it is skipped).
std::optional<int16_t> CInt16(float v);

void DrawLeftParen(platform::Canvas& c, int16_t x, int16_t y, int16_t h);
void DrawRightParen(platform::Canvas& c, int16_t x, int16_t y, int16_t h);
void DrawLeftBrace(platform::Canvas& c, int16_t x, int16_t y);
void DrawCap(platform::Canvas& c, int16_t x, int16_t y);
void DrawCup(platform::Canvas& c, int16_t x, int16_t y);
void DrawIntegral(platform::Canvas& c, int16_t x, int16_t y, int16_t h);
void DrawContourIntegral(platform::Canvas& c, int16_t x, int16_t y);
void DrawDoubleIntegral(platform::Canvas& c, int16_t x, int16_t y);
void DrawSurfaceIntegral(platform::Canvas& c, int16_t x, int16_t y);
void DrawTripleIntegral(platform::Canvas& c, int16_t x, int16_t y);
void DrawSigma(platform::Canvas& c, float x, float y);
void DrawCapitalPi(platform::Canvas& c, int16_t x, int16_t y);
void DrawArrow(platform::Canvas& c, int16_t x, int16_t y);

}  // namespace velmora::formula
