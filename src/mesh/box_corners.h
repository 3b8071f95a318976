// The corner tables of a box: RegionCorners and BorderCorners of a solid hold the eight
// corners of their box in one fixed order (1 lower, 2 upper, over first, second, third
// coordinate): (1,1,1) (1,1,2) (1,2,2) (1,2,1) (2,1,1) (2,1,2) (2,2,2) (2,2,1). That is the
// corner numbering of a marching-cubes cell; the box edges are 0-1, 1-2, 2-3, 3-0, 4-5, 5-6,
// 6-7, 7-4, 0-4, 1-5, 2-6, 3-7.
#pragma once

#include "mesh/graph_records.h"

namespace velmora::mesh {

inline void SetBoxCorners(Vector3D (&corners)[8], double x1, double x2, double y1, double y2,
                          double z1, double z2) {
  corners[0] = {x1, y1, z1};
  corners[1] = {x1, y1, z2};
  corners[2] = {x1, y2, z2};
  corners[3] = {x1, y2, z1};
  corners[4] = {x2, y1, z1};
  corners[5] = {x2, y1, z2};
  corners[6] = {x2, y2, z2};
  corners[7] = {x2, y2, z1};
}

// RegionCorners from the region in Def, BorderCorners from the bounding box.
inline void SetSolidCorners(SolidGraph& g) {
  SetBoxCorners(g.RegionCorners, g.Def.X1, g.Def.X2, g.Def.Y1, g.Def.Y2, g.Def.Z1, g.Def.Z2);
  SetBoxCorners(g.BorderCorners, g.XMin, g.XMax, g.YMin, g.YMax, g.ZMin, g.ZMax);
}

}  // namespace velmora::mesh
