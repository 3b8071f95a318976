// The sampling grid of an implicit solid: grid point numbers, the directions of the grid
// edges that every point owns, and the numbers of those edges. Marching cubes give each point
// the first three edges (+k, +j, +i), marching tetrahedra all seven.
#pragma once

#include <cstdint>

#include "mesh/graph_records.h"

namespace velmora::mesh {

// An offset in grid indices (first, second, third coordinate).
struct GridStep {
  int8_t di = 0, dj = 0, dk = 0;
};

// The step of a grid point's edge d (1 .. 7); entry 0 is unused.
// 1 +k, 2 +j, 3 +i, 4 +i +j +k (cell diagonal), 5 +j +k, 6 +i +j, 7 +i +k.
inline constexpr GridStep kGridEdgeSteps[8] = {
    {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 1},
};

inline constexpr int kCubeEdgesPerPoint = 3;
inline constexpr int kTetraEdgesPerPoint = 7;

// Number of grid point (i, j, k), indices from 1, k running fastest:
// (ZDiv + 2) * ((YDiv + 2) * (i - 1) + (j - 1)) + k.
inline int32_t GridIndex(const SolidGraph& graph, int i, int j, int k) {
  return (graph.ZDiv + 2) * ((graph.YDiv + 2) * (i - 1) + (j - 1)) + k;
}

// The difference of grid point numbers that a step makes.
inline int32_t GridOffset(const SolidGraph& graph, GridStep s) {
  return s.di * (graph.YDiv + 2) * (graph.ZDiv + 2) + s.dj * (graph.ZDiv + 2) + s.dk;
}

// Number of edge d (1 .. edgesPerPoint) owned by grid point g.
inline int32_t GridEdgeNumber(int32_t g, int d, int edgesPerPoint) {
  return edgesPerPoint * (g - 1) + d;
}

}  // namespace velmora::mesh
