// The text path of the evaluators: number writing, minus rewriting and a full parse at every
// point, with the substitution cache of EvalSurfaceFast.
#include "eval/text_evaluation.h"

#include <cmath>
#include <string>

#include "eval/evaluator_steps.h"
#include "eval/formula_text.h"

namespace velmora::eval::text_path {
namespace {

// Parses `text` with the shared parser and records the outcome in the state's flags.
double Evaluate(EvalState& s, const std::string& text, double failure) {
  const float v = s.Parser().ParseExpression(text);
  s.ParseOk = s.Parser().ParseOk();
  if (s.ParseOk) {
    s.EvalError = false;
    return v;
  }
  s.EvalError = true;
  return failure;
}

// Writes `value` for `letter` into `text` in place (a copy of the text being evaluated).
void Write(std::string& text, std::string& scratch, char letter, double value) {
  char buf[kNumberTextCapacity];
  SubstituteNumber(text, letter, std::string_view(buf, WriteNumberText(value, buf)), scratch);
  text.swap(scratch);
}

// x, y and z written into a copy of `base`, then the minus rewriting, then the parse.
double EvalAllThree(EvalState& s, const std::string& base, double x, double y, double z,
                    double failure) {
  if (!AllFinite(x, y, z)) return Fails(s, failure);
  std::string text = base, scratch;
  Write(text, scratch, 'x', x);
  Write(text, scratch, 'y', y);
  Write(text, scratch, 'z', z);
  ReplaceS(text);
  return Evaluate(s, text, failure);
}

}  // namespace

double EvalSurfaceFast(EvalState& s, double x, double y, double z) {
  x = Narrow(x);
  y = Narrow(y);
  z = Narrow(z);
  const std::string& base = s.UseExprB ? s.ExprB : s.ExprA;
  char buf[kNumberTextCapacity];
  const auto number = [&buf](double v) { return std::string_view(buf, WriteNumberText(v, buf)); };
  // Only the coordinates that changed are written: a new plane writes all three from the
  // base text, a new row y and z from the text with x, a point in a row only z.
  if (s.XChanged) {
    SubstituteNumber(base, 'x', number(x), s.CacheX);
    SubstituteNumber(s.CacheX, 'y', number(y), s.CacheXY);
    SubstituteNumber(s.CacheXY, 'z', number(z), s.CacheXYZ);
  } else if (s.YChanged) {
    SubstituteNumber(s.CacheX, 'y', number(y), s.CacheXY);
    SubstituteNumber(s.CacheXY, 'z', number(z), s.CacheXYZ);
    s.CacheRow = s.CacheXYZ;
  } else {
    SubstituteNumber(s.CacheXY, 'z', number(z), s.CacheXYZ);
  }
  if (!AllFinite(x, y, z)) return Fails(s, kEvalFailure);
  ReplaceSInto(s.CacheXYZ, s.Work);
  s.CacheXYZ.swap(s.Work);
  ReplaceE(s.CacheXYZ);
  ReplaceRlog(s.CacheXYZ);
  return Evaluate(s, s.CacheXYZ, kEvalFailure);
}

double EvalSurfaceSingle(EvalState& s, double x, double y, double z) {
  const std::string& base = s.UseExprB ? s.ExprB : s.ExprA;
  return EvalAllThree(s, base, Narrow(x), Narrow(y), Narrow(z), kSingleFailure);
}

double EvalCustom(EvalState& s, double x, double y, double z) {
  s.EvalError = false;
  return EvalAllThree(s, s.ExprB, x, y, z, kEvalFailure);
}

double EvalParamComponent(EvalState& s, double a, double b) {
  const std::string* text = ParamText(s);
  if (!text) return kEvalFailure;
  std::string t = *text, scratch;
  switch (s.ParamOption) {
    case kParamUV:
      Write(t, scratch, 'u', a);
      Write(t, scratch, 'v', b);
      break;
    case kParamXY:
      Write(t, scratch, 'x', a);
      Write(t, scratch, 'y', b);
      break;
    case kParamT:
      Write(t, scratch, 't', a);
      b = 0;  // not used
      break;
    default:
      return Fails(s, kEvalFailure);
  }
  if (!std::isfinite(a) || !std::isfinite(b)) return Fails(s, kEvalFailure);
  return Evaluate(s, t, kEvalFailure);
}

}  // namespace velmora::eval::text_path
