// Compiled formulas: the written numbers, the reading of a text into a register program (the
// parser's grammar, with the variables as registers and constant parts worked out once) and
// the program's evaluation.
#include "eval/compiled_formula.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "eval/formula_text.h"
#include "eval/parser.h"

namespace velmora::eval {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// In the text a program is read from, variable k stands as the one character k + 1.
constexpr char kFirstVariable = 1;
bool IsVariable(char c) { return c >= kFirstVariable && c < kFirstVariable + 3; }

std::string_view Letters(FormulaKind kind) {
  switch (kind) {
    case FormulaKind::Solid: return "xyz";
    case FormulaKind::ParamUV: return "uv";
    case FormulaKind::ParamXY: return "xy";
    default: return "t";
  }
}

// The length of a number text without its sign.
std::size_t UnsignedLength(double v) {
  char buf[kNumberTextCapacity];
  const std::size_t n = WriteNumberText(v, buf);
  return buf[0] == '-' ? n - 1 : n;
}

}  // namespace

WrittenNumber WriteCoordinate(double v) {
  WrittenNumber n;
  n.coordinate = v;
  const double a = std::fabs(v);
  if (a <= 0.00001) return n;  // written "0"
  if (a < 0.1) {
    // Written as v * 10000 cut after three decimals, over 10000: seven decimals of v, read
    // back as their digits over 10^7. The cut is worked out here unless v * 10^7 lies so near
    // a whole number that the 15 digits of v * 10000 could round it across.
    const double k = a * 10000 * 1000;
    const double whole = std::floor(k);
    if (k - whole > 1e-6 && k - whole < 1 - 1e-6) {
      n.value = static_cast<float>(whole / 1e7);
      n.negative = v < 0;
      return n;
    }
  }
  char buf[kNumberTextCapacity];
  std::string_view text(buf, WriteNumberText(v, buf));
  if (text.front() == '-') {
    n.negative = true;
    text.remove_prefix(1);
  }
  if (text.find_first_not_of("0123456789.") != std::string_view::npos) {
    n.unreadable = true;
  } else {
    n.value = static_cast<float>(DecimalValue(text));
  }
  return n;
}

// --- programs ------------------------------------------------------------------------

// The operations; each part of a program ends with End. Each built-in function is an
// operation of its own, in the order of Builtin.
enum class Op : uint8_t {
  End, Add, Subtract, Multiply, Divide, Power, Square, Negate,
  Cos, Sin, Tan, Ctan, Abs, Ln, Log, Asin, Acos, Atn, Actn, Exp, Sqr
};

Op CallOf(Builtin function) {
  return static_cast<Op>(static_cast<int>(Op::Cos) + static_cast<int>(function) -
                         static_cast<int>(Builtin::Cos));
}

struct Instruction {
  Op op;
  uint32_t result, a, b;
};

