// The parametric surface mesher: x(u, v), y(u, v), z(u, v) sampled on a regular grid,
// the valid cells joined into quadrilaterals and triangles with corner normals, two border
// lines, and the result centred and fitted into the 4-unit display box. Also the sampling
// and placement steps that the parametric curve mesher shares.
#pragma once

#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// The message of a parametric graph that cannot be placed.
inline constexpr const char* kParamExpressionError =
    "Expreesion is error.Please check expression and varible.";

// Rebuilds `surface` from the three component texts of the evaluation state, sampled over
// u from uMin to uMax in uDiv steps and v from vMin to vMax in vDiv steps (either range
// may run downwards). Divisions below 1 build nothing. When the valid points have no extent
// at all (none is valid, or all lie at the origin) the message box is shown, ParamFailed is
// set and the points are only centred.
void BuildParamSurface(ParamGraph& surface, double uMax, double vMax, double uMin, double vMin,
                       int16_t uDiv, int16_t vDiv);

// Evaluates the x, y and z components at (a, b) in this order into xyz, stopping at the
// first that fails. Returns false when one failed.
bool SampleParamPoint(const FunctionDef& x, const FunctionDef& y, const FunctionDef& z, double a,
                      double b, double xyz[3]);

// Puts a parametric record's box (which always contains the origin) and placement back to
// "nothing placed": box and Offset 0, Scale 1. The per-axis factors are left alone.
template <typename Record>
void ResetParamBox(Record& r) {
  r.XMax = r.XMin = r.YMax = r.YMin = r.ZMax = r.ZMin = 0;
  r.OffsetX = r.OffsetY = r.OffsetZ = 0;
  r.Scale = 1;
}

// Widens a parametric record's box (which starts at the origin) to take in a point.
template <typename Record>
void WidenParamBox(Record& r, const double p[3]) {
  if (p[0] > r.XMax) r.XMax = p[0];
  if (p[1] > r.YMax) r.YMax = p[1];
  if (p[2] > r.ZMax) r.ZMax = p[2];
  if (p[0] < r.XMin) r.XMin = p[0];
  if (p[1] < r.YMin) r.YMin = p[1];
  if (p[2] < r.ZMin) r.ZMin = p[2];
}

// Whether the placement can fit the box: it has some extent. Otherwise shows the message box
// and sets ParamFailed.
bool CheckParamExtent(double largestExtent);

// Centres a parametric record's points on the origin and scales them so that the largest
// extent of the box becomes 4 (the scale stays 1 when there is no extent), so that
// display = data * Scale + Offset, and switches the per-axis stretch off. `points` calls its
// argument for every point to place.
template <typename Record, typename Walk>
void PlaceParamRecord(Record& r, Walk points) {
  r.OffsetX = -(r.XMin + r.XMax) / 2;
  r.OffsetY = -(r.YMin + r.YMax) / 2;
  r.OffsetZ = -(r.ZMin + r.ZMax) / 2;
  double e = r.XMax - r.XMin;
  if (r.YMax - r.YMin > e) e = r.YMax - r.YMin;
  if (r.ZMax - r.ZMin > e) e = r.ZMax - r.ZMin;
  if (CheckParamExtent(e)) r.Scale = 4 / e;
  points([&r](GraphVertex& v) {
    v.X = (v.X + r.OffsetX) * r.Scale;
    v.Y = (v.Y + r.OffsetY) * r.Scale;
    v.Z = (v.Z + r.OffsetZ) * r.Scale;
  });
  r.OffsetX *= r.Scale;
  r.OffsetY *= r.Scale;
  r.OffsetZ *= r.Scale;
  r.AxisScaleX = r.AxisScaleY = r.AxisScaleZ = 1;
}

// Milliseconds since the start tick kept in a record's TimeMs, as an unsigned 32-bit
// difference of the wrapping tick count.
int32_t MillisecondsSince(int32_t startTick);

}  // namespace velmora::mesh
