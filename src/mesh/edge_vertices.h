// What the polygonisers share: the solid's function as the mesher evaluates it, the vertex on
// a grid edge (bisection, central-difference normal, bounding box, one vertex per edge),
// appending polygons and triangles, and fanning the polygons into triangles.
#pragma once

#include <cmath>
#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// The solid's function at (x, y, z): the prepared formula text when UseParser is set
// (EvalSurfaceFast, which reads ExprA or ExprB by UseExprB), the chosen example's built-in
// evaluator otherwise. `failed` tells whether this evaluation failed; the value is then the
// evaluator's failure value.
double SolidFunction(const SolidGraph& graph, double x, double y, double z, bool& failed);
double SolidFunction(const SolidGraph& graph, double x, double y, double z);

// The unit gradient of f at (x, y, z) by central differences of step eps, the minus point of
// each axis evaluated first, axes in the order x, y, z; (0, 0, 0) when the gradient vanishes.
// Failed evaluations enter with their failure values.
template <class F>
Vector3D CentralDifferenceNormal(F&& f, double x, double y, double z, double eps) {
  Vector3D n;
  double lo = f(x - eps, y, z);
  n.X = (f(x + eps, y, z) - lo) / 2;
  lo = f(x, y - eps, z);
  n.Y = (f(x, y + eps, z) - lo) / 2;
  lo = f(x, y, z - eps);
  n.Z = (f(x, y, z + eps) - lo) / 2;
  const double len = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
  if (len != 0) {
    n.X /= len;
    n.Y /= len;
    n.Z /= len;
  }
  return n;
}

// The vertex on grid edge `edge` (a number in graph.GridEdges) whose end samples a and b
// bracket zero: the edge's cached vertex when it has one, else a new vertex (appended, the
// edge marked). -1 when no vertex can be placed (the last evaluation failed, or the function
// grows towards the crossing as at a pole); the edge then stays unmarked.
int32_t EdgeVertex(SolidGraph& graph, int32_t edge, const GridPoint& a, const GridPoint& b);

// Appends the polygon of the first `count` entries of `list`, skipping entries of -1; adds
// nothing when fewer than three remain. The stored order is reversed when exactly one of
// `reverse` and spherical coordinates holds. Flag 1.
void AddPolygon(SolidGraph& graph, const int32_t* list, int count, bool reverse);

void AddTriangle(SolidGraph& graph, int32_t p1, int32_t p2, int32_t p3, int16_t flag);

// Fans every polygon into Count - 2 triangles from its first vertex, with its flag.
void TriangulatePolygons(SolidGraph& graph);

}  // namespace velmora::mesh
