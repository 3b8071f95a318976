// The evaluation layer: the text evaluators, their failure values, the substitution cache
// protocol of EvalSurfaceFast, the parametric evaluator's options, and the handling of
// coordinates that are no finite numbers.
#include "eval/evaluation.h"
#include "eval/text_evaluation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

// Counts the heap allocations of this binary, to show that the hot loop makes none.
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace velmora::eval {
namespace {

const FunctionDef kDef;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class EvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override { evalState() = EvalState{}; }
  void TearDown() override { evalState() = EvalState{}; }
  EvalState& s = evalState();

  double Fresh(double x, double y, double z) {
    s.XChanged = true;
    const double v = EvalSurfaceFast(kDef, x, y, z);
    s.XChanged = s.YChanged = false;
    return v;
  }
};

TEST_F(EvaluationTest, SphereTextThroughFastPath) {
  s.ExprA = "(x)^2+(y)^2+(z)^2-1";
  s.EvalError = true;
  EXPECT_EQ(Fresh(0.5, 0.5, 0.5), -0.25);
  EXPECT_FALSE(s.EvalError);
  EXPECT_EQ(Fresh(-0.5, 0, 0), -0.75);  // the bracketed negative number is squared
  s.ExprA = "x^2+y^2+z^2-1";
  EXPECT_EQ(Fresh(-0.5, 0, 0), -1.25);  // -0.5^2 became +(-1)*0.5^2
  s.ExprA = "-(x)^2";
  EXPECT_EQ(Fresh(0.5, 0, 0), -0.25);
}

TEST_F(EvaluationTest, SubstitutionCacheProtocol) {
  // The same calls on the program's state (compiled formulas) and on a second state through
  // the text path, whose cache texts show what was written.
  EvalState text;
  const auto call = [&](double x, double y, double z) {
    text.ExprA = s.ExprA;
    text.ExprB = s.ExprB;
    text.UseExprB = s.UseExprB;
    text.XChanged = s.XChanged;
    text.YChanged = s.YChanged;
    const double v = EvalSurfaceFast(kDef, x, y, z);
    EXPECT_EQ(text_path::EvalSurfaceFast(text, x, y, z), v);
    return v;
  };
  s.ExprA = "(x)*100+(y)*10+(z)";
  s.XChanged = true;
  EXPECT_EQ(call(1, 2, 3), 123);
  EXPECT_EQ(text.CacheX, "(1)*100+(y)*10+(z)");
  EXPECT_EQ(text.CacheXY, "(1)*100+(2)*10+(z)");
  s.XChanged = false;
  s.YChanged = true;
  EXPECT_EQ(call(1, 5, 6), 156);
  EXPECT_EQ(text.CacheRow, "(1)*100+(5)*10+(6)");
  s.YChanged = false;
  EXPECT_EQ(call(1, 5, 7), 157);
  // Without the flags x and y are not written again: the caller must set them.
  EXPECT_EQ(call(4, 5, 6), 156);
  // Nor is the base text read again: a new text counts from the next call with XChanged.
  s.ExprA = "(x)";
  EXPECT_EQ(call(4, 5, 8), 158);
  // x is narrowed to 32 bits before it is written.
  s.XChanged = true;
  call(0.1, 0, 0);
  EXPECT_EQ(text.CacheX, "(0.100000001490116)");
  s.XChanged = false;
  // Solid B's text when UseExprB.
  s.ExprB = "(x)+1000";
  s.UseExprB = true;
  s.XChanged = true;
  EXPECT_EQ(call(1, 0, 0), 1001);
}

TEST_F(EvaluationTest, EmptyCacheBeforeTheFirstBuildFails) {
  s.ExprA = "(x)";
  EXPECT_EQ(EvalSurfaceFast(kDef, 1, 2, 3), 0);
  EXPECT_TRUE(s.EvalError);
  EXPECT_FALSE(s.ParseOk);
}

TEST_F(EvaluationTest, FailureValuesOfEachEvaluator) {
  s.ExprA = "(x)/(y)";
  s.ExprB = "(x)/(y)";
  EXPECT_EQ(Fresh(1, 0, 0), 0);
  EXPECT_TRUE(s.EvalError);
  EXPECT_EQ(EvalSurfaceSingle(kDef, 1, 0, 0), kSingleFailure);
  EXPECT_TRUE(s.EvalError);
  EXPECT_EQ(EvalSurfaceSingle(kDef, 1, 4, 0), 0.25);
  EXPECT_FALSE(s.EvalError);
  EXPECT_EQ(EvalCustom(1, 0, 0), 0);
  EXPECT_TRUE(s.EvalError);
  EXPECT_EQ(EvalCustom(1, 2, 0), 0.5);
  EXPECT_FALSE(s.EvalError);
  // A result beyond 100000 is a failure too.
  s.ExprB = "(x)*(y)";
  EXPECT_EQ(EvalCustom(1000, 1000, 0), 0);
  EXPECT_TRUE(s.EvalError);
}

TEST_F(EvaluationTest, MinusAfterPowerAndDivision) {
  s.ExprA = "2^-(x)+1/-(y)";
  EXPECT_EQ(Fresh(3, 2, 0), 0.125 - 0.5);
  s.ExprB = "(z)/-(x)^2";
  EXPECT_EQ(EvalCustom(2, 0, 8), -2);
}

TEST_F(EvaluationTest, ParametricComponents) {
  s.ParamOption = kParamT;
  s.ParamComponent = 1;
  s.ParamX = "(t)*2";
  EXPECT_EQ(EvalParamComponent(kDef, 0.05, 99), static_cast<double>(0.1f));
  EXPECT_FALSE(s.EvalError);
  s.ParamX = "1/(t)";
  EXPECT_EQ(EvalParamComponent(kDef, 0, 0), 0);
  EXPECT_TRUE(s.EvalError);

  s.ParamOption = kParamUV;
  s.ParamComponent = 2;
  s.ParamY = "-(u)^2+(v)";  // no minus rewriting: the sign binds tighter than "^"
  EXPECT_EQ(EvalParamComponent(kDef, 0.5, 10), 10.25);

  s.ParamOption = kParamXY;
  s.ParamComponent = 3;
  s.ParamZ = "(x)*(y)";
  EXPECT_EQ(EvalParamComponent(kDef, 2, 3), 6);

  // A component outside 1..3 evaluates nothing and leaves the flag as it was.
  for (int16_t component : {0, 4}) {
    s.ParamComponent = component;
    for (bool before : {false, true}) {
      s.EvalError = before;
      EXPECT_EQ(EvalParamComponent(kDef, 2, 3), 0);
      EXPECT_EQ(s.EvalError, before);
    }
  }
  // No option selected: the evaluation fails.
  s.ParamComponent = 3;
  s.ParamOption = kParamNone;
  s.EvalError = false;
  EXPECT_EQ(EvalParamComponent(kDef, 2, 3), 0);
  EXPECT_TRUE(s.EvalError);
}

TEST_F(EvaluationTest, NonFiniteCoordinatesFail) {
  s.ExprA = s.ExprB = "(x)+(y)+(z)";
  s.ParamX = "(u)+(v)";
  s.ParamComponent = 1;
  const double bad[] = {kInf, -kInf, kNaN, 1e300};
  for (double v : bad) {
    SCOPED_TRACE(v);
    EXPECT_EQ(Fresh(v, 0, 0), 0);
    EXPECT_TRUE(s.EvalError);
    EXPECT_EQ(Fresh(0, 0, v), 0);
    EXPECT_TRUE(s.EvalError);
    EXPECT_EQ(EvalSurfaceSingle(kDef, 0, v, 0), kSingleFailure);
    EXPECT_TRUE(s.EvalError);
    if (std::isfinite(v)) continue;  // 1e300 is a 64-bit number: only the 32-bit paths fail
    EXPECT_EQ(EvalCustom(0, 0, v), 0);
    EXPECT_TRUE(s.EvalError);
    EXPECT_EQ(EvalParamComponent(kDef, 1, v), 0);
    EXPECT_TRUE(s.EvalError);
  }
  // A failed point does not spoil the cache for the rest of its plane.
  s.XChanged = true;
  EXPECT_EQ(EvalSurfaceFast(kDef, 1, 2, kNaN), 0);
  s.XChanged = false;
  s.YChanged = true;
  EXPECT_EQ(EvalSurfaceFast(kDef, 1, 3, 4), 8);
  EXPECT_FALSE(s.EvalError);
}

TEST_F(EvaluationTest, NoHeapAllocationInTheGridLoop) {
  s.ExprA = "(x)^2+(y)^2+(z)^2-1";
  // The mesher's sweep: a new plane sets XChanged, a new row YChanged, both are cleared
  // after each point. The first sweep lets the cache texts reach their size.
  const auto sweep = [this](double step) {
    double sum = 0;
    for (int i = 0; i < 10; ++i) {
      s.XChanged = true;
      for (int j = 0; j < 10; ++j) {
        s.YChanged = true;
        for (int k = 0; k < 10; ++k) {
          sum += EvalSurfaceFast(kDef, -2 + step * i, -2 + step * j, -2 + step * k);
          s.XChanged = s.YChanged = false;
        }
      }
    }
    return sum;
  };
  sweep(0.1234567);
  const long before = g_allocations.load();
  const double sum = sweep(0.1333);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(sum, 0);
}

TEST(EvaluationHelpersTest, MinMaxAndSign) {
  EXPECT_EQ(MinValue(2, 2), 2);
  EXPECT_EQ(MaxValue(2, 2), 2);
  EXPECT_EQ(MinValue(1, 2), 1);
  EXPECT_EQ(MaxValue(1, 2), 2);
  EXPECT_TRUE(IsNonNegative(0));
  EXPECT_FALSE(IsNonNegative(-0.000001));
  EXPECT_FALSE(IsNonNegative(kNaN));
}

}  // namespace
}  // namespace velmora::eval
