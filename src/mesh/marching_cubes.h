// Marching cubes: one grid cell of the implicit mesher turned into polygons by the signs at
// its eight corners (0 counts as negative) and the 128-row case table.
#pragma once

#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Polygonises cell (i, j, k), each index from 1 to its grid count. A cell with an invalid
// corner yields nothing.
void PolygoniseCube(SolidGraph& graph, int i, int j, int k);

// Grid point of corner c (0 .. 7) of cell (i, j, k); 0 for any other c.
int32_t CubeCornerIndex(const SolidGraph& graph, int i, int j, int k, int c);

// Grid edge number of cube edge e (0 .. 11) of cell (i, j, k); 0 for any other e.
int32_t CubeEdgeIndex(const SolidGraph& graph, int i, int j, int k, int e);

}  // namespace velmora::mesh
