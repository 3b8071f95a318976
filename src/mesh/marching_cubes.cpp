// Marching cubes over one grid cell.
#include "mesh/marching_cubes.h"

#include <cstddef>

#include "mesh/cube_tables.h"
#include "mesh/edge_vertices.h"
#include "mesh/grid.h"

namespace velmora::mesh {

// Any c outside 0 .. 7 gives 0, so kCubeCorners is never read past its end.
int32_t CubeCornerIndex(const SolidGraph& graph, int i, int j, int k, int c) {
  if (c < 0 || c > 7) return 0;
  const GridStep s = kCubeCorners[c];
  return GridIndex(graph, i + s.di, j + s.dj, k + s.dk);
}

// The number comes from the grid point that owns the edge and the edge's direction d, not from the
// cell itself.
int32_t CubeEdgeIndex(const SolidGraph& graph, int i, int j, int k, int e) {
  if (e < 0 || e > 11) return 0;
  const CubeEdge& edge = kCubeEdges[e];
  const int32_t owner = GridIndex(graph, i + edge.owner.di, j + edge.owner.dj, k + edge.owner.dk);
  return GridEdgeNumber(owner, edge.d, kCubeEdgesPerPoint);
}

void PolygoniseCube(SolidGraph& graph, int i, int j, int k) {
  // The corner samples are read where they lie: the edge-vertex search appends vertices and
  // marks grid edges, but never moves the grid points.
  const int32_t base = GridIndex(graph, i, j, k);
  const GridPoint* corner[8];
  for (int c = 0; c < 8; ++c) {
    const int32_t n = base + GridOffset(graph, kCubeCorners[c]);
    corner[c] = &graph.GridPoints[static_cast<std::size_t>(n)];
    // One invalid corner drops the whole cell before any edge vertex is made.
    if (corner[c]->Invalid) return;
  }
  double value[8];
  int caseIndex = 0;
  for (int c = 0; c < 8; ++c) {
    value[c] = corner[c]->Value;
    // Bit c marks corner c at or below 0; for example, corners 0 and 3 below 0 give case 1 + 8 =
    // 9.
    if (value[c] <= 0) caseIndex |= 1 << c;
  }
  int32_t vertex[12] = {};
  for (int e = 0; e < 12; ++e) {
    const CubeEdge& edge = kCubeEdges[e];
    // A product at or below 0 means the sign changes along the edge or one end is exactly 0.
    if (value[edge.A] * value[edge.B] <= 0) {
      const int32_t owner = base + GridOffset(graph, edge.owner);
      vertex[e] = EdgeVertex(graph, GridEdgeNumber(owner, edge.d, kCubeEdgesPerPoint),
                             *corner[edge.A], *corner[edge.B]);
    }
  }
  bool reverse = false;
  // Cases above 128 are complemented and drawn with reversed winding, so 254 becomes 1; 255
  // becomes 0 and yields nothing.
  if (caseIndex > 128) {
    caseIndex = 255 - caseIndex;
    reverse = true;
  }
  if (caseIndex == 0) return;
  const CubeCase& row = kCubeCases[static_cast<std::size_t>(caseIndex)];
  for (int p = 0; p < row.polygonCount; ++p) {
    int32_t list[kMaxCubePolygonEdges];
    for (int q = 0; q < row.size[p]; ++q) list[q] = vertex[row.edges[p][q]];
    AddPolygon(graph, list, row.size[p], reverse);
  }
}

}  // namespace velmora::mesh
