// The parametric curve mesher.
#include "mesh/param_curve.h"

#include "mesh/param_surface.h"
#include "platform/services.h"

namespace velmora::mesh {

void BuildParamCurve(CurveGraph& c, double tMax, double tMin, int16_t steps) {
  c.VerticesNumber = 0;
  c.LinesNumber = 0;
  ResetParamBox(c);
  c.Vertices.clear();
  c.Lines.clear();
  // TimeMs holds the start tick until MillisecondsSince turns it into the elapsed time.
  c.TimeMs = static_cast<int32_t>(platform::services().clock->TickCount());
  c.uMax = tMax;
  c.uMin = tMin;
  c.uDiv = steps;
  if (steps < 1) {  // no step can be formed; the caller passes 1 .. 100
    c.TimeMs = MillisecondsSince(c.TimeMs);
    return;
  }

  // dt is negative for a downward interval; tMin 0, tMax 1 and steps 4 sample 0, 0.25, 0.5, 0.75
  // and 1.
  const double dt = (tMax - tMin) / steps;
  for (int32_t i = 0; i <= steps; ++i) {
    double p[3];
    // A failed sample is skipped, so VerticesNumber counts only the kept points.
    if (!SampleParamPoint(c.X, c.Y, c.Z, tMin + i * dt, 0, p)) continue;
    GraphVertex v;
    v.X = p[0];
    v.Y = p[1];
    v.Z = p[2];
    c.Vertices.push_back(v);
    ++c.VerticesNumber;
    WidenParamBox(c, p);
  }
  // Consecutive kept points are joined; with fewer than two kept points no line is made.
  for (int32_t k = 0; k + 1 < c.VerticesNumber; ++k) c.Lines.push_back({k, k + 1});
  c.LinesNumber = static_cast<int32_t>(c.Lines.size());

  PlaceParamRecord(c, [&c](auto place) {
    for (GraphVertex& v : c.Vertices) place(v);
  });
  c.TimeMs = MillisecondsSince(c.TimeMs);
}

}  // namespace velmora::mesh
