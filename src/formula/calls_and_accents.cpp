// Function calls and bracket groups with tall parentheses, the absolute value, and the
// accents over an operand (conjugate bar, vector arrow, arc).
#include "formula/glyphs.h"
#include "formula/layout.h"

namespace velmora::formula {

bool IsCallOrAccent(Op op) {
  return op == Op::Call || op == Op::Abs || op == Op::Vec || op == Op::ArcAccent ||
         op == Op::Conj;
}

FormulaBox MeasureCallOrAccent(const Node& n) {
  Layout& L = n.L;
  const FormulaParts& p = n.p;
  const float s = n.size;
  FormulaBox a1 = n.Sub(p.Arg1, s);
  switch (p.Op) {
    // The name part (Arg2) and the bracketed part share the larger axis. The width adds one "("
    // and ")" at size s even when drawing leaves them out after an angle function.
    case Op::Call: {
      FormulaBox a2 = n.Sub(p.Arg2, s);
      L.SetSize(s);
      return {MaxSingle(MaxSingle(a2.Height, a1.Height), a1.Axis),
              a2.Width + a1.Width + L.W("()"), MaxSingle(a1.Axis, a2.Axis)};
    }
    case Op::Abs:
      // The bars leave 0.1 s on each side of the operand, so at s = 240 the box is 48 twips wider
      // than the operand.
      return {a1.Height, a1.Width + 0.2f * s, a1.Axis};
    default:  // the accents
      // Accents add 0.2 s above the operand and move the axis down by the same amount, because the
      // operand is drawn at y + 0.2 s under the bar.
      return {a1.Height + 0.2f * s, a1.Width, a1.Axis + 0.2f * s};
  }
}

void DrawCallOrAccent(const Node& n, float x, float y) {
  Layout& L = n.L;
  const FormulaParts& p = n.p;
  const float s = n.size;
  FormulaBox a1 = n.Sub(p.Arg1, s);
  switch (p.Op) {
    case Op::Call: {
      FormulaBox a2 = n.Sub(p.Arg2, s), whole = n.Whole();
      // The name is shifted down so its axis meets the axis of the whole box.
      n.DrawSub(p.Arg2, s, x, y + whole.Axis - a2.Axis);
      L.SetSize(s);
      // After an angle function, an operand whose own top operator is not + or - is printed
      // without parentheses.
      if (IsAngleFunction(p.Arg2)) {
        Op inner = ParseFormula(p.Arg1).Op;
        if (inner != Op::Minus && inner != Op::Plus) {
          n.DrawSub(p.Arg1, s, x + a2.Width, y);
          return;
        }
      }
      // The parentheses span the larger of the parts above and below the operand's axis. Each is
      // drawn only when its coordinates fit in 16 bits.
      const float h = MaxSingle(a1.Axis, a1.Height - a1.Axis);
      const float open = L.W("(");
      auto top = CInt16(y), height = CInt16(h);
      auto left = CInt16(x + a2.Width), right = CInt16(x + a2.Width + open + a1.Width);
      if (left && top && height) DrawLeftParen(L.canvas(), *left, *top, *height);
      if (right && top && height) DrawRightParen(L.canvas(), *right, *top, *height);
      n.DrawSub(p.Arg1, s, x + a2.Width + open, y);
      return;
    }
    case Op::Abs: {
      const float right = x + a1.Width + 0.2f * s;
      L.Line(x, y, x, y + a1.Height);
      L.Line(right, y, right, y + a1.Height);
      n.DrawSub(p.Arg1, s, x + 0.1f * s, y);
      return;
    }
    default: {
      const float bar = y + 0.2f * s;
      if (p.Op == Op::Conj || p.Op == Op::Vec) L.Line(x, bar, x + a1.Width, bar);
      if (p.Op == Op::Vec) L.Line(x + a1.Width, bar, x + 0.8f * a1.Width, y + 0.05f * s);
      // An arc over nothing has no width to span: none is drawn.
      if (p.Op == Op::ArcAccent && a1.Width > 0)
        L.Arc(x + a1.Width / 2, bar, a1.Width / 2, 0.0f, 3.14f, 0.4f * s / a1.Width);
      n.DrawSub(p.Arg1, s, x, bar);
      return;
    }
  }
}

}  // namespace velmora::formula
