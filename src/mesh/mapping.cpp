// Mapping cylindrical and spherical solids to Cartesian coordinates. Positions follow
// x = r cos t, y = r sin t (cylindrical) and x = r sin p cos t, y = r sin p sin t, z = r cos p
// (spherical); normals follow the chain rule from the gradient in the own variables.
#include "mesh/mapping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "mesh/box_corners.h"

namespace velmora::mesh {

namespace {

// Scales (x, y, z) to unit length, or sets it to 0 when its length is 0.
void Normalise(double& x, double& y, double& z) {
  const double len = std::sqrt(x * x + y * y + z * z);
  if (len > 0) {
    x /= len;
    y /= len;
    z /= len;
  } else {
    x = y = z = 0;
  }
}

void Widen(SolidGraph& g, double x, double y, double z) {
  if (x < g.XMin) g.XMin = x;
  if (x > g.XMax) g.XMax = x;
  if (y < g.YMin) g.YMin = y;
  if (y > g.YMax) g.YMax = y;
  if (z < g.ZMin) g.ZMin = z;
  if (z > g.ZMax) g.ZMax = z;
}

void MapCylindricalVertex(GraphVertex& v) {
  const double r = v.X, theta = v.Y;
  if (r == 0) {
    v.X = v.Y = 0;
    v.NX = v.NY = 0;
    return;
  }
  const double c = std::cos(theta), s = std::sin(theta);
  v.X = r * c;
  v.Y = r * s;
  double nx = v.NX * c - v.NY * s / r;
  double ny = v.NY * c / r + v.NX * s;
  double nz = v.NZ;
  Normalise(nx, ny, nz);
  if (r < 0) {
    nx = -nx;
    ny = -ny;
    nz = -nz;
  }
  v.NX = nx;
  v.NY = ny;
  v.NZ = nz;
}

void MapSphericalVertex(GraphVertex& v) {
  const double r = v.X, theta = v.Y, phi = v.Z;
  if (r == 0) {
    v.X = v.Y = v.Z = 0;
    v.NX = v.NY = v.NZ = 0;
    return;
  }
  const double st = std::sin(theta), ct = std::cos(theta);
  const double sp = std::sin(phi), cp = std::cos(phi);
  v.X = r * sp * ct;
  v.Y = r * sp * st;
  v.Z = r * cp;
  double nx = 0, ny = 0;
  if (sp != 0) {
    nx = sp * ct * v.NX - st * v.NY / (r * sp) + ct * cp * v.NZ / r;
    ny = sp * st * v.NX + ct * v.NY / (r * sp) + st * cp * v.NZ / r;
  }
  double nz = cp * v.NX - sp * v.NZ / r;
  Normalise(nx, ny, nz);
  v.NX = nx;
  v.NY = ny;
  v.NZ = nz;
}

}  // namespace

void MapToCartesian(SolidGraph& g) {
  const int coordinate = g.Def.Coordinate;
  if (coordinate != eval::kCylindrical && coordinate != eval::kSpherical) return;
  g.XMax = g.XMin = g.YMax = g.YMin = g.ZMax = g.ZMin = 0;

  const std::size_t vertices =
      std::min<std::size_t>(std::max(g.VerticesNumber, 0), g.Vertices.size());
  const std::size_t points =
      std::min<std::size_t>(std::max(g.GridPointsNumber, 0) + 1, g.GridPoints.size());
  if (coordinate == eval::kCylindrical) {
    for (std::size_t n = 0; n < vertices; ++n) {
      GraphVertex& v = g.Vertices[n];
      MapCylindricalVertex(v);
      Widen(g, v.X, v.Y, v.Z);
    }
    for (std::size_t n = 1; n < points; ++n) {
      GridPoint& p = g.GridPoints[n];
      const double r = p.X, theta = p.Y;
      p.X = r * std::cos(theta);
      p.Y = r * std::sin(theta);
    }
  } else {
    for (std::size_t n = 0; n < vertices; ++n) {
      GraphVertex& v = g.Vertices[n];
      MapSphericalVertex(v);
      Widen(g, v.X, v.Y, v.Z);
    }
    for (std::size_t n = 1; n < points; ++n) {
      GridPoint& p = g.GridPoints[n];
      const double r = p.X, theta = p.Y, phi = p.Z;
      p.X = r * std::sin(phi) * std::cos(theta);
      p.Y = r * std::sin(phi) * std::sin(theta);
      p.Z = r * std::cos(phi);
    }
  }
  g.CentreX = (g.XMax + g.XMin) / 2;
  g.CentreY = (g.YMax + g.YMin) / 2;
  g.CentreZ = (g.ZMax + g.ZMin) / 2;
  SetSolidCorners(g);
}

}  // namespace velmora::mesh
