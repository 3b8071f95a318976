// The formula evaluator: values, precedence, numbers, built-in functions, failures with
// their descriptions, trails and stop positions, and the limits on length and nesting.
#include "eval/parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "eval/formula_text.h"

namespace velmora::eval {
namespace {

struct ValueCase {
  const char* text;
  float value;
};

TEST(ParserTest, EvaluatesInThirtyTwoBitFloats) {
  const ValueCase cases[] = {
      {"2^3^2", 64},          // left-associative power
      {"-2^2", 4},            // the sign belongs to the value
      {"2^-1", 0.5f},         {"2*-3", -6},      {"1+2*3", 7},
      {"(1+2)*3", 9},         {"8/2/2", 2},      {"2-3-4", -5},
      {"+5", 5},              {"100000", 100000}, {"-100000", -100000},
      {"5.", 5},              {"007", 7},         {"1.5", 1.5f},
      {"sin(0)", 0},          {"SIN(0)", 0},      {"Sin(0)", 0},
      {"atn(1)*4", 3.1415927f},                   {"exp(1)", 2.7182817f},
      {"asin(0.5)", 0.5235988f},                  {"(-2)^3", -8},
      {"0^0", 1},             {"abs(-2)", 2},     {"cos(0)", 1},
      {"tan(0)", 0},          {"ctan(1)", static_cast<float>(1 / 1.5574077246549023)},
      // float arithmetic: 0.1 + 0.2 narrowed to 32 bits at each step
      {"0.1+0.2", static_cast<float>(static_cast<double>(0.1f) + static_cast<double>(0.2f))},
      {"16777216+1-16777216", 0},  // 2^24 + 1 is not a 32-bit float
  };
  // One parser object serves every case, so each ParseExpression call has to start from the state
  // the previous call left behind, and ParseOk has to describe only the latest text.
  Class1 parser;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The comparison is exact, not within a tolerance, so each expected value is the 32-bit float
    // itself: 3.1415927f for "atn(1)*4", and 0.1f plus 0.2f rounded at each step for "0.1+0.2".
    EXPECT_EQ(parser.ParseExpression(c.text), c.value);
    EXPECT_TRUE(parser.ParseOk());
  }
}

// Here sqr is the square root (sqr(4) is 2), ln and log are both the natural logarithm
// (log(exp(2)) is 2), and actn is pi/2 - atan (actn(-1) is 3pi/4).
TEST(ParserTest, BuiltinsWithMendedMeanings) {
  const ValueCase cases[] = {
      {"sqr(4)", 2},          {"sqr(2)", 1.4142135f}, {"sqr(0)", 0},
      {"ln(1)", 0},           {"log(exp(2))", 2},     {"ln(2)", 0.6931472f},
      {"actn(1)", 0.7853982f},                        // pi/2 - atan(1)
      {"actn(0)", 1.5707964f},                        {"actn(-1)", 2.3561945f},
      {"asin(1)", 1.5707964f}, {"asin(-1)", -1.5707964f},
      {"acos(1)", 0},         {"acos(-1)", 3.1415927f}, {"acos(0)", 1.5707964f},
  };
  Class1 parser;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // EXPECT_FLOAT_EQ allows a few units in the last place, since these values come from library
    // functions rather than exact arithmetic.
    EXPECT_FLOAT_EQ(parser.ParseExpression(c.text), c.value);
    EXPECT_TRUE(parser.ParseOk());
  }
}

// A failing text paired with the exact LastErrorDescription it must leave; an empty description
// means the parse stops without naming a cause.
struct FailureCase {
  const char* text;
  const char* description;
};

