// The example check: the prepared text evaluated at a few points of the row's region, each
// failure sorted into one of the text or one of the point.
#include "eval/example_check.h"

#include <string>
#include <string_view>

#include "eval/formula_text.h"
#include "eval/parser.h"

namespace velmora::eval {
namespace {

// Fractions of the region's ranges at which the text is evaluated: away from the centre and
// from each other, so that a failure at one special point (a zero of a divisor) is not met
// everywhere.
constexpr double kProbes[][3] = {{0.2, 0.35, 0.7}, {0.8, 0.15, 0.45}, {0.55, 0.65, 0.3}};

// The parser's descriptions of failures that come from the numbers written in.
bool NumericFailure(const std::string& description) {
  return description == "Division by Zero!" || description == "Overflow" ||
         description == "Invalid procedure call or argument";
}

enum class Outcome { Value, PointFailure, TextFailure };

Outcome Evaluate(Class1& parser, const std::string& prepared, double x, double y, double z) {
  std::string text = prepared;
  // The meshers hand the evaluator 32-bit coordinates.
  ReplaceX(text, static_cast<float>(x));
  Replacey(text, static_cast<float>(y));
  Replacez(text, static_cast<float>(z));
  ReplaceS(text);
  parser.ParseExpression(text);
  if (parser.ParseOk()) return Outcome::Value;
  if (NumericFailure(parser.LastErrorDescription())) return Outcome::PointFailure;
  // A whole value beyond the result bound fails without a description, as a syntax
  // failure does; multiplied by 0 the value is read, a syntax failure is not.
  if (parser.LastErrorDescription().empty()) {
    parser.ParseExpression("(" + text + ")*0");
    if (parser.ParseOk()) return Outcome::PointFailure;
  }
  return Outcome::TextFailure;
}

}  // namespace

bool ParserReadsExample(const FunctionDef& row, bool curved) {
  const std::string prepared = PrepareSolidText(row.Expression, curved);
  Class1 parser;
  for (const auto& f : kProbes) {
    const double x = row.X1 + (row.X2 - row.X1) * f[0];
    const double y = row.Y1 + (row.Y2 - row.Y1) * f[1];
    const double z = row.Z1 + (row.Z2 - row.Z1) * f[2];
    if (Evaluate(parser, prepared, x, y, z) == Outcome::TextFailure) return false;
  }
  return true;
}

}  // namespace velmora::eval
