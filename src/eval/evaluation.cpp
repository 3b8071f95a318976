// The evaluation layer: the shared evaluation state and the evaluators, which run each text's
// compiled program and leave to the text path only the texts that are not compiled.
#include "eval/evaluation.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "eval/compiled_formula.h"
#include "eval/evaluator_steps.h"
#include "eval/text_evaluation.h"

namespace velmora::eval {

// The compiled formulas of the latest texts, and EvalSurfaceFast's substitution cache as
// written numbers: the formula of the base text and the x of the last call with XChanged,
// the y of the last call with either flag, and the row's programs ready for a z that is
// not negative and for one that is.
struct CompiledEvaluation {
  static constexpr std::size_t kFormulas = 8;
  std::vector<std::shared_ptr<CompiledFormula>> formulas;  // the most recently compiled first

  std::shared_ptr<CompiledFormula> fast;  // none: the text path's cache is the one in use
  WrittenNumber numbers[3];
  CompiledFormula::Row rows[2];

  // Any other evaluation of a formula may take the registers the rows rely on.
  void ForgetRows() { rows[0] = rows[1] = {}; }

  // The formula of a text, compiled when it is not among the latest.
  const std::shared_ptr<CompiledFormula>& Find(FormulaKind kind, const std::string& text) {
    for (const auto& f : formulas) {
      if (f->kind() == kind && f->source() == text) return f;
    }
    if (formulas.size() == kFormulas) formulas.pop_back();
    formulas.insert(formulas.begin(), std::make_shared<CompiledFormula>(text, kind));
    return formulas.front();
  }
};

namespace {

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// The outcome of a parse, recorded in the state's flags as the text path records it.
double Outcome(EvalState& s, CompiledFormula::Result r, double failure) {
  s.ParseOk = r.ok;
  s.EvalError = !r.ok;
  return r.ok ? r.value : failure;
}

// All three coordinates written every time (EvalSurfaceSingle, EvalCustom).
double EvalAllThree(EvalState& s, CompiledFormula& f, double x, double y, double z,
                    double failure) {
  if (!AllFinite(x, y, z)) return Fails(s, failure);
  const WrittenNumber numbers[3] = {WriteCoordinateQuick(x), WriteCoordinateQuick(y),
                                    WriteCoordinateQuick(z)};
  return Outcome(s, f.Evaluate(numbers), failure);
}

}  // namespace

EvalState::EvalState() = default;
EvalState::~EvalState() = default;
EvalState::EvalState(EvalState&&) noexcept = default;
EvalState& EvalState::operator=(EvalState&&) noexcept = default;

Class1& EvalState::Parser() {
  if (!parser_) parser_ = std::make_unique<Class1>();
  return *parser_;
}

CompiledEvaluation& EvalState::NewCompiled() {
  compiled_ = std::make_unique<CompiledEvaluation>();
  return *compiled_;
}

namespace {

EvalState& State() {
  static EvalState state;
  return state;
}

// EvalSurfaceFast, kept in one piece for the grid sweep's sake.
[[gnu::always_inline]] inline double FastPoint(EvalState& s, double x, double y, double z) {
  x = Narrow(x);
  y = Narrow(y);
  z = Narrow(z);
  CompiledEvaluation& c = s.Compiled();
  // A new plane takes the base text and writes all three coordinates, a new row y and z, a
  // point in a row only z; the text path does the same with its texts.
  if (s.XChanged) {
    const std::string& base = s.UseExprB ? s.ExprB : s.ExprA;
    if (!c.fast || !SameText(c.fast->source(), base)) c.fast = c.Find(FormulaKind::Solid, base);
    if (!c.fast->compiled()) c.fast.reset();
    c.numbers[0] = WriteCoordinateQuick(x);
    c.numbers[1] = WriteCoordinateQuick(y);
    c.ForgetRows();
  } else if (s.YChanged) {
    c.numbers[1] = WriteCoordinateQuick(y);
    c.ForgetRows();
  }
  if (!c.fast) return text_path::EvalSurfaceFast(s, x, y, z);
  const WrittenNumber& n = c.numbers[2] = WriteCoordinateQuick(z);
  if (!AllFinite(x, y, z)) return Fails(s, kEvalFailure);
  if (n.unreadable) {
    return Outcome(s, c.fast->Evaluate(c.numbers), kEvalFailure);
  }
  // The rest of a row runs only the part of the formula that z takes part in.
  CompiledFormula::Row& row = c.rows[n.negative];
  if (row.registers) return Outcome(s, CompiledFormula::EvaluateRow(row, n.value), kEvalFailure);
  return Outcome(s, c.fast->Evaluate(c.numbers, &row), kEvalFailure);
}

}  // namespace

EvalState& evalState() { return State(); }

namespace compiled {

double EvalSurfaceFast(EvalState& s, double x, double y, double z) { return FastPoint(s, x, y, z); }

double EvalSurfaceSingle(EvalState& s, double x, double y, double z) {
  const std::string& base = s.UseExprB ? s.ExprB : s.ExprA;
  s.Compiled().ForgetRows();
  CompiledFormula& f = *s.Compiled().Find(FormulaKind::Solid, base);
  if (!f.compiled()) return text_path::EvalSurfaceSingle(s, x, y, z);
  return EvalAllThree(s, f, Narrow(x), Narrow(y), Narrow(z), kSingleFailure);
}

double EvalCustom(EvalState& s, double x, double y, double z) {
  s.Compiled().ForgetRows();
  CompiledFormula& f = *s.Compiled().Find(FormulaKind::Solid, s.ExprB);
  if (!f.compiled()) return text_path::EvalCustom(s, x, y, z);
  s.EvalError = false;
  return EvalAllThree(s, f, x, y, z, kEvalFailure);
}

double EvalParamComponent(EvalState& s, double a, double b) {
  const std::string* text = ParamText(s);
  if (!text) return kEvalFailure;
  FormulaKind kind;
  switch (s.ParamOption) {
    case kParamUV: kind = FormulaKind::ParamUV; break;
    case kParamXY: kind = FormulaKind::ParamXY; break;
    case kParamT:
      kind = FormulaKind::ParamT;
      b = 0;  // not used
      break;
    default: return Fails(s, kEvalFailure);
  }
  s.Compiled().ForgetRows();
  CompiledFormula& f = *s.Compiled().Find(kind, *text);
  if (!f.compiled()) return text_path::EvalParamComponent(s, a, b);
  if (!std::isfinite(a) || !std::isfinite(b)) return Fails(s, kEvalFailure);
  const WrittenNumber numbers[3] = {WriteCoordinateQuick(a), WriteCoordinateQuick(b), {}};
  return Outcome(s, f.Evaluate(numbers), kEvalFailure);
}

}  // namespace compiled

double EvalSurfaceFast(const FunctionDef&, double x, double y, double z) {
  return FastPoint(State(), x, y, z);
}

double EvalSurfaceSingle(const FunctionDef&, double x, double y, double z) {
  return compiled::EvalSurfaceSingle(evalState(), x, y, z);
}

double EvalCustom(double x, double y, double z) { return compiled::EvalCustom(evalState(), x, y, z); }

double EvalParamComponent(const FunctionDef&, double a, double b) {
  return compiled::EvalParamComponent(evalState(), a, b);
}

double MinValue(double a, double b) { return a < b ? a : b; }
double MaxValue(double a, double b) { return a > b ? a : b; }
bool IsNonNegative(double v) { return v >= 0; }

}  // namespace velmora::eval
