// The one-level split of the display notation, the bracket and field helpers, and the
// transcription of the operator and Greek tables.
#include <gtest/gtest.h>

#include <set>

#include "formula/parse_formula.h"
#include "platform/canvas.h"

namespace velmora::formula {
namespace {

// The expected split of one text: an operator and up to five operands, with unused ones left
// empty.
struct SplitCase {
  const char* text;
  Op op;
  const char* a1 = "";
  const char* a2 = "";
  const char* a3 = "";
  const char* a4 = "";
  const char* a5 = "";
};

// Names a failing case by its quoted text in the test output.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesOperatorAndOperands) {
  // Weaker signs split first: + and − before *, * before /, and / before ^, as "a+b*c", "a/b*c"
  // and "a^b/c" show.
  const SplitCase& c = GetParam();
  // The split goes one level only and uses signs at depth zero; equal signs differ in side:
  // "a*b*c" breaks at the last "*" into "a*b" and "c", while "a/b/c" and "a^b^c" break at the
  // first sign.
  FormulaParts p = ParseFormula(c.text);
  // Operators are compared through their texts; the OpTable test proves the texts distinct, so
  // equal texts mean equal operators.
  EXPECT_EQ(OpText(p.Op), OpText(c.op));
  // Operands keep their spaces ("a + b" gives "a " and " b"), and unbalanced texts such as "a)+b"
  // stay Plain with every operand empty.
  EXPECT_EQ(p.Arg1, c.a1);
  // For a call, Arg2 holds the name before the bracket: "f(x,y)" gives "x,y" and "f", and bare
  // brackets give an empty name.
  EXPECT_EQ(p.Arg2, c.a2);
  // Arg3 and Arg4 carry extras such as bounds: "int(f,x,0,1)" gives "f", "d`x", "0" and "1".
  EXPECT_EQ(p.Arg3, c.a3);
  EXPECT_EQ(p.Arg4, c.a4);
  // Only five operands exist, so "list(a;(b;c);d;e;f;g)" loses "g".
  EXPECT_EQ(p.Arg5, c.a5);
}

// Precedence and the signs between operands.
INSTANTIATE_TEST_SUITE_P(Signs, SplitTest, ::testing::Values(
    SplitCase{"", Op::Plain},
    SplitCase{"abc", Op::Plain},
    SplitCase{"a+b*c", Op::Plus, "a", "b*c"},
    SplitCase{"a*b+c", Op::Plus, "a*b", "c"},
    SplitCase{"a-b+c", Op::Minus, "a", "b+c"},
    SplitCase{"a*b*c", Op::Dot, "a*b", "c"},
    SplitCase{"a/b*c", Op::Dot, "a/b", "c"},
    SplitCase{"a*b/c", Op::Dot, "a", "b/c"},
    SplitCase{"a/b/c", Op::Fraction, "a", "b/c"},
    SplitCase{"(a)/(b+c)", Op::Fraction, "a", "b+c"},
    SplitCase{"a^b/c", Op::Fraction, "a^b", "c"},
    SplitCase{"a^b^c", Op::Power, "a", "b^c"},
    SplitCase{"x_1^2", Op::Subscript, "x", "1^2"},
    SplitCase{"x^2_1", Op::Power, "x", "2_1"},
    SplitCase{"x_(n+1)", Op::Subscript, "x", "n+1"},
    SplitCase{"-x", Op::Minus, "", "x"},
    SplitCase{"x^-2", Op::Minus, "x^", "2"},
    SplitCase{"a + b", Op::Plus, "a ", " b"},
    SplitCase{"x==y", Op::Equiv, "x", "y"},
    SplitCase{"x=y", Op::Equal, "x", "y"},
    SplitCase{"x<=y", Op::LessEqual, "x", "y"},
    SplitCase{"x<>y", Op::NotEqual, "x", "y"},
    SplitCase{"x><y", Op::NotEqual, "x", "y"},
    SplitCase{"x>=y", Op::GreaterEqual, "x", "y"},
    SplitCase{"x<=>y", Op::LessEqual, "x", ">y"},
    SplitCase{"x<y", Op::Less, "x", "y"},
    SplitCase{"x>y", Op::Greater, "x", "y"},
    SplitCase{"f'(x)", Op::Prime, "f", "(x)"},
    SplitCase{"f''(x)", Op::Prime2, "f", "(x)"},
    SplitCase{"f'''(x)", Op::Prime3, "f", "(x)"},
    SplitCase{"a,b", Op::Comma, "a", "b"},
    SplitCase{"a：b", Op::FullWidthColon, "a", "b"},
    SplitCase{"a:b", Op::Colon, "a", "b"},
    SplitCase{"a@b", Op::Arrow, "a", "b"},
    SplitCase{"a~b", Op::Approx, "a", "b"},
    SplitCase{"a`b", Op::Juxtapose, "a", "b"},
    SplitCase{"a&b&c", Op::Times, "a&b", "c"},
    SplitCase{"a)+b", Op::Plain},
    SplitCase{"(a+b", Op::Plain}));

// The signs written with "#".
INSTANTIATE_TEST_SUITE_P(HashSigns, SplitTest, ::testing::Values(
    SplitCase{"a#+-b", Op::PlusMinus, "a", "b"},
    SplitCase{"a#-+b", Op::MinusPlus, "a", "b"},
    SplitCase{"a#->b", Op::Implies, "a", "b"},
    SplitCase{"a#//b", Op::DoubleSlash, "a", "b"},
    SplitCase{"(a)#//(b)", Op::DoubleSlash, "a", "b"},
    SplitCase{"a#/b#/c", Op::Divide, "a#/b", "c"},
    SplitCase{"a^b#/c", Op::Divide, "a^b", "c"},
    SplitCase{"a#<->b", Op::Equivalent, "a", "b"},
    SplitCase{"a#<b", Op::LogicAnd, "a", "b"},
    SplitCase{"a#>b", Op::LogicOr, "a", "b"},
    SplitCase{"#lapf", Op::Nabla, "", "f"},
    SplitCase{"a#asb", Op::Because, "a", "b"},
    SplitCase{"a#sob", Op::Therefore, "a", "b"},
    SplitCase{"a#fb", Op::NotElementOf, "a", "b"},
    SplitCase{"a#ub", Op::Union, "a", "b"},
    SplitCase{"a#nb", Op::Intersection, "a", "b"},
    SplitCase{"a#eb", Op::ElementOf, "a", "b"},
    SplitCase{"a#cb", Op::Subset, "a", "b"},
    SplitCase{"a#c_b", Op::SubsetEqual, "a", "b"},
    SplitCase{"a#db", Op::Superset, "a", "b"},
    SplitCase{"a#d_b", Op::SupersetEqual, "a", "b"},
    SplitCase{"a#zb", Op::Plain},
    SplitCase{"a#lb", Op::Plain},
    SplitCase{"#+x", Op::Plus, "#", "x"},
    SplitCase{"a#-x", Op::Minus, "a#", "x"},
    SplitCase{"f(a#cb)", Op::Call, "a#cb", "f"}));

// Brackets, calls, keywords and the power rules.
INSTANTIATE_TEST_SUITE_P(Calls, SplitTest, ::testing::Values(
    SplitCase{"(a+b)", Op::Call, "a+b", ""},
    SplitCase{"f(x,y)", Op::Call, "x,y", "f"},
    SplitCase{"(a)(b)", Op::Call, "a)(b", ""},
    SplitCase{"Sin(x)", Op::Call, "x", "Sin"},
    SplitCase{"(a+b)^2", Op::Power, "(a+b)", "2"},
    SplitCase{"(x_1)^2", Op::Power, "x_1", "2"},
    SplitCase{"x^(n+1)", Op::Power, "x", "n+1"},
    SplitCase{"f(x)^2", Op::Juxtapose, "f^(2)", "(x)"},
    SplitCase{"sin(x)^2", Op::Juxtapose, "sin^(2)", "x"},
    SplitCase{"sin(2*x)^2", Op::Juxtapose, "sin^(2)", "(2*x)"},
    SplitCase{"sin(x+1)^2", Op::Juxtapose, "sin^(2)", "(x+1)"},
    SplitCase{"sin(f(x)^2)^3", Op::Juxtapose, "sin^(3)", "f(x)^2"},
    SplitCase{"sym(alpha)^2", Op::Power, "sym(alpha)", "2"},
    SplitCase{"sym(foo)^2", Op::Power, "sym(foo)", "2"},
    SplitCase{"int(f,x,0,1)", Op::Integral, "f", "d`x", "0", "1"},
    SplitCase{"int(f)", Op::Integral, "f"},
    SplitCase{"int2(f,x,y,D)", Op::DoubleIntegral, "f", "d`x:d`y", "D"},
    SplitCase{"int2(f,,y,D)", Op::DoubleIntegral, "f", ":d`y", "D"},
    SplitCase{"ints(f,x,y,S)", Op::SurfaceIntegral, "f", "d`x:d`y", "S"},
    SplitCase{"int3(f,x,y,z,V)", Op::TripleIntegral, "f", "d`xd`yd`z", "V"},
    SplitCase{"intc(f,t,C)", Op::ContourIntegral, "f", "d`t", "C"},
    SplitCase{"intc(f)", Op::ContourIntegral, "f", "d`"},
    SplitCase{"sum(a_k,k=1,n)", Op::Sum, "a_k", "k=1", "n"},
    SplitCase{"prod(x,1/2,3)", Op::Product, "x", "1/2", "3"},
    SplitCase{"or(A_i,i=1,n)", Op::BigUnion, "A_i", "i=1", "n"},
    SplitCase{"and(A_i,i=1,n)", Op::BigIntersection, "A_i", "i=1", "n"},
    SplitCase{"qd(ABC,DEF)", Op::Congruent, "ABC", "DEF"},
    SplitCase{"QD(a,b)", Op::Congruent, "a", "b"},
    SplitCase{"xs(a,b)", Op::Similar, "a", "b"},
    SplitCase{"XS(a,b)", Op::Similar, "a", "b"},
    SplitCase{"vert(a,b)", Op::Perpendicular, "a", "b"},
    SplitCase{"conj(z)", Op::Conj, "z"},
    SplitCase{"vec(AB)", Op::Vec, "AB"},
    SplitCase{"abs(x,y)", Op::Abs, "x,y"},
    SplitCase{"arc(AB)", Op::ArcAccent, "AB"},
    SplitCase{"sqr(x)", Op::SquareRoot, "x"},
    SplitCase{"tri(ABC)", Op::Triangle, "ABC"},
    SplitCase{"para(ABCD)", Op::Parallelogram, "ABCD"},
    SplitCase{"ang(A)", Op::Angle, "A"},
    SplitCase{"sqrtn(3,x)", Op::Root, "x", "3"},
    SplitCase{"lim(f,x,0)", Op::Limit, "f", "x@0"},
    SplitCase{"lim(f,x)", Op::Limit, "f", "x@"},
    SplitCase{"lim(f,x,0,y,0)", Op::Limit, "f", "x@0", "y@0"},
    SplitCase{"lim(f,x,0,n>1)", Op::Limit, "f", "x@0", "n>1"},
    SplitCase{"list(a;b;c)", Op::List, "a", "b", "c"},
    SplitCase{"list(a;(b;c);d;e;f;g)", Op::List, "a", "(b;c)", "d", "e", "f"},
    SplitCase{"log(2,x)", Op::Juxtapose, "log_(2)", "(x)"},
    SplitCase{"log(x)", Op::Juxtapose, "log_(x)", "()"},
    SplitCase{"diff(f,2,x)", Op::Dot, "d^(2)/dx^(2)", "f"},
    SplitCase{"diff2(f,x,1,y,2)", Op::Juxtapose,
              "sym(tashe)^(3)/(sym(tashe)`x^1*sym(tashe)`y^2)", "f"},
    SplitCase{"diff2(f,x,1.5,y,1)", Op::Juxtapose,
              "sym(tashe)^(2.5)/(sym(tashe)`x^1.5*sym(tashe)`y^1)", "f"},
    SplitCase{"diff2(f,x,m,y,2k)", Op::Juxtapose,
              "sym(tashe)^(2)/(sym(tashe)`x^m*sym(tashe)`y^2k)", "f"},
    SplitCase{"sym(OMEGA)", Op::Symbol, "W"},
    SplitCase{"sym(alpha)", Op::Symbol, "a"},
    SplitCase{"sym(tashe)", Op::Symbol, "●"},
    SplitCase{"sym(inf)", Op::Symbol, "∞"},
    SplitCase{"sym(foo)", Op::Call, "foo", "sym"},
    SplitCase{"sym(Alpha)", Op::Call, "Alpha", "sym"}));

// The texts that the formula panel shows by default.
INSTANTIATE_TEST_SUITE_P(DefaultFormulas, SplitTest, ::testing::Values(
    SplitCase{"(x^2+y^2-1)*(x^2+z^2-1)-1=0", Op::Minus, "(x^2+y^2-1)*(x^2+z^2-1)", "1=0"},
    SplitCase{"(x^2+y^2-1)*(x^2+z^2-1)", Op::Dot, "(x^2+y^2-1)", "(x^2+z^2-1)"},
    SplitCase{"y^2-x-z^2=0", Op::Minus, "y^2", "x-z^2=0"},
    SplitCase{"(5*cos(z)^2-1)/3-x=0", Op::Minus, "(5*cos(z)^2-1)/3", "x=0"},
    SplitCase{"5*cos(z)^2", Op::Dot, "5", "cos(z)^2"},
    SplitCase{"cos(z)^2", Op::Juxtapose, "cos^(2)", "z"},
    SplitCase{"sint*sin(p^2)-r=0", Op::Minus, "sint*sin(p^2)", "r=0"},
    SplitCase{"(cosu*cosv,cosu*sinv,sinu)", Op::Call, "cosu*cosv,cosu*sinv,sinu", ""},
    SplitCase{"cosu*cosv,cosu*sinv,sinu", Op::Comma, "cosu*cosv", "cosu*sinv,sinu"}));

// A pair is removed only when the first "(" closes at the last character: "((a))" loses its outer
// pair, "(a)+(b)" and "a(b)" stay as they are, "()" becomes empty, and a lone bracket stays.
TEST(StripParens, RemovesOnePairThatEnclosesTheWholeText) {
  EXPECT_EQ(StripParens(""), "");
  EXPECT_EQ(StripParens("((a))"), "(a)");
  EXPECT_EQ(StripParens("(a)+(b)"), "(a)+(b)");
  EXPECT_EQ(StripParens("a(b)"), "a(b)");
  EXPECT_EQ(StripParens("(a+b)"), "a+b");
  EXPECT_EQ(StripParens("()"), "");
  EXPECT_EQ(StripParens("("), "(");
  EXPECT_EQ(StripParens(")"), ")");
}

// Fields are counted from one; a missing field, like the third of "a,b", and an empty one, like
// the second of "a,,c", both give "".
TEST(Fields, SplitAtDepthZeroOnly) {
  EXPECT_EQ(CommaField2("a,(b,c),d"), "(b,c)");
  EXPECT_EQ(CommaField3("a,(b,c),d"), "d");
  EXPECT_EQ(CommaField3("a,b"), "");
  EXPECT_EQ(CommaField1("abc"), "abc");
  EXPECT_EQ(CommaField1(""), "");
  EXPECT_EQ(CommaField5("a,b,c,d,e,f"), "e");
  EXPECT_EQ(CommaField2("a,,c"), "");
  EXPECT_EQ(CommaField3("a,,c"), "c");
  // A comma at a negative depth is no separator.
  EXPECT_EQ(CommaField1("a),b"), "a),b");
  // After ")" the depth is −1, so the comma does not split and the second field is empty.
  EXPECT_EQ(CommaField2("a),b"), "");
  // Semicolon fields follow the same depth rule.
  EXPECT_EQ(SemicolonField2("a;(b;c);d"), "(b;c)");
  EXPECT_EQ(SemicolonField4("a;b;c;d"), "d");
  EXPECT_EQ(SemicolonField5("a;b"), "");
}

TEST(Numbers, MaxSingleAndSizeToPoints) {
  EXPECT_EQ(MaxSingle(1.0f, 2.0f), 2.0f);
  EXPECT_EQ(MaxSingle(3.0f, 2.0f), 3.0f);
  // Sizes are twentieths of a point: 260 / 20 = 13 and 208 / 20 = 10.4.
  EXPECT_FLOAT_EQ(SizeToPoints(260), 13.0f);
  EXPECT_FLOAT_EQ(SizeToPoints(208), 10.4f);
}

TEST(OpTable, OneRowPerCodeInOrderWithDistinctTexts) {
  std::set<std::string_view> texts;
  size_t i = 0;
  for (const OpEntry& e : OpTable()) {
    // Row i holds code i, and each row's text must be new and must match OpText for its code.
    EXPECT_EQ(static_cast<size_t>(e.op), i++);
    EXPECT_TRUE(texts.insert(e.text).second) << "duplicate text " << e.text;
    EXPECT_EQ(OpText(e.op), e.text);
  }
  // Op::List must be the last code: the number of rows equals its value plus one.
  EXPECT_EQ(i, static_cast<size_t>(Op::List) + 1);
  // Plain has no text; Juxtapose uses the notation's own backquote, and Sum uses the ∑ sign.
  EXPECT_EQ(OpText(Op::Plain), "");
  EXPECT_EQ(OpText(Op::Juxtapose), "`");
  EXPECT_EQ(OpText(Op::Sum), "∑");
}

// The Greek table against the letters that the face "Symbol" shows for them.
TEST(GreekTable, EveryNameShowsItsGreekLetter) {
  // One row per letter: the long and short names and the Unicode letter that the Symbol face
  // shows; rows with no long name (j, J, v, V) are reached by their short name only.
  struct Row {
    const char* longName;
    const char* shortName;
    const char* shows;
  };
  const Row rows[] = {
      {"alpha", "a", "α"},   {"ALPHA", "A", "Α"},     {"beta", "b", "β"},    {"BETA", "B", "Β"},
      {"gamma", "g", "γ"},   {"GAMMA", "G", "Γ"},     {"delta", "d", "δ"},   {"DELTA", "D", "Δ"},
      {"epsilou", "e", "ε"}, {"EPSILOU", "E", "Ε"},   {"zeta", "z", "ζ"},    {"ZETA", "Z", "Ζ"},
      {"eta", "h", "η"},     {"ETA", "H", "Η"},       {"thet", "q", "θ"},    {"THET", "Q", "Θ"},
      {"iot", "i", "ι"},     {"IOT", "I", "Ι"},       {"kappa", "k", "κ"},   {"KAPPA", "K", "Κ"},
      {"lambda", "l", "λ"},  {"LAMBDA", "L", "Λ"},    {"mu", "m", "μ"},      {"MU", "M", "Μ"},
      {"nu", "n", "ν"},      {"NU", "N", "Ν"},        {"xi", "x", "ξ"},      {"XI", "X", "Ξ"},
      {"omicron", "o", "ο"}, {"OMICRON", "O", "Ο"},   {"pi", "p", "π"},      {"PI", "P", "Π"},
      {"rho", "r", "ρ"},     {"RHO", "R", "Ρ"},       {"sigma", "s", "σ"},   {"SIGMA", "S", "Σ"},
      {"tau", "t", "τ"},     {"TAU", "T", "Τ"},       {"upsilon", "u", "υ"}, {"UPSILON", "U", "Υ"},
      {"phi", "f", "φ"},     {"PHI", "F", "Φ"},       {nullptr, "j", "ϕ"},   {nullptr, "J", "ϑ"},
      {"chi", "c", "χ"},     {"CHI", "C", "Χ"},       {"psi", "y", "ψ"},     {"PSI", "Y", "Ψ"},
      {"omega", "w", "ω"},   {"OMEGA", "W", "Ω"},     {nullptr, "v", "ϖ"},   {nullptr, "V", "ς"},
  };
  // Counting the names checked lets the size check below prove that the table holds no other
  // names.
  size_t names = 0;
  for (const Row& r : rows) {
    for (const char* name : {r.longName, r.shortName}) {
      if (!name) continue;
      ++names;
      std::string_view letter = GreekLetter(name);
      // Each name maps to a single byte, which SymbolToUnicode turns into the letter shown.
      ASSERT_EQ(letter.size(), 1u) << name;
      EXPECT_EQ(platform::SymbolToUnicode(letter), r.shows) << name;
      // sym(name) must give the same byte as Arg1, so ParseFormula and GreekLetter agree.
      EXPECT_EQ(ParseFormula(std::string("sym(") + name + ")").Arg1, letter) << name;
    }
  }
  EXPECT_EQ(GreekTable().size(), names);
  // Lookup is case-exact: "Alpha" matches neither "alpha" nor "ALPHA", and the empty name gives ""
  // too.
  EXPECT_EQ(GreekLetter("Alpha"), "");
  EXPECT_EQ(GreekLetter(""), "");
}

TEST(ParseFormula, LongAndDeeplyNestedTextsSplitWithoutFailing) {
  // Positions are not limited to 16 bits.
  std::string chain;
  // 40000 pieces make 80001 characters; the split at the last "*" leaves everything but "*b" in
  // Arg1.
  for (int i = 0; i < 40000; ++i) chain += "a*";
  chain += "b";
  FormulaParts p = ParseFormula(chain);
  EXPECT_EQ(p.Op, Op::Dot);
  EXPECT_EQ(p.Arg2, "b");
  EXPECT_EQ(p.Arg1.size(), chain.size() - 2);

  // Bases nested in brackets with powers: the power rules look only one level down.
  std::string nested = "x";
  // Each round wraps the text in sin(...)^2, 5000 levels deep; only the outermost level is turned
  // into "sin^(2)".
  for (int i = 0; i < 5000; ++i) nested = "sin(" + nested + ")^2";
  p = ParseFormula(nested);
  EXPECT_EQ(p.Op, Op::Juxtapose);
  // A call raised to a power becomes the name carrying the power, juxtaposed with the argument,
  // just as "cos(z)^2" gives "cos^(2)" and "z".
  EXPECT_EQ(p.Arg1, "sin^(2)");

  // 100000 opening and 100000 closing brackets around "a" still split as a Call rather than
  // failing.
  std::string open(100000, '(');
  EXPECT_EQ(ParseFormula(open + "a" + std::string(100000, ')')).Op, Op::Call);
}

}  // namespace
}  // namespace velmora::formula
