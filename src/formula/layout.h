// The machinery shared by the constructs of the formula display: one top-level measuring or
// drawing call (`Layout`), the node being laid out (`Node`), the join of two operands around
// a sign's cell, and the entry points of each family of constructs.
#pragma once

#include <string>
#include <string_view>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formula/formula_box.h"
#include "formula/parse_formula.h"
#include "platform/canvas.h"

namespace velmora::formula {

// One call of MeasureFormula or DrawFormula. Measuring is a pure function of the text, the
// size and the nesting level (every rule sets the font size it measures at), so the boxes
// are kept for the length of the call: a construct that measures its operands and its whole
// text again at every level then costs one split per text.
class Layout {
 public:
  explicit Layout(platform::Canvas& canvas) : canvas_(canvas) {}

  FormulaBox Measure(std::string_view text, float size, int level);
  void Draw(std::string_view text, float size, float x, float y, int level);

  platform::Canvas& canvas() { return canvas_; }

  // Canvas helpers in 32-bit floats.
  void SetSize(float size) { canvas_.SetFontSize(SizeToPoints(size)); }
  float W(std::string_view t) { return static_cast<float>(canvas_.TextWidth(t)); }
  float H(std::string_view t) { return static_cast<float>(canvas_.TextHeight(t)); }
  void PrintAt(float x, float y, std::string_view t) {
    canvas_.SetCurrentPos(x, y);
    canvas_.Print(t);
  }
  void Line(float x1, float y1, float x2, float y2) { canvas_.Line(x1, y1, x2, y2); }
  void Arc(float cx, float cy, float r, float a0, float a1, float aspect = 1.0f) {
    canvas_.Arc(cx, cy, r, a0, a1, aspect);
  }
  void Circle(float cx, float cy, float r, float aspect = 1.0f) {
    canvas_.Circle(cx, cy, r, aspect);
  }

 private:
  // Work units of a split that is measured, and of one that is drawn (its canvas calls).
  static constexpr unsigned kMeasureCost = 256;
  static constexpr unsigned kDrawCost = 2048;
  bool Admit(std::string_view text, int level, unsigned cost);

  // A measured text at a size and a nesting level; looked up without copying the text.
  struct Key {
    int level;
    float size;
    std::string_view text;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  platform::Canvas& canvas_;
  std::unordered_map<Key, FormulaBox, KeyHash> boxes_;
  std::vector<std::unique_ptr<std::string>> keyTexts_;  // the texts the keys point into
  unsigned long long work_ = 0;
};

// The split text being measured or drawn.
struct Node {
  Layout& L;
  const FormulaParts& p;
  std::string_view text;
  float size;
  int level;

  FormulaBox Sub(std::string_view arg, float s) const { return L.Measure(arg, s, level + 1); }
  FormulaBox Whole() const { return L.Measure(text, size, level); }
  void DrawSub(std::string_view arg, float s, float x, float y) const {
    L.Draw(arg, s, x, y, level + 1);
  }
};

// The join of two operands around a cell of width c, both centred on one axis.
FormulaBox JoinBox(const FormulaBox& a, const FormulaBox& b, float c);

// Drawing a join: the left operand is drawn on the common axis; the caller then draws the
// sign at (X0, Yc) and the right operand after it.
struct JoinPlace {
  FormulaBox A, B, M;
  float X0, Yc;
};
JoinPlace DrawJoinLeft(const Node& n, float x, float y);
void DrawJoinRight(const Node& n, const JoinPlace& j, float advance);

// Relation and logic signs drawn between two operands.
bool IsRelationSign(Op op);
float RelationCell(Layout& L, Op op);  // font size already set
void DrawRelationSign(Layout& L, Op op, float X0, float Yc);

// Set signs and arrows, and the joins without a sign.
bool IsSetSign(Op op);
void DrawSetSign(Layout& L, Op op, float X0, float Yc);

// Angle, triangle, parallelogram, roots, limit, list and symbols.
bool IsKeywordConstruct(Op op);
FormulaBox MeasureKeywordConstruct(const Node& n);
void DrawKeywordConstruct(const Node& n, float x, float y);

// Calls and bracket groups, absolute value, accents.
bool IsCallOrAccent(Op op);
FormulaBox MeasureCallOrAccent(const Node& n);
void DrawCallOrAccent(const Node& n, float x, float y);

// Sums, products, big unions and intersections.
bool IsBigOperator(Op op);
FormulaBox MeasureBigOperator(const Node& n);
void DrawBigOperator(const Node& n, float x, float y);

// The five integrals.
bool IsIntegral(Op op);
FormulaBox MeasureIntegralConstruct(const Node& n);
void DrawIntegralConstruct(const Node& n, float x, float y);

}  // namespace velmora::formula
