// Relation and logic signs between two operands (≈ ≡ ≠ ≤ ≥ × ± ÷ ∈ ≌ ∽ ∵ ∴ ∧ ∨, the nabla,
// the centred dot and the arrow of a limit), drawn with lines, arcs and small circles at
// fractions of the sign character's own width TW and height TH.
#include "formula/glyphs.h"
#include "formula/layout.h"

namespace velmora::formula {

bool IsRelationSign(Op op) {
  switch (op) {
    case Op::Approx: case Op::Equiv: case Op::NotEqual: case Op::LessEqual:
    case Op::GreaterEqual: case Op::Times: case Op::PlusMinus: case Op::Divide:
    case Op::ElementOf: case Op::Arrow: case Op::Congruent: case Op::Similar:
    case Op::Because: case Op::Therefore: case Op::LogicAnd: case Op::LogicOr:
    case Op::Nabla: case Op::Dot:
      return true;
    default:
      return false;
  }
}

// The width of the cell a sign takes: half the width of "·" for the centred dot, otherwise the
// full width of the op's own text.
float RelationCell(Layout& L, Op op) {
  if (op == Op::Dot) return L.W("·") / 2;
  return L.W(OpText(op));
}

namespace {

// The three arcs of the similar sign about the height yc, with the aspect q.
void SimilarArcs(Layout& L, float x1, float x2, float yc, float r, float q) {
  // The angles are in radians (1.57 ≈ π/2, 3.14 ≈ π, 4.71 ≈ 3π/2, 6.28 ≈ 2π): three quarters of a
  // circle about x1, then a half and a quarter about x2.
  L.Arc(x1, yc, r, 1.57f, 6.28f, q);
  L.Arc(x2, yc, r, 0.0f, 3.14f, q);
  L.Arc(x2, yc, r, 4.71f, 6.28f, q);
}

}  // namespace

// Every shape is placed at fractions of TW and TH, so a sign scales with the font its text is
// measured in.
void DrawRelationSign(Layout& L, Op op, float X0, float Yc) {
  const std::string_view sign = OpText(op);
  const float TW = L.W(sign), TH = L.H(sign);
  L.canvas().SetCurrentPos(X0, Yc - TH / 2);
  // The usual anchor columns: for X0 = 0 and TW = 100, x1 = 30, x2 = 70 and xm = 50.
  const float x1 = X0 + 0.3f * TW, x2 = X0 + 0.7f * TW, xm = X0 + 0.5f * TW;
  switch (op) {
    case Op::LessEqual:
    case Op::GreaterEqual: {
      // Both signs start a small inset u right of X0 and span 0.75 TW.
      const float u = 0.05f * L.W("ci.s");
      const float a = X0 + u, b = a + 0.75f * TW;
      if (op == Op::LessEqual) {
        L.Line(a, Yc + 0.1f * TH, b, Yc + 0.25f * TH);
        L.Line(a, Yc - 0.1f * TH, b, Yc + 0.05f * TH);
        L.Line(a, Yc - 0.1f * TH, b, Yc - 0.3f * TH);
      } else {
        // These are the three lines of LessEqual with the heights of each line's two ends swapped,
        // which mirrors the sign left to right.
        L.Line(a, Yc + 0.25f * TH, b, Yc + 0.1f * TH);
        L.Line(a, Yc + 0.05f * TH, b, Yc - 0.1f * TH);
        L.Line(a, Yc - 0.3f * TH, b, Yc - 0.1f * TH);
      }
      break;
    }
    case Op::NotEqual:
      // The "=" is printed from the top of the cell, and a slash from 0.7 TW down to 0.3 TW
      // crosses it.
      L.PrintAt(X0, Yc - TH / 2, "=");
      L.Line(X0 + 0.7f * TW, Yc - 0.32f * TH, X0 + 0.3f * TW, Yc + 0.27f * TH);
      break;
    case Op::Equiv:
      for (float h : {-0.25f, -0.05f, 0.15f})
        L.Line(X0 + 0.1f * TW, Yc + h * TH, X0 + 0.9f * TW, Yc + h * TH);
      break;
    case Op::Approx: {
      const float r = 0.2f * TW;
      // There are two wave rows, 0.15 TH apart: for Yc = 0 and TH = 100 they lie at -10 and 5.
      for (float y1 : {Yc - 0.1f * TH, Yc - 0.1f * TH + 0.15f * TH}) {
        L.Arc(x1, y1, r, 0.0f, 3.14f, 0.5f);
        L.Arc(x2, y1, r, 3.14f, 6.28f, 0.5f);
      }
      break;
    }
    case Op::Similar:
      SimilarArcs(L, x1, x2, Yc, 0.2f * TW, 1.0f);
      break;
    case Op::Congruent:
      // The similar sign is raised 0.1 TH and flattened to aspect 0.5, so the two bars fit on the
      // other side of Yc.
      SimilarArcs(L, x1, x2, Yc - 0.1f * TH, 0.2f * TW, 0.5f);
      L.Line(X0 + 0.1f * TW, Yc + 0.1f * TH, X0 + 0.9f * TW, Yc + 0.1f * TH);
      L.Line(X0 + 0.1f * TW, Yc + 0.25f * TH, X0 + 0.9f * TW, Yc + 0.25f * TH);
      break;
    case Op::Times: {
      const float a = X0 + 0.2f * TW, b = X0 + 0.7f * TW;
      const float yT = Yc - 0.2f * TH, yB = Yc + 0.15f * TH;
      L.Line(a, yT, b, yB);
      L.Line(a, yB, b, yT);
      break;
    }
    case Op::PlusMinus: {
      // The cell width comes from "+", not from the sign's text, and T is the top of the cell.
      const float P = L.W("+"), Q = TH, T = Yc - Q / 2;
      L.Line(X0 + 0.1f * P, T + 0.7f * Q, X0 + 0.9f * P, T + 0.7f * Q);
      L.Line(X0 + 0.1f * P, T + 0.4f * Q, X0 + 0.9f * P, T + 0.4f * Q);
      L.Line(X0 + 0.5f * P, T + 0.6f * Q, X0 + 0.5f * P, T + 0.2f * Q);
      break;
    }
    case Op::Divide:
      L.Line(X0 + 0.2f * TW, Yc, X0 + 0.8f * TW, Yc);
      L.Circle(xm, Yc - 0.2f * TH, 0.02f * TH);
      L.Circle(xm, Yc + 0.2f * TH, 0.01f * TH);
      break;
    case Op::Dot:
      L.Circle(X0 + 0.25f * TW, Yc, 0.02f * TH);
      break;
    case Op::ElementOf:
      L.Arc(X0 + 0.65f * TW, Yc, 0.35f * TW, 1.57f, 4.71f);
      L.Line(X0 + 0.3f * TW, Yc, X0 + 0.65f * TW, Yc);
      break;
    case Op::Therefore:
    case Op::Because: {
      // s flips the triangle: Therefore puts its two dots at Yc + 0.2 TH and its single dot at Yc
      // - 0.2 TH, and Because does the reverse.
      const float s = op == Op::Therefore ? 1.0f : -1.0f;
      const float r = 0.02f * TW;
      L.Circle(x1, Yc + s * 0.2f * TH, r);
      L.Circle(x2, Yc + s * 0.2f * TH, r);
      L.Circle(xm, Yc - s * 0.2f * TH, r);
      break;
    }
    case Op::LogicOr:
    case Op::Nabla:
      L.Line(xm, Yc + 0.2f * TH, x1, Yc - 0.2f * TH);
      L.Line(xm, Yc + 0.2f * TH, x2, Yc - 0.2f * TH);
      // The nabla is the "or" wedge closed by a bar across its open end.
      if (op == Op::Nabla) L.Line(x1, Yc - 0.2f * TH, x2, Yc - 0.2f * TH);
      break;
    case Op::LogicAnd:
      L.Line(xm, Yc - 0.2f * TH, x1, Yc + 0.2f * TH);
      L.Line(xm, Yc - 0.2f * TH, x2, Yc + 0.2f * TH);
      break;
    case Op::Arrow: {
      // The arrow is drawn only when both X0 and the top convert with CInt16; otherwise this case
      // draws nothing.
      auto left = CInt16(X0), top = CInt16(Yc - TH / 2);
      if (left && top) DrawArrow(L.canvas(), *left, *top);
      break;
    }
    // Any other op draws nothing here.
    default:
      break;
  }
}

}  // namespace velmora::formula
