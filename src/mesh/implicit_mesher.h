// The implicit mesher: samples a solid's function on a regular grid over a box region and
// turns it into polygons and triangles with normals (marching cubes, or six tetrahedra per
// cell), with the residual at every vertex, the bounding box, centre, corner tables and the
// computing time. The mesh is in the coordinate system's own variables.
#pragma once

#include <cstdint>
#include <string>

#include "mesh/graph_records.h"

namespace velmora::mesh {

inline constexpr const char* kRegionZeroMessage = "The region to plot must be over 0.";
inline constexpr const char* kGridZeroMessage = "The numbers of gird can not be 0.";

// Meshes `graph` (whose Def.Expression and Def.Coordinate the caller has set, with the
// evaluation state) over the region XMin..XMax, YMin..YMax, ZMin..ZMax with the given grid
// counts (1 .. 30 from the main window). Equal bounds or a zero count show a message and
// leave everything untouched. Drives the progress bar of platform::services() and never runs
// the event loop. Returns the empty string.
//
// The result replaces the record only when the whole computation succeeded: on a failure
// inside it (such as std::bad_alloc) the exception reaches the caller, the record and the
// shared grid steps hold what they held before, and the progress bar is hidden again.
std::string BuildImplicitMesh(SolidGraph& graph, double XMax, double XMin, double YMax,
                              double YMin, double ZMax, double ZMin, int16_t XDiv, int16_t YDiv,
                              int16_t ZDiv, bool useTetrahedra);

// Empties the record for a new computation: arrays and counts, error extremes, Offset 0,
// Scale 1, TimeMs = the tick count at the start; also clears the Calculate Value roots
// (RootCount 0). Definitions, box, ranges, centre, corner tables and divisions stay.
void ClearMesh(SolidGraph& graph);

// Sets every vertex's RealValue to the solid's own function there and the record's error
// extremes (both start at 0; ties go to the later vertex).
void EstimateError(SolidGraph& graph);

}  // namespace velmora::mesh
