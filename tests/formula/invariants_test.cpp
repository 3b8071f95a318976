// Properties that hold for every formula: the canvas's font size and line width are as
// before after measuring and drawing, the ink stays inside the measured box, and deep,
// long or costly texts end cleanly.
#include <string>
#include <vector>

#include "formula_fixture.h"

namespace velmora::formula {
namespace {

using testing::Bounds;
using testing::InkBounds;

void ExpectBoxNonEmpty(const FormulaBox& b) {
  EXPECT_GT(b.Width, 0);
  EXPECT_GT(b.Height, 0);
}

// One or more formulas for every construct, with non-empty operands.
const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> corpus = {
      "(x^2+y^2-1)*(x^2+z^2-1)-1=0", "y^2-x-z^2=0", "(5*cos(z)^2-1)/3-x=0",
      "sint*sin(p^2)-r=0", "1-x=0", "(cosu*cosv,cosu*sinv,sinu)", "2pi", "a+b-c", "a=b<c>d",
      "f'(x)+f''(x)+f'''(x)", "a,b：c", "a#//b", "x@0", "a~b", "a==b", "a<=b", "a<>b", "a>=b",
      "a#+-b", "a#<b", "a#>b", "#lapf", "a#asb", "a#sob", "a#eA", "a*b", "a&b", "a#/b",
      "qd(ABC,DEF)", "xs(ABC,DEF)", "a#-+b", "a#->b", "a#<->b", "a#fA", "A#uB", "A#nB",
      "A#cB", "A#c_B", "A#dB", "A#d_B", "vert(a,b)", "a`b", "a:b", "a/bcd", "(a+b)/(c-d)",
      "x^2", "x^(n+1)", "a^b^c", "x_1", "x_1^2", "(x_1)^2", "f(x)", "f(x,y)", "(a+b)",
      "f(a/b/c)", "sin(x)", "sin(x+1)", "sin(x)^2", "abs(x-1)", "conj(z)", "vec(AB)",
      "arc(AB)", "arc(i)", "sum(a_i,i=1,n)", "sum((a/b)/(c/d),i,n)", "prod(x,1/2,3)",
      "or(A_i,i=1,n)", "and(A_i,i=1,n)", "or((a/b)/(c/d),i,n)", "int(f,x,a,b)",
      "int((a/b)/(c/d),x,0,1)", "int(a/(b/c/d),x,u,v)", "int2(f,x,y,D)",
      "int3(f,x,y,z,V)", "intc(f,t,C)", "ints(f,x,y,S)",
      "tri(ABC)", "ang(ABC)", "sqr(x)", "sqr(a/b)", "sqrtn(3,a/b)", "sym(alpha)",
      "sym(tashe)", "sym(inf)", "sym(foo)", "lim(f,x,0)", "lim(a/b,x,0,y,1)",
      "list(a;b)", "list(x+1;y/2;z)", "log(2,x)", "diff(f,2,x)", "diff2(f,x,1,y,2)",
      "vec(a)^2+abs(sum(x_i^2,i=1,n))/sqr(int(f(t),t,0,x))", "lim(sum(1/n^2,n=1,k),k,sym(inf))",
  };
  return corpus;
}

class EveryFormula : public testing::RoundMetrics,
                     public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryFormula, RestoresTheCanvasSettings) {
  canvas.SetFontSize(8.25);
  canvas.SetLineWidth(4);
  MeasureFormula(canvas, GetParam(), 260);
  EXPECT_DOUBLE_EQ(canvas.FontSize(), 8.25);
  DrawFormula(canvas, GetParam(), 260, 100, 200);
  EXPECT_DOUBLE_EQ(canvas.FontSize(), 8.25);
  EXPECT_EQ(canvas.LineWidth(), 4);
  EXPECT_EQ(canvas.FontName(), "Arial");
}

TEST_P(EveryFormula, DrawsInsideItsMeasuredBox) {
  const float x = 1000, y = 2000;
  FormulaBox box = Measure(GetParam());
  Draw(GetParam(), x, y);
  Bounds ink = InkBounds(canvas);
  ASSERT_FALSE(ink.empty());
  const double slack = 0.5;
  EXPECT_GE(ink.left, x - slack);
  EXPECT_GE(ink.top, y - slack);
  EXPECT_LE(ink.right, x + box.Width + slack);
  EXPECT_LE(ink.bottom, y + box.Height + slack);
}

INSTANTIATE_TEST_SUITE_P(Corpus, EveryFormula, ::testing::ValuesIn(Corpus()));