// Every failure returns 0 with ParseOk false, so a caller has to check ParseOk to tell a failure
// from a true zero. "100000" passed above but "100001" and "50000*3" fail here, so results beyond
// 100000 in magnitude fail whether read or computed. An exponent ("1E5"), a leading dot, a doubled
// sign and any blank also stop the parse.
TEST(ParserTest, FailuresGiveZeroAndDescription) {
  const FailureCase cases[] = {
      {"", ""},                  {"100001", ""},          {"50000*3", ""},
      {"--2", ""},               {"+-2", ""},             {"1.5.2", ""},
      {".5", ""},                {"1E5", ""},             {"(1", "')' Expected"},
      {"1)", ""},                {"()", ""},              {"2(3)", ""},
      {"2x", ""},                {"1,5", ""},             {" 1", ""},
      {"1 +2", ""},              {"1/0", "Division by Zero!"},
      {"sin 1", "Constant name sin does not exist"},
      {"pi", "Constant name pi does not exist"},
      {"X+1", "Constant name X does not exist"},
      {"sqrt(4)", "Function sqrt Does not exist"},
      {"log10(1)", "Function log10 Does not exist"},
      {"min(1,2)", ""},  // the comma stops it before the name is looked up
      {"sin(1", "')' Expected"},
      {"ctan(0)", "Division by Zero!"},
      {"0^-1", "Division by Zero!"},
      {"1+\xE4\xB8\x80", ""},  // a non-ASCII character
  };
  Class1 parser;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parser.ParseExpression(c.text), 0);
    EXPECT_FALSE(parser.ParseOk());
    EXPECT_EQ(parser.LastErrorDescription(), c.description);
  }
}

// A 400-digit run fails even when multiplied by 0, so the number fails while it is read, before
// the product. The last text is 1 followed by 330 zeros, beyond even the double range, once its
// leading zeros are dropped.
TEST(ParserTest, DomainAndRangeFailures) {
  const std::string cases[] = {"asin(2)", "acos(-1.5)", "(-8)^(1/3)", "exp(100)", "sqr(-1)",
                               "ln(0)",   "log(-1)",    "10^39",      "99999999999999999999999999999999999999999",
                               // digit runs beyond even the 64-bit range
                               std::string(400, '9'), std::string(400, '9') + "*0",
                               "0" + std::string(330, '0') + "1" + std::string(330, '0') + ".5"};
  Class1 parser;
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(parser.ParseExpression(text), 0);
    EXPECT_FALSE(parser.ParseOk());
  }
  // Underflow is no failure, in arithmetic and in a number's own digits.
  const std::pair<std::string, float> underflows[] = {
      {"10^-50", 0}, {"0." + std::string(400, '0') + "1", 0}, {"1+0." + std::string(400, '0') + "1", 1}};
  // An underflow becomes 0 with ParseOk true: 10^-50 and a run of 400 zeros before a 1 both read
  // as 0, and adding 1 gives exactly 1.
  for (const auto& [text, value] : underflows) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(parser.ParseExpression(text), value);
    EXPECT_TRUE(parser.ParseOk());
  }
}

// LastErrorSource lists the parsing steps that were active at the stop, joined by "->"; a name
// that is not built in adds CallBuiltinFunction to the end of the trail.
TEST(ParserTest, StopPositionAndTrail) {
  Class1 parser;
  parser.ParseExpression("1+*2");
  EXPECT_EQ(parser.LastErrorPosition(), 3);
  EXPECT_EQ(parser.LastErrorSource(), "ParseNumExp->ParseTerm->ParseTerm->ParseAtom");

  parser.ParseExpression("1+");
  EXPECT_EQ(parser.LastErrorSource(), "ParseNumExp->ParseTerm->ParseTerm->ParseAtom");

  parser.ParseExpression("sqrt(4)");
  EXPECT_EQ(parser.LastErrorSource(),
            "ParseNumExp->ParseTerm->ParseTerm->ParseAtom->CallBuiltinFunction");

  // A division by zero is reported from ParseTerm, after both operands were read, and not from
  // ParseAtom.
  parser.ParseExpression("1/0");
  EXPECT_EQ(parser.LastErrorSource(), "ParseNumExp->ParseTerm");

  // A success clears the last failure.
  EXPECT_EQ(parser.ParseExpression("1+1"), 2);
  EXPECT_EQ(parser.LastErrorDescription(), "");
  EXPECT_EQ(parser.LastErrorSource(), "");
}

