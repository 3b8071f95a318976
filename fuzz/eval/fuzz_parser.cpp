// Fuzz target for the formula evaluator and the text preparation: the input is parsed as it
// stands, then prepared as a solid's formula (lower case, blanks removed, letters renamed
// and bracketed), evaluated through the evaluation layer at a point taken from the input,
// and prepared as parametric texts in each parameter mode. An input that starts with the
// byte 0xA5 stands for its rest repeated to just beyond the parser's 64 KiB, so that long
// texts (a run of letters, a long mixed formula) are tried without long inputs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "eval/evaluation.h"
#include "eval/formula_text.h"
#include "eval/parser.h"

using namespace velmora::eval;

namespace {

void CheckParsed(Class1& parser, const std::string& text) {
  const float v = parser.ParseExpression(text);
  if (parser.ParseOk()) {
    if (!(v <= Class1::kResultBound && v >= -Class1::kResultBound)) __builtin_trap();
  } else if (v != 0) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The first 24 bytes, when there are that many, give the point; the rest is the formula.
  double point[3] = {0.5, -1.25, 2};
  if (size >= sizeof point) {
    std::memcpy(point, data, sizeof point);
    data += sizeof point;
    size -= sizeof point;
  }
  std::string raw(reinterpret_cast<const char*>(data), size);
  if (size > 1 && data[0] == 0xA5) {
    const std::string piece = raw.substr(1);
    raw.clear();
    while (raw.size() <= Class1::kMaxTextLength + 64) raw += piece;
  }

  static Class1 parser;
  CheckParsed(parser, raw);

  const std::string solid = PrepareSolidText(raw, true);

  EvalState& s = evalState();
  s.ExprA = solid;
  s.ExprB = solid;
  s.UseExprB = false;
  s.XChanged = true;
  EvalSurfaceFast(FunctionDef{}, point[0], point[1], point[2]);
  s.XChanged = false;
  s.YChanged = true;
  EvalSurfaceFast(FunctionDef{}, point[0], point[2], point[1]);
  s.YChanged = false;
  EvalSurfaceFast(FunctionDef{}, point[0], point[2], point[0]);
  EvalSurfaceSingle(FunctionDef{}, point[1], point[0], point[2]);
  EvalCustom(point[2], point[1], point[0]);
  s.ExprA = PrepareSolidText(raw, false);
  s.XChanged = true;
  EvalSurfaceFast(FunctionDef{}, point[0], point[1], point[2]);

  std::string text = raw;
  SqueezeSpaces(text);
  ReplaceE(text);
  std::string uv = text, xy = text, t = text;
  Replacequ(uv);
  Replaceqv(uv);
  Replaceq(xy);
  Replaceqy(xy);
  Replaceqt(t);
  s.ParamX = uv;
  s.ParamY = xy;
  s.ParamZ = t;
  for (int16_t component = 0; component <= 4; ++component) {
    s.ParamComponent = component;
    for (int32_t option = kParamNone; option <= kParamT; ++option) {
      s.ParamOption = option;
      EvalParamComponent(FunctionDef{}, point[0], point[1]);
    }
  }

  std::string minus = raw;
  ReplaceS(minus);
  CheckParsed(parser, minus);
  NumOccStr(raw, "x");
  ISXX(raw);
  for (double v : point) {
    const std::string number = NumberText(v);
    if (number.size() >= kNumberTextCapacity) __builtin_trap();
  }
  return 0;
}
