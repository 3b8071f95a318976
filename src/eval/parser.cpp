// Class1: recursive-descent evaluation of a formula text in 32-bit floats, with the error
// description and the trail of the levels a failure passed.
#include "eval/parser.h"

#include <charconv>
#include <cmath>

#include "eval/arithmetic.h"

namespace velmora::eval {

// Trail names of the levels that record a passing failure, one letter each.
enum class Class1::Trail : char { NumExp = 'N', Term = 'T', Atom = 'A', Builtin = 'B' };

namespace {

constexpr char kParenExpected[] = "')' Expected";
constexpr char kDivisionByZero[] = "Division by Zero!";
constexpr char kOverflow[] = "Overflow";
constexpr char kInvalidCall[] = "Invalid procedure call or argument";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

const char* TrailText(char t) {
  switch (t) {
    case 'N': return "ParseNumExp";
    case 'T': return "ParseTerm";
    case 'A': return "ParseAtom";
    default: return "CallBuiltinFunction";
  }
}

const char* FaultText(ArithFault f) {
  switch (f) {
    case ArithFault::DivisionByZero: return kDivisionByZero;
    case ArithFault::InvalidCall: return kInvalidCall;
    default: return kOverflow;
  }
}

}  // namespace

// Runs of up to 15 digits (the number texts of the program) take the exact route: the
// digits as an integer below 2^53 divided by a power of ten that a double holds exactly.
double DecimalValue(std::string_view run) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (run.size() <= 16) {
    uint64_t digits = 0;
    int count = 0, fraction = -1;
    for (char c : run) {
      if (c == '.') {
        fraction = 0;
        continue;
      }
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      ++count;
      if (fraction >= 0) ++fraction;
    }
    if (count <= 15) return static_cast<double>(digits) / kPowers[fraction < 0 ? 0 : fraction];
  }
  double d = 0;
  const auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), d);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the double range: a run with a non-zero digit before the point is too large
    // (and then fails as an overflow), any other run is too small and reads as 0.
    const std::string_view whole = run.substr(0, run.find('.'));
    return whole.find_first_not_of('0') != std::string_view::npos ? HUGE_VAL : 0.0;
  }
  return d;
}

Builtin FindBuiltin(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() < 2 || name.size() > 4) return Builtin::None;
  char up[5] = {};
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    up[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view u(up, name.size());
  static constexpr std::pair<std::string_view, Builtin> kNames[] = {
      {"COS", Builtin::Cos},   {"SIN", Builtin::Sin},   {"TAN", Builtin::Tan},
      {"CTAN", Builtin::Ctan}, {"ABS", Builtin::Abs},   {"LN", Builtin::Ln},
      {"LOG", Builtin::Log},   {"ASIN", Builtin::Asin}, {"ACOS", Builtin::Acos},
      {"ATN", Builtin::Atn},   {"ACTN", Builtin::Actn}, {"EXP", Builtin::Exp},
      {"SQR", Builtin::Sqr}};
  for (const auto& [text, id] : kNames) {
    if (u == text) return id;
  }
  return Builtin::None;
}

Class1::Class1() {
  description_.reserve(64);
  trail_.reserve(64);
}

bool Class1::IsBuiltinFunction(std::string_view name) { return FindBuiltin(name) != Builtin::None; }

std::string Class1::LastErrorSource() const {
  std::string source;
  for (auto it = trail_.rbegin(); it != trail_.rend(); ++it) {
    if (!source.empty()) source += "->";
    source += TrailText(*it);
  }
  return source;
}

float Class1::Fail(std::string_view description) {
  if (!failed_) {
    failed_ = true;
    description_.assign(description);
  }
  return 0;
}

void Class1::AddErrSource(Trail name) { trail_.push_back(static_cast<char>(name)); }

float Class1::ParseExpression(std::string_view expression) {
  parse_ok_ = true;
  failed_ = false;
  description_.clear();
  trail_.clear();
  depth_ = 0;
  text_ = expression;
  position_ = 1;
  operator_length_ = 0;
  if (expression.size() > kMaxTextLength) {
    Fail("Expression too long");
  } else {
    const float v = ParseNumExp();
    if (!failed_ && !(std::fabs(v) <= kResultBound && AtEnd())) Fail();
    if (!failed_) return v;
  }
  parse_ok_ = false;
  text_ = {};
  return 0;
}

int Class1::GetOperator() {
  if (AtEnd()) return 0;
  operator_length_ = 0;
  const char c = At();
  for (int i = 1; i <= 7; ++i) {
    if (Operators[static_cast<std::size_t>(i)] == c) {
      operator_length_ = 1;
      return i;
    }
  }
  return 0;
}

