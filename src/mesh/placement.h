// Moving and scaling a solid uniformly into the display space: vertices, grid points and both
// corner tables, with the accumulated Offset and Scale. The box and centre stay in data units;
// normals never change.
#pragma once

#include <algorithm>
#include <cstddef>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Calls f(X, Y, Z) (references) for every position that placement moves: vertices
// 0 .. VerticesNumber - 1, grid points 1 .. GridPointsNumber and the sixteen corners.
template <class F>
void ForEachSolidPosition(SolidGraph& graph, F&& f) {
  const std::size_t vertices =
      std::min<std::size_t>(std::max(graph.VerticesNumber, 0), graph.Vertices.size());
  for (std::size_t n = 0; n < vertices; ++n) {
    GraphVertex& v = graph.Vertices[n];
    f(v.X, v.Y, v.Z);
  }
  const std::size_t points = std::min<std::size_t>(std::max(graph.GridPointsNumber, 0) + 1,
                                                   graph.GridPoints.size());
  for (std::size_t g = 1; g < points; ++g) {
    GridPoint& p = graph.GridPoints[g];
    f(p.X, p.Y, p.Z);
  }
  for (Vector3D& c : graph.RegionCorners) f(c.X, c.Y, c.Z);
  for (Vector3D& c : graph.BorderCorners) f(c.X, c.Y, c.Z);
}

// Adds (dx, dy, dz) to every position and to the Offset. Nothing at all when the solid has no
// vertices; positions stay when all three are 0.
void TranslateMesh(SolidGraph& graph, double dx, double dy, double dz);

// Multiplies every position, the Offset and Scale by s; nothing when s is exactly 1.
void ScaleMesh(SolidGraph& graph, double s);

}  // namespace velmora::mesh
