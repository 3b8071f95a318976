// The example data (table, count, Pi), its loading, and the built-in evaluator that computes
// each example's function directly in 64-bit floats.
#include "eval/examples.h"

#include <cmath>

#include "eval/evaluation.h"

namespace velmora::eval {
namespace {

// Arithmetic of the built-in evaluator: each operation that can fail (division by zero,
// zero to a negative power, a negative base with a fractional exponent, the square root of
// a negative number, a result beyond the double range) marks the point failed.
class Checked {
 public:
  // The flag only ever goes from false to true; EvalSurface makes a fresh Checked for each point,
  // so a failure never carries over to the next point.
  bool failed() const { return failed_; }

  // Returns v unchanged even when it is infinite or NaN; the caller learns of the failure only
  // through failed().
  double F(double v) {  // any value that must be finite
    if (!std::isfinite(v)) failed_ = true;
    return v;
  }
  // A zero divisor gives 0 and marks the failure; a finite quotient that overflows is caught by F,
  // e.g. 1e300 / 1e-10 gives infinity.
  double Div(double a, double b) {
    if (b == 0) {
      failed_ = true;
      return 0;
    }
    return F(a / b);
  }
  // 0 to the power 0 gives 1 before any check. A negative base is accepted only with a whole
  // exponent: Pow(-2, 3) gives -8, while Pow(-8, 1.0 / 3) fails.
  double Pow(double a, double b) {
    if (a == 0 && b == 0) return 1;
    if ((a == 0 && b < 0) || (a < 0 && b != std::floor(b))) {
      failed_ = true;
      return 0;
    }
    return F(std::pow(a, b));
  }
  double Sqrt(double a) {
    if (a < 0) {
      failed_ = true;
      return 0;
    }
    return std::sqrt(a);
  }
  // Both operands are checked before the comparison, so an infinite operand fails the point even
  // when the other one would be chosen.
  double Min(double a, double b) { return MinValue(F(a), F(b)); }
  double Max(double a, double b) { return MaxValue(F(a), F(b)); }
  // if(condition, a, b): both branches are computed before the choice.
  double If(bool condition, double a, double b) {
    F(a);
    F(b);
    return condition ? a : b;
  }

