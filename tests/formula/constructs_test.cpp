// Boxes and drawing calls of the constructs, one representative formula per family, on the
// canvas with round metrics (a character is size / 2 wide, a line size high).
#include "formula_fixture.h"

namespace velmora::formula {
namespace {

using testing::Call;
using testing::ExpectBox;
using testing::ExpectCalls;
using Constructs = testing::RoundMetrics;

TEST_F(Constructs, LessOrEqualIsDrawnWithThreeLines) {
  // The box is one line high (260) and three cells wide (a, the sign's cell and b), with its axis
  // at mid-line, 130.
  ExpectBox(Measure("a<=b"), 260, 390, 130);
  Draw("a<=b");
  // u = 0.05 W("ci.s") = 26; x1 = 156; x2 = x1 + 0.75 TW = 253.5; Yc = 130, TH = 260.
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                             {"Line", {156, 156, 253.5, 195}},
                             {"Line", {156, 104, 253.5, 143}},
                             {"Line", {156, 104, 253.5, 52}},
                             {"Print", {260, 0}, "b"}});
}

TEST_F(Constructs, NotEqualPrintsAnEqualsSignAndASlash) {
  // Both spellings give the same calls: "=" is printed in the middle cell at x 130, and a slash is
  // drawn across it.
  for (const char* text : {"a<>b", "a><b"}) {
    canvas.calls.clear();
    Draw(text);
    ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                               {"Print", {130, 0}, "="},
                               {"Line", {221, 46.8, 169, 200.2}},
                               {"Print", {260, 0}, "b"}});
  }
}

TEST_F(Constructs, CentredDotHasAHalfCell) {
  // The dot takes half a cell, 65, so the width is 325 and b starts at 195. The dot is centred on
  // the axis at 130 + 32.5 = 162.5.
  ExpectBox(Measure("a*b"), 260, 325, 130);
  Draw("a*b");
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                             {"Circle", {162.5, 130, 5.2, 1}},
                             {"Print", {195, 0}, "b"}});
}

TEST_F(Constructs, DivisionSignsUpperDotIsTwiceTheLower) {
  // The bar lies on the axis at y 130 and runs from 156 to 234. The dots sit 52 above and below
  // it, and b starts after one full cell at 260.
  Draw("a#/b");
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                             {"Line", {156, 130, 234, 130}},
                             {"Circle", {195, 78, 5.2, 1}},
                             {"Circle", {195, 182, 2.6, 1}},
                             {"Print", {260, 0}, "b"}});
}

TEST_F(Constructs, SimilarAndCongruentArcs) {
  // The similar sign is three arcs of radius 26 on the axis. The congruent sign below raises them
  // to y 104, flattens them to aspect 0.5 and adds two bars at 156 and 195.
  Draw("xs(a,b)");
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                             {"Arc", {169, 130, 26, 1.57f, 6.28f, 1}},
                             {"Arc", {221, 130, 26, 0, 3.14f, 1}},
                             {"Arc", {221, 130, 26, 4.71f, 6.28f, 1}},
                             {"Print", {260, 0}, "b"}});
  canvas.calls.clear();
  Draw("qd(a,b)");
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                             {"Arc", {169, 104, 26, 1.57f, 6.28f, 0.5}},
                             {"Arc", {221, 104, 26, 0, 3.14f, 0.5}},
                             {"Arc", {221, 104, 26, 4.71f, 6.28f, 0.5}},
                             {"Line", {143, 156, 247, 156}},
                             {"Line", {143, 195, 247, 195}},
                             {"Print", {260, 0}, "b"}});
}

TEST_F(Constructs, LimitArrowGoesToTheNearestEvenTwip) {
  // lim(f,x,0): "lim" over "x→0" at half size, then f.
  ExpectBox(Measure("lim(f,x,0)"), 390, 520, 130);
  // The lower row "x→0" at half size is 195 wide. It is centred under "lim" at (390 - 195) / 2 =
  // 97.5, and the middle of its half line is 260 + 65 = 325.
  Draw("lim(f,x,0)");
  // The arrow's cell starts at 97.5 + 65 = 162.5, handed on as 162.
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "lim"},
                             {"Print", {97.5, 260}, "x"},
                             {"Line", {175, 325, 214, 325}},
                             {"Line", {204.25, 312, 214, 325}},
                             {"Line", {204.25, 338, 214, 325}},
                             {"Print", {227.5, 260}, "0"},
                             {"Print", {390, 0}, "f"}});
}

