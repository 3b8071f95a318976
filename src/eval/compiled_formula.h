// Compiled formulas: an evaluation text read once into a small register program, which then
// gives at every point exactly what writing the numbers into the text and parsing it gives
// (the same 32-bit result bits, the same failures).
//
// How the text path's result is reproduced: a variable's number text is a run of digits,
// preceded by "-" when the value is negative, so the text that the parser reads depends on
// the values only through each variable's number (its value as the parser reads it back),
// the signs (the minus rewriting turns a written "-" into operators), and the lengths (the
// parser's length limit). A formula is therefore compiled once per pattern of signs, with
// the variables as registers; every operation keeps the parser's order, narrowing and
// library calls. Texts where a written number would join a neighbouring digit, point or
// letter (2x, x.5, xy) are not compiled: the text path evaluates them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eval/arithmetic.h"
#include "eval/parser.h"

namespace velmora::eval {

// Which letters the evaluator writes into a text, in the order it writes them, and whether
// the minus rewriting follows: a solid's x, y, z (then the minus rewriting), a parametric
// component's u, v or x, y or t (no rewriting).
enum class FormulaKind : uint8_t { Solid, ParamUV, ParamXY, ParamT };

// A coordinate as a number writer writes it.
struct WrittenNumber {
  float value = 0;          // the number text without its sign, as the parser reads it
  bool negative = false;    // the text starts with "-"
  bool unreadable = false;  // exponent form (1E+15 and up), NaN or Inf: the parse fails
  double coordinate = 0;    // the coordinate itself, for the text's length when it matters
};
WrittenNumber WriteCoordinate(double v);

// The same, quick for the common case: a 32-bit number from 0.1 up to 1E+15, written with 15
// significant digits, reads back as itself.
inline WrittenNumber WriteCoordinateQuick(double v) {
  const double a = v < 0 ? -v : v;
  if (a >= 0.1 && a < 1e15 && static_cast<double>(static_cast<float>(a)) == a) {
    WrittenNumber n;
    n.value = static_cast<float>(a);
    n.negative = v < 0;
    n.coordinate = v;
    return n;
  }
  return WriteCoordinate(v);
}

// An instruction of a compiled program (compiled_formula.cpp), and the run of one part of a
// program, to its end, over the registers: false when an operation fails.
struct Instruction;
bool ExecutePart(const Instruction* part, float* registers);

class CompiledFormula {
 public:
  CompiledFormula(std::string source, FormulaKind kind);
  ~CompiledFormula();
  CompiledFormula(const CompiledFormula&) = delete;
  CompiledFormula& operator=(const CompiledFormula&) = delete;

  const std::string& source() const { return source_; }
  FormulaKind kind() const { return kind_; }
  // False when the text has to be evaluated by the text path.
  bool compiled() const { return compiled_; }

  struct Result {
    bool ok = false;  // the parse would succeed
    float value = 0;
  };

  // A program whose first two parts hold what the first two numbers of a call gave, so that
  // further points with the same two numbers and a third of the same sign need only its last
  // part: the rest of a row in a sweep. Valid until the formula is evaluated again.
  struct Row {
    float* registers = nullptr;  // none: not ready
    const Instruction* last = nullptr;
    uint32_t result = 0;
  };

  // The value with the written numbers of the kind's letters in their order (unused entries
  // are not read). The parts of the formula that depend only on the first number, or only
  // on the first two, are computed again only when those numbers differ from the last call
  // with the same pattern of signs. With `row`, the program is handed out for the rest of
  // the row.
  [[gnu::always_inline]] inline Result Evaluate(const WrittenNumber (&numbers)[3],
                                                Row* row = nullptr);
  // The value at a readable third number on a ready row.
  [[gnu::always_inline]] static inline Result EvaluateRow(const Row& row, float third);

 private:
  // The program of one pattern of signs. Its instructions stand in three parts, by the last
  // variable they depend on; the registers keep what the first two parts computed for the
  // numbers in registers 0 and 1, with their failures.
  struct Program {
    bool always_fails = false;
    bool check_length = false;     // the written numbers can take the text over the limit
    std::size_t fixed_length = 0;  // the text's length without the numbers' digits
    std::vector<Instruction> code;
    std::array<const Instruction*, 3> parts{};  // into code; each part runs to its end
    std::vector<float> registers;  // 0 .. 2 the variables, then constants and results
    uint32_t result = 0;
    bool first_done = false, first_two_done = false;  // the parts hold their numbers' results
    bool first_failed = false, first_two_failed = false;
  };

  Program& ProgramFor(unsigned negatives) {
    Program* p = programs_[negatives].get();
    return p ? *p : NewProgram(negatives);
  }
  Program& NewProgram(unsigned negatives);
  void Compile(Program& program, unsigned negatives) const;
  // True when the text with these numbers written in is longer than the parser reads.
  bool TooLong(const Program& program, const WrittenNumber (&numbers)[3]) const;

  std::string source_;
  FormulaKind kind_;
  bool compiled_ = false;
  bool always_fails_ = false;  // longer than the parser reads, whatever is written in
  int letters_ = 0;            // how many letters the kind writes
  unsigned used_ = 0;          // bit k: letter k occurs in the text
  std::array<std::size_t, 3> sites_per_letter_{};
  std::vector<std::pair<std::size_t, uint8_t>> sites_;  // position in the text, letter
  std::array<std::unique_ptr<Program>, 8> programs_;    // by the negative letters' bits
};

inline CompiledFormula::Result CompiledFormula::Evaluate(const WrittenNumber (&numbers)[3],
                                                         Row* row) {
  const Result failed;
  if (always_fails_) return failed;
  // Only the letters that occur in the text count.
  const unsigned unreadable =
      (numbers[0].unreadable | numbers[1].unreadable << 1 | numbers[2].unreadable << 2) & used_;
  if (unreadable) return failed;
  const unsigned negatives =
      (numbers[0].negative | numbers[1].negative << 1 | numbers[2].negative << 2) & used_;
  Program& p = ProgramFor(negatives);
  if (p.always_fails || (p.check_length && TooLong(p, numbers))) return failed;

  // A part is a function of its numbers alone: the same bits give the same results.
  float* r = p.registers.data();
  if (!p.first_done || std::bit_cast<uint32_t>(r[0]) != std::bit_cast<uint32_t>(numbers[0].value)) {
    r[0] = numbers[0].value;
    p.first_failed = !ExecutePart(p.parts[0], r);
    p.first_done = true;
    p.first_two_done = false;
  }
  if (!p.first_two_done || std::bit_cast<uint32_t>(r[1]) != std::bit_cast<uint32_t>(numbers[1].value)) {
    r[1] = numbers[1].value;
    p.first_two_failed = !ExecutePart(p.parts[1], r);
    p.first_two_done = true;
  }
  if (p.first_failed || p.first_two_failed) return failed;
  if (row && !p.check_length) *row = {r, p.parts[2], p.result};
  r[2] = numbers[2].value;
  if (!ExecutePart(p.parts[2], r)) return failed;
  const float v = r[p.result];
  if (!(v <= Class1::kResultBound && v >= -Class1::kResultBound)) return failed;
  return {true, v};
}

inline CompiledFormula::Result CompiledFormula::EvaluateRow(const Row& row, float third) {
  float* r = row.registers;
  r[2] = third;
  if (!ExecutePart(row.last, r)) return {};
  const float v = r[row.result];
  if (!(v <= Class1::kResultBound && v >= -Class1::kResultBound)) return {};
  return {true, v};
}

}  // namespace velmora::eval