// Runs a part of a program over the registers; false at the first operation that fails. The
// operations are the parser's (arithmetic.h); the common ones are spelt out here so that
// they stay in registers. Each handler jumps straight to the next instruction's handler.
bool ExecutePart(const Instruction* i, float* r) {
  static const void* const kHandlers[] = {
      &&end,  &&add,  &&subtract, &&multiply, &&divide, &&power, &&square, &&negate,
      &&cos,  &&sin,  &&tan,      &&ctan,     &&abs,    &&ln,    &&log,    &&asin,
      &&acos, &&atn,  &&actn,     &&exp,      &&sqr};
  float v;
  goto* kHandlers[static_cast<int>(i->op)];
add:
  v = static_cast<float>(static_cast<double>(r[i->a]) + r[i->b]);
  goto store;
subtract:
  v = static_cast<float>(static_cast<double>(r[i->a]) - r[i->b]);
  goto store;
multiply:
  v = static_cast<float>(static_cast<double>(r[i->a]) * r[i->b]);
  goto store;
divide:
  if (r[i->b] == 0) return false;
  v = static_cast<float>(static_cast<double>(r[i->a]) / r[i->b]);
  goto store;
square: {  // the power with the exponent 2
  const double a = r[i->a];
  v = static_cast<float>(a * a);
  goto store;
}
negate:
  v = r[i->a] * -1.0f;
  goto store;
power:
  if (BinaryOp(kOpPower, r[i->a], r[i->b], v) != ArithFault::None) return false;
  goto store;
// The built-in functions, each with its own call so that the function is known here.
cos:
  if (CallBuiltin(Builtin::Cos, r[i->a], v) != ArithFault::None) return false;
  goto store;
sin:
  if (CallBuiltin(Builtin::Sin, r[i->a], v) != ArithFault::None) return false;
  goto store;
tan:
  if (CallBuiltin(Builtin::Tan, r[i->a], v) != ArithFault::None) return false;
  goto store;
ctan:
  if (CallBuiltin(Builtin::Ctan, r[i->a], v) != ArithFault::None) return false;
  goto store;
abs:
  if (CallBuiltin(Builtin::Abs, r[i->a], v) != ArithFault::None) return false;
  goto store;
ln:
  if (CallBuiltin(Builtin::Ln, r[i->a], v) != ArithFault::None) return false;
  goto store;
log:
  if (CallBuiltin(Builtin::Log, r[i->a], v) != ArithFault::None) return false;
  goto store;
asin:
  if (CallBuiltin(Builtin::Asin, r[i->a], v) != ArithFault::None) return false;
  goto store;
acos:
  if (CallBuiltin(Builtin::Acos, r[i->a], v) != ArithFault::None) return false;
  goto store;
atn:
  if (CallBuiltin(Builtin::Atn, r[i->a], v) != ArithFault::None) return false;
  goto store;
actn:
  if (CallBuiltin(Builtin::Actn, r[i->a], v) != ArithFault::None) return false;
  goto store;
exp:
  if (CallBuiltin(Builtin::Exp, r[i->a], v) != ArithFault::None) return false;
  goto store;
sqr:
  if (CallBuiltin(Builtin::Sqr, r[i->a], v) != ArithFault::None) return false;
store:
  if (!std::isfinite(v)) return false;  // an overflow of the 32-bit range
  r[i->result] = v;
  ++i;
  goto* kHandlers[static_cast<int>(i->op)];
end:
  return true;
}

namespace {

// Reads a text into a program with the parser's grammar: the same levels, the same
// operators, the same failures of the text; constant parts are worked out at once with the
// parser's arithmetic, and a constant part that fails makes a text that always fails.
class ProgramReader {
 public:
  ProgramReader(std::string_view text, std::vector<float>& registers)
      : text_(text), registers_(registers) {
    registers_.assign(3, 0.0f);
    level_.assign({1, 2, 3});
  }

  // False when the text fails whatever is written in.
  bool Read(uint32_t& result) {
    const uint32_t r = Level(0);
    if (failed_ || !AtEnd()) return false;
    if (level_[r] == 0 && !(std::fabs(registers_[r]) <= Class1::kResultBound)) return false;
    result = r;
    return true;
  }

  // The instructions in the order they are computed, with the level of each.
  const std::vector<std::pair<uint8_t, Instruction>>& code() const { return code_; }

 private:
  bool AtEnd() const { return position_ >= text_.size(); }

  int GetOperator() const {
    if (AtEnd()) return 0;
    const char c = text_[position_];
    for (int i = 1; i <= 7; ++i) {
      if (Class1::Operators[static_cast<std::size_t>(i)] == c) return i;
    }
    return 0;
  }

  uint32_t Fail() {
    failed_ = true;
    return 0;
  }

  uint32_t Constant(float v) {
    registers_.push_back(v);
    level_.push_back(0);
    return static_cast<uint32_t>(registers_.size() - 1);
  }

  // An operation on a and b (on a alone: b = a).
  uint32_t Emit(Op op, uint32_t a, uint32_t b) {
    const uint32_t r = Constant(0);
    level_[r] = std::max(level_[a], level_[b]);
    code_.push_back({level_[r], Instruction{op, r, a, b}});
    return r;
  }

