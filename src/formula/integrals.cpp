// The integrals: "int" with limits, the double and triple integrals over a region, the
// contour integral along a curve and the surface integral over a surface. A sign 2·s tall,
// the limits or region at 0.4·s, the integrand and the differential at s.
#include "formula/glyphs.h"
#include "formula/layout.h"

namespace velmora::formula {

bool IsIntegral(Op op) {
  return op == Op::Integral || op == Op::DoubleIntegral || op == Op::SurfaceIntegral ||
         op == Op::TripleIntegral || op == Op::ContourIntegral;
}

namespace {

struct IntegralLayout {
  FormulaBox f, d, lower, upper;  // integrand, differential, Arg3 (lower limit or region), Arg4
  float a, aa, aaa, Ha;           // TW("a"), TW("aa"), TW("aaa"), TH("a") at size 2·s
  float hh;                       // the larger half of the integrand ("int")
  float stretch;                  // 0.6·hh when hh >= 600, else 0 ("int")
  bool signLed;
  float r;                        // the sign's width before the limits or region
  float w;                        // the width of the limits or region column
};

IntegralLayout MeasureParts(const Node& n) {
  const FormulaParts& p = n.p;
  const float s = n.size;
  const bool plain = p.Op == Op::Integral;
  IntegralLayout g{};
  g.f = n.Sub(p.Arg1, s);
  g.d = n.Sub(p.Arg2, s);
  g.lower = n.Sub(p.Arg3, 0.4f * s);
  if (plain) g.upper = n.Sub(p.Arg4, 0.4f * s);
  n.L.SetSize(2 * s);
  g.a = n.L.W("a");
  g.aa = n.L.W("aa");
  g.aaa = n.L.W("aaa");
  g.Ha = n.L.H("a");
  g.hh = MaxSingle(g.f.Axis, g.f.Height - g.f.Axis);
  g.stretch = plain && g.hh >= 600 ? 0.6f * g.hh : 0.0f;
  g.signLed = plain ? g.upper.Height / 2 + s > g.f.Axis : s > g.f.Axis;
  switch (p.Op) {
    case Op::DoubleIntegral: g.r = g.aa; break;
    case Op::TripleIntegral: g.r = g.aaa; break;
    // The surface integral's region stands further out when the oval is wide; the box
    // makes room for it in both placements.
    case Op::SurfaceIntegral: g.r = (g.signLed ? 2.0f : 2.4f) * g.a; break;
    default: g.r = g.a; break;
  }
  g.w = plain ? MaxSingle(g.lower.Width, g.upper.Width) : g.lower.Width;
  return g;
}

}  // namespace

FormulaBox MeasureIntegralConstruct(const Node& n) {
  const IntegralLayout g = MeasureParts(n);
  const float s = n.size;
  const float axis = n.p.Op == Op::Integral ? MaxSingle(g.upper.Height / 2 + s, g.f.Axis)
                                            : MaxSingle(s, g.f.Axis);
  // The lower limit goes down with the lengthened stem of a tall integrand; so does the box.
  const float below = MaxSingle(g.lower.Height / 2 + s + g.stretch, g.f.Height - g.f.Axis);
  return {axis + below, g.w + g.r + g.f.Width + g.d.Width, axis};
}

void DrawIntegralConstruct(const Node& n, float x, float y) {
  Layout& L = n.L;
  const FormulaParts& p = n.p;
  const float s = n.size;
  const IntegralLayout g = MeasureParts(n);
  const bool plain = p.Op == Op::Integral;
  const float top = g.signLed ? (plain ? y + g.upper.Height / 2 : y) : y + g.f.Axis - s;
  const float ax = top + s;

  L.SetSize(2 * s);
  auto left = CInt16(x), t = CInt16(top);
  if (left && t) {
    platform::Canvas& c = L.canvas();
    switch (p.Op) {
      case Op::Integral:
        if (auto h = CInt16(g.hh)) DrawIntegral(c, *left, *t, *h);
        break;
      case Op::DoubleIntegral: DrawDoubleIntegral(c, *left, *t); break;
      case Op::TripleIntegral: DrawTripleIntegral(c, *left, *t); break;
      case Op::ContourIntegral: DrawContourIntegral(c, *left, *t); break;
      default: DrawSurfaceIntegral(c, *left, *t); break;
    }
  }
  if (p.Op == Op::SurfaceIntegral) {
    const float rho = g.signLed ? 0.5f * g.a : 1.2f * g.a;
    const float q = g.signLed ? g.Ha / (4 * g.a) : g.Ha / (10 * g.a);
    if (g.a > 0) L.Circle(x + g.aa - g.a - 100, top + 0.45f * g.Ha, rho, q);
  }

  const float column = x + g.r;
  if (plain) {
    n.DrawSub(p.Arg4, 0.4f * s, column, top - g.upper.Height / 2);
    n.DrawSub(p.Arg3, 0.4f * s, column, top + 2 * s - g.lower.Height / 2 + g.stretch);
  } else {
    n.DrawSub(p.Arg3, 0.4f * s, column, top + 2 * s - g.lower.Height / 2);
  }
  n.DrawSub(p.Arg1, s, column + g.w, ax - g.f.Axis);

  L.SetSize(s);
  const float dTop = (plain && g.signLed && g.hh >= 600)
                         ? y + (g.upper.Height / 2 + s - L.H("d") / 2 + g.hh) / 2
                         : ax - L.H("d") / 2;
  n.DrawSub(p.Arg2, s, column + g.w + g.f.Width, dTop);
}

}  // namespace velmora::formula
