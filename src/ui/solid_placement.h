// What Plot A, Plot B and opening a solid file share when they show a solid: the scale into
// the display space, the corner labels of the border box and the statistics labels.
#pragma once

#include <cstdint>
#include <string>

#include "mesh/graph_records.h"

namespace velmora::ui {

class Fom3d;

// 4 over the largest range of the solid's region (rectangular coordinates) or over the
// diagonal of its bounding box (cylindrical and spherical); 1 when that is not a usable
// positive number.
double DisplayScale(const mesh::SolidGraph& g);

// "(x,y,z)" with each number in the pattern "0.###" and no point left dangling before ","
// or ")": the upper bounds 2, 1.5, 2 give "(2,1.5,2)".
std::string CornerLabel(double x, double y, double z);

// The four statistics labels of an implicit solid: "计算时间：…ms", "顶点数量：…",
// "三角形数量：…", "多边形数量：…".
void WriteSolidStatistics(Fom3d& w, int32_t timeMs, int32_t vertices, int32_t triangles,
                          int32_t polygons);

// True when Solid A is too large for the software renderer's pools.
bool TooLargeForSoftware(const mesh::SolidGraph& g);

}  // namespace velmora::ui
