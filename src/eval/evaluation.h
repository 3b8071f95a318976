// The evaluation layer: the state that every formula evaluation shares (the evaluation texts,
// the evaluator choice, the flags, the substitution cache and the one parser object) and the
// evaluators that the meshers, the cutter and the root finder call point by point. An
// evaluator never raises: a failed evaluation returns the evaluator's failure value and sets
// EvalError.
//
// Each evaluator gives what writing the coordinates into its text and parsing the result
// gives (the text path, eval/text_evaluation.h), but reads each text only once: a text is
// compiled when it is first evaluated (eval/compiled_formula.h) and the compiled program is
// run at every point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "eval/function_def.h"
#include "eval/parser.h"

namespace velmora::eval {

// The parameter option buttons of the main window ("u, v", "x, y", "t"), which the main
// window copies into EvalState::ParamOption whenever the selection changes.
enum : int32_t { kParamNone = -1, kParamUV = 0, kParamXY = 1, kParamT = 2 };

// Failure values of the evaluators.
inline constexpr double kEvalFailure = 0;              // EvalSurfaceFast, EvalCustom, EvalParamComponent
inline constexpr double kSingleFailure = 0.00010101;   // EvalSurfaceSingle
inline constexpr double kSurfaceFailure = 999999;      // EvalSurface (the built-in examples)

struct CompiledEvaluation;

struct EvalState {
  EvalState();
  ~EvalState();
  EvalState(EvalState&&) noexcept;
  EvalState& operator=(EvalState&&) noexcept;

  std::string ExprA;       // Solid A's evaluation text (prepared, variables bracketed)
  std::string ExprB;       // Solid B's evaluation text
  bool UseExprB = false;   // evaluate ExprB instead of ExprA
  bool UseParser = false;  // true: evaluate the texts; false: the built-in example evaluator
  int16_t GraphType = 0;   // the chosen example (EvalSurface); 100 selects EvalCustom
  std::string ParamX, ParamY, ParamZ;  // prepared parametric component texts
  int16_t ParamComponent = 0;          // 1 ParamX, 2 ParamY, 3 ParamZ
  // Which parameter option is selected: kParamUV (u := a, v := b; selected at start),
  // kParamXY (x := a, y := b), kParamT (t := a) or kParamNone (EvalParamComponent then
  // fails and sets EvalError).
  int32_t ParamOption = kParamUV;
  // The substitution cache flags, set by the implicit mesher: x (respectively y) changed
  // since the last EvalSurfaceFast call. Unset reads as false.
  bool XChanged = false;
  bool YChanged = false;
  bool EvalError = false;  // the last evaluation failed
  bool ParseOk = false;    // the last ParseExpression call succeeded
  // The substitution cache of EvalSurfaceFast's text path: the base text with x, with x and
  // y, the work text of a new row, and the text with all three written in. The compiled
  // formulas keep the same cache as numbers (CompiledEvaluation) and leave these texts alone.
  std::string CacheX, CacheXY, CacheRow, CacheXYZ;
  std::string Work;  // scratch text of the evaluators (kept so that its space is reused)

  // The one parser object, created at its first use.
  Class1& Parser();
  // The compiled formulas and the compiled path's substitution cache.
  CompiledEvaluation& Compiled() { return compiled_ ? *compiled_ : NewCompiled(); }

 private:
  CompiledEvaluation& NewCompiled();

  std::unique_ptr<Class1> parser_;
  std::unique_ptr<CompiledEvaluation> compiled_;
};

// The program's evaluation state. Tests reset it with evalState() = EvalState{}.
EvalState& evalState();

// Evaluates ExprB when UseExprB, else ExprA, at (x, y, z) narrowed to 32-bit floats, writing
// only the coordinates that the flags XChanged and YChanged say have changed (the caller sets
// XChanged at each new x, YChanged at each new y, and clears both after each call). Returns
// the value, or 0 with EvalError set. The definition is not read.
double EvalSurfaceFast(const FunctionDef& def, double x, double y, double z);

// The same choice of text, all three coordinates written every time; failure value 0.00010101.
double EvalSurfaceSingle(const FunctionDef& def, double x, double y, double z);

// Evaluates ExprB at (x, y, z) as given (64-bit); failure value 0.
double EvalCustom(double x, double y, double z);

// Evaluates ParamX, ParamY or ParamZ (by ParamComponent) with the parameters (a, b) written
// in by ParamOption; no minus rewriting. Failure value 0. With ParamComponent outside 1..3
// it returns 0 and leaves EvalError alone; with no option selected it returns 0 and sets it.
double EvalParamComponent(const FunctionDef& def, double a, double b);

// The same evaluators on a given state (the ones above work on evalState()).
namespace compiled {
double EvalSurfaceFast(EvalState& s, double x, double y, double z);
double EvalSurfaceSingle(EvalState& s, double x, double y, double z);
double EvalCustom(EvalState& s, double x, double y, double z);
double EvalParamComponent(EvalState& s, double a, double b);
}  // namespace compiled

// a when a < b, else b.
double MinValue(double a, double b);
// a when a > b, else b.
double MaxValue(double a, double b);
// v >= 0 (false for a value that is not a number).
bool IsNonNegative(double v);

}  // namespace velmora::eval
