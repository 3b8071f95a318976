// A small Solid A for the software view's tests: two triangles facing the viewer in the
// default region -2..2, the left one at data z = 0.5 (nearer the camera), the right one at
// z = -0.5, placed in display space with scale 1. They are wound clockwise seen from +z, so
// that in the engine's left-handed space their normals point at the camera and the light.
#pragma once

#include "mesh/box_corners.h"
#include "mesh/graph_records.h"

namespace velmora::softrender::testing {

inline mesh::SolidGraph TwoTriangleSolid() {
  mesh::SolidGraph g;
  g.Def.X1 = g.Def.Y1 = g.Def.Z1 = -2;
  g.Def.X2 = g.Def.Y2 = g.Def.Z2 = 2;
  auto vertex = [](double x, double y, double z) {
    mesh::GraphVertex v;
    v.X = x;
    v.Y = y;
    v.Z = z;
    v.NZ = 1;
    v.Flag = true;
    return v;
  };
  // Clockwise seen from +z.
  g.Vertices = {vertex(-1.5, -1.5, 0.5), vertex(-1, -0.5, 0.5), vertex(-0.5, -1.5, 0.5),
                vertex(0.5, -1.5, -0.5), vertex(1, -0.5, -0.5), vertex(1.5, -1.5, -0.5)};
  g.Triangles = {{0, 1, 2, 1}, {3, 4, 5, 1}};
  g.VerticesNumber = g.UncutVerticesNumber = 6;
  g.TrianglesNumber = 2;
  g.XMin = -1.5;
  g.XMax = 1.5;
  g.YMin = -1.5;
  g.YMax = -0.5;
  g.ZMin = -0.5;
  g.ZMax = 0.5;
  mesh::SetSolidCorners(g);
  g.Scale = 1;
  g.AxisScaleX = g.AxisScaleY = g.AxisScaleZ = 1;
  return g;
}

}  // namespace velmora::softrender::testing
