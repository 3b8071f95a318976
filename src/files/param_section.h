// The parametric sections of a graph data file: the surface (kind 1, from ParamSurface) and
// the curve (kind 2, from ParamCurve), numbers in the leading-zero form. Their readers place
// the mesh themselves, centred and fitted into a box 4 units wide.
#pragma once

#include "files/graph_section.h"
#include "mesh/graph_records.h"

namespace velmora::files {

// Appends the surface section. Every grid slot is written, so that a surface whose failed
// points sit between valid ones reads back whole; "VerticesNumber=" gives the slot count,
// which equals the record's count when every point is valid.
void WriteParamData(SectionText& out, const mesh::ParamGraph& surface);

// Reads the surface section into a fresh record, places it and replaces `target`; the
// record's VerticesNumber is the number of valid points (Flag set) among the slots read.
// False (target unchanged) on Cancel at a row message, a bad number, a slot or vertex number
// outside its array, a count the file could not hold, or a box without extent.
bool ReadParamData(GraphLineReader& reader, mesh::ParamGraph& target);

void WriteCurveData(SectionText& out, const mesh::CurveGraph& curve);
bool ReadCurveData(GraphLineReader& reader, mesh::CurveGraph& target);

}  // namespace velmora::files
