// The table of operator codes and their texts.
#include "formula/formula_parts.h"

#include <array>

namespace velmora::formula {
namespace {

// Rows must follow the enumeration order, because OpText indexes this array by the code's numeric
// value. The static_assert below checks only that the counts match, not the order.
constexpr std::array<OpEntry, 68> kOps = {{
    {Op::Plain, ""},
    {Op::Plus, "+"},
    {Op::Minus, "-"},
    {Op::Equal, "="},
    {Op::Less, "<"},
    {Op::Greater, ">"},
    {Op::Prime, "'"},
    {Op::Prime2, "''"},
    {Op::Prime3, "'''"},
    {Op::Comma, ","},
    {Op::FullWidthColon, "："},
    {Op::DoubleSlash, "//"},
    {Op::Arrow, "@"},
    {Op::Approx, "≈"},
    {Op::Equiv, "≡"},
    {Op::LessEqual, "≤"},
    {Op::NotEqual, "≠"},
    {Op::GreaterEqual, "≥"},
    {Op::PlusMinus, "±"},
    {Op::LogicAnd, "∧"},
    {Op::LogicOr, "∨"},
    {Op::Nabla, "★"},
    {Op::Because, "∵"},
    {Op::Therefore, "∴"},
    {Op::ElementOf, "∈"},
    {Op::Dot, "·"},
    {Op::Times, "×"},
    {Op::Divide, "÷"},
    {Op::Congruent, "≌"},
    {Op::Similar, "∽"},
    {Op::MinusPlus, "-+"},
    {Op::Implies, "->"},
    {Op::Equivalent, "<->"},
    {Op::NotElementOf, "f"},
    {Op::Union, "u"},
    {Op::Intersection, "n"},
    {Op::Subset, "c"},
    {Op::SubsetEqual, "c_"},
    {Op::Superset, "d"},
    {Op::SupersetEqual, "d_"},
    {Op::Perpendicular, "vert"},
    {Op::Juxtapose, "`"},
    {Op::Colon, ":"},
    {Op::Fraction, "/"},
    {Op::Power, "^"},
    {Op::Subscript, "_"},
    {Op::Call, ")"},
    {Op::Conj, "conj"},
    {Op::Vec, "vec"},
    {Op::Abs, "abs"},
    {Op::ArcAccent, "arc"},
    {Op::Sum, "∑"},
    {Op::Product, "∏"},
    {Op::BigUnion, "∪"},
    {Op::BigIntersection, "∩"},
    {Op::Integral, "int"},
    {Op::DoubleIntegral, "int2"},
    {Op::SurfaceIntegral, "ints"},
    {Op::TripleIntegral, "int3"},
    {Op::ContourIntegral, "intc"},
    {Op::Triangle, "△"},
    {Op::Parallelogram, "para"},
    {Op::Angle, "∠"},
    {Op::SquareRoot, "sqr"},
    {Op::Root, "sqrtn"},
    {Op::Symbol, "sym"},
    {Op::Limit, "lim"},
    {Op::List, "list"},
}};
// Adding a code to Op without a row here, or a row without a code, stops compilation.
static_assert(kOps.size() == static_cast<size_t>(Op::List) + 1, "one row per code");

}  // namespace

// The span views an array of static storage duration, so it stays valid for the whole program.
std::span<const OpEntry> OpTable() { return kOps; }

std::string_view OpText(Op op) {
  // A value past Op::List, which a cast from an out-of-range number could give, yields the empty
  // text, the same as Op::Plain.
  auto i = static_cast<size_t>(op);
  return i < kOps.size() ? kOps[i].text : std::string_view{};
}

}  // namespace velmora::formula
