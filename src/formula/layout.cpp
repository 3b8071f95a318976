// The frame of the formula display: the two recursive operations with their saved and
// restored canvas settings and their bounds, the dispatch on the operator, and the
// constructs the frame handles itself (plain text, joins around a sign, fraction, power,
// subscript).
#include <cmath>
#include <cstring>

#include "formula/layout.h"

namespace velmora::formula {
namespace {

// Joins whose sign is printed as the text OpText gives; relation and set signs have their own
// drawing functions.
bool IsPrintedSign(Op op) {
  switch (op) {
    case Op::Plus: case Op::Minus: case Op::Equal: case Op::Less: case Op::Greater:
    case Op::Prime: case Op::Prime2: case Op::Prime3: case Op::Comma:
    case Op::FullWidthColon: case Op::DoubleSlash:
      return true;
    default:
      return false;
  }
}

// Joins with no visible sign: their cell is 0 wide and nothing is drawn between the operands.
bool IsSignlessJoin(Op op) { return op == Op::Juxtapose || op == Op::Colon; }

// Plain text is shown with every "pi" as "π".
std::string Shown(std::string_view text) {
  // Example: "pipe" becomes "πpe"; a lone "p" or "i" is kept.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 'p' && i + 1 < text.size() && text[i + 1] == 'i') {
      out += "π";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The width of the sign's cell of a join, with the font at the formula's size.
float JoinCell(Layout& L, Op op) {
  if (IsSignlessJoin(op)) return 0;
  // Every set sign takes the width of "∪", whichever sign it is.
  if (IsSetSign(op)) return L.W("∪");
  if (IsRelationSign(op)) return RelationCell(L, op);
  return L.W(OpText(op));
}

FormulaBox MeasureNode(const Node& n) {
  Layout& L = n.L;
  const FormulaParts& p = n.p;
  const Op op = p.Op;
  if (op == Op::Plain) {
    L.SetSize(n.size);
    std::string s = Shown(n.text);
    FormulaBox b;
    b.Width = L.W(s);
    b.Height = L.H(s);
    b.Axis = b.Height / 2;
    return b;
  }
  // Each of these joins centres both operands on one axis with the sign's cell between them;
  // DrawNode draws them through DrawJoinLeft and DrawJoinRight with the same cell width.
  if (IsPrintedSign(op) || IsRelationSign(op) || IsSetSign(op) || IsSignlessJoin(op)) {
    FormulaBox a = n.Sub(p.Arg1, n.size), b = n.Sub(p.Arg2, n.size);
    // The signless join needs no font, because its cell is 0.
    if (!IsSignlessJoin(op)) L.SetSize(n.size);
    return JoinBox(a, b, JoinCell(L, op));
  }
  if (op == Op::Fraction) {
    FormulaBox a = n.Sub(p.Arg1, n.size), b = n.Sub(p.Arg2, n.size);
    // The axis is the numerator's height, which is where DrawNode draws the bar.
    return {a.Height + b.Height, MaxSingle(a.Width, b.Width), a.Height};
  }
  if (op == Op::Power) {
    FormulaBox a = n.Sub(p.Arg1, n.size), b = n.Sub(p.Arg2, 0.8f * n.size);
    // Example: size 1000, base 1000 tall with axis 500, exponent 800 tall: r = 400, height 1400,
    // axis 900; DrawNode puts the base at y + 400.
    const float r = b.Height != 0 ? 0.4f * n.size : 0.0f;
    return {a.Height + b.Height - r, a.Width + b.Width, a.Axis + b.Height - r};
  }
  if (op == Op::Subscript) {
    FormulaBox a = n.Sub(p.Arg1, n.size), b = n.Sub(p.Arg2, 0.8f * n.size);
    // The subscript hangs half below the base; the axis is half the base's height, whatever the
    // base's own axis.
    return {a.Height + 0.5f * b.Height, a.Width + b.Width, 0.5f * a.Height};
  }
  if (IsKeywordConstruct(op)) return MeasureKeywordConstruct(n);
  if (IsCallOrAccent(op)) return MeasureCallOrAccent(n);
  if (IsBigOperator(op)) return MeasureBigOperator(n);
  if (IsIntegral(op)) return MeasureIntegralConstruct(n);
  // An Op that no family claims measures as an empty box and is not drawn.
  return {};
}

void DrawNode(const Node& n, float x, float y) {
  Layout& L = n.L;
  const FormulaParts& p = n.p;
  const Op op = p.Op;
  if (op == Op::Plain) {
    L.SetSize(n.size);
    L.PrintAt(x, y, Shown(n.text));
    return;
  }
  if (IsSignlessJoin(op)) {
    JoinPlace j = DrawJoinLeft(n, x, y);
    DrawJoinRight(n, j, 0);
    return;
  }
  if (IsPrintedSign(op) || IsRelationSign(op) || IsSetSign(op)) {
    JoinPlace j = DrawJoinLeft(n, x, y);
    // The sign is printed at the formula's own size, not at whatever size the caller left.
    L.SetSize(n.size);
    if (IsPrintedSign(op)) {
      std::string_view sign = OpText(op);
      L.PrintAt(j.X0, j.Yc - L.H(sign) / 2, sign);
    } else if (IsRelationSign(op)) {
      DrawRelationSign(L, op, j.X0, j.Yc);
    } else {
      DrawSetSign(L, op, j.X0, j.Yc);
    }
    // Every sign advances by the cell it was measured with.
    L.SetSize(n.size);
    DrawJoinRight(n, j, JoinCell(L, op));
    return;
  }
  if (op == Op::Fraction) {
    // Whole() is the box of this same text, found again in the cache, and gives the bar's height.
    FormulaBox a = n.Sub(p.Arg1, n.size), b = n.Sub(p.Arg2, n.size), m = n.Whole();
    const float w = MaxSingle(a.Width, b.Width);
    // The bar is inset by a tenth of a space at the font in force, which the caller set.
    const float space = L.W(" ");
    L.Line(x + 0.1f * space, y + m.Axis, x + w - 0.1f * space, y + m.Axis);
    n.DrawSub(p.Arg1, n.size, x + (w - a.Width) / 2, y);
    n.DrawSub(p.Arg2, n.size, x + (w - b.Width) / 2, y + a.Height);
    return;
  }
  if (op == Op::Power) {
    FormulaBox a = n.Sub(p.Arg1, n.size), b = n.Sub(p.Arg2, 0.8f * n.size);
    const float r = b.Height != 0 ? 0.4f * n.size : 0.0f;
    n.DrawSub(p.Arg1, n.size, x, y + b.Height - r);
    n.DrawSub(p.Arg2, 0.8f * n.size, x + a.Width, y);
    return;
  }
  if (op == Op::Subscript) {
    FormulaBox a = n.Sub(p.Arg1, n.size), b = n.Sub(p.Arg2, 0.8f * n.size);
    n.DrawSub(p.Arg1, n.size, x, y);
    n.DrawSub(p.Arg2, 0.8f * n.size, x + a.Width, y + a.Height - 0.5f * b.Height);
    return;
  }
  if (IsKeywordConstruct(op)) return DrawKeywordConstruct(n, x, y);
  if (IsCallOrAccent(op)) return DrawCallOrAccent(n, x, y);
  if (IsBigOperator(op)) return DrawBigOperator(n, x, y);
  if (IsIntegral(op)) return DrawIntegralConstruct(n, x, y);
}

}  // namespace

size_t Layout::KeyHash::operator()(const Key& k) const {
  uint32_t sizeBits;
  std::memcpy(&sizeBits, &k.size, sizeof(sizeBits));
  // The size's bit pattern and the level are mixed into the text's hash with a fixed constant and
  // shifts of the hash.
  size_t h = std::hash<std::string_view>()(k.text);
  h ^= (static_cast<size_t>(sizeBits) << 16) + static_cast<size_t>(k.level) + 0x9e3779b97f4a7c15ull +
       (h << 6) + (h >> 2);
  return h;
}

bool Layout::Admit(std::string_view text, int level, unsigned cost) {
  // Texts nested too deep or too long are refused. Once work_ reaches the budget, every later
  // Measure returns an empty box and every later Draw does nothing. The check comes before the
  // charge, so the last admitted call may pass the budget.
  if (level >= kMaxFormulaDepth || text.size() > kMaxFormulaText) return false;
  if (work_ >= kFormulaWorkBudget) return false;
  work_ += text.size() + cost;
  return true;
}

FormulaBox Layout::Measure(std::string_view text, float size, int level) {
  // Empty text, and text past the depth or length limit, gives an empty box without costing work.
  if (text.empty() || level >= kMaxFormulaDepth || text.size() > kMaxFormulaText) return {};
  // A box found again costs its lookup; a new one its split and its text metrics.
  if (auto it = boxes_.find(Key{level, size, text}); it != boxes_.end()) {
    if (work_ >= kFormulaWorkBudget) return {};
    work_ += text.size() / 2 + 16;
    return it->second;
  }
  if (!Admit(text, level, kMeasureCost)) return {};

  // The rules set font sizes as they measure; restoring the size keeps a measurement from changing
  // the caller's font.
  const double savedSize = canvas_.FontSize();
  const FormulaParts parts = ParseFormula(text);
  const FormulaBox box = MeasureNode(Node{*this, parts, text, size, level});
  canvas_.SetFontSize(savedSize);
  // Each key's view points into a string owned here on the heap, so it stays valid when keyTexts_
  // grows and after the argument text it was measured from is gone.
  keyTexts_.push_back(std::make_unique<std::string>(text));
  boxes_.emplace(Key{level, size, *keyTexts_.back()}, box);
  return box;
}

void Layout::Draw(std::string_view text, float size, float x, float y, int level) {
  // Drawings are not cached; each one costs its text length plus kDrawCost.
  if (text.empty() || !Admit(text, level, kDrawCost)) return;
  const double savedSize = canvas_.FontSize();
  const int savedWidth = canvas_.LineWidth();
  // Pen: size / 200 pixels to the nearest whole number (halves to even), at least 1.
  const float width = size / 200.0f;
  // Example: size 300 gives 1.5, which rounds to 2; size 500 gives 2.5, which also rounds to 2;
  // sizes up to 200 give 1.
  canvas_.SetLineWidth(width > 1 ? static_cast<int>(std::nearbyint(std::fmin(width, 1000.0f))) : 1);
  const FormulaParts parts = ParseFormula(text);
  DrawNode(Node{*this, parts, text, size, level}, x, y);
  canvas_.SetFontSize(savedSize);
  canvas_.SetLineWidth(savedWidth);
}

FormulaBox JoinBox(const FormulaBox& a, const FormulaBox& b, float c) {
  FormulaBox m;
  m.Axis = MaxSingle(a.Axis, b.Axis);
  // Example: a is 1000 tall with axis 500 and b is 2000 tall with axis 1200: axis 1200, below
  // max(500, 800) = 800, height 2000.
  m.Height = m.Axis + MaxSingle(a.Height - a.Axis, b.Height - b.Axis);
  m.Width = a.Width + c + b.Width;
  return m;
}

JoinPlace DrawJoinLeft(const Node& n, float x, float y) {
  JoinPlace j;
  j.A = n.Sub(n.p.Arg1, n.size);
  j.B = n.Sub(n.p.Arg2, n.size);
  j.M = n.Whole();
  // The left operand is shifted down so that its axis falls on the axis of the whole join.
  n.DrawSub(n.p.Arg1, n.size, x, y + j.M.Axis - j.A.Axis);
  j.X0 = x + j.A.Width;
  j.Yc = y + j.M.Axis;
  return j;
}

void DrawJoinRight(const Node& n, const JoinPlace& j, float advance) {
  // The right operand starts advance past the left operand's end, with its axis on Yc.
  n.DrawSub(n.p.Arg2, n.size, j.X0 + advance, j.Yc - j.B.Axis);
}

FormulaBox MeasureFormula(platform::Canvas& canvas, std::string_view text, float size) {
  // Each call gets a fresh Layout, so the box cache and the work budget last only for that one
  // call.
  Layout layout(canvas);
  return layout.Measure(text, size, 0);
}

void DrawFormula(platform::Canvas& canvas, std::string_view text, float size, float x, float y) {
  Layout layout(canvas);
  layout.Draw(text, size, x, y, 0);
}

}  // namespace velmora::formula
