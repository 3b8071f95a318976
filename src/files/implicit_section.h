// The implicit surface section of a graph data file (kind 0): Solid A's definition and its
// mesh before cutting, the vertices in data coordinates, numbers in the bare-point form.
#pragma once

#include "files/graph_section.h"
#include "mesh/graph_records.h"

namespace velmora::files {

// Appends the section, from "[Function Definition]" to the last triangle row. Marks `out`
// failed when a number cannot be written.
void WriteImplicitData(SectionText& out, const mesh::SolidGraph& solid);

// Reads the section into a fresh record and, when the whole section was read, replaces
// `target` with it. False (target unchanged) on Cancel at a row message, a bad number, a
// slot or vertex number outside its array, or a count that is negative or larger than the
// file could hold.
bool ReadImplicitData(GraphLineReader& reader, mesh::SolidGraph& target);

}  // namespace velmora::files
