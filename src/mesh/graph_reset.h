// ClearGraphData: empties every computed graph at once (both solids, the parametric curve,
// both parametric surfaces and the Calculate Value roots) for the "Clean" and "New"
// commands. Definitions, regions, grid counts and display settings are left alone.
#pragma once

namespace velmora::mesh {

// Empties the meshes of graphs() and releases the storage kept for the next implicit build
// (SpareStorage). Numbers that index into the emptied arrays
// (UncutVerticesNumber, the error vertex numbers) are set to 0 as well, so nothing left in
// a record points into a released array.
void ClearGraphData();

}  // namespace velmora::mesh
