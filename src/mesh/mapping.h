// Mapping a cylindrical (r, theta, z) or spherical (r, theta, phi) solid to Cartesian x, y, z
// in place: vertex positions and normals, grid points, the bounding box (which then always
// contains the origin), its centre and both corner tables.
#pragma once

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Does nothing for a rectangular solid (Def.Coordinate 0).
void MapToCartesian(SolidGraph& graph);

}  // namespace velmora::mesh
