// The arithmetic of the formula evaluator, shared by the text parser and the compiled
// formulas so that both compute every operation with the same library calls: each operation
// takes 32-bit operands, computes in 64 bits and narrows the result to 32 bits; a result
// that is no finite 32-bit number, a division by exactly 0 and an invalid argument are
// faults.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace velmora::eval {

enum class ArithFault : uint8_t { None, DivisionByZero, InvalidCall, Overflow };

// The two-operand operators by their number in the operator table.
enum : int { kOpAdd = 1, kOpSubtract = 2, kOpMultiply = 3, kOpDivide = 4, kOpPower = 5 };

// The built-in functions.
enum class Builtin : uint8_t { None, Cos, Sin, Tan, Ctan, Abs, Ln, Log, Asin, Acos, Atn, Actn, Exp, Sqr };

// The built-in function of a name, in any case, blanks around trimmed; None for any other.
Builtin FindBuiltin(std::string_view name);

// The value of a run of digits with at most one point, correctly rounded to a double
// (beyond the double range: HUGE_VAL when a non-zero digit stands before the point, else 0).
double DecimalValue(std::string_view run);

// Narrows a 64-bit result; a result that is no finite 32-bit number is an overflow.
inline ArithFault Narrowed(double r, float& out) {
  const float v = static_cast<float>(r);
  if (!std::isfinite(v)) return ArithFault::Overflow;
  out = v;
  return ArithFault::None;
}

// a op b for the operators 1 "+" .. 5 "^".
inline ArithFault BinaryOp(int op, float a, float b, float& out) {
  const double x = a, y = b;
  double r = 0;
  switch (op) {
    case kOpAdd: r = x + y; break;
    case kOpSubtract: r = x - y; break;
    case kOpMultiply: r = x * y; break;
    case kOpDivide:
      if (y == 0) return ArithFault::DivisionByZero;
      r = x / y;
      break;
    default:  // the power
      if (x == 0 && y == 0) {
        out = 1;
        return ArithFault::None;
      }
      if (x == 0 && y < 0) return ArithFault::DivisionByZero;
      if (x < 0 && y != std::floor(y)) return ArithFault::InvalidCall;
      r = y == 2 ? x * x : std::pow(x, y);  // x*x is exact for a 32-bit x, as pow would be
      break;
  }
  return Narrowed(r, out);
}

// The value of a built-in function (not None) at v; angles in radians. Inlined everywhere, so
// that a call with a known function is the function's own code.
[[gnu::always_inline]] inline ArithFault CallBuiltin(Builtin id, float v, float& out) {
  const double d = v;
  const double half_pi = 2 * std::atan(1.0);
  double r = 0;
  switch (id) {
    case Builtin::None: return ArithFault::InvalidCall;
    case Builtin::Sin: r = std::sin(d); break;
    case Builtin::Cos: r = std::cos(d); break;
    case Builtin::Tan: r = std::tan(d); break;
    case Builtin::Ctan: {
      const double t = std::tan(d);
      if (t == 0) return ArithFault::DivisionByZero;
      r = 1 / t;
      break;
    }
    case Builtin::Asin:
      if (std::fabs(d) > 1) return ArithFault::InvalidCall;
      if (d == 1 || d == -1) r = d * half_pi;
      else r = std::atan(d / std::sqrt(1 - d * d));
      break;
    case Builtin::Acos:
      if (std::fabs(d) > 1) return ArithFault::InvalidCall;
      if (d == 1) r = 0;
      else if (d == -1) r = 2 * half_pi;
      else r = std::atan(-d / std::sqrt(1 - d * d)) + half_pi;
      break;
    case Builtin::Atn: r = std::atan(d); break;
    case Builtin::Actn: r = half_pi - std::atan(d); break;  // the arccotangent
    case Builtin::Exp: r = std::exp(d); break;
    case Builtin::Abs: r = std::fabs(d); break;
    case Builtin::Sqr:
      if (d < 0) return ArithFault::InvalidCall;
      r = std::sqrt(d);
      break;
    case Builtin::Ln:
    case Builtin::Log:
      if (d <= 0) return ArithFault::InvalidCall;
      r = std::log(d);
      break;
  }
  const float value = static_cast<float>(r);
  if (!std::isfinite(value)) return std::isnan(r) ? ArithFault::InvalidCall : ArithFault::Overflow;
  out = value;
  return ArithFault::None;
}

}  // namespace velmora::eval
