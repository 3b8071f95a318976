// Moving and scaling a solid uniformly into the display space: vertices, grid points and both
// corner tables, with the accumulated Offset and Scale. The box and centre stay in data units;
// normals never change.
#pragma once

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Adds (dx, dy, dz) to every position and to the Offset. Nothing at all when the solid has no
// vertices; positions stay when all three are 0.
void TranslateMesh(SolidGraph& graph, double dx, double dy, double dz);

// Multiplies every position, the Offset and Scale by s; nothing when s is exactly 1.
void ScaleMesh(SolidGraph& graph, double s);

}  // namespace velmora::mesh
