// Runs the evaluators on two states side by side, the text path on one and the compiled
// formulas on the other, with the same inputs, and tells the first call whose result bits,
// EvalError or ParseOk differ. Shared by the evaluation tests and the dual-path fuzz target.
#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "eval/evaluation.h"
#include "eval/text_evaluation.h"

namespace velmora::eval {

class DualPath {
 public:
  EvalState text, fast;

  // Inputs, set on both states alike.
  void Texts(const std::string& a, const std::string& b) {
    text.ExprA = fast.ExprA = a;
    text.ExprB = fast.ExprB = b;
  }
  void ParamTexts(const std::string& x, const std::string& y, const std::string& z) {
    text.ParamX = fast.ParamX = x;
    text.ParamY = fast.ParamY = y;
    text.ParamZ = fast.ParamZ = z;
  }
  void Flags(bool x, bool y) {
    text.XChanged = fast.XChanged = x;
    text.YChanged = fast.YChanged = y;
  }
  void UseExprB(bool b) { text.UseExprB = fast.UseExprB = b; }
  void Param(int16_t component, int32_t option) {
    text.ParamComponent = fast.ParamComponent = component;
    text.ParamOption = fast.ParamOption = option;
  }
  void EvalError(bool e) { text.EvalError = fast.EvalError = e; }

  // The calls; false (with difference() saying what) when the two paths disagree.
  bool Fast(double x, double y, double z) {
    return Same("EvalSurfaceFast", x, y, z, text_path::EvalSurfaceFast(text, x, y, z),
                compiled::EvalSurfaceFast(fast, x, y, z));
  }
  bool Single(double x, double y, double z) {
    return Same("EvalSurfaceSingle", x, y, z, text_path::EvalSurfaceSingle(text, x, y, z),
                compiled::EvalSurfaceSingle(fast, x, y, z));
  }
  bool Custom(double x, double y, double z) {
    return Same("EvalCustom", x, y, z, text_path::EvalCustom(text, x, y, z),
                compiled::EvalCustom(fast, x, y, z));
  }
  bool Param(double a, double b) {
    return Same("EvalParamComponent", a, b, 0, text_path::EvalParamComponent(text, a, b),
                compiled::EvalParamComponent(fast, a, b));
  }

  // The mesher's sweep of a grid: XChanged at each plane, YChanged at each row, both
  // cleared after each point, both set again when the sweep ends.
  template <class Points>
  bool Sweep(const Points& xs, const Points& ys, const Points& zs) {
    for (double x : xs) {
      Flags(true, text.YChanged);
      for (double y : ys) {
        Flags(text.XChanged, true);
        for (double z : zs) {
          if (!Fast(x, y, z)) return false;
          Flags(false, false);
        }
      }
    }
    Flags(true, true);
    return true;
  }

  const std::string& difference() const { return difference_; }
  long calls() const { return calls_; }
  long successes() const { return successes_; }  // calls that both paths evaluated

 private:
  static uint64_t Bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  }

  bool Same(const char* name, double a, double b, double c, double byText, double compiled) {
    ++calls_;
    if (Bits(byText) == Bits(compiled) && text.EvalError == fast.EvalError &&
        text.ParseOk == fast.ParseOk) {
      successes_ += !text.EvalError;
      return true;
    }
    std::ostringstream o;
    o.precision(17);
    o << name << "(" << a << ", " << b << ", " << c << ") on ExprA \"" << text.ExprA
      << "\" ExprB \"" << text.ExprB << "\" ParamX \"" << text.ParamX << "\" ParamY \""
      << text.ParamY << "\" ParamZ \"" << text.ParamZ << "\" (UseExprB " << text.UseExprB
      << ", component " << text.ParamComponent << ", option " << text.ParamOption
      << "): text path " << byText << " EvalError " << text.EvalError << " ParseOk "
      << text.ParseOk << "; compiled " << compiled << " EvalError " << fast.EvalError
      << " ParseOk " << fast.ParseOk;
    difference_ = o.str();
    return false;
  }

  std::string difference_;
  long calls_ = 0, successes_ = 0;
};

}  // namespace velmora::eval
