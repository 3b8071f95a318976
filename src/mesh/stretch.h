// The per-axis stretch of "Change Scale": every axis of a shown graph stretched to the
// length of its longest axis, and back. The stretch is recorded in the factors AxisScaleX,
// AxisScaleY, AxisScaleZ of each record and is off exactly when all three equal 1.
// Also the move of "Change Centrel", which keeps the stretched positions on the display
// rule display = (data * Scale + Offset) * AxisScale.
#pragma once

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Switches the stretch of a solid on (factors all exactly 1) or off. Switching on takes the
// factors from SolidA when useScalesOfA is true, else from the extents of the region
// (rectangular) or of the bounding box (cylindrical, spherical); an axis of zero extent gets
// the factor 1. Moves vertices, grid points and both corner tables, and for SolidA the
// Calculate Value points too. Offset, Scale, box, centre and normals stay. Switching off with
// a factor of 0 (a solid never computed) does nothing.
void ToggleEqualScale(SolidGraph& graph, bool useScalesOfA);

// The same for a parametric surface: the valid grid entries, the box and the Offset move;
// the factors come from the box.
void ToggleEqualScaleSurface(ParamGraph& surface);

// The same for the parametric curve.
void ToggleEqualScaleCurve(CurveGraph& curve);

// "Change Centrel": toggles SolidA and SolidB between the box centre at the display origin
// and the data origin at the display origin. The translation P is SolidA's Offset, or its
// centre times Scale when the Offset is zero; each solid's Offset moves by -P and its
// positions by -P times its axis factors, and the Calculate Value points move with SolidA.
// A solid without vertices does not change.
void ChangeCentreOfSolids();

}  // namespace velmora::mesh
