// The scale, corner labels and statistics of a shown solid.
#include "ui/solid_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"
#include "ui/main_window.h"

namespace velmora::ui {

// Scales the solid so its size maps to 4 display units. Rectangular solids use the largest side of
// the defined region, and other coordinate systems use the diagonal of the mesh's box. For
// example, a region of 0..2, 0..8, 0..1 gives a divisor of 8 and a scale of 0.5. A zero, negative
// or non-finite result falls back to 1.
double DisplayScale(const mesh::SolidGraph& g) {
  double divisor;
  if (g.Def.Coordinate == 0) {
    divisor = std::max({g.Def.X2 - g.Def.X1, g.Def.Y2 - g.Def.Y1, g.Def.Z2 - g.Def.Z1});
  } else {
    const double dx = g.XMax - g.XMin, dy = g.YMax - g.YMin, dz = g.ZMax - g.ZMin;
    divisor = std::sqrt(dy * dy + dx * dx + dz * dz);
  }
  const double s = 4 / divisor;
  return divisor > 0 && std::isfinite(s) && s > 0 ? s : 1;
}

std::string CornerLabel(double x, double y, double z) {
  std::string s = "(" + numtext::PatternText(x, "0.###") + "," + numtext::PatternText(y, "0.###") +
                  "," + numtext::PatternText(z, "0.###") + ")";
  // Removes a decimal point left directly before a comma or closing bracket, so "(3.,2.5,1.)"
  // becomes "(3,2.5,1)".
  for (const char* from : {".,", ".)"})
    for (size_t p; (p = s.find(from)) != std::string::npos;) s.erase(p, 1);
  return s;
}

void WriteSolidStatistics(Fom3d& w, int32_t timeMs, int32_t vertices, int32_t triangles,
                          int32_t polygons) {
  w.lblTime.SetCaption("计算时间：" + numtext::IntegerText(timeMs) + "ms");
  w.lblVNum.SetCaption("顶点数量：" + numtext::IntegerText(vertices));
  w.lblTNum.SetCaption("三角形数量：" + numtext::IntegerText(triangles));
  w.lblPN.SetCaption("多边形数量：" + numtext::IntegerText(polygons));
}

bool TooLargeForSoftware(const mesh::SolidGraph& g) {
  // Either count above 30000 is enough to count as too large.
  return g.VerticesNumber > 30000 || g.TrianglesNumber > 30000;
}

}  // namespace velmora::ui
