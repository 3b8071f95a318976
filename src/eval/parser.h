// Class1: the formula evaluator. It reads a text in which every variable has already been
// replaced by the decimal text of its value and evaluates it in one pass by recursive
// descent, in 32-bit floats. A failure never raises: ParseExpression returns 0 and clears
// the parse flag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::eval {

class Class1 {
 public:
  // The longest text that is parsed, and the deepest nesting of brackets and function
  // arguments; beyond either the evaluation fails.
  static constexpr std::size_t kMaxTextLength = 64 * 1024;
  static constexpr int kMaxNesting = 1000;

  // The largest magnitude of a result.
  static constexpr float kResultBound = 100000.0f;

  Class1();

  // Evaluates the text. Returns the value, or 0 on failure (ParseOk() false then).
  float ParseExpression(std::string_view expression);

  // True when the last ParseExpression call succeeded (false before the first call).
  bool ParseOk() const { return parse_ok_; }

  // The 1-based position where parsing stopped after a failure.
  int32_t LastErrorPosition() const { return position_; }

  // The description of the last failure ("')' Expected", "Division by Zero!",
  // "Constant name sin does not exist", "Function sqrt Does not exist", or empty).
  const std::string& LastErrorDescription() const { return description_; }

  // The trail of the levels the last failure passed, outermost first, joined by "->"
  // (for example "ParseNumExp->ParseTerm->ParseTerm->ParseAtom").
  std::string LastErrorSource() const;

  // The operator table: 1 "+", 2 "-", 3 "*", 4 "/", 5 "^", 6 "(", 7 ")".
  static constexpr std::array<char, 8> Operators = {'\0', '+', '-', '*', '/', '^', '(', ')'};

  // True for the thirteen built-in function names, in any case, blanks around trimmed:
  // COS SIN TAN CTAN ABS LN LOG ASIN ACOS ATN ACTN EXP SQR.
  static bool IsBuiltinFunction(std::string_view name);

 private:
  enum class Trail : char;
  enum class Level { NumExp, Term, Power };

  float ParseNumExp();
  float ParseTerm();
  float ParsePower();
  float ParseValue();
  float ParseAtom();
  float ParseLevel(Level level);
  float Combine(int op, float a, float b);
  int GetOperator();
  void SkipOperator() { position_ += operator_length_; }
  float CallBuiltinFunction(std::string_view name, float v);
  // Marks the evaluation failed (the first failure's description is kept); returns 0 so
  // that a level can write `return Fail(...)`. Every level returns at once while failed_.
  float Fail(std::string_view description = {});
  void AddErrSource(Trail name);
  bool AtEnd() const { return static_cast<std::size_t>(position_) > text_.size(); }
  char At() const { return text_[static_cast<std::size_t>(position_) - 1]; }

  std::string_view text_;     // the text being evaluated
  int32_t position_ = 1;      // 1-based index of the next character to read
  int32_t operator_length_ = 0;
  int depth_ = 0;             // current nesting of brackets and arguments
  bool failed_ = false;       // a failure is travelling outwards
  bool parse_ok_ = false;
  std::string description_;
  std::string trail_;         // trail names, innermost first, one letter per level
};

}  // namespace velmora::eval
