// Marching tetrahedra: one grid cell of the implicit mesher split into six tetrahedra around
// its main diagonal, each turned into at most one triangle or quadrilateral by the signs at
// its corners (0 counts as positive).
#pragma once

#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Polygonises tetrahedron t (0 .. 5) of cell (i, j, k). A tetrahedron with an invalid corner
// yields nothing.
void PolygoniseTetrahedron(SolidGraph& graph, int i, int j, int k, int t);

// Polygonises the six tetrahedra of cell (i, j, k) in order, t = 0 .. 5, reading the cell's
// corners once: the same vertices, polygons and evaluations as six PolygoniseTetrahedron calls.
void PolygoniseCellTetrahedra(SolidGraph& graph, int i, int j, int k);

// Grid point of corner c (0 .. 7, this method's numbering) of cell (i, j, k); 0 otherwise.
int32_t TetraCornerIndex(const SolidGraph& graph, int i, int j, int k, int c);

// Grid edge number of cell edge e (0 .. 18) of cell (i, j, k); 0 otherwise.
int32_t TetraEdgeIndex(const SolidGraph& graph, int i, int j, int k, int e);

}  // namespace velmora::mesh
