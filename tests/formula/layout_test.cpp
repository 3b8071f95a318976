// The frame of the formula display on a canvas with round metrics: plain text, joins around
// a printed sign, fractions, powers and subscripts, the pen width and the saved settings.
#include "formula_fixture.h"

namespace velmora::formula {
namespace {

using testing::Call;
using testing::ExpectBox;
using testing::ExpectCalls;
using Frame = testing::RoundMetrics;

TEST_F(Frame, EmptyTextIsAnEmptyBoxAndDrawsNothing) {
  ExpectBox(Measure(""), 0, 0, 0);
  Draw("", 100, 200);
  EXPECT_TRUE(canvas.calls.empty());
}

// Lower-case pi becomes π, so "spin" measures three characters, 390; "Pi" keeps both letters, and
// Draw prints at 13 points, the size 260 divided by 20.
TEST_F(Frame, PlainTextShowsPiAsTheGreekLetter) {
  ExpectBox(Measure("2pi"), 260, 260, 130);  // "2π": two characters
  ExpectBox(Measure("spin"), 260, 390, 130);
  ExpectBox(Measure("Pi"), 260, 260, 130);
  Draw("spin", 100, 200);
  ExpectCalls(canvas.calls, {{"Print", {100, 200}, "sπn"}});
  EXPECT_DOUBLE_EQ(canvas.calls[0].size, 13);
  Draw("Pi a", 0, 0);
  EXPECT_EQ(canvas.calls.back().text, "Pi a");
}

// The exponent is 0.8 × 260 = 208 high (10.4 points) and overlaps the base by 104, so the base
// prints at 200 + 104 and the box is 104 + 260 = 364 high and 130 + 104 wide.
TEST_F(Frame, PowerSetsTheExponentAtEightTenthsOverlappingTheBase) {
  ExpectBox(Measure("x^2"), 364, 234, 234);
  Draw("x^2", 100, 200);
  ExpectCalls(canvas.calls, {{"Print", {100, 304}, "x"}, {"Print", {230, 200}, "2"}});
  EXPECT_FLOAT_EQ(canvas.calls[0].size, 13);
  EXPECT_FLOAT_EQ(canvas.calls[1].size, 10.4f);
}

// An empty exponent gives the box and the print of x alone.
TEST_F(Frame, EmptyExponentLeavesTheBaseAlone) {
  ExpectBox(Measure("x^"), 260, 130, 130);
  Draw("x^", 100, 200);
  ExpectCalls(canvas.calls, {{"Print", {100, 200}, "x"}});
}

TEST_F(Frame, PowerOfAPowerShrinksAndOverlapsAtEachLevel) {
  // a^(b^c): b at 208 and c at 166.4, each exponent overlapping by 0.4 of its base's size.
  FormulaBox bc = Measure("b^c", 208);
  ExpectBox(bc, 208 + 166.4f - 83.2f, 104 + 83.2f, 104 + 166.4f - 83.2f);
  // The outer box adds bc's height, less its 104 overlap, above a's 260, and adds bc's width to
  // a's 130.
  ExpectBox(Measure("a^b^c"), 260 + bc.Height - 104, 130 + bc.Width, 130 + bc.Height - 104);
  Draw("a^b^c");
  ExpectCalls(canvas.calls, {{"Print", {0, bc.Height - 104}, "a"},
                             {"Print", {130, 166.4 - 83.2}, "b"},
                             {"Print", {234, 0}, "c"}});
}

// The 208-high subscript starts at 200 + 156, so 104 of it hangs below the base and the box grows
// to 364.
TEST_F(Frame, SubscriptHangsHalfBelowTheBase) {
  ExpectBox(Measure("x_1"), 364, 234, 130);
  Draw("x_1", 100, 200);
  ExpectCalls(canvas.calls, {{"Print", {100, 200}, "x"}, {"Print", {230, 356}, "1"}});
}

// "a" is centred at (390 − 130) / 2 = 130 over "bcd"; the bar runs from 9 to 390 − 9 at y 260.
TEST_F(Frame, FractionCentresOnTheWiderPartWithABarInsetByATenthOfASpace) {
  ExpectBox(Measure("a/bcd"), 520, 390, 260);
  Draw("a/bcd");
  // The bar uses the space of the font in force (9 points here: 90 units).
  ExpectCalls(canvas.calls, {{"Line", {9, 260, 381, 260}},
                             {"Print", {130, 0}, "a"},
                             {"Print", {0, 260}, "bcd"}});
}

TEST_F(Frame, LeadingMinusHasAnEmptyLeftOperand) {
  ExpectBox(Measure("-x"), 260, 260, 130);
  // The empty left operand takes no width: the minus prints at 50 and x follows one character
  // later, at 180.
  Draw("-x", 50, 60);
  ExpectCalls(canvas.calls, {{"Print", {50, 60}, "-"}, {"Print", {180, 60}, "x"}});
}

TEST_F(Frame, JoinCentresAShortOperandOnATallOnesAxis) {
  ExpectBox(Measure("a/b+c"), 520, 390, 260);
  Draw("a/b+c");
  // The + and c print at y 130, so their 260 height centres on the fraction's bar at 260.
  ExpectCalls(canvas.calls, {{"Line", {9, 260, 121, 260}},
                             {"Print", {0, 0}, "a"},
                             {"Print", {0, 260}, "b"},
                             {"Print", {130, 130}, "+"},
                             {"Print", {260, 130}, "c"}});
}

TEST_F(Frame, PrintedSignsTakeTheirOwnWidth) {
  struct Case {
    const char* text;
    const char* sign;
    float width;
  };
  for (const Case& c : {Case{"a=b", "=", 390}, Case{"a<b", "<", 390}, Case{"f'''x", "'''", 650},
                        Case{"a,b", ",", 390}, Case{"a：b", "：", 390}, Case{"a#//b", "//", 520}}) {
    SCOPED_TRACE(c.text);
    canvas.calls.clear();
    // Each sign is one character wide except ''' (390) and // (260), so the right operand starts
    // at width − 130.
    ExpectBox(Measure(c.text), 260, c.width, 130);
    Draw(c.text);
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[1].text, c.sign);
    EXPECT_NEAR(canvas.calls[2].args[0], c.width - 130, 0.01);
  }
}

TEST_F(Frame, SignlessJoinsSetTheOperandsSideBySide) {
  for (const char* text : {"a`b", "a:b"}) {
    canvas.calls.clear();
    ExpectBox(Measure(text), 260, 260, 130);
    Draw(text, 10, 20);
    // No sign is printed: b follows a directly, at 10 + 130.
    ExpectCalls(canvas.calls, {{"Print", {10, 20}, "a"}, {"Print", {140, 20}, "b"}});
  }
}

TEST_F(Frame, LineWidthFollowsTheSizeAndIsRestored) {
  struct Case {
    float size;
    int width;
  };
  // The cases fit size over 200 rounded half to even: 300 gives 1.5 → 2, 500 gives 2.5 → 2 and 520
  // gives 2.6 → 3.
  for (const Case& c : {Case{260, 1}, Case{208, 1}, Case{300, 2}, Case{500, 2}, Case{520, 3}}) {
    canvas.calls.clear();
    // Setting 7 and 11 first lets the checks below show that both are restored after drawing.
    canvas.SetLineWidth(7);
    canvas.SetFontSize(11);
    Draw("a/b", 0, 0, c.size);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].lineWidth, c.width) << c.size;
    EXPECT_EQ(canvas.LineWidth(), 7);
    EXPECT_DOUBLE_EQ(canvas.FontSize(), 11);
  }
}

TEST_F(Frame, MeasuringDrawsNothingAndKeepsTheFontSize) {
  canvas.SetFontSize(7.5);
  Measure("sum(a_i,i=1,n)+int(f,x,0,1)*list(a;b)");
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_DOUBLE_EQ(canvas.FontSize(), 7.5);
}

}  // namespace
}  // namespace velmora::formula
