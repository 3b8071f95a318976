// Set signs and arrows between two operands (∪ ∩ ∉ ∓ ⊥ ⊂ ⊆ ⊃ ⊇ ⇒ ⇔). Each is drawn in a
// cell as wide as "∪" (the width it is measured with), in proportion to the width p of a
// reference character r1 and the height q of r2, from the top T = Yc - q / 2.
#include "formula/glyphs.h"
#include "formula/layout.h"

namespace velmora::formula {

bool IsSetSign(Op op) {
  switch (op) {
    case Op::Union: case Op::Intersection: case Op::NotElementOf: case Op::MinusPlus:
    case Op::Perpendicular: case Op::Subset: case Op::SubsetEqual: case Op::Superset:
    case Op::SupersetEqual: case Op::Implies: case Op::Equivalent:
      return true;
    default:
      return false;
  }
}

namespace {

struct Segment {
  float a, b, c, d;  // (a, b)-(c, d) in fractions of p and q from (X0, T)
};

struct SetSignShape {
  Op op;
  std::string_view r1, r2;
  int count;  // lines used
  Segment lines[6];
  // An arc about (X0 + 0.5 p, T + cy q) of radius rr q from a0 to a1; none when rr is 0.
  float cy, rr, a0, a1;
};

const SetSignShape kShapes[] = {
    {Op::MinusPlus, "+", "±", 3, {{0.1f, 0.3f, 0.9f, 0.3f}, {0.1f, 0.6f, 0.9f, 0.6f}, {0.5f, 0.4f, 0.5f, 0.8f}}, 0, 0, 0, 0},
    {Op::Perpendicular, "+", "±", 2, {{0.1f, 0.8f, 0.9f, 0.8f}, {0.5f, 0.3f, 0.5f, 0.7f}}, 0, 0, 0, 0},
    {Op::Subset, "∩", "∩", 2, {{0.5f, 0.3f, 0.9f, 0.3f}, {0.5f, 0.9f, 0.9f, 0.9f}}, 0.6f, 0.3f, 1.57f, 4.71f},
    {Op::SubsetEqual, "∩", "∩", 3, {{0.5f, 0.3f, 0.9f, 0.3f}, {0.5f, 0.7f, 0.9f, 0.7f}, {0.3f, 0.9f, 0.9f, 0.9f}}, 0.5f, 0.2f, 1.57f, 4.71f},
    {Op::Superset, "∩", "∩", 2, {{0.1f, 0.3f, 0.5f, 0.3f}, {0.1f, 0.9f, 0.5f, 0.9f}}, 0.6f, 0.3f, 4.71f, 1.57f},
    {Op::SupersetEqual, "∩", "∩", 3, {{0.1f, 0.3f, 0.5f, 0.3f}, {0.1f, 0.7f, 0.5f, 0.7f}, {0.1f, 0.9f, 0.7f, 0.9f}}, 0.5f, 0.2f, 4.71f, 1.57f},
    {Op::Implies, "∩", "∩", 4, {{0.1f, 0.4f, 0.7f, 0.4f}, {0.1f, 0.6f, 0.7f, 0.6f}, {0.9f, 0.5f, 0.5f, 0.3f}, {0.9f, 0.5f, 0.5f, 0.7f}}, 0, 0, 0, 0},
    {Op::Equivalent, "∩", "∩", 6, {{0.3f, 0.4f, 0.7f, 0.4f}, {0.3f, 0.6f, 0.7f, 0.6f}, {0.9f, 0.5f, 0.6f, 0.3f}, {0.9f, 0.5f, 0.6f, 0.7f}, {0.1f, 0.5f, 0.4f, 0.3f}, {0.1f, 0.5f, 0.4f, 0.7f}}, 0, 0, 0, 0},
};

}  // namespace

void DrawSetSign(Layout& L, Op op, float X0, float Yc) {
  if (op == Op::Union || op == Op::Intersection) {
    const float T = Yc - L.H("∪") / 2;
    auto left = CInt16(X0), top = CInt16(T);
    if (!left || !top) return;
    if (op == Op::Union) DrawCup(L.canvas(), *left, *top);
    else DrawCap(L.canvas(), *left, *top);
    return;
  }
  if (op == Op::NotElementOf) {
    const float p = L.W("∈"), q = L.H("∈");
    L.Arc(X0 + 0.65f * p, Yc, 0.35f * p, 1.57f, 4.71f);
    L.Line(X0 + 0.3f * p, Yc, X0 + 0.65f * p, Yc);
    L.Line(X0 + 0.3f * p, Yc - 0.3f * q, X0 + 0.7f * p, Yc + 0.35f * q);
    return;
  }
  for (const SetSignShape& s : kShapes) {
    if (s.op != op) continue;
    const float p = L.W(s.r1), q = L.H(s.r2), T = Yc - q / 2;
    for (int i = 0; i < s.count; ++i) {
      const Segment& g = s.lines[i];
      L.Line(X0 + g.a * p, T + g.b * q, X0 + g.c * p, T + g.d * q);
    }
    if (s.rr != 0) L.Arc(X0 + 0.5f * p, T + s.cy * q, s.rr * q, s.a0, s.a1);
    return;
  }
}

}  // namespace velmora::formula