TEST_F(Constructs, UnionAndIntersectionSignsAdvanceByTheirMeasuredCell) {
  // The sign takes one cell, so b prints at 260. The cup is an arc of radius 39 centred at x 195,
  // with two sides rising from 169 to 52.
  ExpectBox(Measure("a#ub"), 260, 390, 130);
  Draw("a#ub");
  // DrawCup at (130, 0) with W = 130, H = 260 of "∩": yc = -65 + 234 = 169.
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                             {"Arc", {195, 169, 39, 3.14f, 6.28f, 1}},
                             {"Line", {156, 169, 156, 52}},
                             {"Line", {234, 169, 234, 52}},
                             {"Print", {260, 0}, "b"}});
}

// Set signs are measured with the cell W("∪"); where the reference characters they draw
// with are wider, the right operand still starts where it was measured to.
TEST_F(Constructs, SetSignsAdvanceByTheWidthTheyAreMeasuredWith) {
  // On this canvas ∩, ∈ and ± measure twice as wide, yet the box stays 390 wide and b still prints
  // at 260, three cells of 130.
  testing::UnevenCanvas uneven(canvas, {"∩", "∈", "±"}, 2);
  for (const char* text : {"a#nb", "a#fb", "a#-+b", "a#->b", "vert(a,b)"}) {
    SCOPED_TRACE(text);
    canvas.calls.clear();
    FormulaBox box = MeasureFormula(uneven, text, 260);
    EXPECT_NEAR(box.Width, 390, 0.01);
    DrawFormula(uneven, text, 260, 0, 0);
    // Only the prints are checked, and the second one is the right operand.
    auto prints = canvas.Calls("Print");
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_NEAR(prints[1].args[0], 260, 0.01);
  }
}

TEST_F(Constructs, SubsetOrEqualAndImplies) {
  // The sign is three bars and an arc of radius 52 on the axis, with the lowest bar at 234
  // underlining it.
  Draw("A#c_B");
  // p = q-reference of "∩": p = 130, q = 260, T = 0.
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "A"},
                             {"Line", {195, 78, 247, 78}},
                             {"Line", {195, 182, 247, 182}},
                             {"Line", {169, 234, 247, 234}},
                             {"Arc", {195, 130, 52, 1.57f, 4.71f, 1}},
                             {"Print", {260, 0}, "B"}});
  canvas.calls.clear();
  // A horizontal bar at 208 and a vertical stroke from 78 to 182 stand in the middle cell, at x
  // 195.
  Draw("vert(a,b)");
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"},
                             {"Line", {143, 208, 247, 208}},
                             {"Line", {195, 78, 195, 182}},
                             {"Print", {260, 0}, "b"}});
}

TEST_F(Constructs, SquareRootOfAFraction) {
  // The height is the fraction's two lines plus 52 above for the root's bar, 572 in all. The axis
  // sits at the fraction bar, 52 + 260 = 312, and the radical takes the first 130 of the width.
  ExpectBox(Measure("sqr(a/b)"), 572, 260, 312);
  Draw("sqr(a/b)");
  ExpectCalls(canvas.calls, {{"Line", {130, 52, 260, 52}},
                             {"Line", {130, 52, 78, 520}},
                             {"Line", {78, 520, 39, 416}},
                             {"Line", {39, 416, 13, 468}},
                             // The bar uses the space of the root's font, 13 points.
                             {"Line", {143, 312, 247, 312}},
                             {"Print", {130, 52}, "a"},
                             {"Print", {130, 312}, "b"}});
}

