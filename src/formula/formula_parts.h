// The operator codes of the formula notation, their texts, and the record of one split of a
// formula text into an operator and up to five operand texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora::formula {

// One code per operator or keyword of the notation. The comment gives the code's text, the
// text that measuring uses for the sign's own character (W(Op), H(Op)).
enum class Op : uint8_t {
  Plain,            // "" : plain text
  Plus,             // "+"
  Minus,            // "-"
  Equal,            // "="
  Less,             // "<"
  Greater,          // ">"
  Prime,            // "'"
  Prime2,           // "''"
  Prime3,           // "'''"
  Comma,            // ","
  FullWidthColon,   // "："
  DoubleSlash,      // "//"
  Arrow,            // "@"  (tends to)
  Approx,           // "≈"
  Equiv,            // "≡"
  LessEqual,        // "≤"
  NotEqual,         // "≠"
  GreaterEqual,     // "≥"
  PlusMinus,        // "±"
  LogicAnd,         // "∧"
  LogicOr,          // "∨"
  Nabla,            // "★"
  Because,          // "∵"
  Therefore,        // "∴"
  ElementOf,        // "∈"
  Dot,              // "·"
  Times,            // "×"
  Divide,           // "÷"
  Congruent,        // "≌"
  Similar,          // "∽"
  MinusPlus,        // "-+"
  Implies,          // "->"
  Equivalent,       // "<->"
  NotElementOf,     // "f"
  Union,            // "u"
  Intersection,     // "n"
  Subset,           // "c"
  SubsetEqual,      // "c_"
  Superset,         // "d"
  SupersetEqual,    // "d_"
  Perpendicular,    // "vert"
  Juxtapose,        // "`"  (the grave accent)
  Colon,            // ":"
  Fraction,         // "/"
  Power,            // "^"
  Subscript,        // "_"
  Call,             // ")"  (a call of a name, or a bracket group)
  Conj,             // "conj"
  Vec,              // "vec"
  Abs,              // "abs"
  ArcAccent,        // "arc"
  Sum,              // "∑"
  Product,          // "∏"
  BigUnion,         // "∪"
  BigIntersection,  // "∩"
  Integral,         // "int"
  DoubleIntegral,   // "int2"
  SurfaceIntegral,  // "ints"
  TripleIntegral,   // "int3"
  ContourIntegral,  // "intc"
  Triangle,         // "△"
  Parallelogram,    // "para"
  Angle,            // "∠"
  SquareRoot,       // "sqr"
  Root,             // "sqrtn"
  Symbol,           // "sym"
  Limit,            // "lim"
  List,             // "list"
};

struct OpEntry {
  Op op;
  std::string_view text;  // UTF-8
};

// The table of codes and texts, in the order of the enumeration.
std::span<const OpEntry> OpTable();

// The text of a code (UTF-8), e.g. "≈" for Op::Approx and "" for Op::Plain.
std::string_view OpText(Op op);

// The result of one split: the operator code and the operand texts (UTF-8), empty when not
// used. Their meaning depends on the code.
struct FormulaParts {
  velmora::formula::Op Op = velmora::formula::Op::Plain;
  std::string Arg1, Arg2, Arg3, Arg4, Arg5;

  bool operator==(const FormulaParts&) const = default;
};

}  // namespace velmora::formula
