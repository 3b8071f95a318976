// Small steps that the text path and the compiled evaluators share: the failure of an
// evaluation, the test of the coordinates, the narrowing to 32 bits and the choice of the
// parametric component's text.
#pragma once

#include <cmath>
#include <string>

#include "eval/evaluation.h"

namespace velmora::eval {

// Sets EvalError and gives the evaluator's failure value.
inline double Fails(EvalState& s, double failure) {
  s.EvalError = true;
  return failure;
}

inline bool AllFinite(double a, double b, double c) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

inline double Narrow(double v) { return static_cast<float>(v); }

// ParamX, ParamY or ParamZ by ParamComponent; none for a component outside 1..3.
inline const std::string* ParamText(const EvalState& s) {
  return s.ParamComponent == 1   ? &s.ParamX
         : s.ParamComponent == 2 ? &s.ParamY
         : s.ParamComponent == 3 ? &s.ParamZ
                                 : nullptr;
}

}  // namespace velmora::eval
