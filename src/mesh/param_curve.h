// The parametric curve mesher: x(t), y(t), z(t) sampled at evenly spaced values of t, the
// kept points joined in order, and the polyline centred and fitted into the 4-unit display
// box like the parametric surface.
#pragma once

#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// Rebuilds `curve` from the three component texts of the evaluation state at steps + 1
// values of t from tMin to tMax (the interval may run downwards). A value of t where a
// component fails is dropped and its neighbours are joined. Steps below 1 build nothing.
// When the kept points have no extent (none kept, or all at the origin) the message box is
// shown and ParamFailed is set.
void BuildParamCurve(CurveGraph& curve, double tMax, double tMin, int16_t steps);

}  // namespace velmora::mesh
