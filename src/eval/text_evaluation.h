// The text path of the evaluators: write the coordinates into a copy of the evaluation text,
// rewrite its minus signs and let the shared parser read it, at every point. It is the
// reference that the compiled formulas reproduce bit for bit, and the path they leave to
// for texts whose written numbers would run into their neighbours (a digit, a point or a
// letter beside a variable). Each takes the state it works on.
#pragma once

#include "eval/evaluation.h"

namespace velmora::eval::text_path {

double EvalSurfaceFast(EvalState& s, double x, double y, double z);
double EvalSurfaceSingle(EvalState& s, double x, double y, double z);
double EvalCustom(EvalState& s, double x, double y, double z);
double EvalParamComponent(EvalState& s, double a, double b);

}  // namespace velmora::eval::text_path
