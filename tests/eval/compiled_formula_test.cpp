// The compiled formulas against the text path, bit for bit and flag for flag: seeded random
// formulas of the parser's grammar (valid and invalid, deep and long), the 48 examples'
// texts and the default formulas, at grid points that include failing ones (poles, domains,
// numbers beyond what the parser reads), through every evaluator and the cache protocol.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "eval/compiled_formula.h"
#include "eval/dual_path.h"
#include "eval/examples.h"
#include "eval/formula_text.h"
#include "eval/parser.h"

namespace velmora::eval {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Coordinates that take every branch of the number texts and of the failures: 0 and the
// values written as 0, the seven-decimal cut, the 15-digit texts, 1E+15 and beyond, the
// values that narrow to infinity, no numbers at all, and poles of the usual formulas.
const std::vector<double> kSpecial = {
    0,      -0.0,    1e-6,    -1e-6,   0.00001, 0.0000100001, -0.05,  0.0625,  0.099999,
    0.1,    -0.1,    0.5,     -0.5,    1,       -1,           2,      -2,      3.14159265,
    -1.5,   100000,  -100001, 1e14,    9.99999999999999e14, 1e15, -1e15,  1.5e16,  1e20,
    1e39,   -1e300,  kInf,    -kInf,   kNaN,    0.1 + 1e-17,  1.0000000000000002,  123.456,
    0.0123456789, -0.0987654321, 0.00001234567, -0.31};

std::vector<double> Grid(double lo, double hi, int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(lo + i * (hi - lo) / n);
  return v;
}

// Random formulas of the grammar, with the mistakes a user or a file makes.
class FormulaMaker {
 public:
  explicit FormulaMaker(uint64_t seed) : rng_(seed) {}

  std::string Make() {
    std::string f = Expression(Pick(4) + 1);
    if (Pick(8) == 0) Garble(f);
    return f;
  }

  // A text nested `depth` levels deep in brackets and calls.
  std::string Deep(int depth) {
    std::string f = "(x)";
    for (int i = 0; i < depth; ++i) f = Pick(2) ? "(" + f + "-1)" : "sin(" + f + ")";
    return f;
  }

