// Marching tetrahedra over one tetrahedron of a grid cell.
#include "mesh/marching_tetrahedra.h"

#include <cstddef>

#include "mesh/edge_vertices.h"
#include "mesh/grid.h"
#include "mesh/tetra_tables.h"

namespace velmora::mesh {

int32_t TetraCornerIndex(const SolidGraph& graph, int i, int j, int k, int c) {
  if (c < 0 || c > 7) return 0;
  const GridStep s = kTetraCellCorners[c];
  return GridIndex(graph, i + s.di, j + s.dj, k + s.dk);
}

int32_t TetraEdgeIndex(const SolidGraph& graph, int i, int j, int k, int e) {
  if (e < 0 || e >= kTetraCellEdgeCount) return 0;
  const TetraCellEdge& edge = kTetraCellEdges[e];
  const int32_t owner = GridIndex(graph, i + edge.owner.di, j + edge.owner.dj, k + edge.owner.dk);
  return GridEdgeNumber(owner, edge.d, kTetraEdgesPerPoint);
}

void PolygoniseTetrahedron(SolidGraph& graph, int i, int j, int k, int t) {
  if (t < 0 || t > 5) return;
  GridPoint corner[4];
  for (int p = 0; p < 4; ++p) {
    corner[p] = graph.GridPoints[static_cast<std::size_t>(
        TetraCornerIndex(graph, i, j, k, TetraCorners[t][p]))];
    if (corner[p].Invalid) return;
  }
  const int caseIndex = 8 * (corner[0].Value >= 0) + 4 * (corner[1].Value >= 0) +
                        2 * (corner[2].Value >= 0) + (corner[3].Value >= 0);
  if (caseIndex == 0 || caseIndex == 15) return;

  // Vertex numbers by the edge's position in TetraEdges; 0 where the edge is not searched.
  int32_t vertex[6] = {};
  for (const TetraPair& pair : kTetraSearchOrder) {
    const GridPoint& a = corner[pair.a];
    const GridPoint& b = corner[pair.b];
    if (a.Value * b.Value <= 0) {
      const int slot = TetraEdgeSlot(pair.a, pair.b);
      vertex[slot] = EdgeVertex(graph, TetraEdgeIndex(graph, i, j, k, TetraEdges[t][slot]), a, b);
    }
  }
  const TetraCase& out = kTetraCases[caseIndex];
  int32_t list[4];
  for (int q = 0; q < out.count; ++q) {
    list[q] = vertex[TetraEdgeSlot(out.vertices[q].a, out.vertices[q].b)];
  }
  AddPolygon(graph, list, out.count, false);
}

}  // namespace velmora::mesh
