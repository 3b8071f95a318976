// Cutting one implicit solid by another: every vertex, polygon and triangle gets the side of
// the other solid's function it lies on, every crossing polygon is split into a plus piece and
// a minus piece with new vertices on its crossing edges, and the cut line is traced through
// those new vertices.
#pragma once

#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Cuts `graph` by the function that the evaluation state selects (ExprB while UseExprB is
// set, else ExprA). A point is on the plus side when that function is 0 or more there (a
// failed evaluation counts as 0). Drops the vertices of an earlier cut first, so cutting
// twice gives the same result. A solid without vertices is left untouched.
void CutMesh(SolidGraph& graph);

// Appends the vertex where the cutting function crosses zero on the segment between vertices
// a and b (ten halvings), with the unit gradient of the cutting function as its normal, and
// returns its number; returns -1 and adds nothing when a and b lie on the same side.
int32_t CutEdgeVertex(SolidGraph& graph, int32_t a, int32_t b);

// Appends the cut-line segment (a, b).
void AddCutLine(SolidGraph& graph, int32_t a, int32_t b);

}  // namespace velmora::mesh