  // A sum of `terms` random terms.
  std::string Long(int terms) {
    std::string f = Expression(1);
    for (int i = 1; i < terms; ++i) f += std::string(1, "+-*/"[Pick(4)]) + Expression(1);
    return f;
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  std::string Atom() {
    static const char* const kNumbers[] = {"0", "1", "2", "0.5", "3.25", "10", "007", "5.",
                                           "100000", "99999", "1e5", ".5", "1.5.2", "2.5",
                                           "340282350000000000000000000000000000000",
                                           "0.0000001", "65536"};
    static const char* const kLetters[] = {"x", "y", "z", "(x)", "(y)", "(z)", "r", "t",
                                           "p", "u", "v", "(u)", "(v)", "(t)", "X"};
    switch (Pick(3)) {
      case 0: return kNumbers[Pick(std::size(kNumbers))];
      default: return kLetters[Pick(std::size(kLetters))];
    }
  }

  std::string Expression(int depth) {
    if (depth <= 0 || Pick(3) == 0) return Atom();
    static const char* const kNames[] = {"sin", "cos", "tan", "ctan", "abs", "ln", "log",
                                         "asin", "acos", "atn", "actn", "exp", "sqr", "SIN",
                                         "Exp", "sqrt", "pi", "min"};
    static const char* const kOps[] = {"+", "-", "*", "/", "^", "^-", "/-", "/--", "*-", "--"};
    switch (Pick(6)) {
      case 0: return "(" + Expression(depth - 1) + ")";
      case 1: return std::string(Pick(2) ? "-" : "+") + Expression(depth - 1);
      case 2: return std::string(kNames[Pick(std::size(kNames))]) + "(" + Expression(depth - 1) + ")";
      default:
        return Expression(depth - 1) + kOps[Pick(std::size(kOps))] + Expression(depth - 1);
    }
  }

  // Inserts, removes or replaces a character.
  void Garble(std::string& f) {
    static const char kChars[] = "x.()-+ 1e,\x01\x80";
    const std::size_t at = f.empty() ? 0 : static_cast<std::size_t>(Pick(static_cast<int>(f.size())));
    switch (Pick(3)) {
      case 0: f.insert(f.begin() + static_cast<long>(at), kChars[Pick(sizeof kChars - 1)]); break;
      case 1: if (!f.empty()) f.erase(at, 1); break;
      default: if (!f.empty()) f[at] = kChars[Pick(sizeof kChars - 1)]; break;
    }
  }

  std::mt19937_64 rng_;
};

// The parametric texts of a formula in the three parameter modes, prepared as the
// parametric plot prepares them.
struct ParamTexts {
  std::string uv, xy, t;
};
ParamTexts PrepareParam(std::string f) {
  SqueezeSpaces(f);
  ParamTexts p{f, f, f};
  Replacequ(p.uv);
  Replaceqv(p.uv);
  Replaceq(p.xy);
  Replaceqy(p.xy);
  Replaceqt(p.t);
  return p;
}

// Every evaluator on one formula: the solid texts through a sweep, single points, Solid B's
// text unnarrowed, and the parametric texts in each mode.
void Compare(DualPath& d, const std::string& formula, const std::vector<double>& grid,
             const std::vector<double>& points) {
  SCOPED_TRACE(formula);
  const std::string flat = PrepareSolidText(formula, false);
  const std::string curved = PrepareSolidText(formula, true);
  for (const std::string* a : {&flat, &curved, &formula}) {
    d.Texts(*a, flat);
    d.UseExprB(false);
    ASSERT_TRUE(d.Sweep(grid, grid, grid)) << d.difference();
    for (double v : points) {
      ASSERT_TRUE(d.Single(v, grid[1], -v)) << d.difference();
      ASSERT_TRUE(d.Custom(grid[2], v, v)) << d.difference();
    }
  }
  const ParamTexts p = PrepareParam(formula);
  d.ParamTexts(p.uv, p.xy, p.t);
  for (int32_t option : {kParamUV, kParamXY, kParamT, kParamNone}) {
    for (int16_t component : {1, 2, 3}) {
      d.Param(component, option);
      for (double v : points) ASSERT_TRUE(d.Param(v, grid[3] * v)) << d.difference();
    }
  }
}

TEST(CompiledFormulaTest, RandomFormulasMatchTheTextPath) {
  FormulaMaker maker(20261215);
  DualPath d;
  // A grid whose steps are no short decimals, with points of the seven-decimal cut.
  const std::vector<double> grid = Grid(-0.31, 0.29, 6);
  for (int n = 0; n < 3000; ++n) {
    const std::string f = maker.Make();
    std::vector<double> points = grid;
    for (int i = 0; i < 4; ++i) points.push_back(kSpecial[static_cast<std::size_t>(maker.Pick(static_cast<int>(kSpecial.size())))]);
    Compare(d, f, grid, points);
    if (HasFatalFailure()) return;
  }
  // The formulas are no mere failures: a good part of the calls give values.
  EXPECT_GT(d.successes() * 4, d.calls()) << d.successes() << " of " << d.calls();
}

TEST(CompiledFormulaTest, DeepAndLongFormulas) {
  FormulaMaker maker(7);
  DualPath d;
  const std::vector<double> grid = {-1.5, 0.25, 1};
  const std::vector<double> points = {0.5, -0.75, 1e-6};
  // Nesting around the parser's limit, and texts around its length limit once numbers are
  // written in (the sites make the written text longer than the formula).
  for (int depth : {10, 499, 500, 998, 999, 1000, 1001}) {
    Compare(d, maker.Deep(depth), grid, points);
    if (HasFatalFailure()) return;
  }
  for (int terms : {200, 3000}) {
    Compare(d, maker.Long(terms), grid, points);
    if (HasFatalFailure()) return;
  }
  const std::size_t limit = Class1::kMaxTextLength;
  for (std::size_t length : {limit / 3 - 40, limit / 3, limit / 3 + 40, limit - 10, limit}) {
    std::string f = "(x)";
    while (f.size() + 4 <= length) f += "+(x)";
    d.Texts(f, f);
    // -0.0625 is written "-0.0625", 123.456 "123.456001281738" (the 32-bit value).
    for (double x : {0.5, -0.0625, 123.456, 1e-6}) {
      d.Flags(true, true);
      ASSERT_TRUE(d.Fast(x, x, x)) << length << ": " << d.difference().substr(0, 300);
      ASSERT_TRUE(d.Custom(x, x, x)) << length;
    }
  }
}

TEST(CompiledFormulaTest, ExamplesAndDefaultFormulas) {
  DualPath d;
  std::vector<std::string> formulas = {"(x^2+y^2-1)*(x^2+z^2-1)-1", "y^2-x-z^2",
                                       "(5*cos(z)^2-1)/3-x", "1-x", "sint*sin(p^2)-r",
                                       "cosu*cosv", "cosu*sinv", "sinu"};
  for (int row = 0; row < kExampleRows; ++row) formulas.push_back(kExamples[row].Expression);
  std::vector<double> points = kSpecial;
  for (const std::string& f : formulas) {
    Compare(d, f, Grid(-3.14159, 3.14159, 6), points);
    if (HasFatalFailure()) return;
  }
  // Each example over its own box, as Plot A sweeps it.
  for (int row = 0; row < kExampleRows; ++row) {
    const ExampleRow& e = kExamples[row];
    SCOPED_TRACE(e.Name);
    d.Texts(PrepareSolidText(e.Expression, false), "");
    ASSERT_TRUE(d.Sweep(Grid(e.X1, e.X2, 12), Grid(e.Y1, e.Y2, 12), Grid(e.Z1, e.Z2, 12)))
        << d.difference();
  }
}

TEST(CompiledFormulaTest, CacheProtocolUnderEveryFlagSequence) {
  // Random flags, texts that change between planes and without XChanged, Solid B's text
  // switched on and off, calls before any plane, failures that stay in the cache.
  FormulaMaker maker(99);
  const std::vector<std::string> texts = {"(x)*100+(y)*10+(z)", "1/(x)+(y)^-(z)",
                                          "sin((x))*cos((y))+sin((y))*cos((z))", "(z)",
                                          "2(x)", "x2+y", "exp((x))-(y)/(z)", ""};
  for (int run = 0; run < 200; ++run) {
    DualPath d;
    for (int call = 0; call < 200; ++call) {
      if (maker.Pick(10) == 0) {
        d.Texts(texts[static_cast<std::size_t>(maker.Pick(static_cast<int>(texts.size())))],
                texts[static_cast<std::size_t>(maker.Pick(static_cast<int>(texts.size())))]);
      }
      if (maker.Pick(15) == 0) d.UseExprB(maker.Pick(2) == 1);
      d.Flags(maker.Pick(4) == 0, maker.Pick(3) == 0);
      const auto value = [&] {
        return maker.Pick(3) == 0 ? kSpecial[static_cast<std::size_t>(maker.Pick(static_cast<int>(kSpecial.size())))]
                                  : maker.Pick(9) * 0.0371 - 0.15;
      };
      const double x = value(), y = value(), z = value();
      bool same = true;
      switch (maker.Pick(6)) {
        case 0: same = d.Single(x, y, z); break;
        case 1: same = d.Custom(x, y, z); break;
        default: same = d.Fast(x, y, z); break;
      }
      ASSERT_TRUE(same) << "run " << run << " call " << call << ": " << d.difference();
    }
  }
}

TEST(CompiledFormulaTest, WrittenNumbersReadBackAsTheParserReadsThem) {
  // The value of a coordinate's number text as the parser reads it: the 32-bit value itself
  // from 0.1 up, the seven-decimal cut below, 0 at 0.00001 and below.
  const struct {
    double v;
    float value;
    bool negative, unreadable;
  } cases[] = {
      {0.5, 0.5f, false, false},
      {static_cast<float>(0.1), 0.1f, false, false},
      {-2, 2, true, false},
      {0.0500000007450581, 0.05f, false, false},
      {-0.0625, 0.0625f, true, false},
      {0.0123456789, 0.0123456f, false, false},
      {0.00001, 0, false, false},
      {-0.000009, 0, false, false},
      {0.1 + 1e-17, static_cast<float>(0.1), false, false},
      {1e15, 0, false, true},
      {-kInf, 0, true, true},
      {kNaN, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    const WrittenNumber n = WriteCoordinate(c.v);
    EXPECT_EQ(n.unreadable, c.unreadable);
    EXPECT_EQ(n.negative, c.negative);
    if (!c.unreadable) {
      EXPECT_EQ(n.value, c.value);
    }
  }
}

// Every coordinate reads back as the parser reads its number text: random 32-bit and 64-bit
// values of every magnitude, and values at and beside the cuts of the seven decimals.
TEST(CompiledFormulaTest, WrittenNumbersAgreeWithTheirTexts) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> exponent(-7, 16);
  std::vector<double> values;
  for (int i = 0; i < 100000; ++i) {
    const double v = std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1);
    values.push_back(v);
    values.push_back(static_cast<float>(v));
  }
  for (int k = 100; k < 1000000; k += 997) {
    const double cut = k / 1e7;
    for (double v : {cut, std::nextafter(cut, 0.0), std::nextafter(cut, 1.0),
                     static_cast<double>(static_cast<float>(cut)),
                     static_cast<double>(std::nextafter(static_cast<float>(cut), 0.0f))}) {
      values.push_back(v);
    }
  }
  for (double v : values) {
    const std::string text = NumberText(v);
    const WrittenNumber n = WriteCoordinate(v);
    ASSERT_EQ(n.negative, text[0] == '-') << text;
    const std::string digits = n.negative ? text.substr(1) : text;
    if (digits.find_first_not_of("0123456789.") != std::string::npos) {
      ASSERT_TRUE(n.unreadable) << text;
      continue;
    }
    ASSERT_FALSE(n.unreadable) << text;
    // The parser reads the digits as DecimalValue narrowed (a whole result only up to 100000).
    const float read = static_cast<float>(DecimalValue(digits));
    ASSERT_EQ(std::bit_cast<uint32_t>(n.value), std::bit_cast<uint32_t>(read))
        << std::setprecision(17) << v << " " << text;
    if (read <= Class1::kResultBound) {
      Class1 parser;
      ASSERT_EQ(parser.ParseExpression(digits), read) << text;
    }
  }
}

TEST(CompiledFormulaTest, TextsWhoseNumbersJoinTheirNeighboursAreLeftToTheTextPath) {
  const struct {
    const char* text;
    FormulaKind kind;
    bool compiled;
  } cases[] = {
      {"(x)^2+(y)^2+(z)^2+(-1)*1", FormulaKind::Solid, true},
      {"exp((x))+sin(x)", FormulaKind::Solid, true},  // the x of exp is no variable
      {"2x", FormulaKind::Solid, false},
      {"x.5", FormulaKind::Solid, false},
      {"xy", FormulaKind::Solid, false},
      {"(u)*(v)+x2", FormulaKind::ParamUV, true},  // x is no parameter in the "u, v" mode
      {"u2", FormulaKind::ParamUV, false},
      {"tan((t))", FormulaKind::ParamT, true},
      {"\x01+(x)", FormulaKind::Solid, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompiledFormula(c.text, c.kind).compiled(), c.compiled) << c.text;
  }
}

}  // namespace
}  // namespace velmora::eval
