// Fuzz target for the compiled formulas: a formula and a sequence of evaluator calls taken
// from the input run on the text path and on the compiled path side by side; any difference
// in result bits, EvalError or ParseOk aborts.
//
// Input: one byte choosing how ExprA, ExprB and the parametric texts are prepared, two bytes
// of formula length, the formula, then calls. A call is one byte (what to do and its flags)
// followed by its coordinates, each one byte (a value from a table of special ones, or a
// grid value) or, after the byte 255, eight bytes of a double.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "eval/dual_path.h"
#include "eval/formula_text.h"

using namespace velmora::eval;

namespace {

class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text(std::size_t n) {
    n = std::min(n, size_ - at_);
    std::string t(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return t;
  }
  double Coordinate() {
    static const double kSpecial[] = {0, -0.0, 1e-6, -0.00001, 0.0123456789, -0.05, 0.1,
                                      -0.5, 1, 2, -3.25, 100000, 1e14, 1e15, -2e15, 1e39,
                                      std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      0.1 + 1e-17, 123.456};
    const uint8_t b = Byte();
    if (b == 255 && size_ - at_ >= sizeof(double)) {
      double v;
      std::memcpy(&v, data_ + at_, sizeof v);
      at_ += sizeof v;
      return v;
    }
    if (b < 2 * std::size(kSpecial)) return kSpecial[b % std::size(kSpecial)];
    return (b - 140) * 0.0371;
  }

 private:
  const uint8_t* data_;
  std::size_t size_, at_ = 0;
};

std::string Prepared(const std::string& raw, int how) {
  switch (how & 3) {
    case 1: return PrepareSolidText(raw, false);
    case 2: return PrepareSolidText(raw, true);
    default: return raw;
  }
}

void Check(bool same, const DualPath& d) {
  if (same) return;
  std::fprintf(stderr, "%s\n", d.difference().substr(0, 2000).c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Input in(data, size);
  const uint8_t how = in.Byte();
  const std::size_t length = in.Byte() | static_cast<std::size_t>(in.Byte()) << 8;
  const std::string raw = in.Text(length);

  DualPath d;
  d.Texts(Prepared(raw, how), Prepared(raw, how >> 2));
  std::string uv = raw, xy = raw, t = raw;
  SqueezeSpaces(uv);
  if (how & 0x10) {
    xy = t = uv;
    Replacequ(uv);
    Replaceqv(uv);
    Replaceq(xy);
    Replaceqy(xy);
    Replaceqt(t);
  }
  d.ParamTexts(uv, xy, t);

  // Long texts are slow on the text path: fewer calls for them.
  const int calls = raw.size() > 4096 ? 16 : 256;
  for (int n = 0; n < calls && !in.Empty(); ++n) {
    const uint8_t op = in.Byte();
    switch (op & 7) {
      case 0: {
        d.Flags(op & 8, op & 16);
        const double x = in.Coordinate(), y = in.Coordinate(), z = in.Coordinate();
        Check(d.Fast(x, y, z), d);
        if (op & 32) d.Flags(false, false);
        break;
      }
      case 1: {
        const double x = in.Coordinate(), y = in.Coordinate(), z = in.Coordinate();
        Check(d.Single(x, y, z), d);
        break;
      }
      case 2: {
        const double x = in.Coordinate(), y = in.Coordinate(), z = in.Coordinate();
        Check(d.Custom(x, y, z), d);
        break;
      }
      case 3: {
        d.Param(static_cast<int16_t>(op >> 3 & 3), static_cast<int32_t>(op >> 5 & 3) - 1);
        const double a = in.Coordinate(), b = in.Coordinate();
        Check(d.Param(a, b), d);
        break;
      }
      case 4: d.UseExprB(op & 8); break;
      case 5: {
        const double from = in.Coordinate(), step = in.Coordinate();
        const double g[3] = {from, from + step, from + 2 * step};
        Check(d.Sweep(g, g, g), d);
        break;
      }
      case 6: d.EvalError(op & 8); break;
      default: d.Texts(d.text.ExprB, d.text.ExprA); break;
    }
  }
  return 0;
}