// Where the layout itself places ink beyond the box: the parallelogram leans 100 twips to
// the left of its box, the wide oval of a surface integral over a tall integrand reaches
// 0.2 TW("a") + 100 twips to the left, and a subscript more than twice as tall as its base
// rises above the base's top.
using Overhangs = testing::RoundMetrics;

TEST_F(Overhangs, AreThoseOfTheLayoutAndNoMore) {
  struct Case {
    const char* text;
    double left, top;  // how far the ink reaches left of and above the box
  };
  for (const Case& c : {Case{"para(ABCD)", 100, 0}, Case{"ints((a/b)/(c/d),x,y,S)", 152, 0},
                        Case{"a_(b/c/d)", 0, 52}}) {
    SCOPED_TRACE(c.text);
    canvas.calls.clear();
    FormulaBox box = Measure(c.text);
    Draw(c.text, 1000, 2000);
    Bounds ink = InkBounds(canvas);
    EXPECT_NEAR(1000 - ink.left, c.left, 0.5);
    EXPECT_NEAR(2000 - ink.top, c.top, 0.5);
    EXPECT_LE(ink.right, 1000 + box.Width + 0.5);
    EXPECT_LE(ink.bottom, 2000 + box.Height + 0.5);
  }
}

// Texts that would nest deeper than the bound, run longer than it, or multiply their work
// end cleanly: what lies beyond the bound is neither measured nor drawn.
using Bounded = testing::RoundMetrics;

std::string Repeat(std::string_view piece, size_t n) {
  std::string out;
  out.reserve(piece.size() * n);
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

TEST_F(Bounded, DeepNestingStopsAtTheDepthBound) {
  const std::string deep = Repeat("(", 20000) + "x" + Repeat(")", 20000);
  // A small size keeps every bracket within the 16-bit positions of the glyphs.
  FormulaBox box = Measure(deep, 26);
  EXPECT_NEAR(box.Width, 26.0 * kMaxFormulaDepth, 0.5);
  Draw(deep, 0, 0, 26);
  // Each level draws one pair of brackets; the levels past the bound draw nothing.
  EXPECT_EQ(canvas.Calls("Arc").size(), 4u * kMaxFormulaDepth);
  EXPECT_TRUE(canvas.Calls("Print").empty());
  EXPECT_DOUBLE_EQ(canvas.FontSize(), 9);
  EXPECT_EQ(canvas.LineWidth(), 1);
}

TEST_F(Bounded, LongChainsShowTheirFirstTermsOnly) {
  const std::string chain = Repeat("a+", 30000) + "a";  // 60001 characters
  ASSERT_LE(chain.size(), kMaxFormulaText);
  FormulaBox box = Measure(chain);
  Draw(chain);
  auto prints = canvas.Calls("Print");
  // 199 left operands and 200 signs; the rest lies past the depth bound.
  EXPECT_EQ(prints.size(), 2u * kMaxFormulaDepth - 1);
  EXPECT_NEAR(box.Width, 130.0 * prints.size(), 0.5);
  for (const std::string& piece : {Repeat("a*", 32000) + "a", Repeat("a/", 32000) + "a",
                                   Repeat("x^", 32000) + "x", Repeat("sin(", 8000) + "x" + Repeat(")^2", 8000)}) {
    SCOPED_TRACE(piece.substr(0, 12));
    canvas.calls.clear();
    Measure(piece);
    Draw(piece);
    EXPECT_FALSE(canvas.calls.empty());
    EXPECT_DOUBLE_EQ(canvas.FontSize(), 9);
  }
}

TEST_F(Bounded, TextsBeyondTheLengthBoundAreNotShown) {
  const std::string text = Repeat("a", kMaxFormulaText + 1);
  FormulaBox box = Measure(text);
  EXPECT_EQ(box.Width, 0);
  EXPECT_EQ(box.Height, 0);
  Draw(text);
  EXPECT_TRUE(canvas.calls.empty());
  ExpectBoxNonEmpty(Measure(Repeat("a", kMaxFormulaText)));
}

TEST_F(Bounded, WorkThatDoublesAtEveryLevelEnds) {
  // The order of a derivative appears twice in its text: nesting doubles the work.
  std::string text = "x";
  for (int i = 0; i < 40; ++i) text = "diff(f," + text + ",x)";
  Measure(text);
  Draw(text);
  EXPECT_FALSE(canvas.calls.empty());
  EXPECT_LT(canvas.calls.size(), kFormulaWorkBudget / 64);
  EXPECT_DOUBLE_EQ(canvas.FontSize(), 9);
  EXPECT_EQ(canvas.LineWidth(), 1);
}

}  // namespace
}  // namespace velmora::formula
