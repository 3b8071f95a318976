// Cutting one implicit solid by another.
#include "mesh/cut.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "eval/evaluation.h"

namespace velmora::mesh {
namespace {

// The cutting function at a point. The substitution cache is bypassed (all three coordinates
// written afresh), whatever order the points come in.
double Cutting(const SolidGraph& g, double x, double y, double z) {
  eval::evalState().XChanged = true;
  return eval::EvalSurfaceFast(g.OtherDef, x, y, z);
}

bool IsPlus(const SolidGraph& g, int32_t vertex) { return g.Vertices[vertex].Flag; }

void AppendEntry(GraphPolygon& piece, int32_t vertex) {
  piece.Indices.push_back(vertex);
  ++piece.Count;
}

// The cut line of one crossing polygon: the pairs of neighbouring plus-piece entries (the last
// one paired with the first) that are both cut vertices.
void TraceCutLine(SolidGraph& g, const GraphPolygon& plus) {
  const int n = plus.Count;
  for (int j = 0; j < n; ++j) {
    const int32_t first = j + 1 < n ? plus.Indices[j] : plus.Indices[0];
    const int32_t second = j + 1 < n ? plus.Indices[j + 1] : plus.Indices[j];
    if (first >= g.UncutVerticesNumber && second >= g.UncutVerticesNumber)
      AddCutLine(g, first, second);
  }
}

// Splits crossing polygon `poly` into its plus and minus piece, appended in this order.
void SplitPolygon(SolidGraph& g, const GraphPolygon& poly) {
  GraphPolygon plus, minus;
  plus.Flag = 1;
  minus.Flag = -1;
  for (int j = 0; j < poly.Count; ++j) {
    const int32_t cur = poly.Indices[j];
    const int32_t next = poly.Indices[j + 1 < poly.Count ? j + 1 : 0];
    const int key = (IsPlus(g, cur) ? 1 : 0) + (IsPlus(g, next) ? 2 : 0);
    switch (key) {
      case 0:
        AppendEntry(minus, cur);
        break;
      case 1: {
        AppendEntry(plus, cur);
        const int32_t p = CutEdgeVertex(g, cur, next);
        AppendEntry(plus, p);
        AppendEntry(minus, p);
        break;
      }
      case 2: {
        const int32_t p = CutEdgeVertex(g, cur, next);
        AppendEntry(plus, p);
        AppendEntry(minus, cur);
        AppendEntry(minus, p);
        break;
      }
      default:
        AppendEntry(plus, cur);
        break;
    }
  }
  TraceCutLine(g, plus);
  g.CutPolygons.push_back(std::move(plus));
  g.CutPolygons.push_back(std::move(minus));
  g.CutPolygonsNumber += 2;
}

void FanCutPolygons(SolidGraph& g) {
  g.CutTriangles.clear();
  g.CutTrianglesNumber = 0;
  for (const GraphPolygon& piece : g.CutPolygons) {
    for (int j = 0; j + 2 < piece.Count; ++j) {
      g.CutTriangles.push_back(
          {piece.Indices[0], piece.Indices[j + 1], piece.Indices[j + 2], piece.Flag});
      ++g.CutTrianglesNumber;
    }
  }
}

}  // namespace

void CutMesh(SolidGraph& g) {
  // Drop the vertices of an earlier cut. The uncut count is kept within the array, so a
  // record whose count was reset never reaches past its vertices.
  const int32_t stored = static_cast<int32_t>(g.Vertices.size());
  g.VerticesNumber = std::clamp(g.UncutVerticesNumber, 0, std::min(g.VerticesNumber, stored));
  g.UncutVerticesNumber = g.VerticesNumber;
  g.Vertices.resize(static_cast<std::size_t>(g.VerticesNumber));
  if (g.VerticesNumber == 0) return;

  g.CutPolygons.clear();
  g.CutLines.clear();
  g.CutTriangles.clear();
  g.CutPolygonsNumber = 0;
  g.CutLinesNumber = 0;
  g.CutTrianglesNumber = 0;

  for (GraphVertex& v : g.Vertices) {
    v.OtherValue = Cutting(g, v.X, v.Y, v.Z);
    v.Flag = eval::IsNonNegative(v.OtherValue);
  }

  std::vector<std::size_t> crossing;
  for (std::size_t p = 0; p < g.Polygons.size(); ++p) {
    GraphPolygon& poly = g.Polygons[p];
    int plusCount = 0;
    for (int j = 0; j < poly.Count; ++j) plusCount += IsPlus(g, poly.Indices[j]) ? 1 : 0;
    if (plusCount == 0) {
      poly.Flag = -1;
    } else if (plusCount == poly.Count) {
      poly.Flag = 1;
    } else {
      poly.Flag = 0;
      crossing.push_back(p);
    }
  }

  for (GraphTriangle& t : g.Triangles) {
    const int code = (IsPlus(g, t.P1) ? 1 : 0) + (IsPlus(g, t.P2) ? 2 : 0) + (IsPlus(g, t.P3) ? 4 : 0);
    t.Flag = code == 0 ? -1 : code == 7 ? 1 : 0;
  }

  if (crossing.empty()) return;
  // The polygon is copied: appending cut vertices never touches Polygons, but the copy keeps
  // the loop independent of that.
  for (std::size_t p : crossing) SplitPolygon(g, GraphPolygon(g.Polygons[p]));
  FanCutPolygons(g);
}

int32_t CutEdgeVertex(SolidGraph& g, int32_t a, int32_t b) {
  const GraphVertex& va = g.Vertices[a];
  const GraphVertex& vb = g.Vertices[b];
  if (va.Flag == vb.Flag) return -1;
  const bool aPlus = va.OtherValue >= 0;
  double P[3] = {aPlus ? va.X : vb.X, aPlus ? va.Y : vb.Y, aPlus ? va.Z : vb.Z};
  double M[3] = {aPlus ? vb.X : va.X, aPlus ? vb.Y : va.Y, aPlus ? vb.Z : va.Z};

  double mid[3];
  for (int n = 1;; ++n) {
    for (int c = 0; c < 3; ++c) mid[c] = (M[c] + P[c]) * 0.5;
    if (n == 11) break;
    const double v = Cutting(g, mid[0], mid[1], mid[2]);
    if (v == 0) break;  // a failed evaluation reads 0 as well
    double* end = v > 0 ? P : M;
    std::copy(mid, mid + 3, end);
  }

  const double eps = graphs().Eps;
  const double x = mid[0], y = mid[1], z = mid[2];
  double nx = (Cutting(g, x + eps, y, z) - Cutting(g, x - eps, y, z)) / 2;
  double ny = (Cutting(g, x, y + eps, z) - Cutting(g, x, y - eps, z)) / 2;
  double nz = (Cutting(g, x, y, z + eps) - Cutting(g, x, y, z - eps)) / 2;
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (len != 0) {
    nx /= len;
    ny /= len;
    nz /= len;
  }

  const int32_t n = g.VerticesNumber;
  g.Vertices.push_back({x, y, z, nx, ny, nz, /*Flag=*/true, /*OtherValue=*/0, /*RealValue=*/0});
  ++g.VerticesNumber;
  return n;
}

void AddCutLine(SolidGraph& g, int32_t a, int32_t b) {
  g.CutLines.push_back({a, b});
  ++g.CutLinesNumber;
}

}  // namespace velmora::mesh
