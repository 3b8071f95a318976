// Whether the formula parser reads an example's formula text, decided by the parser itself:
// the text is prepared as Plot A prepares a solid's formula and evaluated at a few points of
// the example's region. A text is not read when an evaluation fails for a reason of the
// text (a name the parser does not know, a syntax failure); failures that come from the
// numbers written in (a division by zero, an argument outside a function's domain, an
// overflow, a value beyond the result bound) belong to a point and do not count.
#pragma once

#include "eval/function_def.h"

namespace velmora::eval {

// True when the parser reads the row's Expression (without "=0") prepared for rectangular
// (`curved` false) or cylindrical and spherical coordinates (`curved` true), probed inside
// the row's region X1..X2, Y1..Y2, Z1..Z2. An empty Expression is not read.
bool ParserReadsExample(const FunctionDef& row, bool curved);

}  // namespace velmora::eval
