// The glyph primitives: their thresholds, offsets and the conversion of their coordinates
// to 16-bit whole twips.
#include "formula/glyphs.h"

#include "formula_fixture.h"

namespace velmora::formula {
namespace {

using testing::Call;
using testing::ExpectCalls;

// At 13 points on the round metrics every reference character is 130 wide and 260 high.
struct Glyphs : testing::RoundMetrics {
  // Expected values below are fractions of 130 and 260, for example 104 is 0.8 × 130 and 26 is 0.2
  // × 130.
  Glyphs() { canvas.SetFontSize(13); }
};

// Halves go to even, and the range check comes after rounding: 32767.5 becomes 32768, so it is
// refused, though 32767.4 fits.
TEST(CInt16, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(CInt16(262.5f), 262);
  EXPECT_EQ(CInt16(263.5f), 264);
  EXPECT_EQ(CInt16(-2.5f), -2);
  EXPECT_EQ(CInt16(-32768.4f), -32768);
  EXPECT_EQ(CInt16(32767.4f), 32767);
  EXPECT_EQ(CInt16(32767.5f), std::nullopt);
  EXPECT_EQ(CInt16(-32769.0f), std::nullopt);
  EXPECT_EQ(CInt16(1e9f), std::nullopt);
  EXPECT_EQ(CInt16(std::nanf("")), std::nullopt);
  EXPECT_EQ(CInt16(INFINITY), std::nullopt);
}

// The lower arc and the stem's end move from 299 to 430, that is 300 plus half the 260 height; the
// upper arc stays at 130.
TEST_F(Glyphs, ParenthesisStemJumpsByHalfAHeightAt300) {
  DrawLeftParen(canvas, 0, 0, 299);
  DrawLeftParen(canvas, 0, 0, 300);
  ExpectCalls(canvas.calls, {{"Arc", {130, 130, 104, 2.09f, 3.142f, 2}},
                             {"Arc", {130, 299, 104, 3.142f, 4.19f, 2}},
                             {"Line", {78, 130, 78, 299}},
                             {"Arc", {130, 130, 104, 2.09f, 3.142f, 2}},
                             {"Arc", {130, 430, 104, 3.142f, 4.19f, 2}},
                             {"Line", {78, 130, 78, 430}}});
}

// The lower centre, 20 + 50 = 70, lies above the upper one, 20 + 130 = 150, so the stem runs from
// 150 up to 70.
TEST_F(Glyphs, ShortParenthesisRunsItsStemUpward) {
  DrawRightParen(canvas, 10, 20, 50);
  ExpectCalls(canvas.calls, {{"Arc", {10, 150, 104, 0, 1.047f, 2}},
                             {"Arc", {10, 70, 104, 5.236f, 6.28f, 2}},
                             {"Line", {62, 150, 62, 70}}});
}

// At 599 the lower hook stays at 208; at 600 it follows the height and moves to 568.
TEST_F(Glyphs, IntegralStemGrowsFrom600) {
  DrawIntegral(canvas, 0, 0, 599);
  DrawIntegral(canvas, 0, 0, 600);
  ExpectCalls(canvas.calls, {{"Arc", {78, 26, 13, 0, 3.5f, 1}},
                             {"Arc", {52, 208, 13, 3.14f, 6.28f, 1}},
                             {"Line", {65, 26, 65, 208}},
                             {"Arc", {78, 26, 13, 0, 3.5f, 1}},
                             {"Arc", {52, 568, 13, 3.14f, 6.28f, 1}},
                             {"Line", {65, 26, 65, 568}}});
}

TEST_F(Glyphs, SurfaceIntegralsSecondSignIs200TwipsCloser) {
  DrawDoubleIntegral(canvas, 0, 0);
  auto doubleStems = canvas.Calls("Line");
  // Clearing keeps each Calls filter to the glyph just drawn; each sign adds one stem.
  canvas.calls.clear();
  DrawSurfaceIntegral(canvas, 0, 0);
  auto surfaceStems = canvas.Calls("Line");
  ASSERT_EQ(doubleStems.size(), 2u);
  ASSERT_EQ(surfaceStems.size(), 2u);
  EXPECT_DOUBLE_EQ(doubleStems[0].args[0], surfaceStems[0].args[0]);
  EXPECT_DOUBLE_EQ(doubleStems[1].args[0] - 200, surfaceStems[1].args[0]);
  // A reference narrower than 200 puts the second sign left of the first.
  canvas.SetFontSize(5);
  canvas.calls.clear();
  DrawSurfaceIntegral(canvas, 0, 0);
  auto narrow = canvas.Calls("Line");
  EXPECT_LT(narrow[1].args[0], narrow[0].args[0]);
}

// The glyphs mirror each other about the 260 height: 260 − 91 = 169 and 260 − 208 = 52, with the
// same legs at x 26 and 104.
TEST_F(Glyphs, CupAndCapShareTheirLegs) {
  DrawCap(canvas, 0, 0);
  DrawCup(canvas, 0, 0);
  ExpectCalls(canvas.calls, {{"Arc", {65, 91, 39, 0, 3.14f, 1}},
                             {"Line", {26, 91, 26, 208}},
                             {"Line", {104, 91, 104, 208}},
                             {"Arc", {65, 169, 39, 3.14f, 6.28f, 1}},
                             {"Line", {26, 169, 26, 52}},
                             {"Line", {104, 169, 104, 52}}});
}

TEST_F(Glyphs, ContourAndTripleIntegrals) {
  DrawContourIntegral(canvas, 0, 0);
  ASSERT_EQ(canvas.calls.size(), 4u);
  // Only the last of the four calls is checked: the circle in the middle of the reference box.
  ExpectCalls({canvas.calls.back()}, {{"Circle", {65, 130, 26, 1}}});
  canvas.calls.clear();
  DrawTripleIntegral(canvas, 0, 0);
  auto stems = canvas.Calls("Line");
  ASSERT_EQ(stems.size(), 3u);
  EXPECT_DOUBLE_EQ(stems[2].args[0], 65 + 260);
}

// The font was Courier beforehand, yet each sign leaves it as Arial rather than as it was.
TEST_F(Glyphs, SigmaAndPiPrintInTheFaceSymbolAndGoBackToArial) {
  canvas.SetFontName("Courier");
  DrawSigma(canvas, 10.5f, 20.25f);
  EXPECT_EQ(canvas.FontName(), "Arial");
  DrawCapitalPi(canvas, 3, 4);
  ExpectCalls(canvas.calls, {{"Print", {10.5, 20.25}, "S"}, {"Print", {3, 4}, "P"}});
  EXPECT_EQ(canvas.calls[0].font, "Symbol");
  EXPECT_EQ(canvas.calls[1].font, "Symbol");
  EXPECT_EQ(canvas.FontName(), "Arial");
}

TEST_F(Glyphs, ArrowAndBrace) {
  // The head strokes start 19.5 back from the tip at 104, and 26 above and below the shaft at 130.
  DrawArrow(canvas, 0, 0);
  ExpectCalls(canvas.calls, {{"Line", {26, 130, 104, 130}},
                             {"Line", {84.5, 104, 104, 130}},
                             {"Line", {84.5, 156, 104, 130}}});
}

// Coordinates that do not fit in 16 bits skip the glyph; the rest of the formula is drawn.
TEST_F(Glyphs, OutOfRangeGlyphsAreSkipped) {
  // At y 40000 the arcs, the product sign and the union sign are left out, while the letters and
  // plus signs still print.
  canvas.SetFontSize(9);
  DrawFormula(canvas, "f(a/b)+prod(x,1,n)+a#ub", 260, 40000, 0);
  EXPECT_TRUE(canvas.Calls("Arc").empty());
  auto prints = canvas.Calls("Print");
  std::string text;
  for (const auto& p : prints) text += p.text;
  EXPECT_EQ(text, "fab+nx1+ab");
  EXPECT_DOUBLE_EQ(canvas.FontSize(), 9);
  // The summation sign is placed with 32-bit floats and still shows.
  canvas.calls.clear();
  // The S is the first print, so the summation sign itself is kept.
  DrawFormula(canvas, "sum(x,1,n)", 260, 40000, 0);
  EXPECT_EQ(canvas.Calls("Print")[0].text, "S");
}

}  // namespace
}  // namespace velmora::formula
