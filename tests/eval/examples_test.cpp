// The example surfaces: the table as loaded, the built-in evaluator's values and failures,
// its agreement with each row's own formula text evaluated through the text path, and the
// example check's verdict on each row.
#include "eval/examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "eval/evaluation.h"
#include "eval/example_check.h"
#include "eval/formula_text.h"

namespace velmora::eval {
namespace {

// Rows whose texts the parser cannot read, even after blanks are removed: row 0 has no
// text; the others use sqrt, pi, min, max or if, or (row 42) a number written ".1".
const std::set<int> kUnparsedRows = {0, 14, 15, 18, 23, 28, 29, 31, 39, 40, 42, 43, 44, 45, 46};

class ExamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    evalState() = EvalState{};
    exampleData() = ExampleData{};
    LoadExamples();
  }
  void TearDown() override {
    evalState() = EvalState{};
    exampleData() = ExampleData{};
  }

  static double Surface(int16_t row, double x, double y, double z) {
    evalState().GraphType = row;
    return EvalSurface(x, y, z);
  }

  // Solid A's text prepared as the plot command prepares a rectangular formula, evaluated
  // through the text path at one point.
  static double TextValue(const std::string& formula, double x, double y, double z) {
    EvalState& s = evalState();
    s.ExprA = PrepareSolidText(formula, false);
    s.UseExprB = false;
    s.XChanged = true;
    return EvalSurfaceFast(FunctionDef{}, x, y, z);
  }
};

TEST_F(ExamplesTest, TableAsLoaded) {
  const ExampleData& d = exampleData();
  EXPECT_EQ(d.Pi, 4 * std::atan(1.0));
  ASSERT_EQ(d.ExampleCount, 48);
  ASSERT_EQ(d.ExampleTable.size(), 48u);
  EXPECT_EQ(d.ExampleTable[0].Name, "Sphere");
  EXPECT_EQ(d.ExampleTable[0].Expression, "");
  EXPECT_EQ(d.ExampleTable[1].Name, "坐标平面X");
  EXPECT_EQ(d.ExampleTable[47].Name, "Func_1");
  EXPECT_EQ(d.ExampleTable[47].Expression, "x*y/z+y*z/x+z*x/y");
  EXPECT_EQ(d.ExampleTable[29].X1, -1.3);
  EXPECT_EQ(d.ExampleTable[29].X2, 0.1);
  EXPECT_EQ(d.ExampleTable[42].Expression, "-(x^2 + y ^2 + z^2) +cos(5*x)+cos(5*y)+cos(5*z) -.1");
  std::set<std::string> names;
  for (int i = 0; i < 48; ++i) {
    SCOPED_TRACE(i);
    const FunctionDef& row = d.ExampleTable[static_cast<std::size_t>(i)];
    const ExampleRow& src = kExamples[i];
    EXPECT_EQ(row.Name, src.Name);
    EXPECT_EQ(row.Expression, src.Expression);
    EXPECT_LT(row.X1, row.X2);
    EXPECT_LT(row.Y1, row.Y2);
    EXPECT_LT(row.Z1, row.Z2);
    EXPECT_TRUE(row.Vars.empty());
    EXPECT_EQ(row.VarsNumber, 0);
    EXPECT_EQ(row.Coordinate, kRectangular);
    const std::string& e = row.Expression;
    EXPECT_FALSE(e.size() >= 2 && e.compare(e.size() - 2, 2, "=0") == 0);
    names.insert(row.Name);
  }
  EXPECT_EQ(names.size(), 48u);
  // Loading again rebuilds the same 48 rows.
  const auto first = d.ExampleTable;
  LoadExamples();
  EXPECT_EQ(d.ExampleCount, 48);
  EXPECT_EQ(d.ExampleTable, first);
}

