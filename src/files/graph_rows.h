// Rows and values that more than one section of the graph data file uses: the polygon rows
// (implicit and parametric surfaces) and the vertex numbers they must keep within the vertex
// array.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/graph_section.h"
#include "mesh/graph_records.h"

namespace velmora::files {

// The blank line that ends the vertex rows, the "[PolygonsData]" head with its blank and
// comment lines, and rows 0..count-1: the index, then the polygon's Count vertex numbers.
// Marks `out` failed when the record holds fewer polygons or vertex numbers than it counts.
void WritePolygonSection(SectionText& out, const std::vector<mesh::GraphPolygon>& polygons,
                      int32_t count);

// The rows of a "[PolygonsData]" section into the slots of `polygons`. False on Cancel at a
// row message, a slot outside the array, a bad vertex number or a row of more than 32768
// fields.
bool ReadPolygonRows(GraphLineReader& reader, std::vector<mesh::GraphPolygon>& polygons);

// A vertex row's fields 2 to 7 (position and normal) as strict numbers into a fresh vertex;
// false when one is not a number.
bool PositionAndNormal(const std::vector<std::string_view>& fields, mesh::GraphVertex& v);

// True when every vertex number of every polygon lies in 0..vertexCount-1.
bool PolygonsInRange(const std::vector<mesh::GraphPolygon>& polygons, size_t vertexCount);

}  // namespace velmora::files