  uint32_t Binary(int o, uint32_t a, uint32_t b) {
    if (level_[a] == 0 && level_[b] == 0) {
      float v = 0;
      if (BinaryOp(o, registers_[a], registers_[b], v) != ArithFault::None) return Fail();
      return Constant(v);
    }
    switch (o) {
      case kOpAdd: return Emit(Op::Add, a, b);
      case kOpSubtract: return Emit(Op::Subtract, a, b);
      case kOpMultiply:
        // A product with the constant -1 (the rewritten minus) is the exact negation.
        if (IsMinusOne(a)) return Negate(b);
        if (IsMinusOne(b)) return Negate(a);
        return Emit(Op::Multiply, a, b);
      case kOpDivide: return Emit(Op::Divide, a, b);
      default:
        if (level_[b] == 0 && registers_[b] == 2) {
          // The square of a negation is the square of its operand, bit for bit: the negation
          // just made is dropped.
          if (!code_.empty() && code_.back().second.op == Op::Negate && code_.back().second.result == a) {
            a = code_.back().second.a;
            code_.pop_back();
          }
          return Emit(Op::Square, a, a);
        }
        return Emit(Op::Power, a, b);
    }
  }

  bool IsMinusOne(uint32_t r) const { return level_[r] == 0 && registers_[r] == -1.0f; }

  uint32_t Negate(uint32_t a) {
    if (level_[a] == 0) return Constant(registers_[a] * -1.0f);
    return Emit(Op::Negate, a, a);
  }

  uint32_t Call(Builtin function, uint32_t a) {
    if (level_[a] == 0) {
      float v = 0;
      if (CallBuiltin(function, registers_[a], v) != ArithFault::None) return Fail();
      return Constant(v);
    }
    return Emit(CallOf(function), a, a);
  }

  // 0 sums, 1 products, 2 powers: an operand, then (operator, operand) of this level.
  uint32_t Level(int level) {
    const auto next = [this, level] { return level < 2 ? Level(level + 1) : Value(); };
    const auto own = [level](int o) {
      return level == 0 ? (o == kOpAdd || o == kOpSubtract)
                        : level == 1 ? (o == kOpMultiply || o == kOpDivide) : o == kOpPower;
    };
    uint32_t acc = next();
    while (!failed_ && !AtEnd()) {
      const int o = GetOperator();
      if (own(o)) {
        ++position_;
        const uint32_t b = next();
        if (!failed_) acc = Binary(o, acc, b);
      } else if (o != 0) {
        return acc;
      } else {
        Fail();
      }
    }
    return acc;
  }

  // At most one sign, then a bracket or an atom.
  uint32_t Value() {
    bool negative = false;
    const int o = GetOperator();
    if (o == kOpSubtract) {
      negative = true;
      ++position_;
    } else if (o == kOpAdd) {
      ++position_;
    }
    uint32_t v = 0;
    if (GetOperator() == 6) {
      ++position_;
      if (++depth_ > Class1::kMaxNesting) return Fail();
      v = Level(0);
      if (failed_) return 0;
      if (GetOperator() != 7) return Fail();
      ++position_;
      --depth_;
    } else {
      v = Atom();
      if (failed_) return 0;
    }
    return negative ? Negate(v) : v;
  }

  // A variable, a number, or a built-in function's call.
  uint32_t Atom() {
    if (AtEnd()) return Fail();
    const char c = text_[position_];
    if (IsVariable(c)) {
      ++position_;
      return static_cast<uint32_t>(c - kFirstVariable);
    }
    if (IsDigit(c)) {
      std::size_t end = position_ + 1;
      bool point = false;
      for (; end < text_.size() && (IsDigit(text_[end]) || text_[end] == '.'); ++end) {
        if (text_[end] == '.') {
          if (point) break;
          point = true;
        }
      }
      if (end < text_.size() && text_[end] == '.') return Fail();  // a second point
      const float v = static_cast<float>(DecimalValue(text_.substr(position_, end - position_)));
      position_ = end;
      if (!std::isfinite(v)) return Fail();
      return Constant(v);
    }
    if (!IsLetter(c)) return Fail();
    std::size_t end = position_ + 1;
    while (end < text_.size() && IsNameChar(text_[end])) ++end;
    const std::string_view name = text_.substr(position_, end - position_);
    position_ = end;
    if (GetOperator() != 6) return Fail();
    ++position_;
    if (++depth_ > Class1::kMaxNesting) return Fail();
    const uint32_t a = Level(0);
    if (failed_) return 0;
    if (GetOperator() != 7) return Fail();
    ++position_;
    --depth_;
    const Builtin function = FindBuiltin(name);
    if (function == Builtin::None) return Fail();
    return Call(function, a);
  }

