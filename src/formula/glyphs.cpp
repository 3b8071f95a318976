// Geometry of the drawn signs: arcs and lines at fixed fractions of a reference character.
#include "formula/glyphs.h"

#include <cmath>

namespace velmora::formula {
namespace {

// Width and height of the reference character at the font size in force.
struct Ref {
  float W, H;
};
// Measures at whatever font size the canvas has, so every glyph scales with the size the caller
// set before drawing.
Ref Measure(platform::Canvas& c, std::string_view ch) {
  return {static_cast<float>(c.TextWidth(ch)), static_cast<float>(c.TextHeight(ch))};
}

void Line(platform::Canvas& c, float x1, float y1, float x2, float y2) { c.Line(x1, y1, x2, y2); }
void Arc(platform::Canvas& c, float cx, float cy, float r, float a0, float a1, float q = 1.0f) {
  c.Arc(cx, cy, r, a0, a1, q);
}

// One integral sign shifted right by d, its stem lengthened by `stretch`: top hook, bottom
// hook, stem.
void IntegralUnit(platform::Canvas& c, const Ref& a, float x, float y, float d, float stretch = 0) {
  // The stem at x + d + 0.5 W meets the top hook's circle on its left side (centre 0.6 W, radius
  // 0.1 W) and the bottom hook's on its right (centre 0.4 W). `stretch` moves only the bottom hook
  // and the stem's foot down.
  Arc(c, x + d + 0.6f * a.W, y + 0.1f * a.H, 0.1f * a.W, 0.0f, 3.5f);
  const float yb = y + 0.8f * a.H + stretch;
  Arc(c, x + d + 0.4f * a.W, yb, 0.1f * a.W, 3.14f, 6.28f);
  Line(c, x + d + 0.5f * a.W, y + 0.1f * a.H, x + d + 0.5f * a.W, yb);
}

void PrintSymbolLetter(platform::Canvas& c, float x, float y, std::string_view letter) {
  // The font is left as Arial afterwards, whatever it was before the call.
  c.SetFontName("Symbol");
  c.SetCurrentPos(x, y);
  c.Print(letter);
  c.SetFontName("Arial");
}

}  // namespace

std::optional<int16_t> CInt16(float v) {
  if (!std::isfinite(v)) return std::nullopt;
  // Rounds in the current rounding mode (to nearest, ties to even by default), then rejects
  // anything outside int16. For example, 32767.4 gives 32767, while 32767.6, NaN and infinities
  // give nullopt.
  const float r = std::nearbyint(v);
  if (r < -32768.0f || r > 32767.0f) return std::nullopt;
  return static_cast<int16_t>(r);
}

void DrawLeftParen(platform::Canvas& c, int16_t x, int16_t y, int16_t h) {
  const Ref p = Measure(c, "(");
  Arc(c, x + p.W, y + 0.5f * p.H, 0.4f * p.H, 2.09f, 3.142f, 2.0f);
  // Below h = 300 the lower arc sits at y + h; from 300 on it moves a further half character
  // height down. For example, h = 200 gives y + 200 and h = 400 gives y + 0.5 H + 400.
  const float y2 = h >= 300 ? y + 0.5f * p.H + h : static_cast<float>(y + h);
  Arc(c, x + p.W, y2, 0.4f * p.H, 3.142f, 4.19f, 2.0f);
  Line(c, x + p.W - 0.2f * p.H, y + 0.5f * p.H, x + p.W - 0.2f * p.H, y2);
}

void DrawRightParen(platform::Canvas& c, int16_t x, int16_t y, int16_t h) {
  const Ref p = Measure(c, ")");
  Arc(c, x, y + 0.5f * p.H, 0.4f * p.H, 0.0f, 1.047f, 2.0f);
  const float y2 = h >= 300 ? y + 0.5f * p.H + h : static_cast<float>(y + h);
  Arc(c, x, y2, 0.4f * p.H, 5.236f, 6.28f, 2.0f);
  Line(c, x + 0.2f * p.H, y + 0.5f * p.H, x + 0.2f * p.H, y2);
}

void DrawLeftBrace(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref b = Measure(c, "{");
  const float xs = x + 0.5f * b.W;
  // Upper arc, upper stem and its slant to the point at 0.45 H, then the same again for the lower
  // half.
  Arc(c, x + 0.8f * b.W, y + 0.35f * b.W, 0.3f * b.W, 1.57f, 3.14f);
  Line(c, xs, y + 0.5f * b.H - 0.3f * b.W, xs, y + 0.35f * b.W);
  Line(c, xs, y + 0.5f * b.H - 0.3f * b.W, x + 0.2f * b.W, y + 0.45f * b.H);
  Arc(c, x + 0.8f * b.W, y + b.H - 0.7f * b.W, 0.3f * b.W, 3.14f, 4.71f);
  Line(c, xs, y + 0.5f * b.H, xs, y + b.H - 0.7f * b.W);
  Line(c, xs, y + 0.5f * b.H, x + 0.2f * b.W, y + 0.45f * b.H);
}

void DrawCap(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref n = Measure(c, "∩");
  // Both legs start at the arc's centre height yc and run down to 0.8 H. DrawCup mirrors this with
  // the lower half-circle and legs up to 0.2 H.
  const float yc = y + 0.5f * n.W + 0.1f * n.H;
  Arc(c, x + 0.5f * n.W, yc, 0.3f * n.W, 0.0f, 3.14f);
  Line(c, x + 0.2f * n.W, yc, x + 0.2f * n.W, y + 0.8f * n.H);
  Line(c, x + 0.8f * n.W, yc, x + 0.8f * n.W, y + 0.8f * n.H);
}

void DrawCup(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref n = Measure(c, "∩");
  const float yc = y - 0.5f * n.W + 0.9f * n.H;
  Arc(c, x + 0.5f * n.W, yc, 0.3f * n.W, 3.14f, 6.28f);
  Line(c, x + 0.2f * n.W, yc, x + 0.2f * n.W, y + 0.2f * n.H);
  Line(c, x + 0.8f * n.W, yc, x + 0.8f * n.W, y + 0.2f * n.H);
}

void DrawIntegral(platform::Canvas& c, int16_t x, int16_t y, int16_t h) {
  // Below h = 600 the sign keeps its natural length; from 600 on the stem grows by 0.6 h, e.g. 600
  // twips more for h = 1000.
  IntegralUnit(c, Measure(c, "a"), x, y, 0, h < 600 ? 0.0f : 0.6f * h);
}

void DrawContourIntegral(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref a = Measure(c, "a");
  IntegralUnit(c, a, x, y, 0);
  c.Circle(x + 0.5f * a.W, y + 0.5f * a.H, 0.1f * a.H);
}

void DrawDoubleIntegral(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref a = Measure(c, "a");
  IntegralUnit(c, a, x, y, 0);
  // Each further sign is shifted right by one width of "a"; the triple integral repeats this at 2
  // W.
  IntegralUnit(c, a, x, y, a.W);
}

void DrawSurfaceIntegral(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref a = Measure(c, "a");
  IntegralUnit(c, a, x, y, 0);
  IntegralUnit(c, a, x, y, a.W - 200);
}

void DrawTripleIntegral(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref a = Measure(c, "a");
  IntegralUnit(c, a, x, y, 0);
  IntegralUnit(c, a, x, y, a.W);
  IntegralUnit(c, a, x, y, 2 * a.W);
}

void DrawSigma(platform::Canvas& c, float x, float y) { PrintSymbolLetter(c, x, y, "S"); }

void DrawCapitalPi(platform::Canvas& c, int16_t x, int16_t y) { PrintSymbolLetter(c, x, y, "P"); }

void DrawArrow(platform::Canvas& c, int16_t x, int16_t y) {
  const Ref a = Measure(c, "→");
  const float tipX = x + 0.8f * a.W, tipY = y + 0.5f * a.H;
  Line(c, x + 0.2f * a.W, tipY, tipX, tipY);
  Line(c, x + 0.65f * a.W, y + 0.4f * a.H, tipX, tipY);
  Line(c, x + 0.65f * a.W, y + 0.6f * a.H, tipX, tipY);
}

}  // namespace velmora::formula
