// Formula text rewriting: the number texts, the number writers, the preparing members (with
// built-in function names kept whole), the minus rewriting and the small text members.
#include "eval/formula_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "eval/evaluation.h"
#include "eval/parser.h"

namespace velmora::eval {
namespace {

TEST(NumberTextTest, BitExactTexts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.1f, "1.10000002384186"},
      {0.00005f, "0.0000499"},
      {1e15, "1E+15"},
      {2, "2"},
      {-1.5, "-1.5"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {0.1f, "0.100000001490116"},
      {0.1, "0.1"},
      {0.05f, "0.05"},
      {-0.0625, "-0.0625"},
      {0, "0"},
      {0.000009, "0"},
      {0.00001, "0"},
      {-0.00001, "0"},
      {0.0000100001, "0.00001"},
      {0.0123456789, "0.0123456"},   // cut toward zero to seven decimals
      {-0.0123456789, "-0.0123456"},
      {0.0999999999, "0.0999999"},
      {0.12345678901234567, "0.123456789012346"},
      {12345.678, "12345.678"},
      {100000, "100000"},
      {999999999999999, "999999999999999"},
      {999999999999999.9, "1E+15"},
      {1.5e16, "1.5E+16"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {-2e20, "-2E+20"},
      {1e100, "1E+100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.value), c.text);
  }
  // Texts of non-finite values are no numbers, so an evaluation at such a value fails.
  Class1 parser;
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    parser.ParseExpression("(" + NumberText(v) + ")");
    EXPECT_FALSE(parser.ParseOk()) << NumberText(v);
  }
}

TEST(NumberWriterTest, WritesEveryOccurrenceOfItsLetter) {
  const struct {
    const char* text;
    double value;
    const char* result;
  } cases[] = {
      {"(x)^2", 0.5, "(0.5)^2"},
      {"(x)^2", -0.5, "(-0.5)^2"},
      {"(x)^2", 0, "(0)^2"},
      {"(x)^2", 0.000009, "(0)^2"},
      {"(x)^2", 0.05f, "(0.05)^2"},
      {"(x)^2", -0.0625, "(-0.0625)^2"},
      {"(x)^2", 2, "(2)^2"},
      {"exp(x)", 1.5, "exp(1.5)"},
      {"e(x)p((x))", 1.5, "e(1.5)p((1.5))"},
      {"X+1", 3, "X+1"},
      {"x*x", 1, "1*1"},
      {"", 1, ""},
      {"exp*x", 2, "exp*2"},  // the x of exp is never written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    ReplaceX(t, c.value);
    EXPECT_EQ(t, c.result);
  }
  std::string t = "(u)*(v)+(t)+(y)+(z)";
  Replaceu(t, 1);
  Replacev(t, 2);
  ReplaceDt(t, 3);
  Replacey(t, 4);
  Replacez(t, 5);
  EXPECT_EQ(t, "(1)*(2)+(3)+(4)+(5)");
  // Letters of built-in names followed by "(" stay.
  t = "tan((t))+atn((t))+actn((t))+ctan((t))";
  ReplaceDt(t, 0.5);
  EXPECT_EQ(t, "tan((0.5))+atn((0.5))+actn((0.5))+ctan((0.5))");
}

TEST(PreparationTest, BracketingAndRenaming) {
  const struct {
    void (*member)(std::string&);
    const char* text;
    const char* result;
  } cases[] = {
      {Replaceq, "x*x", "(x)*(x)"},
      {Replaceqy, "yy", "(y)(y)"},
      {Replaceqz, "z^2-z", "(z)^2-(z)"},
      {Replaceqt, "t", "(t)"},
      {Replacequ, "u+u", "(u)+(u)"},
      {Replaceqv, "v", "(v)"},
      {Replacexr, "r*r", "x*x"},
      {Replaceyt, "t", "y"},
      {Replacezp, "p", "z"},
      {ReplaceSz, "z", "x"},
      {Replacexy, "y", "x"},
      {Replacet, "t", "x"},
      {Replacexu, "u", "x"},
      {Replacexv, "v", "x"},
      {ReplaceZ0, "z*z", "0*0"},
      {Replaceq, "", ""},
      {Replaceq, "abc", "abc"},
      // Built-in names followed by "(" keep their letters, in any case.
      {Replaceq, "x*exp(x)", "(x)*exp((x))"},
      {Replaceq, "EXP(x)", "EXP((x))"},
      {Replaceqt, "tan(t)+atn(t)+actn(t)+ctan(t)", "tan((t))+atn((t))+actn((t))+ctan((t))"},
      {Replacexr, "sqr(r)", "sqr(x)"},
      {Replacezp, "exp(p)", "exp(z)"},
      // Words that are no built-in call are rewritten as before.
      {Replaceq, "exp*x", "e(x)p*(x)"},
      {Replacexr, "sqrt(r)", "sqxt(x)"},
      {Replaceq, "max(x,x)", "ma(x)((x),(x))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    c.member(t);
    EXPECT_EQ(t, c.result);
  }
}

TEST(PreparationTest, BuiltinsWorkInEveryCoordinateSystem) {
  EXPECT_EQ(PrepareSolidText("r*tan(t)", true), "(x)*tan((y))");
  const std::string prepared =
      PrepareSolidText("R * tan(t) + SQR(r) + exp(p) + actn(t) + atn(t) + ctan(t)", true);
  EXPECT_EQ(prepared, "(x)*tan((y))+sqr((x))+exp((z))+actn((y))+atn((y))+ctan((y))");
  EXPECT_EQ(PrepareSolidText("x*exp(x) + Z", false), "(x)*exp((x))+(z)");
  std::string t = prepared;
  ReplaceX(t, 4);
  Replacey(t, 0.5);
  Replacez(t, 0);
  ReplaceS(t);
  Class1 parser;
  const double expected = 4 * std::tan(0.5) + 2 + 1 + (std::atan(1.0) * 2 - std::atan(0.5)) +
                          std::atan(0.5) + 1 / std::tan(0.5);
  EXPECT_NEAR(parser.ParseExpression(t), expected, 1e-5);
  EXPECT_TRUE(parser.ParseOk());
}

TEST(PreparationTest, LongRunsOfLetters) {
  // A megabyte run of letters: every x bracketed, each letter of the run looked at once.
  const std::size_t n = 1 << 20;
  std::string run(n, 'x');
  Replaceq(run);
  ASSERT_EQ(run.size(), 3 * n);
  EXPECT_EQ(run.find_first_not_of("(x)"), std::string::npos);
  EXPECT_EQ(run.substr(0, 6), "(x)(x)");
  // A built-in name at the end of a long run is no call: the run is the name.
  std::string t = std::string(n, 'a') + "tan(t)";
  Replaceyt(t);
  EXPECT_EQ(t.substr(t.size() - 7), "ayan(y)");
  t = "tan(" + std::string(n, 't') + ")";
  Replaceqt(t);
  EXPECT_EQ(t.substr(0, 7), "tan((t)");
  // The number writers over such a run.
  std::string numbers = std::string(n, 'y') + "exp(x)";
  Replacey(numbers, 2);
  ReplaceX(numbers, 3);
  EXPECT_EQ(numbers, std::string(n, '2') + "exp(3)");
  // A solid's text as long as the parser reads is prepared.
  const std::string prepared = PrepareSolidText(std::string(Class1::kMaxTextLength, 'z'), true);
  EXPECT_EQ(prepared.size(), 3 * Class1::kMaxTextLength);
}

TEST(PreparationTest, SolidTextsBeyondTheParsersLimitAreLeftAsTheyAre) {
  const std::string huge = std::string(Class1::kMaxTextLength, 'x') + "X";
  EXPECT_EQ(PrepareSolidText(huge, true), huge);
  // Its evaluation fails as the parser fails it.
  auto& s = evalState();
  s = EvalState{};
  s.ExprA = PrepareSolidText(huge, false);
  s.XChanged = true;
  EXPECT_EQ(EvalSurfaceFast(FunctionDef{}, 1, 2, 3), 0);
  EXPECT_TRUE(s.EvalError);
  EXPECT_FALSE(s.ParseOk);
  s = EvalState{};
}

TEST(PreparationTest, TheLimitHoldsForTheTextWithoutItsBlanks) {
  // Blanks, tabs and line ends beyond the parser's limit are squeezed out, and the rest is
  // prepared as if they had never been there.
  const std::string blanks(Class1::kMaxTextLength, ' ');
  struct Case {
    std::string formula;
    bool curved;
    std::string prepared;
  } cases[] = {
      {blanks + "x+1", false, "(x)+1"},
      {blanks + "X + \t1\r\n" + blanks, false, "(x)+1"},
      {"r" + blanks + "*exp(T)", true, "(x)*exp((y))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrepareSolidText(c.formula, c.curved), c.prepared) << c.prepared;
  }
  auto& s = evalState();
  s = EvalState{};
  s.ExprA = PrepareSolidText(blanks + "x+1", false);
  s.XChanged = s.YChanged = true;
  EXPECT_DOUBLE_EQ(EvalSurfaceFast(FunctionDef{}, 0.5, 0, 0), 1.5);
  EXPECT_FALSE(s.EvalError);
  s = EvalState{};
  // Over the limit without its blanks, a text is still left as it was.
  const std::string over = std::string(Class1::kMaxTextLength, 'x') + " +1";
  EXPECT_EQ(PrepareSolidText(over, false), over);
  // Exactly at the limit without its blanks, it is prepared.
  const std::string at = " " + std::string(Class1::kMaxTextLength, 'z') + " ";
  EXPECT_EQ(PrepareSolidText(at, false).size(), 3 * Class1::kMaxTextLength);
}

TEST(PreparationTest, SqueezeSpacesRemovesBlanksAndLineBreaks) {
  std::string t = " x ^2 +\ty\r\n^2 ";
  SqueezeSpaces(t);
  EXPECT_EQ(t, "x^2+y^2");
  // The members without a rule leave the text alone.
  for (auto* member : {ReplaceE, ReplaceRlog, ReplacePI, Replacem}) {
    std::string u = "exp(x) - pi";
    member(u);
    EXPECT_EQ(u, "exp(x) - pi");
  }
}

TEST(MinusRewritingTest, RewritesAndKeepsValues) {
  const struct {
    const char* text;
    const char* result;
    float value;
  } cases[] = {
      {"-1-1", "+(-1)*1+(-1)*1", -2},
      {"2^-3", "2^-3", 0.125f},
      {"1/-2", "1*(-1)/2", -0.5f},
      // A minus after a rewritten one is decided by the rewritten text.
      {"1/--2", "1*(-1)*(-1)/2", 0.5f},
      {"8/--2/2", "8*(-1)*(-1)/2/2", 2},
      {"8/-2/2", "8*(-1)/2/2", -2},
      {"(-0.5)^2", "(+(-1)*0.5)^2", 0.25f},
      {"-0.5^2", "+(-1)*0.5^2", -0.25f},  // the minus now binds more loosely than "^"
      {"2*-3", "2*+(-1)*3", -6},
      {"2^(-1)", "2^(+(-1)*1)", 0.5f},
      {"1+2", "1+2", 3},
  };
  Class1 parser;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    ReplaceS(t);
    EXPECT_EQ(t, c.result);
    EXPECT_EQ(parser.ParseExpression(t), c.value);
  }
  std::string t = "-x-1";
  ReplaceS(t);
  EXPECT_EQ(t, "+(-1)*x+(-1)*1");
  // A solid divided by a doubly negated variable keeps the value of the text.
  t = "(x)/--(y)";
  ReplaceX(t, 6);
  Replacey(t, 3);
  ReplaceS(t);
  EXPECT_EQ(t, "(6)*(-1)*(-1)/(3)");
  EXPECT_EQ(parser.ParseExpression(t), 2);
}

TEST(TextMembersTest, RangeOccurrencesAndDoubleX) {
  std::string t = "abcdef";
  ReplaceRange(t, 2, 3, "XY");
  EXPECT_EQ(t, "aXYdef");
  ReplaceRange(t, 1, 1, "");
  EXPECT_EQ(t, "XYdef");
  for (auto [first, last] : {std::pair{4L, 3L}, {6L, 6L}, {1L, 6L}, {0L, 1L}}) {
    std::string u = "XYdef";
    ReplaceRange(u, first, last, "!");
    EXPECT_EQ(u, "XYdef") << first << ".." << last;
  }
  EXPECT_EQ(NumOccStr("aaa", "aa"), 2);
  EXPECT_EQ(NumOccStr("abc", "d"), 0);
  EXPECT_EQ(NumOccStr("abc", ""), 0);
  EXPECT_FALSE(ISXX("xx"));
  EXPECT_FALSE(ISXX("a*xx"));
  EXPECT_TRUE(ISXX("x*x"));
  EXPECT_TRUE(ISXX(""));
}

}  // namespace
}  // namespace velmora::eval
