// The parametric surface mesher, and the sampling and placement steps shared with the curve.
#include "mesh/param_surface.h"

#include <cmath>
#include <cstddef>

#include "eval/evaluation.h"
#include "platform/services.h"

namespace velmora::mesh {
namespace {

// Cell corners p00, p10, p11, p01 as bits 1, 2, 8, 4 of the valid-corner case: the cycle
// that every polygon follows, with a missing corner left out.
constexpr int kCycleBits[4] = {1, 2, 8, 4};

void ResetSurface(ParamGraph& s) {
  s.VerticesNumber = 0;
  s.PolygonsNumber = 0;
  s.BorderLines1Number = 0;
  s.BorderLines2Number = 0;
  ResetParamBox(s);
  s.Vertices.clear();
  s.Polygons.clear();
  s.BorderLines1.clear();
  s.BorderLines2.clear();
}

void AddBorderLine(std::vector<GraphLine>& lines, int32_t& count, const ParamGraph& s, int32_t a,
                   int32_t b) {
  if (!s.Vertices[a].Flag || !s.Vertices[b].Flag) return;
  lines.push_back({a, b});
  ++count;
}

bool IsZero(const GraphVertex& v) { return v.NX == 0 && v.NY == 0 && v.NZ == 0; }

// Normals from the polygon corners: a vertex without a normal takes the unit normal of its
// corner, (cur - prev) x (next - prev); then every vertex still without one copies the
// normal of the previous corner, once round the polygon.
void CornerNormals(ParamGraph& s, const GraphPolygon& poly) {
  const int n = poly.Count;
  auto at = [&](int k) -> GraphVertex& { return s.Vertices[poly.Indices[(k + n) % n]]; };
  for (int k = 0; k < n; ++k) {
    GraphVertex& cur = at(k);
    if (!IsZero(cur)) continue;
    const GraphVertex& prev = at(k - 1);
    const GraphVertex& next = at(k + 1);
    const double ax = cur.X - prev.X, ay = cur.Y - prev.Y, az = cur.Z - prev.Z;
    const double bx = next.X - prev.X, by = next.Y - prev.Y, bz = next.Z - prev.Z;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len == 0) continue;  // the corner is degenerate
    cur.NX = nx / len;
    cur.NY = ny / len;
    cur.NZ = nz / len;
  }
  for (int k = 0; k < n; ++k) {
    GraphVertex& cur = at(k);
    if (!IsZero(cur)) continue;
    const GraphVertex& prev = at(k - 1);
    cur.NX = prev.NX;
    cur.NY = prev.NY;
    cur.NZ = prev.NZ;
  }
}

}  // namespace

bool SampleParamPoint(const FunctionDef& x, const FunctionDef& y, const FunctionDef& z, double a,
                      double b, double xyz[3]) {
  eval::EvalState& st = eval::evalState();
  const FunctionDef* defs[3] = {&x, &y, &z};
  for (int c = 0; c < 3; ++c) {
    st.ParamComponent = static_cast<int16_t>(c + 1);
    xyz[c] = eval::EvalParamComponent(*defs[c], a, b);
    if (st.EvalError) return false;
  }
  return true;
}

bool CheckParamExtent(double largestExtent) {
  if (largestExtent > 0) return true;
  platform::services().messages->Show(kParamExpressionError, platform::MsgButtons::Ok,
                                      platform::MsgIcon::None, "");
  graphs().ParamFailed = true;
  return false;
}

int32_t MillisecondsSince(int32_t startTick) {
  const uint32_t now = platform::services().clock->TickCount();
  return static_cast<int32_t>(now - static_cast<uint32_t>(startTick));
}

void BuildParamSurface(ParamGraph& s, double uMax, double vMax, double uMin, double vMin,
                       int16_t uDiv, int16_t vDiv) {
  ResetSurface(s);
  s.TimeMs = static_cast<int32_t>(platform::services().clock->TickCount());
  s.uMax = uMax;
  s.vMax = vMax;
  s.uMin = uMin;
  s.vMin = vMin;
  s.uDiv = uDiv;
  s.vDiv = vDiv;
  if (uDiv < 1 || vDiv < 1) {  // no grid can be formed; the callers pass 1 .. 100
    s.TimeMs = MillisecondsSince(s.TimeMs);
    return;
  }
  const double du = (uMax - uMin) / uDiv;
  const double dv = (vMax - vMin) / vDiv;
  const int32_t row = uDiv + 1;
  s.Vertices.assign(static_cast<std::size_t>(row) * (vDiv + 1), GraphVertex{});

  // Sampling: along v for each u, the index running along u within a row.
  for (int32_t i = 0; i <= uDiv; ++i) {
    const double u = uMin + i * du;
    for (int32_t j = 0; j <= vDiv; ++j) {
      const double v = vMin + j * dv;
      double p[3];
      if (!SampleParamPoint(s.X, s.Y, s.Z, u, v, p)) continue;  // stays invalid, all zero
      GraphVertex& point = s.Vertices[static_cast<std::size_t>(j) * row + i];
      point.X = p[0];
      point.Y = p[1];
      point.Z = p[2];
      point.Flag = true;
      ++s.VerticesNumber;
      WidenParamBox(s, p);
    }
  }

  // Border lines along the first row (j = 0) and the first column (i = 0).
  for (int32_t i = 0; i < uDiv; ++i) AddBorderLine(s.BorderLines2, s.BorderLines2Number, s, i, i + 1);
  for (int32_t j = 0; j < vDiv; ++j)
    AddBorderLine(s.BorderLines1, s.BorderLines1Number, s, j * row, (j + 1) * row);

  // Cells with three or four valid corners.
  for (int32_t i = 0; i < uDiv; ++i) {
    for (int32_t j = 0; j < vDiv; ++j) {
      const int32_t p00 = j * row + i;
      const int32_t corners[4] = {p00, p00 + 1, p00 + row + 1, p00 + row};  // p00 p10 p11 p01
      int valid = 0;
      for (int c = 0; c < 4; ++c)
        if (s.Vertices[corners[c]].Flag) valid |= kCycleBits[c];
      GraphPolygon poly;
      for (int c = 0; c < 4; ++c)
        if (valid & kCycleBits[c]) poly.Indices.push_back(corners[c]);
      if (poly.Indices.size() < 3) continue;
      poly.Count = static_cast<int16_t>(poly.Indices.size());
      s.Polygons.push_back(std::move(poly));
      ++s.PolygonsNumber;
    }
  }

  for (const GraphPolygon& poly : s.Polygons) CornerNormals(s, poly);

  PlaceParamRecord(s, [&s](auto place) {
    for (GraphVertex& v : s.Vertices)
      if (v.Flag) place(v);
  });
  s.TimeMs = MillisecondsSince(s.TimeMs);
}

}  // namespace velmora::mesh
