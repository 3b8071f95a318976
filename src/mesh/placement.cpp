// Moving and scaling a solid into the display space.
#include "mesh/placement.h"

namespace velmora::mesh {

void TranslateMesh(SolidGraph& graph, double dx, double dy, double dz) {
  if (graph.VerticesNumber == 0) return;
  if (dx != 0 || dy != 0 || dz != 0) {
    ForEachSolidPosition(graph, [&](double& x, double& y, double& z) {
      x += dx;
      y += dy;
      z += dz;
    });
  }
  // The Offset keeps the running total of every move, so it stays equal to the positions'
  // displacement.
  graph.OffsetX += dx;
  graph.OffsetY += dy;
  graph.OffsetZ += dz;
}

void ScaleMesh(SolidGraph& graph, double s) {
  if (s == 1) return;
  // Offset is scaled along with the positions so that display = data * Scale + Offset still holds:
  // Scale 2 and Offset 1 with s = 3 give 6 and 3, and 3 * (2d + 1) = 6d + 3.
  graph.Scale *= s;
  graph.OffsetX *= s;
  graph.OffsetY *= s;
  graph.OffsetZ *= s;
  ForEachSolidPosition(graph, [&](double& x, double& y, double& z) {
    x *= s;
    y *= s;
    z *= s;
  });
}

}  // namespace velmora::mesh