TEST_F(Constructs, RootWithAnIndexScalesItsTickAndPrintsTheIndexLast) {
  ExpectBox(Measure("sqrtn(3,a/b)"), 572, 260, 312);
  Draw("sqrtn(3,a/b)");
  // There are four root lines, the fraction's bar and its two prints, and then the index, which
  // comes eighth.
  ASSERT_EQ(canvas.calls.size(), 8u);
  // With an index the tick's middle point rises from 416 to 312 and its end from 468 to 416.
  ExpectCalls({canvas.calls[2], canvas.calls[3], canvas.calls[7]},
              {{"Line", {78, 520, 39, 312}}, {"Line", {39, 312, 13, 416}}, {"Print", {0, 0}, "3"}});
  // 5.2 points is 0.4 of the formula's 13 points.
  EXPECT_FLOAT_EQ(canvas.calls[7].size, 5.2f);
}

TEST_F(Constructs, FunctionCallWithTallBrackets) {
  // f(a/b/c): the argument is three rows high, its larger half 520 twips.
  ExpectBox(Measure("f(a/b/c)"), 780, 520, 260);
  // f sits on the axis, with its top at 260 - 130 = 130. Each bracket is two arcs of radius 104
  // joined by a straight side from 130 to 650. The fraction bars lie at 260 and 520.
  Draw("f(a/b/c)");
  ExpectCalls(canvas.calls, {{"Print", {0, 130}, "f"},
                             {"Arc", {260, 130, 104, 2.09f, 3.142f, 2}},
                             {"Arc", {260, 650, 104, 3.142f, 4.19f, 2}},
                             {"Line", {208, 130, 208, 650}},
                             {"Arc", {390, 130, 104, 0, 1.047f, 2}},
                             {"Arc", {390, 650, 104, 5.236f, 6.28f, 2}},
                             {"Line", {442, 130, 442, 650}},
                             {"Line", {273, 260, 377, 260}},
                             {"Print", {260, 0}, "a"},
                             {"Line", {273, 520, 377, 520}},
                             {"Print", {260, 260}, "b"},
                             {"Print", {260, 520}, "c"}});
}

TEST_F(Constructs, AngleFunctionsTakeABareArgumentUnlessItIsASum) {
  ExpectBox(Measure("sin(x)"), 260, 780, 130);
  Draw("sin(x)");
  // Without brackets, x follows "sin" directly at 390.
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "sin"}, {"Print", {390, 0}, "x"}});
  // A sum, a sign, a space before the bracket, another capitalisation or a bare bracketed sum all
  // keep the brackets, drawn as four arcs.
  for (const char* text : {"sin(x+1)", "sin(-x)", "sin (x)", "Sin(x)", "(a+b)"}) {
    canvas.calls.clear();
    Draw(text);
    EXPECT_EQ(canvas.Calls("Arc").size(), 4u) << text;
  }
}

TEST_F(Constructs, AbsoluteValueAndAccents) {
  // The two bars stand 26 to each side of x, giving 26 + 130 + 26 = 182.
  ExpectBox(Measure("abs(x)"), 260, 182, 130);
  Draw("abs(x)");
  ExpectCalls(canvas.calls, {{"Line", {0, 0, 0, 260}}, {"Line", {182, 0, 182, 260}},
                             {"Print", {26, 0}, "x"}});
  canvas.calls.clear();
  // The arrow raises the box by 52, so the height is 312 and the axis 182, and "AB" prints 52
  // lower.
  ExpectBox(Measure("vec(AB)"), 312, 260, 182);
  Draw("vec(AB)");
  ExpectCalls(canvas.calls, {{"Line", {0, 52, 260, 52}}, {"Line", {260, 52, 208, 13}},
                             {"Print", {0, 52}, "AB"}});
  canvas.calls.clear();
  // The arc over "AB" is flattened to aspect 0.4, spans the text's 260 and is centred at 130.
  Draw("arc(AB)");
  ExpectCalls(canvas.calls, {{"Arc", {130, 52, 130, 0, 3.14f, 0.4}}, {"Print", {0, 52}, "AB"}});
}