// nested(levels, open) repeats open levels times, then writes "1" and levels closing brackets:
// nested(2, "abs(") is "abs(abs(1))". Brackets and function calls count alike toward kMaxNesting,
// and a leading sign does not lift the limit.
TEST(ParserTest, LengthAndNestingLimits) {
  Class1 parser;
  auto nested = [](int levels, const char* open) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += "1";
    s.append(static_cast<std::size_t>(levels), ')');
    return s;
  };
  EXPECT_EQ(parser.ParseExpression(nested(Class1::kMaxNesting, "(")), 1);
  EXPECT_TRUE(parser.ParseOk());
  EXPECT_EQ(parser.ParseExpression(nested(Class1::kMaxNesting, "abs(")), 1);
  EXPECT_TRUE(parser.ParseOk());
  EXPECT_EQ(parser.ParseExpression(nested(Class1::kMaxNesting + 1, "(")), 0);
  EXPECT_FALSE(parser.ParseOk());
  EXPECT_EQ(parser.ParseExpression(nested(Class1::kMaxNesting + 1, "-sin(")), 0);
  EXPECT_FALSE(parser.ParseOk());
  // Far deeper than the limit still fails cleanly, without exhausting the stack.
  EXPECT_EQ(parser.ParseExpression(std::string(200000, '(')), 0);
  EXPECT_FALSE(parser.ParseOk());

  // The sum grows by "+0" while it still fits, so it ends at kMaxTextLength or one less. One more
  // "+0" pushes it one or two past the limit, and the same sum then fails.
  std::string sum = "1";
  while (sum.size() + 2 <= Class1::kMaxTextLength) sum += "+0";
  EXPECT_EQ(parser.ParseExpression(sum), 1);
  EXPECT_TRUE(parser.ParseOk());
  sum += "+0";
  EXPECT_GT(sum.size(), Class1::kMaxTextLength);
  EXPECT_EQ(parser.ParseExpression(sum), 0);
  EXPECT_FALSE(parser.ParseOk());
}

// Numbers are read as the nearest double narrowed to 32 bits, for the program's own number
// texts and for long digit runs alike.
TEST(ParserTest, NumbersReadAsNearestDoubleNarrowed) {
  Class1 parser;
  // The fixed seed makes every run try the same 20000 numbers.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-6, 5);
  for (int i = 0; i < 20000; ++i) {
    // The value is 10^m times a factor from 1 to 2, with m drawn from -6 to 5; for example m = 2
    // and factor 1.5 give 150.
    const double v = std::pow(10.0, magnitude(random)) * (1 + (random() % 1000) / 999.0);
    std::string text = NumberText(v);
    // Every third text gets up to five more digits, so its value differs from v and its digit run
    // is longer.
    if (i % 3 == 0) text += std::to_string(random() % 100000);  // longer runs
    SCOPED_TRACE(text);
    // Texts with an exponent are skipped because the parser rejects "E", and "0" is what
    // NumberText writes for values below 0.00001.
    if (text == "0" || text.find('E') != std::string::npos) continue;
    // The expected value is strtod's nearest double narrowed to float. Beyond kResultBound the
    // parse must fail; otherwise the result must match bit for bit.
    const float expected = static_cast<float>(std::strtod(text.c_str(), nullptr));
    const float got = parser.ParseExpression(text);
    if (std::fabs(expected) > Class1::kResultBound) {
      EXPECT_FALSE(parser.ParseOk());
    } else {
      ASSERT_TRUE(parser.ParseOk());
      ASSERT_EQ(got, expected);
    }
  }
}

// Names are matched regardless of case and of blanks around them (" sin "). sqrt, pi, min and
// log10, which fail above with their descriptions, are not built in, and neither is the empty
// name.
TEST(ParserTest, BuiltinNames) {
  for (const char* name : {"COS", "sin", "Tan", "ctan", "ABS", "ln", "LOG", "asin", "acos",
                           "atn", "actn", "exp", "sqr", " sin "}) {
    EXPECT_TRUE(Class1::IsBuiltinFunction(name)) << name;
  }
  for (const char* name : {"sqrt", "pi", "min", "if", "log10", "", "e", "sinh"}) {
    EXPECT_FALSE(Class1::IsBuiltinFunction(name)) << name;
  }
}

}  // namespace
}  // namespace velmora::eval