  std::string_view text_;
  std::size_t position_ = 0;
  int depth_ = 0;
  bool failed_ = false;
  std::vector<float>& registers_;
  std::vector<uint8_t> level_;  // per register: 0 constant, else 1 + the last variable used
  std::vector<std::pair<uint8_t, Instruction>> code_;
};

}  // namespace

// --- formulas ------------------------------------------------------------------------

CompiledFormula::CompiledFormula(std::string source, FormulaKind kind)
    : source_(std::move(source)), kind_(kind) {
  // Writing numbers in and rewriting minus signs never shortens a text.
  if (source_.size() > Class1::kMaxTextLength) {
    compiled_ = always_fails_ = true;
    return;
  }
  if (std::any_of(source_.begin(), source_.end(), IsVariable)) return;
  const std::string_view letters = Letters(kind_);
  letters_ = static_cast<int>(letters.size());
  for (int k = 0; k < letters_; ++k) {
    ForEachNumberSite(source_, letters[static_cast<std::size_t>(k)], [&](std::size_t p) {
      sites_.emplace_back(p, static_cast<uint8_t>(k));
      ++sites_per_letter_[static_cast<std::size_t>(k)];
    });
    if (sites_per_letter_[static_cast<std::size_t>(k)] > 0) used_ |= 1u << k;
  }
  std::sort(sites_.begin(), sites_.end());
  // A number written beside a digit, a point or a letter would join it.
  const auto joins = [this](std::size_t i) {
    return i < source_.size() && (IsNameChar(source_[i]) || source_[i] == '.');
  };
  for (const auto& site : sites_) {
    if ((site.first > 0 && joins(site.first - 1)) || joins(site.first + 1)) return;
  }
  compiled_ = true;
}

CompiledFormula::~CompiledFormula() = default;

CompiledFormula::Program& CompiledFormula::NewProgram(unsigned negatives) {
  std::unique_ptr<Program>& p = programs_[negatives];
  p = std::make_unique<Program>();
  Compile(*p, negatives);
  return *p;
}

void CompiledFormula::Compile(Program& program, unsigned negatives) const {
  // The text as the parser would read it, with each number as its variable's character.
  std::string shape;
  shape.reserve(source_.size() + sites_.size());
  std::size_t from = 0;
  for (const auto& [position, letter] : sites_) {
    shape.append(source_, from, position - from);
    if (negatives >> letter & 1u) shape.push_back('-');
    shape.push_back(static_cast<char>(kFirstVariable + letter));
    from = position + 1;
  }
  shape.append(source_, from);
  std::string text;
  if (kind_ == FormulaKind::Solid) {
    ReplaceSInto(shape, text);
  } else {
    text.swap(shape);
  }

  program.fixed_length = text.size() - sites_.size();
  std::size_t longest = program.fixed_length;
  for (std::size_t n : sites_per_letter_) longest += n * (kNumberTextCapacity - 1);
  program.check_length = longest > Class1::kMaxTextLength;
  if (program.fixed_length + sites_.size() > Class1::kMaxTextLength) {
    program.always_fails = true;
    return;
  }

  ProgramReader reader(text, program.registers);
  if (!reader.Read(program.result)) {
    program.always_fails = true;
    return;
  }
  // The instructions by the last variable they depend on, each part in reading order.
  std::array<std::size_t, 3> start{};
  for (uint8_t level = 1; level <= 3; ++level) {
    start[level - 1u] = program.code.size();
    for (const auto& [l, instruction] : reader.code()) {
      if (l == level) program.code.push_back(instruction);
    }
    program.code.push_back({Op::End, 0, 0, 0});
  }
  for (std::size_t part = 0; part < 3; ++part) program.parts[part] = &program.code[start[part]];
}

bool CompiledFormula::TooLong(const Program& p, const WrittenNumber (&numbers)[3]) const {
  std::size_t length = p.fixed_length;
  for (int k = 0; k < letters_; ++k) {
    length += sites_per_letter_[static_cast<std::size_t>(k)] * UnsignedLength(numbers[k].coordinate);
  }
  return length > Class1::kMaxTextLength;
}

}  // namespace velmora::eval
