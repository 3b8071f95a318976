// Marching tetrahedra over the six tetrahedra of a grid cell, whose corner samples are read
// once for all six.
#include "mesh/marching_tetrahedra.h"

#include <cstddef>

#include "mesh/edge_vertices.h"
#include "mesh/grid.h"
#include "mesh/tetra_tables.h"

namespace velmora::mesh {

namespace {

// The corners of one cell in this method's numbering, read once. Bit c of `invalid` and of
// `nonNegative` tells whether corner c failed, respectively has a value of 0 or more.
struct Cell {
  int i, j, k;
  const GridPoint* corner[8];
  double value[8];
  unsigned invalid = 0;
  unsigned nonNegative = 0;
};

Cell ReadCell(const SolidGraph& graph, int i, int j, int k) {
  Cell cell{i, j, k, {}, {}};
  const int32_t base = GridIndex(graph, i, j, k);
  for (int c = 0; c < 8; ++c) {
    // Read where it lies: the edge-vertex search never moves the grid points.
    const GridPoint& p =
        graph.GridPoints[static_cast<std::size_t>(base + GridOffset(graph, kTetraCellCorners[c]))];
    cell.corner[c] = &p;
    cell.value[c] = p.Value;
    if (p.Invalid) cell.invalid |= 1u << c;
    if (p.Value >= 0) cell.nonNegative |= 1u << c;
  }
  return cell;
}

void PolygoniseTetrahedronOf(SolidGraph& graph, const Cell& cell, int t) {
  const int16_t* corners = TetraCorners[t];
  for (int p = 0; p < 4; ++p) {
    if (cell.invalid & (1u << corners[p])) return;
  }
  int caseIndex = 0;
  for (int p = 0; p < 4; ++p) caseIndex = 2 * caseIndex + ((cell.nonNegative >> corners[p]) & 1);
  if (caseIndex == 0 || caseIndex == 15) return;

  // Vertex numbers by the edge's position in TetraEdges; 0 where the edge is not searched.
  int32_t vertex[6] = {};
  for (const TetraPair& pair : kTetraSearchOrder) {
    const int a = corners[pair.a], b = corners[pair.b];
    if (cell.value[a] * cell.value[b] <= 0) {
      const int slot = TetraEdgeSlot(pair.a, pair.b);
      const int32_t edge = TetraEdgeIndex(graph, cell.i, cell.j, cell.k, TetraEdges[t][slot]);
      vertex[slot] = EdgeVertex(graph, edge, *cell.corner[a], *cell.corner[b]);
    }
  }
  const TetraCase& out = kTetraCases[caseIndex];
  int32_t list[4];
  for (int q = 0; q < out.count; ++q) {
    list[q] = vertex[TetraEdgeSlot(out.vertices[q].a, out.vertices[q].b)];
  }
  AddPolygon(graph, list, out.count, false);
}

}  // namespace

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
  PolygoniseTetrahedronOf(graph, ReadCell(graph, i, j, k), t);
}

void PolygoniseCellTetrahedra(SolidGraph& graph, int i, int j, int k) {
  const Cell cell = ReadCell(graph, i, j, k);
  for (int t = 0; t < 6; ++t) PolygoniseTetrahedronOf(graph, cell, t);
}

}  // namespace velmora::mesh
