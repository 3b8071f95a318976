// Roots on a line: where a line parallel to one coordinate axis meets Solid A's surface.
// The function is sampled along the line at the solid's grid spacing, every sign change is
// refined by halving, and the roots and the sampled line are stored with the Calculate Value
// results of graphs(), placed in display space like the mesh.
#pragma once

#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// The plane that the line stands on; the line runs along the remaining axis.
enum LinePlane : int32_t {
  kPlaneXY = 0,  // given x and y; the line runs along the third coordinate
  kPlaneYZ = 1,  // given y and z; along the first coordinate
  kPlaneXZ = 2,  // given x and z; along the second coordinate
};

// Searches the line through (first, second) perpendicular to `plane` across the solid's
// region. Fills Roots, RootCount, RootPoints, LinePoints and LinePointCount of graphs() and
// returns true when at least one root was found. A sample whose evaluation failed is neither
// a root nor an end of a sign change. In cylindrical and spherical coordinates a line along
// r runs from -R to R through the axis.
bool FindRootsOnLine(SolidGraph& graph, double first, double second, int32_t plane);

}  // namespace velmora::mesh