// The three operator levels share one loop: read an operand from the next level, then, while
// text is left, combine with the next operand for each operator of this level; return at any
// other operator, fail where no operator stands.
float Class1::ParseLevel(Level level) {
  const auto next = [this, level] {
    return level == Level::NumExp ? ParseTerm() : level == Level::Term ? ParsePower() : ParseValue();
  };
  const auto own = [level](int o) {
    return level == Level::NumExp ? (o == 1 || o == 2) : level == Level::Term ? (o == 3 || o == 4) : o == 5;
  };
  float acc = next();
  while (!failed_ && !AtEnd()) {
    const int o = GetOperator();
    if (own(o)) {
      SkipOperator();
      const float b = next();
      if (!failed_) acc = Combine(o, acc, b);
    } else if (o != 0) {
      return acc;
    } else {
      Fail();
    }
  }
  if (failed_) {
    // The power level records its failures under the name of the term level.
    AddErrSource(level == Level::NumExp ? Trail::NumExp : Trail::Term);
    return 0;
  }
  return acc;
}

float Class1::ParseNumExp() { return ParseLevel(Level::NumExp); }
float Class1::ParseTerm() { return ParseLevel(Level::Term); }
float Class1::ParsePower() { return ParseLevel(Level::Power); }

// One two-operand operation on 32-bit operands, computed in 64 bits and narrowed.
float Class1::Combine(int o, float a, float b) {
  float v = 0;
  const ArithFault fault = BinaryOp(o, a, b, v);
  return fault == ArithFault::None ? v : Fail(FaultText(fault));
}

float Class1::ParseValue() {
  float sign = 1;
  int o = GetOperator();
  if (o == 2) {
    sign = -1;
    SkipOperator();
  } else if (o == 1) {
    SkipOperator();
  }
  float v;
  if (GetOperator() == 6) {
    SkipOperator();
    if (++depth_ > kMaxNesting) return Fail("Nesting too deep");
    v = ParseNumExp();
    if (failed_) return 0;
    if (GetOperator() != 7) return Fail(kParenExpected);
    SkipOperator();
    --depth_;
  } else {
    v = ParseAtom();
    if (failed_) return 0;
  }
  return v * sign;
}

float Class1::ParseAtom() {
  float value = 0;
  if (AtEnd()) {
    Fail();
  } else if (IsDigit(At())) {
    const std::size_t start = static_cast<std::size_t>(position_) - 1;
    std::size_t end = start + 1;
    bool point = false;
    for (; end < text_.size() && (IsDigit(text_[end]) || text_[end] == '.'); ++end) {
      if (text_[end] == '.') {
        if (point) break;
        point = true;
      }
    }
    if (end < text_.size() && text_[end] == '.') {
      Fail();  // a second point in the number
    } else {
      const double d = DecimalValue(text_.substr(start, end - start));
      position_ = static_cast<int32_t>(end) + 1;
      value = static_cast<float>(d);
      if (!std::isfinite(value)) Fail(kOverflow);
    }
  } else if (IsLetter(At())) {
    const std::size_t start = static_cast<std::size_t>(position_) - 1;
    std::size_t end = start + 1;
    while (end < text_.size() && IsNameChar(text_[end])) ++end;
    const std::string_view name = text_.substr(start, end - start);
    position_ = static_cast<int32_t>(end) + 1;
    if (GetOperator() != 6) {
      Fail("Constant name " + std::string(name) + " does not exist");
    } else {
      SkipOperator();
      if (++depth_ > kMaxNesting) {
        Fail("Nesting too deep");
      } else {
        const float a = ParseNumExp();
        if (!failed_) {
          if (GetOperator() != 7) {
            Fail(kParenExpected);
          } else {
            SkipOperator();
            --depth_;
            value = CallBuiltinFunction(name, a);
          }
        }
      }
    }
  } else {
    Fail();
  }
  if (failed_) {
    AddErrSource(Trail::Atom);
    return 0;
  }
  return value;
}

float Class1::CallBuiltinFunction(std::string_view name, float v) {
  const Builtin id = FindBuiltin(name);
  float value = 0;
  if (id == Builtin::None) {
    Fail("Function " + std::string(name) + " Does not exist");
  } else if (const ArithFault fault = CallBuiltin(id, v, value); fault != ArithFault::None) {
    Fail(FaultText(fault));
  }
  if (failed_) {
    AddErrSource(Trail::Builtin);
    return 0;
  }
  return value;
}

}  // namespace velmora::eval
