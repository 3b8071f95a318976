// Edge vertices, polygons and triangles of the implicit mesher.
#include "mesh/edge_vertices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "eval/evaluation.h"
#include "eval/examples.h"

namespace velmora::mesh {

// Counts every evaluation in the meter and, while `calls` is set, records the point with the cache
// flags as they stood before the call. `failed` is whatever EvalError holds once the evaluation
// returns.
double SolidFunction(const SolidGraph& graph, double x, double y, double z, bool& failed) {
  eval::EvalState& state = eval::evalState();
  GraphRecords::EvaluationMeter& meter = graphs().Meter;
  meter.count += 1;
  if (meter.calls != nullptr) meter.calls->push_back({x, y, z, state.XChanged, state.YChanged});
  const auto evaluate = [&] {
    return state.UseParser ? eval::EvalSurfaceFast(graph.Def, x, y, z) : eval::EvalSurface(x, y, z);
  };
  double v;
  if (meter.timed) {
    const auto start = std::chrono::steady_clock::now();
    v = evaluate();
    meter.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    v = evaluate();
  }
  failed = state.EvalError;
  return v;
}

double SolidFunction(const SolidGraph& graph, double x, double y, double z) {
  bool failed = false;
  return SolidFunction(graph, x, y, z, failed);
}

namespace {

struct Point {
  double x, y, z;
};

Point Mid(const Point& a, const Point& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// Called before the new vertex is appended, so a count of 0 means this is the first vertex and the
// box starts at this point instead of widening the zero box.
void WidenBox(SolidGraph& g, const Point& p) {
  if (g.VerticesNumber == 0) {
    g.XMax = g.XMin = p.x;
    g.YMax = g.YMin = p.y;
    g.ZMax = g.ZMin = p.z;
    return;
  }
  if (g.XMax <= p.x) g.XMax = p.x;
  if (g.XMin >= p.x) g.XMin = p.x;
  if (g.YMax <= p.y) g.YMax = p.y;
  if (g.YMin >= p.y) g.YMin = p.y;
  if (g.ZMax <= p.z) g.ZMax = p.z;
  if (g.ZMin >= p.z) g.ZMin = p.z;
}

}  // namespace

int32_t EdgeVertex(SolidGraph& graph, int32_t edge, const GridPoint& a, const GridPoint& b) {
  GridEdge& gridEdge = graph.GridEdges[static_cast<std::size_t>(edge)];
  // Cells that share an edge get the one vertex made for it.
  if (gridEdge.HasVertex) return gridEdge.Vertex;

  const double va = a.Value, vb = b.Value;
  Point p;
  // An end sample of exactly 0 is used as the vertex itself, with no further evaluation.
  if (va == 0) {
    p = {a.X, a.Y, a.Z};
  } else if (vb == 0) {
    p = {b.X, b.Y, b.Z};
  } else {
    // Halve the bracket nine times, keeping the positive end pp and the negative end pn.
    Point pp = va > 0 ? Point{a.X, a.Y, a.Z} : Point{b.X, b.Y, b.Z};
    Point pn = va > 0 ? Point{b.X, b.Y, b.Z} : Point{a.X, a.Y, a.Z};
    Point m = Mid(pp, pn);
    // `value` keeps the last evaluation's result. An early break on 0 therefore always passes the
    // pole test below.
    double value = 0;
    bool failed = false;
    // There are nine evaluations, each halving the bracket, and `m` ends as the midpoint of the
    // last bracket. On an edge of length 1 the bracket ends 1/512 wide, so `m` lies within 1/1024
    // of both ends.
    for (int n = 0; n < 9; ++n) {
      value = SolidFunction(graph, m.x, m.y, m.z, failed);
      // A failed midpoint gives no side, so the bracket only shrinks from the negative end and the
      // loop goes on.
      if (failed) {
        // Move the negative end a tenth of the way towards the positive one.
        pn = {pn.x + (pp.x - pn.x) / 10, pn.y + (pp.y - pn.y) / 10, pn.z + (pp.z - pn.z) / 10};
      } else if (value == 0) {
        break;
      } else if (value > 0) {
        pp = m;
      } else {
        pn = m;
      }
      m = Mid(pp, pn);
    }
    // For example, va = 2, vb = -3 and a last value of 5 exceed both ends in size, so the edge
    // gives -1.
    p = m;
    // A function that grows towards the crossing (a pole) or fails there gives no vertex.
    if (failed || (std::abs(value) > std::abs(va) && std::abs(value) > std::abs(vb))) return -1;
  }

  // These six evaluations also pass through SolidFunction and so are counted by the meter. Eps is
  // the step the current build stored in graphs().
  const Vector3D normal = CentralDifferenceNormal(
      [&](double x, double y, double z) { return SolidFunction(graph, x, y, z); }, p.x, p.y, p.z,
      graphs().Eps);
  WidenBox(graph, p);

  // The new number is the old count, which keeps Vertices.size() equal to VerticesNumber.
  const int32_t n = graph.VerticesNumber;
  GraphVertex v;
  v.X = p.x;
  v.Y = p.y;
  v.Z = p.z;
  v.NX = normal.X;
  v.NY = normal.Y;
  v.NZ = normal.Z;
  v.Flag = true;
  graph.Vertices.push_back(v);
  gridEdge.HasVertex = true;
  gridEdge.Vertex = n;
  graph.VerticesNumber = n + 1;
  return n;
}

// The kept entries are counted first, so a polygon that would have fewer than three corners
// allocates nothing.
void AddPolygon(SolidGraph& graph, const int32_t* list, int count, bool reverse) {
  int kept = 0;
  for (int q = 0; q < count; ++q) kept += list[q] != -1;
  if (kept < 3) return;
  GraphPolygon polygon;
  polygon.Indices.reserve(static_cast<std::size_t>(kept));
  for (int q = 0; q < count; ++q) {
    if (list[q] != -1) polygon.Indices.push_back(list[q]);
  }
  // With `reverse` set, a Cartesian polygon is reversed and a spherical one is kept as listed.
  if (reverse != (graph.Def.Coordinate == eval::kSpherical)) {
    std::reverse(polygon.Indices.begin(), polygon.Indices.end());
  }
  polygon.Count = static_cast<int16_t>(kept);
  polygon.Flag = 1;
  graph.Polygons.push_back(std::move(polygon));
  graph.PolygonsNumber += 1;
}

void AddTriangle(SolidGraph& graph, int32_t p1, int32_t p2, int32_t p3, int16_t flag) {
  graph.Triangles.push_back(GraphTriangle{p1, p2, p3, flag});
  graph.TrianglesNumber += 1;
}

void TriangulatePolygons(SolidGraph& graph) {
  std::size_t total = graph.Triangles.size();
  // Each polygon of Count c adds c - 2 triangles; a pentagon adds 3.
  for (const GraphPolygon& p : graph.Polygons) total += p.Count > 2 ? p.Count - 2 : 0;
  graph.Triangles.reserve(total);
  // Runs over PolygonsNumber, which AddPolygon keeps equal to Polygons.size(). Each triangle takes
  // its polygon's flag.
  for (int32_t n = 0; n < graph.PolygonsNumber; ++n) {
    const GraphPolygon& p = graph.Polygons[static_cast<std::size_t>(n)];
    for (int q = 0; q + 2 < p.Count; ++q) {
      AddTriangle(graph, p.Indices[0], p.Indices[static_cast<std::size_t>(q) + 1],
                  p.Indices[static_cast<std::size_t>(q) + 2], p.Flag);
    }
  }
}

}  // namespace velmora::mesh
