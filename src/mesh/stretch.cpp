// The per-axis stretch of "Change Scale" and the move of "Change Centrel".
#include "mesh/stretch.h"

#include <algorithm>
#include <cstddef>

#include "mesh/placement.h"

namespace velmora::mesh {
namespace {

struct Factors {
  double x = 1, y = 1, z = 1;
};

bool AllOne(double x, double y, double z) { return x == 1 && y == 1 && z == 1; }
bool AnyZero(double x, double y, double z) { return x == 0 || y == 0 || z == 0; }

// Each axis stretched to the longest extent L (the x extent, replaced by a strictly larger y
// extent, then by a strictly larger z extent). An axis without extent keeps the factor 1:
// there is nothing to stretch, and L / 0 cannot be formed.
Factors FactorsFromExtents(double ex, double ey, double ez) {
  double longest = ex;
  if (ey > longest) longest = ey;
  if (ez > longest) longest = ez;
  auto factor = [longest](double e) { return e == 0 ? 1.0 : longest / e; };
  return {factor(ex), factor(ey), factor(ez)};
}

void Stretch(double& x, double& y, double& z, const Factors& f, bool on) {
  if (on) {
    x *= f.x;
    y *= f.y;
    z *= f.z;
  } else {
    x /= f.x;
    y /= f.y;
    z /= f.z;
  }
}

// Count entries of an array from `first`, never past its end.
template <typename T, typename Fn>
void ForFirst(std::vector<T>& array, std::size_t first, long count, Fn fn) {
  const std::size_t end =
      std::min(array.size(), first + static_cast<std::size_t>(std::max(count, 0L)));
  for (std::size_t i = first; i < end; ++i) fn(array[i]);
}

// The Calculate Value points, which lie in SolidA's display space.
template <typename Fn>
void ForEachRootPosition(Fn fn) {
  GraphRecords& r = graphs();
  auto each = [&fn](Vector3D& p) { fn(p.X, p.Y, p.Z); };
  ForFirst(r.RootPoints, 0, r.RootCount, each);
  ForFirst(r.LinePoints, 0, r.LinePointCount, each);
}

// Shared by the surface and the curve: their box and Offset follow the stretch.
template <typename Record>
void StretchBoxAndOffset(Record& r, const Factors& f, bool on) {
  auto apply = [on](double& v, double k) { v = on ? v * k : v / k; };
  apply(r.XMax, f.x);
  apply(r.XMin, f.x);
  apply(r.YMax, f.y);
  apply(r.YMin, f.y);
  apply(r.ZMax, f.z);
  apply(r.ZMin, f.z);
  apply(r.OffsetX, f.x);
  apply(r.OffsetY, f.y);
  apply(r.OffsetZ, f.z);
}

// The switch common to the parametric records; `positions` walks the entries to move.
template <typename Record, typename Walk>
void ToggleParam(Record& r, Walk positions) {
  const bool on = AllOne(r.AxisScaleX, r.AxisScaleY, r.AxisScaleZ);
  Factors f;
  if (on) {
    f = FactorsFromExtents(r.XMax - r.XMin, r.YMax - r.YMin, r.ZMax - r.ZMin);
  } else {
    if (AnyZero(r.AxisScaleX, r.AxisScaleY, r.AxisScaleZ)) return;
    f = {r.AxisScaleX, r.AxisScaleY, r.AxisScaleZ};
  }
  positions([&](GraphVertex& v) { Stretch(v.X, v.Y, v.Z, f, on); });
  StretchBoxAndOffset(r, f, on);
  if (!on) f = {};
  r.AxisScaleX = f.x;
  r.AxisScaleY = f.y;
  r.AxisScaleZ = f.z;
}

}  // namespace

void ToggleEqualScale(SolidGraph& graph, bool useScalesOfA) {
  const bool isSolidA = &graph == &graphs().SolidA;
  const bool on = AllOne(graph.AxisScaleX, graph.AxisScaleY, graph.AxisScaleZ);
  Factors f;
  if (on) {
    if (useScalesOfA) {
      const SolidGraph& a = graphs().SolidA;
      f = {a.AxisScaleX, a.AxisScaleY, a.AxisScaleZ};
    } else if (graph.Def.Coordinate == 0) {
      const FunctionDef& d = graph.Def;
      f = FactorsFromExtents(d.X2 - d.X1, d.Y2 - d.Y1, d.Z2 - d.Z1);
    } else {
      f = FactorsFromExtents(graph.XMax - graph.XMin, graph.YMax - graph.YMin,
                             graph.ZMax - graph.ZMin);
    }
  } else {
    if (AnyZero(graph.AxisScaleX, graph.AxisScaleY, graph.AxisScaleZ)) return;
    f = {graph.AxisScaleX, graph.AxisScaleY, graph.AxisScaleZ};
  }
  auto move = [&](double& x, double& y, double& z) { Stretch(x, y, z, f, on); };
  ForEachSolidPosition(graph, move);
  if (isSolidA) ForEachRootPosition(move);
  if (!on) f = {};
  graph.AxisScaleX = f.x;
  graph.AxisScaleY = f.y;
  graph.AxisScaleZ = f.z;
}

void ToggleEqualScaleSurface(ParamGraph& surface) {
  // The whole grid is walked; only the valid entries are positions.
  ToggleParam(surface, [&](auto fn) {
    for (GraphVertex& v : surface.Vertices)
      if (v.Flag) fn(v);
  });
}

void ToggleEqualScaleCurve(CurveGraph& curve) {
  ToggleParam(curve, [&](auto fn) { ForFirst(curve.Vertices, 0, curve.VerticesNumber, fn); });
}

void ChangeCentreOfSolids() {
  GraphRecords& r = graphs();
  const SolidGraph& a = r.SolidA;
  Vector3D p{a.OffsetX, a.OffsetY, a.OffsetZ};
  if (p.X == 0 && p.Y == 0 && p.Z == 0) p = {a.CentreX * a.Scale, a.CentreY * a.Scale, a.CentreZ * a.Scale};

  // The Offset moves by -P; the positions, which carry the axis factors, by -P times them.
  for (SolidGraph* g : {&r.SolidA, &r.SolidB}) {
    if (g->VerticesNumber == 0) continue;
    const Vector3D offset{g->OffsetX, g->OffsetY, g->OffsetZ};
    TranslateMesh(*g, -p.X * g->AxisScaleX, -p.Y * g->AxisScaleY, -p.Z * g->AxisScaleZ);
    g->OffsetX = offset.X - p.X;
    g->OffsetY = offset.Y - p.Y;
    g->OffsetZ = offset.Z - p.Z;
  }
  // The roots and the sampled line stay on Solid A.
  const Vector3D d{-p.X * a.AxisScaleX, -p.Y * a.AxisScaleY, -p.Z * a.AxisScaleZ};
  ForEachRootPosition([&d](double& x, double& y, double& z) {
    x += d.X;
    y += d.Y;
    z += d.Z;
  });
}

}  // namespace velmora::mesh