TEST_F(ExamplesTest, BuiltinValuesAndFailures) {
  EvalState& s = evalState();
  EXPECT_DOUBLE_EQ(Surface(1, 0.3, -0.7, 1.1), 0.3);
  EXPECT_DOUBLE_EQ(Surface(2, 0.3, -0.7, 1.1), 0.7);
  EXPECT_DOUBLE_EQ(Surface(3, 0.3, -0.7, 1.1), -0.42);
  EXPECT_DOUBLE_EQ(Surface(0, 0.3, -0.7, 1.1), 1.79);
  EXPECT_DOUBLE_EQ(Surface(14, 0.5, 0.5, 0.1), 0.6);
  for (int16_t row : {-1, 48, 99, 101}) {
    s.EvalError = true;
    EXPECT_EQ(Surface(row, 1, 2, 3), 0);
    EXPECT_FALSE(s.EvalError);
  }
  const struct {
    int16_t row;
    double x, y, z;
  } failing[] = {{47, 0, 1, 1}, {47, 1, 0, 1}, {47, 1, 1, 0}, {6, 0, 0, 0},
                 {27, 0, 0, 0}, {43, 0, 0, 0}, {46, 0, 0, 0}};
  for (const auto& f : failing) {
    SCOPED_TRACE(f.row);
    EXPECT_EQ(Surface(f.row, f.x, f.y, f.z), kSurfaceFailure);
    EXPECT_TRUE(s.EvalError);
  }
  EXPECT_EQ(Surface(47, 1, 1, 1), 3);
  EXPECT_FALSE(s.EvalError);
  // Row 23 is 1 outside the radius sqrt(35); rows 44 to 46 switch where x^10+y^10+z^10
  // reaches their limit.
  EXPECT_EQ(Surface(23, 6, 0, 0), 1);
  EXPECT_EQ(Surface(23, 4, 4, 2), 1);
  EXPECT_NE(Surface(23, 3.5, 3.5, 3), 1);
  const double p10 = std::pow(3.5, 10);
  EXPECT_NEAR(Surface(44, std::pow(200000, 0.1) + 1e-9, 0, 0), 0, 1e-3);
  EXPECT_NEAR(Surface(45, std::pow(100000, 0.1) + 1e-9, 0, 0), 0, 1e-3);
  EXPECT_DOUBLE_EQ(Surface(44, 0, 0, 0), -3);
  EXPECT_DOUBLE_EQ(Surface(45, 0, 0, 0), 3);
  EXPECT_NEAR(Surface(46, 4, 0, 0), std::pow(4, 10) - 3 * p10, 1e-6);
  // GraphType 100 evaluates Solid B's text.
  s.ExprB = "(x)*(y)";
  EXPECT_EQ(Surface(kCustomGraphType, 3, 4, 0), 12);
  EXPECT_FALSE(s.EvalError);
}

TEST_F(ExamplesTest, BuiltinEvaluatorAgreesWithEachRowsText) {
  const double fractions[][3] = {{0.2, 0.35, 0.7}, {0.8, 0.15, 0.45}, {0.5, 0.6, 0.3},
                                 {0.9, 0.9, 0.1},  {0.35, 0.75, 0.6}};
  for (int16_t row = 0; row < 48; ++row) {
    SCOPED_TRACE(kExamples[row].Name);
    const FunctionDef& def = exampleData().ExampleTable[static_cast<std::size_t>(row)];
    int compared = 0;
    for (const auto& f : fractions) {
      // The text path narrows the coordinates to 32 bits; give the built-in the same point.
      const double x = static_cast<float>(def.X1 + (def.X2 - def.X1) * f[0]);
      const double y = static_cast<float>(def.Y1 + (def.Y2 - def.Y1) * f[1]);
      const double z = static_cast<float>(def.Z1 + (def.Z2 - def.Z1) * f[2]);
      const double text = TextValue(def.Expression, x, y, z);
      const bool text_failed = evalState().EvalError;
      if (kUnparsedRows.count(row)) {
        EXPECT_TRUE(text_failed) << "row " << row << " was expected not to parse";
        continue;
      }
      const double builtin = Surface(row, x, y, z);
      if (evalState().EvalError) {
        // Where the built-in fails (a division by zero), so does the text.
        EXPECT_TRUE(text_failed) << "row " << row;
        continue;
      }
      if (text_failed) {
        // The text path is bounded by 100000 and by the 32-bit range.
        EXPECT_GT(std::fabs(builtin), 99999) << "row " << row << " at " << x << "," << y << "," << z;
        continue;
      }
      EXPECT_NEAR(text, builtin, 2e-5 * std::max(1.0, std::fabs(builtin)))
          << "row " << row << " at " << x << "," << y << "," << z;
      ++compared;
    }
    if (!kUnparsedRows.count(row)) {
      EXPECT_GE(compared, 4) << "row " << row;
    }
  }
}

TEST_F(ExamplesTest, ExampleCheckFindsExactlyTheUnparsedRows) {
  for (int row = 0; row < 48; ++row) {
    SCOPED_TRACE(kExamples[row].Name);
    const FunctionDef& def = exampleData().ExampleTable[static_cast<std::size_t>(row)];
    const bool read = !kUnparsedRows.count(row);
    EXPECT_EQ(ParserReadsExample(def, false), read) << "row " << row;
    // The rows hold no r, t or p of their own outside built-in names, so curved
    // coordinates read the same rows.
    EXPECT_EQ(ParserReadsExample(def, true), read) << "row " << row;
  }
}

}  // namespace
}  // namespace velmora::eval
