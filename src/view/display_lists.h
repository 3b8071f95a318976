// The display lists of the scene: at every scene rebuild in OpenGL mode the graph records
// are compiled once into lists (geometry only: positions, normals, edge flags, pick names
// and the grid's sign labels), which every frame then calls. The faces of a list go in one
// batch of triangles, split as the rasteriser splits a polygon (display_lists.cpp). The
// solid set comes from Solid A and Solid B, each element on the plus or minus side of the
// cut; the parametric set from the parametric surface or curve and the second surface.
#pragma once

#include "view/view_context.h"

namespace velmora::view {

// Builds the parametric set when ParamMode is set and the solid set otherwise, leaving the
// other set alone. Needs the OpenGL object ready with its context current; does nothing
// otherwise.
void BuildDisplayLists(ViewContext& ctx);

// Releases every list of the solid set and zeroes its numbers. Calls GL only while the
// OpenGL object is ready and its context current; otherwise it only forgets the numbers
// (their lists died with their context).
void DeleteSolidLists(ViewContext& ctx);

}  // namespace velmora::view