TEST_F(Constructs, EmptyArcDrawsNoArc) {
  // With nothing to cover, the box keeps only the 52 raised for the accent, and no call is made.
  ExpectBox(Measure("arc()"), 52, 0, 52);
  Draw("arc()");
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(Constructs, SumInTheSignLedPlacement) {
  // The sign at 26 points spans 130 to 650, and its middle, 390, is the axis. The lower limit's
  // half-size line ends the box at 650 + 130 = 780.
  ExpectBox(Measure("sum(a_i,i=1,n)"), 780, 494, 390);
  Draw("sum(a_i,i=1,n)");
  ExpectCalls(canvas.calls, {{"Print", {0, 130}, "S"},
                             {"Print", {78, 104}, "n"},
                             {"Print", {208, 260}, "a"},
                             {"Print", {338, 416}, "i"},
                             {"Print", {26, 650}, "i"},
                             {"Print", {91, 650}, "="},
                             {"Print", {156, 650}, "1"}});
  // The sign is printed in Symbol at twice the 13-point size, and the canvas's face is Arial again
  // afterwards.
  EXPECT_EQ(canvas.calls[0].font, "Symbol");
  EXPECT_DOUBLE_EQ(canvas.calls[0].size, 26);
  EXPECT_EQ(canvas.FontName(), "Arial");
}

TEST_F(Constructs, SumInTheBodyLedPlacement) {
  // A body taller above its axis than the sign with its upper limit.
  const char* text = "sum((a/b)/(c/d),i,n)";
  // The body sets the axis at 520, and the sign moves down to 260 so that its middle, 260 + 260,
  // meets the axis. The lower limit follows the sign's bottom at 780.
  ExpectBox(Measure(text), 1040, 390, 520);
  Draw(text);
  auto prints = canvas.Calls("Print");
  ASSERT_EQ(prints.size(), 7u);
  ExpectCalls({prints[0], prints[1], prints[2], prints[6]},
              {{"Print", {0, 260}, "S"}, {"Print", {78, 234}, "n"}, {"Print", {208, 0}, "a"},
               {"Print", {78, 780}, "i"}});
}

TEST_F(Constructs, BigUnionBoxHoldsItsLimits) {
  // The box matches the sum's, but the sign is drawn as a cup with two sides, and the lower limit
  // prints at 450, inside it.
  ExpectBox(Measure("or(A_i,i=1,n)"), 780, 494, 390);
  Draw("or(A_i,i=1,n)");
  ExpectCalls(canvas.calls, {{"Arc", {130, 468, 78, 3.14f, 6.28f, 1}},
                             {"Line", {52, 468, 52, 234}},
                             {"Line", {208, 468, 208, 234}},
                             {"Print", {97.5, 104}, "n"},
                             {"Print", {260, 260}, "A"},
                             {"Print", {390, 416}, "i"},
                             {"Print", {32.5, 450}, "i"},
                             {"Print", {97.5, 450}, "="},
                             {"Print", {162.5, 450}, "1"}});
}

TEST_F(Constructs, IntegralWithLimitsInTheSignLedPlacement) {
  ExpectBox(Measure("int(f,x,a,b)"), 624, 702, 312);
  // The body "f dx" sits on the axis, with its top at 312 - 130 = 182, and ends at 572 + 130 =
  // 702. The limits b and a print beside the stem's two hooks.
  Draw("int(f,x,a,b)");
  ExpectCalls(canvas.calls, {{"Arc", {156, 104, 26, 0, 3.5f, 1}},
                             {"Arc", {104, 468, 26, 3.14f, 6.28f, 1}},
                             {"Line", {130, 104, 130, 468}},
                             {"Print", {260, 0}, "b"},
                             {"Print", {260, 520}, "a"},
                             {"Print", {312, 182}, "f"},
                             {"Print", {442, 182}, "d"},
                             {"Print", {572, 182}, "x"}});
}

TEST_F(Constructs, IntegralWithoutLimitsOrDifferential) {
  // Dropping "dx" takes two cells, 260, off the width. Without limits the box is 520 high, and f
  // prints at 260 - 130 = 130.
  ExpectBox(Measure("int(f,x)"), 520, 650, 260);
  ExpectBox(Measure("int(f)"), 520, 390, 260);
  Draw("int(f)");
  ExpectCalls(canvas.Calls("Print"), {{"Print", {260, 130}, "f"}});
}

TEST_F(Constructs, TallIntegrandLengthensTheStemAndTheBox) {
  // a_(b/c/d/e/f/g): axis 130, larger half 754 >= 600, so the stem and the lower limit go
  // 452.4 further down, and the box with them.
  const char* text = "int(a_(b/c/d/e/f/g),x,u,v)";
  // The height 1076.4 is the plain integral's 624 plus the 452.4 extension.
  ExpectBox(Measure(text), 1076.4f, 52 + 260 + 234 + 260, 312);
  Draw(text);
  auto arcs = canvas.Calls("Arc");
  ASSERT_GE(arcs.size(), 2u);
  EXPECT_NEAR(arcs[1].args[1], 52 + 416 + 452.4, 0.05);  // bottom hook
  auto prints = canvas.Calls("Print");
  ASSERT_GE(prints.size(), 2u);
  // The second print is the lower limit u, moved down by the same 452.4 as the hook.
  EXPECT_EQ(prints[1].text, "u");
  EXPECT_NEAR(prints[1].args[1], 52 + 520 - 52 + 452.4, 0.05);
}

TEST_F(Constructs, DoubleTripleContourAndSurfaceIntegrals) {
  // The width 1222 is the two signs and the region label, 572, plus five cells for "f dx dy".
  ExpectBox(Measure("int2(f,x,y,D)"), 572, 1222, 260);
  Draw("int2(f,x,y,D)");
  ExpectCalls(canvas.calls, {{"Arc", {156, 52, 26, 0, 3.5f, 1}},
                             {"Arc", {104, 416, 26, 3.14f, 6.28f, 1}},
                             {"Line", {130, 52, 130, 416}},
                             {"Arc", {416, 52, 26, 0, 3.5f, 1}},
                             {"Arc", {364, 416, 26, 3.14f, 6.28f, 1}},
                             {"Line", {390, 52, 390, 416}},
                             {"Print", {520, 468}, "D"},
                             {"Print", {572, 130}, "f"},
                             {"Print", {702, 130}, "d"},
                             {"Print", {832, 130}, "x"},
                             {"Print", {962, 130}, "d"},
                             {"Print", {1092, 130}, "y"}});

  canvas.calls.clear();
  ExpectBox(Measure("int3(f,x,y,z,V)"), 572, 780 + 52 + 130 + 780, 260);
  Draw("int3(f,x,y,z,V)");
  EXPECT_EQ(canvas.Calls("Arc").size(), 6u);
  EXPECT_NEAR(canvas.Calls("Print")[0].args[0], 780, 0.01);  // V after TW("aaa")

  canvas.calls.clear();
  ExpectBox(Measure("intc(f,t,C)"), 572, 260 + 52 + 130 + 260, 260);
  Draw("intc(f,t,C)");
  // The contour integral's ring is a circle of radius 52 on the axis, round the stem at x 130.
  ExpectCalls(canvas.Calls("Circle"), {{"Circle", {130, 260, 52, 1}}});

  canvas.calls.clear();
  ExpectBox(Measure("ints(f,x,y,S)"), 572, 1222, 260);
  Draw("ints(f,x,y,S)");
  // The surface integral draws one ring half as high as wide across both signs, and the label S
  // prints at 520.
  ExpectCalls(canvas.Calls("Circle"), {{"Circle", {160, 234, 130, 0.5}}});
  EXPECT_NEAR(canvas.Calls("Line")[1].args[0], 130 + 60, 0.01);  // second sign at W - 200
  EXPECT_NEAR(canvas.Calls("Print")[0].args[0], 520, 0.01);
}

TEST_F(Constructs, SurfaceIntegralInTheBodyLedPlacementWidensItsBox) {
  const char* text = "ints((a/b)/(c/d),x,y,S)";
  // r = 2.4 TW("a") = 624: the box holds the region where it is drawn.
  ExpectBox(Measure(text), 1040, 624 + 52 + 130 + 520, 520);
  Draw(text);
  // The body's axis at 520 lowers the ring by 260 from 234. Its radius is r / 2 = 312, and the
  // label S follows r at 624.
  ExpectCalls(canvas.Calls("Circle"), {{"Circle", {160, 260 + 234, 312, 0.2}}});
  EXPECT_NEAR(canvas.Calls("Print")[0].args[0], 624, 0.01);
}

TEST_F(Constructs, ListStacksRowsBehindABraceOfTheirHeight) {
  // Two rows of 260 make the height 520, and the axis, 260, falls between them. The width is the
  // brace's 260 plus one cell.
  ExpectBox(Measure("list(a;b)"), 520, 130 + 260, 260);
  Draw("list(a;b)");
  // The brace is set at 520 twips (26 points): W = 260, H = 520.
  ExpectCalls(canvas.calls, {{"Arc", {208, 91, 78, 1.57f, 3.14f, 1}},
                             {"Line", {130, 182, 130, 91}},
                             {"Line", {130, 182, 52, 234}},
                             {"Arc", {208, 338, 78, 3.14f, 4.71f, 1}},
                             {"Line", {130, 260, 130, 338}},
                             {"Line", {130, 260, 52, 234}},
                             {"Print", {260, 0}, "a"},
                             {"Print", {260, 260}, "b"}});
}

TEST_F(Constructs, ListOfEmptyRowsIsAnEmptyBox) {
  // With no rows, or only empty rows, the box has no size, and no call is made.
  ExpectBox(Measure("list()"), 0, 0, 0);
  ExpectBox(Measure("list(;;)"), 0, 0, 0);
  Draw("list(;;)");
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(Constructs, AngleTriangleAndParallelogramSigns) {
  // The triangle takes one cell, with its apex at 78 and base at 182, and "ABC" follows at 130,
  // which gives the width 130 + 390.
  ExpectBox(Measure("tri(ABC)"), 260, 520, 130);
  Draw("tri(ABC)");
  ExpectCalls(canvas.calls, {{"Line", {65, 78, 39, 182}},
                             {"Line", {39, 182, 91, 182}},
                             {"Line", {91, 182, 65, 78}},
                             {"Print", {130, 0}, "ABC"}});
  canvas.calls.clear();
  Draw("para(ABCD)", 200, 0);
  // Drawn at x 200, "ABCD" starts one cell after the drawing position, at 200 + 130 = 330.
  ExpectCalls(canvas.calls, {{"Line", {280, 102, 126, 102}},
                             {"Line", {100, 208, 254, 208}},
                             {"Line", {280, 102, 254, 208}},
                             {"Line", {100, 208, 126, 102}},
                             {"Print", {330, 0}, "ABCD"}});
}

TEST_F(Constructs, SymbolsArePrintedInTheFaceSymbolOrDrawn) {
  ExpectBox(Measure("sym(alpha)"), 260, 130, 130);
  canvas.SetFontName("Arial");
  // Alpha is the letter a printed in Symbol, and the canvas's Arial is set back afterwards.
  Draw("sym(alpha)");
  ExpectCalls(canvas.calls, {{"Print", {0, 0}, "a"}});
  EXPECT_EQ(canvas.calls[0].font, "Symbol");
  EXPECT_EQ(canvas.FontName(), "Arial");

  canvas.calls.clear();
  Draw("sym(tashe)");
  // This symbol is drawn with two arcs and prints nothing.
  ExpectCalls(canvas.calls, {{"Arc", {32.5, 130, 65, 4.71f, 1.65f, 1}},
                             {"Arc", {97.5, 195, 65, 1.57f, 3.14f, 1}}});
  canvas.calls.clear();
  // Infinity is two circles of radius 26 on the axis, with centres 52 apart, so they touch.
  Draw("sym(inf)");
  ExpectCalls(canvas.calls, {{"Circle", {39, 130, 26, 1}}, {"Circle", {91, 130, 26, 1}}});
}

}  // namespace
}  // namespace velmora::formula
