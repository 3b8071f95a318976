// The example check: texts the parser does not read (unknown names, syntax failures) against
// texts that fail only at points (division by zero, a function's domain, overflow, a value
// beyond the result bound), in rectangular and in curved coordinates.
#include "eval/example_check.h"

#include <gtest/gtest.h>

namespace velmora::eval {
namespace {

FunctionDef Row(const char* expression, double lo = -2, double hi = 2) {
  FunctionDef d;
  d.Expression = expression;
  d.X1 = d.Y1 = d.Z1 = lo;
  d.X2 = d.Y2 = d.Z2 = hi;
  return d;
}

TEST(ExampleCheck, TextFailuresAgainstPointFailures) {
  const struct {
    const char* text;
    bool read;
  } cases[] = {
      {"x^2+y^2+z^2-1", true},
      {"X^2 + Y ^2 - Z", true},            // upper case and blanks, as Plot A takes them
      {"sqr(x*x+y*y)-1", true},            // the parser's own square root
      {"1/(x-x)+y", true},                 // division by zero at every point
      {"ln(-x*x-1)+z", true},              // outside the domain at every point
      {"exp(exp(exp(x+10)))", true},       // overflow at every point
      {"100000000*(x*x+1)", true},         // beyond the result bound at every point
      {"x^-1+y/(x-x)", true},              // a minus after "^" is kept, the divisor fails
      {"", false},                         // nothing to read
      {"sqrt(x*x+y*y)-1", false},          // unknown function
      {"sin(pi*x)+z", false},              // unknown constant
      {"min(x,y)-z", false},               // unknown function, and the comma
      {"x^2+y^2-.1", false},               // a number starting with "."
      {"(x+y", false},                     // missing ")"
      {"x+", false},                       // ends too early
      {"x y", false},                      // two operands side by side
      {"ln(x)+sqrt(x)", false},            // failing at some points first hides no name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParserReadsExample(Row(c.text), false), c.read);
  }
}

TEST(ExampleCheck, CurvedCoordinatesRenameBeforeTheCheck) {
  // r, t, p are coordinates there: "r*t-p" reads, and so do built-in names that hold them.
  EXPECT_FALSE(ParserReadsExample(Row("r*t-p"), false));
  EXPECT_TRUE(ParserReadsExample(Row("r*t-p", 0, 3), true));
  EXPECT_TRUE(ParserReadsExample(Row("tan(t)+exp(p)+sqr(r)", 0, 1), true));
  EXPECT_FALSE(ParserReadsExample(Row("sqrt(r)-t", 0, 1), true));
}

}  // namespace
}  // namespace velmora::eval
