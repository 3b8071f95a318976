// The big operators sum, product, union and intersection: a sign at twice the font height
// with its limits at half the height above and below it, and the body after it.
#include "formula/glyphs.h"
#include "formula/layout.h"

namespace velmora::formula {

bool IsBigOperator(Op op) {
  return op == Op::Sum || op == Op::Product || op == Op::BigUnion || op == Op::BigIntersection;
}

namespace {

struct BigOperatorLayout {
  FormulaBox body, lower, upper;
  float T, U;  // height and width of the sign's text at twice the size
};

BigOperatorLayout MeasureParts(const Node& n) {
  BigOperatorLayout b{n.Sub(n.p.Arg1, n.size), n.Sub(n.p.Arg2, 0.5f * n.size),
                      n.Sub(n.p.Arg3, 0.5f * n.size), 0, 0};
  n.L.SetSize(2 * n.size);
  b.T = n.L.H(OpText(n.p.Op));
  b.U = n.L.W(OpText(n.p.Op));
  return b;
}

}  // namespace

FormulaBox MeasureBigOperator(const Node& n) {
  const BigOperatorLayout b = MeasureParts(n);
  const float axis = MaxSingle(b.T / 2 + b.upper.Height, b.body.Axis);
  // The box holds the limits for all four signs.
  const float below = MaxSingle(b.T / 2 + b.lower.Height, b.body.Height - b.body.Axis);
  const bool sumOrProduct = n.p.Op == Op::Sum || n.p.Op == Op::Product;
  const float signWidth = sumOrProduct ? b.U : n.L.W("∩");
  return {axis + below, b.body.Width + signWidth, axis};
}

void DrawBigOperator(const Node& n, float x, float y) {
  Layout& L = n.L;
  const BigOperatorLayout b = MeasureParts(n);
  const Op op = n.p.Op;
  const float T = b.T, U = b.U;
  const float H3 = b.upper.Height, A1 = b.body.Axis;
  const float k = (op == Op::Sum || op == Op::Product) ? 0.8f : 1.0f;
  const float bodyOffset = op == Op::Sum ? 0.8f * U : U;
  const float raise = (op == Op::BigUnion || op == Op::BigIntersection) ? 200.0f : 0.0f;
  auto xl = [&](float w) { return x + k * (U - w) / 2; };
  const bool signLed = T / 2 + H3 > A1;

  const float signTop = signLed ? y + H3 : y + A1 - T / 2;
  if (op == Op::Sum) {
    DrawSigma(L.canvas(), x, signTop);
  } else if (auto left = CInt16(x), top = CInt16(signTop); left && top) {
    if (op == Op::Product) DrawCapitalPi(L.canvas(), *left, *top);
    else if (op == Op::BigUnion) DrawCup(L.canvas(), *left, *top);
    else DrawCap(L.canvas(), *left, *top);
  }
  L.SetSize(2 * n.size);
  n.DrawSub(n.p.Arg3, 0.5f * n.size, xl(b.upper.Width),
            signLed ? y + 0.2f * T : y + A1 - 0.3f * T - H3);
  L.SetSize(2 * n.size);
  n.DrawSub(n.p.Arg1, n.size, x + bodyOffset, signLed ? y + H3 + T / 2 - A1 : y);
  L.SetSize(2 * n.size);
  n.DrawSub(n.p.Arg2, 0.5f * n.size, xl(b.lower.Width),
            signLed ? y + H3 + T - raise : y + A1 + T / 2);
}

}  // namespace velmora::formula
