// Roots of Solid A's function on a line parallel to a coordinate axis.
#include "mesh/roots.h"

#include <cmath>
#include <cstdint>
#include <cstddef>
#include <vector>

#include "eval/evaluation.h"
#include "eval/examples.h"

namespace velmora::mesh {
namespace {

// The line of one search: the given pair, the axis it runs along and its range.
struct Line {
  double first = 0, second = 0;
  int32_t plane = kPlaneXY;
  double lo = 0, hi = 0;
  int n = 0;

  // The point of the line at t, in the solid's own variables.
  Vector3D At(double t) const {
    switch (plane) {
      case kPlaneYZ: return {t, first, second};
      case kPlaneXZ: return {first, t, second};
      default: return {first, second, t};
    }
  }
};

struct Sample {
  double value = 0;
  bool failed = false;
};

// Solid A's function, by the evaluator that UseParser selects.
Sample Evaluate(const SolidGraph& g, const Vector3D& p) {
  eval::EvalState& st = eval::evalState();
  const double v = st.UseParser ? eval::EvalSurfaceSingle(g.Def, p.X, p.Y, p.Z)
                                : eval::EvalSurface(p.X, p.Y, p.Z);
  return {v, st.EvalError};
}

// Halves the bracket [pos, neg] (f(pos) > 0 > f(neg)) eleven times or until the function is
// exactly 0. A failure inside the halving reads the evaluator's (positive) failure value.
double Refine(const SolidGraph& g, const Line& line, double pos, double neg) {
  for (int k = 0; k < 11; ++k) {
    const double mid = (pos + neg) / 2;
    const double w = Evaluate(g, line.At(mid)).value;
    if (w == 0) return mid;
    (w > 0 ? pos : neg) = mid;
  }
  return (pos + neg) / 2;
}

// Cylindrical and spherical positions to Cartesian, as the mesh is mapped.
Vector3D Mapped(int32_t coordinate, const Vector3D& p) {
  if (coordinate == 1) return {p.X * std::cos(p.Y), p.X * std::sin(p.Y), p.Z};
  if (coordinate == 2)
    return {p.X * std::sin(p.Z) * std::cos(p.Y), p.X * std::sin(p.Z) * std::sin(p.Y),
            p.X * std::cos(p.Z)};
  return p;
}

// A point of the solid's own variables placed where the placed mesh lies.
Vector3D Placed(const SolidGraph& g, const Vector3D& own) {
  Vector3D p = Mapped(g.Def.Coordinate, own);
  if (g.Scale != 1) {
    p.X *= g.Scale;
    p.Y *= g.Scale;
    p.Z *= g.Scale;
  }
  if (g.OffsetX != 0 || g.OffsetY != 0 || g.OffsetZ != 0) {
    p.X += g.OffsetX;
    p.Y += g.OffsetY;
    p.Z += g.OffsetZ;
  }
  return {p.X * g.AxisScaleX, p.Y * g.AxisScaleY, p.Z * g.AxisScaleZ};
}

Line LineOf(const SolidGraph& g, double first, double second, int32_t plane) {
  const FunctionDef& d = g.Def;
  Line line{first, second, plane};
  switch (plane) {
    case kPlaneYZ:
      // A line along r runs through the axis from -R to R, as the mesher samples r,
      // whatever lower radius the region was given.
      line.lo = g.Def.Coordinate == 0 ? d.X1 : -d.X2;
      line.hi = d.X2;
      line.n = g.XDiv;
      break;
    case kPlaneXZ:
      line.lo = d.Y1;
      line.hi = d.Y2;
      line.n = g.YDiv;
      break;
    default:
      line.lo = d.Z1;
      line.hi = d.Z2;
      line.n = g.ZDiv;
      break;
  }
  return line;
}

}  // namespace

bool FindRootsOnLine(SolidGraph& graph, double first, double second, int32_t plane) {
  GraphRecords& r = graphs();
  r.RootCount = 0;
  r.Roots.clear();
  const Line line = LineOf(graph, first, second, plane);
  // A solid without a grid along the line has no samples; nor has one (read from a file) with
  // more samples than the 16-bit counts of the line and of the roots can hold.
  if (line.n < 1 || line.n >= INT16_MAX) {
    r.LinePoints.clear();
    r.LinePointCount = 0;
    return false;
  }

  const int n = line.n;
  std::vector<double> t(n + 1);
  std::vector<Sample> v(n + 1);
  r.LinePointCount = static_cast<int16_t>(n + 1);
  r.LinePoints.assign(n + 1, Vector3D{});
  for (int i = 0; i <= n; ++i) {
    t[i] = (line.hi - line.lo) * i / n + line.lo;
    r.LinePoints[i] = line.At(t[i]);
  }
  for (int i = 0; i <= n; ++i) v[i] = Evaluate(graph, r.LinePoints[i]);

  for (int i = 0; i <= n; ++i) {
    if (v[i].failed) continue;  // neither a root nor an end of a sign change
    if (v[i].value == 0) {
      r.Roots.push_back(t[i]);
      continue;
    }
    if (i < n && !v[i + 1].failed && v[i].value * v[i + 1].value < 0) {
      const bool posFirst = v[i].value > 0;
      r.Roots.push_back(Refine(graph, line, posFirst ? t[i] : t[i + 1], posFirst ? t[i + 1] : t[i]));
    }
  }
  r.RootCount = static_cast<int16_t>(r.Roots.size());
  if (r.RootCount == 0) return false;

  r.RootPoints.resize(r.Roots.size());
  for (std::size_t k = 0; k < r.Roots.size(); ++k) r.RootPoints[k] = line.At(r.Roots[k]);
  for (Vector3D& p : r.RootPoints) p = Placed(graph, p);
  for (Vector3D& p : r.LinePoints) p = Placed(graph, p);
  return true;
}

}  // namespace velmora::mesh
