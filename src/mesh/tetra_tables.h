// The tables of marching tetrahedra: the corners and the nineteen edges of a grid cell in
// this method's numbering, the six tetrahedra around the main diagonal (corner 0 to 6), and
// the polygon of each of the sixteen sign cases. A value of 0 counts as positive here.
#pragma once

#include <cstdint>

#include "mesh/grid.h"

namespace velmora::mesh {

// Corner c of cell (i, j, k) is grid point (i + di, j + dj, k + dk).
inline constexpr GridStep kTetraCellCorners[8] = {
    {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
};

// Cell edge e: its two corners (lower first), and the grid edge that carries it: the owner's
// offset from corner 0 and the owner's edge d (1 +k, 2 +j, 3 +i, 4 +i+j+k, 5 +j+k, 6 +i+j,
// 7 +i+k). Edges 12 .. 17 are the face diagonals, 18 the main diagonal.
struct TetraCellEdge {
  int8_t from, to;
  GridStep owner;
  int8_t d;
};

inline constexpr int kTetraCellEdgeCount = 19;
inline constexpr TetraCellEdge kTetraCellEdges[kTetraCellEdgeCount] = {
    {0, 1, {0, 0, 0}, 3}, {1, 2, {1, 0, 0}, 2}, {3, 2, {0, 1, 0}, 3}, {0, 3, {0, 0, 0}, 2},
    {4, 5, {0, 0, 1}, 3}, {5, 6, {1, 0, 1}, 2}, {7, 6, {0, 1, 1}, 3}, {4, 7, {0, 0, 1}, 2},
    {0, 4, {0, 0, 0}, 1}, {3, 7, {0, 1, 0}, 1}, {1, 5, {1, 0, 0}, 1}, {2, 6, {1, 1, 0}, 1},
    {0, 2, {0, 0, 0}, 6}, {4, 6, {0, 0, 1}, 6}, {0, 7, {0, 0, 0}, 5}, {1, 6, {1, 0, 0}, 5},
    {0, 5, {0, 0, 0}, 7}, {3, 6, {0, 1, 0}, 7}, {0, 6, {0, 0, 0}, 4},
};

// The cell corners c0 .. c3 of tetrahedron t.
inline constexpr int16_t TetraCorners[6][4] = {
    {0, 1, 2, 6}, {0, 2, 3, 6}, {0, 5, 1, 6}, {0, 3, 7, 6}, {0, 4, 5, 6}, {0, 7, 4, 6},
};

// The cell edges of tetrahedron t, in the order c0c1, c1c2, c2c3, c3c0, c0c2, c1c3.
inline constexpr int16_t TetraEdges[6][6] = {
    {0, 1, 11, 18, 12, 15}, {12, 2, 17, 18, 3, 11}, {16, 10, 15, 18, 0, 5},
    {3, 9, 6, 18, 14, 17},  {8, 4, 5, 18, 16, 13},  {14, 7, 13, 18, 8, 6},
};

// A tetrahedron edge named by its two corner positions (0 .. 3).
struct TetraPair {
  int8_t a, b;
};

// The edges in the order their vertices are searched, with the ends as handed to the search.
inline constexpr TetraPair kTetraSearchOrder[6] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

// Position in TetraEdges of the edge between corner positions a and b.
constexpr int TetraEdgeSlot(int a, int b) {
  if (a > b) { int t = a; a = b; b = t; }
  if (a == 0) return b == 1 ? 0 : b == 2 ? 4 : 3;
  if (a == 1) return b == 2 ? 1 : 5;
  return 2;
}

// The polygon of a case: index 8 [c0 >= 0] + 4 [c1 >= 0] + 2 [c2 >= 0] + [c3 >= 0], its
// vertices named by the edges they lie on, in winding order. Cases 0 and 15 emit nothing.
struct TetraCase {
  int8_t count;
  TetraPair vertices[4];
};

inline constexpr TetraCase kTetraCases[16] = {
    /*  0 */ {0, {}},
    /*  1 */ {3, {{0, 3}, {1, 3}, {2, 3}}},
    /*  2 */ {3, {{0, 2}, {2, 3}, {1, 2}}},
    /*  3 */ {4, {{0, 2}, {0, 3}, {1, 3}, {1, 2}}},
    /*  4 */ {3, {{0, 1}, {1, 2}, {1, 3}}},
    /*  5 */ {4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}},
    /*  6 */ {4, {{0, 1}, {0, 2}, {2, 3}, {1, 3}}},
    /*  7 */ {3, {{0, 1}, {0, 2}, {0, 3}}},
    /*  8 */ {3, {{0, 1}, {0, 3}, {0, 2}}},
    /*  9 */ {4, {{0, 1}, {1, 3}, {2, 3}, {0, 2}}},
    /* 10 */ {4, {{0, 1}, {0, 3}, {2, 3}, {1, 2}}},
    /* 11 */ {3, {{0, 1}, {1, 3}, {1, 2}}},
    /* 12 */ {4, {{0, 2}, {1, 2}, {1, 3}, {0, 3}}},
    /* 13 */ {3, {{0, 2}, {1, 2}, {2, 3}}},
    /* 14 */ {3, {{0, 3}, {2, 3}, {1, 3}}},
    /* 15 */ {0, {}},
};

}  // namespace velmora::mesh
