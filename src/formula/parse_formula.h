// Splitting a formula text of the display notation into its loosest operator and operands,
// one level at a time, and the text and number helpers of the formula display.
//
// Texts are UTF-8. Every sign of the notation is an ASCII character except the full-width
// colon "："; a split never falls inside a multi-byte character.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "formula/formula_parts.h"

namespace velmora::formula {

// Splits the text one level: the loosest operator and its operands. No state, no failure:
// a text that matches no rule is plain text (Op::Plain).
FormulaParts ParseFormula(std::string_view text);

// Removes one pair of brackets that encloses the whole text: "((a))" gives "(a)";
// "(a)+(b)" and "a(b)" stay as they are.
std::string StripParens(std::string_view text);

// The k-th field (k = 1..5) of the text split at `separator` at bracket depth 0; the empty
// text when the text has fewer fields. A sixth or later field is never returned.
std::string Field(std::string_view text, char separator, int k);

inline std::string CommaField1(std::string_view t) { return Field(t, ',', 1); }
inline std::string CommaField2(std::string_view t) { return Field(t, ',', 2); }
inline std::string CommaField3(std::string_view t) { return Field(t, ',', 3); }
inline std::string CommaField4(std::string_view t) { return Field(t, ',', 4); }
inline std::string CommaField5(std::string_view t) { return Field(t, ',', 5); }
inline std::string SemicolonField1(std::string_view t) { return Field(t, ';', 1); }
inline std::string SemicolonField2(std::string_view t) { return Field(t, ';', 2); }
inline std::string SemicolonField3(std::string_view t) { return Field(t, ';', 3); }
inline std::string SemicolonField4(std::string_view t) { return Field(t, ';', 4); }
inline std::string SemicolonField5(std::string_view t) { return Field(t, ';', 5); }

// The letter that a name of sym(...) stands for ("alpha" -> "a", "OMEGA" -> "W"); the empty
// text for a name that is not in the Greek table.
std::string_view GreekLetter(std::string_view name);

struct GreekName {
  std::string_view name;
  char letter;  // shown as a Greek letter in the face "Symbol"
};
// The Greek table of sym(...), in the order in which names are compared.
std::span<const GreekName> GreekTable();

// The angle functions cos, sin, tan, cot, arcsin, arccos, arctan and arccot: a power of
// their call goes on the name, and their argument may stand without parentheses.
bool IsAngleFunction(std::string_view name);

// The larger of two values (a when a > b, else b).
inline float MaxSingle(float a, float b) { return a > b ? a : b; }

// A size in twips of font height as a font size in points.
inline float SizeToPoints(float size) { return size / 20.0f; }

}  // namespace velmora::formula