 private:
  bool failed_ = false;
};

// An unchecked product: an overflow here shows up only where the value later passes F or a checked
// operation.
double Sq(double v) { return v * v; }

// The TickIso term shared by rows 43 and 46.
double TickIso(Checked& c, double x, double y, double z) {
  // s2 is zero wherever all three sines are zero, e.g. at x = y = z = 0; each Div then marks the
  // point failed.
  const double s2 = 2 * c.Sqrt(Sq(std::sin(x)) + Sq(std::sin(y)) + Sq(std::sin(z)));
  return (std::cos(x) + std::cos(y) + std::cos(z)) *
         (std::cos(x + c.Div(std::sin(x), s2)) + std::cos(y + c.Div(std::sin(y), s2)) +
          std::cos(z + c.Div(std::sin(z), s2)));
}

// The function of example row `row` at (x, y, z).
double ExampleFunction(int row, Checked& c, double x, double y, double z) {
  // Pi is set by LoadExamples, so the examples must be loaded before evaluating; only row 14 reads
  // it.
  const double pi = exampleData().Pi;
  const double r2 = x * x + y * y + z * z;
  // Every power goes through c, so a failing power marks this point's Checked.
  auto P = [&c](double a, double b) { return c.Pow(a, b); };
  // Rows that use no checked operation (0 to 4, 7, 16 and others) can fail only through the final
  // F in EvalSurface.
  switch (row) {
    case 0: return r2;
    case 1: return x;
    case 2: return x + y + z;
    case 3: return x * x + y * y - 1;
    case 4: return -(std::cos(x) + std::cos(y) + std::cos(z));
    case 5:
      return P(x, 2) + P(y, 2) + P(z, 2) + std::cos(4 * x) + std::cos(4 * y) + std::cos(4 * z) - 0.2;
    case 6:
      // The first power has exponent -6, so its base must not be zero: at x = y = z = 0 the base
      // is 0 and the point fails.
      return P(P(c.Div(1, 2.3), 2) * (P(x, 2) + P(y, 2) + P(z, 2)), -6) +
             P(P(c.Div(1, 2), 8) * (P(x, 8) + P(y, 8) + P(z, 8)), 6) - 1;
    case 7: return x * x + y - z * z;
    case 8: return P(x, 2) + P(y, 2) - P(z, 2) - 0.3;
    case 9: {
      // a and b are constants: a = 4 - 0 - 4.1^2 = -12.81 and b = 4 - 0 - (-0.1)^2 = 3.99.
      const double a = P(2, 2) - P(0, 2) - P(2 + 2.1, 2);
      const double b = P(2, 2) - P(0, 2) - P(2 - 2.1, 2);
      return a * b * (P(x, 4) + P(y, 4) + P(z, 4)) +
             2 * (a * b * (P(x, 2) * P(y, 2) + P(x, 2) * P(z, 2) + P(y, 2) * P(z, 2))) +
             2 * P(2, 2) *
                 ((-P(0, 2) - P(2, 2) + P(2, 2) + P(2.1, 2)) * (2 * x * 2 + 2 * y * 0 - P(2, 2)) -
                  4 * 0 * P(2.1, 2) * y) *
                 (P(x, 2) + P(y, 2) + P(z, 2)) +
             4 * P(2, 4) * (2 * x + 0 * y) * (-P(2, 2) + 0 * y + 2 * x) +
             4 * P(2, 4) * P(2.1, 2) * P(y, 2) + P(2, 8);
    }
    case 10:
      return P(x, 2) + P(y, 2) + P(z, 2) + std::sin(4 * x) + std::sin(4 * y) + std::sin(4 * z) - 1;
    case 11: {
      const double s = P(x, 2) + P(y, 2) + P(z, 2);
      return (s + 2 * y - 1) * (P(s - 2 * y - 1, 2) - 8 * P(z, 2)) + 16 * x * z * (s - 2 * y - 1);
    }
    case 12:
      return 4 * P(x, 2) * (P(x, 2) + P(y, 2) + P(z, 2) + z) + P(y, 2) * (P(y, 2) + P(z, 2) - 1);
    case 13: return z - 4 * x * std::exp(-P(x, 2) - P(y, 2));
    case 14: return std::sin(pi * (P(x, 2) + P(y, 2))) / 2 + z;
    case 15: return P(c.Sqrt(x * x + y * y) - 3, 2) + z * z - 1;
    case 16: return std::fabs(x) + std::fabs(y) + std::fabs(z) - 1;
    // The exponent 100 overflows to infinity once |x| exceeds about 1200, and F inside Pow then
    // fails the point.
    case 17: return P(x, 100) + P(y, 100) + P(z, 100) - 1;
    // The exponent 3 is whole, so a negative base (points near the z axis) is accepted.
    case 18: return P(c.Sqrt(x * x + y * y) - 3, 3) + z * z - 1;
    case 19: return P(x, 4) + P(y, 4) + P(z, 4) - (P(x, 2) + P(y, 2) + P(z, 2));
    case 20: return P(x, 4) + P(y, 4) + P(z, 4) - (P(x, 2) + P(y, 2) + P(z, 2) - 0.3);
    case 21:
      return 2 * (P(x, 2) * P(3 - 4 * P(x, 2), 2) + P(y, 2) * P(3 - 4 * P(y, 2), 2) +
                  P(z, 2) * P(3 - 4 * P(z, 2), 2)) -
             3;
    case 22:
      return 81 * (P(x, 3) + P(y, 3) + P(z, 3)) -
             189 * (P(x, 2) * y + P(x, 2) * z + P(y, 2) * x + P(y, 2) * z + P(z, 2) * x +
                    P(z, 2) * y) +
             54 * x * y * z + 126 * (x * y + x * z + y * z) - 9 * (P(x, 2) + P(y, 2) + P(z, 2)) -
             9 * (x + y + z) + 1;
    case 23: {
      const double g = (1 + c.Sqrt(5)) / 2;
      // The condition is that x^2 + y^2 + z^2 < 35. Both branches pass F before the choice.
      return c.If(P(x, 2) + P(y, 2) + P(z, 2) < 35,
                  2 - (std::cos(x + g * y) + std::cos(x - g * y) + std::cos(y + g * z) +
                       std::cos(y - g * z) + std::cos(z - g * x) + std::cos(z + g * x)),
                  1);
    }
    case 24: return P(x, 2) + P(y, 2) - (1 - z) * P(z, 2);
    case 25:
      // The exponents 30 and 50 are whole, so negative z is accepted; large |z| overflows and
      // fails.
      return (P(x, 8) + P(z, 30) + P(y, 8) - (P(x, 4) + P(z, 50) + P(y, 4) - 0.3)) *
             (P(x, 2) + P(y, 2) + P(z, 2) - 0.5);
    case 26:
      return (P(P(x, 2) + P(y, 2) - 1, 2) + P(z, 2)) * (P(P(y, 2) + P(z, 2) - 1, 2) + P(x, 2)) *
                 (P(P(z, 2) + P(x, 2) - 1, 2) + P(y, 2)) -
             P(0.075, 2) * (1 + 3 * (P(x, 2) + P(y, 2) + P(z, 2)));
    case 27:
      // Shares row 6's negative power, so it fails at the origin too.
      return 12 - P(P(c.Div(1, 2.3), 2) * (P(x, 2) + P(y, 2) + P(z, 2)), -6) -
             P(P(c.Div(1, 2), 8) * (P(x, 8) + P(y, 8) + P(z, 8)), 6);
    case 28:
      return c.Min((x - 0.7) * (x - 0.7) + y * y + z * z - 1, (x + 0.5) * (x + 0.5) + y * y + z * z - 1);
    case 29:
      return ((x - 0.7) * (x - 0.7) + y * y + z * z - 1) *
                 c.Min((x - 0.7) * (x - 0.7) + y * y + z * z - 1,
                       (x + 0.3) * (x + 0.3) + y * y + z * z - 1) +
             0.02;
    case 30:
      return ((x - 0.9) * (x - 0.9) + y * y + z * z - 1) * ((x + 0.9) * (x + 0.9) + y * y + z * z - 1) -
             0.3;
    case 31:
      return c.Max((x - 0.7) * (x - 0.7) + y * y + z * z - 1, (x + 0.5) * (x + 0.5) + y * y + z * z - 1);
    case 32: return (P(x, 2) + P(y, 2) - 1) * (P(x, 2) + P(z, 2) - 1) - 1;
    case 33: return (P(x, 2) + P(y, 2) - 1) * (P(x, 2) + P(z, 2) - 1) * (P(y, 2) + P(z, 2) - 1) - 1;
    case 34:
      return 3 * (std::cos(x) + std::cos(y) + std::cos(z)) + 4 * std::cos(x) * std::cos(y) * std::cos(z);
    case 35:
      return std::cos(x) * std::sin(y) + std::cos(y) * std::sin(z) + std::cos(z) * std::sin(x);
    case 36:
      return std::sin(x) * std::sin(y) * std::sin(z) + std::sin(x) * std::cos(y) * std::cos(z) +
             std::cos(x) * std::sin(y) * std::cos(z) + std::cos(x) * std::cos(y) * std::sin(z);
    case 37:
      return P(P(x, 2) + P(y, 2) + P(z, 2), 2) + 8 * x * y * z - 10 * (P(x, 2) + P(y, 2) + P(z, 2)) + 25;
    case 38: return std::sin(4 * x) + std::sin(4 * y) + std::sin(4 * z) + 4 * x * y * z;
    case 39: {
      const double co = std::cos(0.866646 * y), si = std::sin(0.866646 * y);
      // The divisor is a nonzero constant; this Div never fails.
      const double u = x * co - z * si, w = x * si + z * co, h = c.Div(y, 2.9);
      return c.Min((u - 0.7) * (u - 0.7) + h * h + w * w - 1, (u + 0.5) * (u + 0.5) + h * h + w * w - 1);
    }
    case 40: {
      const double si = std::sin(0.436332 * x), co = std::cos(0.436332 * x);
      const double a = y * si + z * co, b = y * co - z * si, h = c.Div(x, 2.7);
      return P(c.Sqrt(h * h + a * a) - 3, 2) + b * b - 1;
    }
    case 41:
      return -(P(x, 2) + P(y, 2) + P(z, 2)) + std::cos(5 * x) * std::cos(5 * y) * std::cos(5 * z) + 0.215;
    case 42:
      return -(P(x, 2) + P(y, 2) + P(z, 2)) + std::cos(5 * x) + std::cos(5 * y) + std::cos(5 * z) - .1;
    case 43: return TickIso(c, x, y, z);
    case 44: {
      const double p10 = P(x, 10) + P(y, 10) + P(z, 10);
      return c.If(p10 < 200000, -(std::cos(x) + std::cos(y) + std::cos(z)), p10 - 200000);
    }
    case 45: {
      const double p10 = P(x, 10) + P(y, 10) + P(z, 10);
      return c.If(p10 < 100000, std::cos(x) + std::cos(y) + std::cos(z), p10 - 100000);
    }
    case 46: {
      // The limit is 3 * 3.5^10, about 827564.2.
      const double p10 = P(x, 10) + P(y, 10) + P(z, 10), limit = 3 * P(3.5, 10);
      return c.If(p10 < limit, TickIso(c, x, y, z), p10 - limit);
    }
    // Each of x, y and z serves as a divisor, so the point fails whenever any coordinate is
    // exactly 0.
    case 47: return c.Div(x * y, z) + c.Div(y * z, x) + c.Div(z * x, y);
    default: return 0;
  }
}

}  // namespace

// A function-local static, created at the first call and shared by every caller.
ExampleData& exampleData() {
  static ExampleData data;
  return data;
}

void AddExample(const std::string& name, double x1, double x2, double y1, double y2, double z1,
                double z2, const std::string& expression) {
  ExampleData& d = exampleData();
  // Growing to ExampleCount + 1 and filling back() relies on the table's size equalling
  // ExampleCount; LoadExamples resets both together.
  d.ExampleTable.resize(static_cast<std::size_t>(d.ExampleCount) + 1);
  FunctionDef& row = d.ExampleTable.back();
  row.Name = name;
  row.X1 = x1;
  row.X2 = x2;
  row.Y1 = y1;
  row.Y2 = y2;
  row.Z1 = z1;
  row.Z2 = z2;
  row.Expression = expression;
  ++d.ExampleCount;
}

void LoadExamples() {
  ExampleData& d = exampleData();
  d.Pi = 4 * std::atan(1.0);
  // Clearing the table and the count lets a second LoadExamples rebuild the table instead of
  // appending to it.
  d.ExampleTable.clear();
  d.ExampleCount = 0;
  for (const ExampleRow& r : kExamples) {
    AddExample(r.Name, r.X1, r.X2, r.Y1, r.Y2, r.Z1, r.Z2, r.Expression);
  }
}

// EvalError is cleared at every call. An example row outside 0..kExampleRows-1 gives 0 and leaves
// it clear; the custom type hands the point to EvalCustom, with its own failure value.
double EvalSurface(double x, double y, double z) {
  EvalState& s = evalState();
  s.EvalError = false;
  const int row = s.GraphType;
  if (row == kCustomGraphType) return EvalCustom(x, y, z);
  if (row < 0 || row >= kExampleRows) return 0;
  Checked c;
  // The final F catches a result that overflowed without any checked operation, e.g. row 0 at x =
  // 1e200 gives infinity, so the point returns 999999 with EvalError set.
  const double v = c.F(ExampleFunction(row, c, x, y, z));
  if (c.failed()) {
    s.EvalError = true;
    return kSurfaceFailure;
  }
  return v;
}

}  // namespace velmora::eval
