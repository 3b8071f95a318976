// Marching cubes over one grid cell.
#include "mesh/marching_cubes.h"

#include <cstddef>

#include "mesh/cube_tables.h"
#include "mesh/edge_vertices.h"
#include "mesh/grid.h"

namespace velmora::mesh {

int32_t CubeCornerIndex(const SolidGraph& graph, int i, int j, int k, int c) {
  if (c < 0 || c > 7) return 0;
  const GridStep s = kCubeCorners[c];
  return GridIndex(graph, i + s.di, j + s.dj, k + s.dk);
}

int32_t CubeEdgeIndex(const SolidGraph& graph, int i, int j, int k, int e) {
  if (e < 0 || e > 11) return 0;
  const CubeEdge& edge = kCubeEdges[e];
  const int32_t owner = GridIndex(graph, i + edge.owner.di, j + edge.owner.dj, k + edge.owner.dk);
  return GridEdgeNumber(owner, edge.d, kCubeEdgesPerPoint);
}

void PolygoniseCube(SolidGraph& graph, int i, int j, int k) {
  // Copies of the corner samples: the edge-vertex search appends to the record.
  GridPoint corner[8];
  for (int c = 0; c < 8; ++c) {
    corner[c] = graph.GridPoints[static_cast<std::size_t>(CubeCornerIndex(graph, i, j, k, c))];
    if (corner[c].Invalid) return;
  }
  int caseIndex = 0;
  for (int c = 0; c < 8; ++c) {
    if (corner[c].Value <= 0) caseIndex |= 1 << c;
  }
  int32_t vertex[12] = {};
  for (int e = 0; e < 12; ++e) {
    const GridPoint& a = corner[kCubeEdges[e].A];
    const GridPoint& b = corner[kCubeEdges[e].B];
    if (a.Value * b.Value <= 0) vertex[e] = EdgeVertex(graph, CubeEdgeIndex(graph, i, j, k, e), a, b);
  }
  bool reverse = false;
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
