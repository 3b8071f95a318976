// The tables of marching cubes: the corners and edges of a grid cell and the 128 cases.
// A case c (1 .. 128) is the cell whose corners with bit set in c have a value <= 0; its row
// lists polygons as cube edge numbers in winding order, counter-clockwise seen from the
// positive side (grid indices i, j, k as a right-handed x, y, z frame). Cases above 128 are
// the complement 255 - c with every polygon reversed.
#pragma once

#include <array>
#include <cstdint>

#include "mesh/grid.h"

namespace velmora::mesh {

// Corner c of cell (i, j, k) is grid point (i + di, j + dj, k + dk).
inline constexpr GridStep kCubeCorners[8] = {
    {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0},
};

// Cube edge e: its corners in the order handed to the edge-vertex search (A, B), and the grid
// edge that carries it: owner offset from corner 0 and the owner's edge d (1 +k, 2 +j, 3 +i).
struct CubeEdge {
  int8_t A, B;
  GridStep owner;
  int8_t d;
};

inline constexpr CubeEdge kCubeEdges[12] = {
    {0, 1, {0, 0, 0}, 1}, {1, 2, {0, 0, 1}, 2}, {2, 3, {0, 1, 0}, 1}, {3, 0, {0, 0, 0}, 2},
    {4, 5, {1, 0, 0}, 1}, {5, 6, {1, 0, 1}, 2}, {6, 7, {1, 1, 0}, 1}, {7, 4, {1, 0, 0}, 2},
    {4, 0, {0, 0, 0}, 3}, {1, 5, {0, 0, 1}, 3}, {2, 6, {0, 1, 1}, 3}, {3, 7, {0, 1, 0}, 3},
};

// The case rows as written: the edges of one polygon separated by blanks, polygons by "/".
inline constexpr const char* kCubeCaseText[129] = {
    /*   0 */ "",
    /*   1 */ "0 8 3",
    /*   2 */ "0 1 9",
    /*   3 */ "1 9 8 3",
    /*   4 */ "1 2 10",
    /*   5 */ "0 8 3 / 1 2 10 / 0 3 2 1",
    /*   6 */ "0 2 10 9",
    /*   7 */ "3 2 10 9 8",
    /*   8 */ "2 3 11",
    /*   9 */ "0 8 11 2",
    /*  10 */ "0 1 9 / 2 3 11 / 0 3 2 1",
    /*  11 */ "1 9 8 11 2",
    /*  12 */ "1 3 11 10",
    /*  13 */ "0 8 11 10 1",
    /*  14 */ "0 3 11 10 9",
    /*  15 */ "8 11 10 9",
    /*  16 */ "4 7 8",
    /*  17 */ "0 4 7 3",
    /*  18 */ "0 1 9 / 4 7 8 / 0 9 4 8",
    /*  19 */ "3 1 9 4 7",
    /*  20 */ "1 2 10 / 4 7 8",
    /*  21 */ "1 2 10 / 0 4 7 3",
    /*  22 */ "4 7 8 / 0 2 10 9",
    /*  23 */ "3 2 10 9 4 7",
    /*  24 */ "3 11 2 / 4 7 8 / 3 8 7 11",
    /*  25 */ "2 0 4 7 11",
    /*  26 */ "0 1 9 / 2 3 11 / 4 7 8",
    /*  27 */ "1 9 4 7 11 2",
    /*  28 */ "4 7 8 / 1 3 11 10",
    /*  29 */ "0 4 7 11 10 1",
    /*  30 */ "4 7 8 / 0 3 11 10 9",
    /*  31 */ "10 9 4 7 11",
    /*  32 */ "4 9 5",
    /*  33 */ "0 8 3 / 4 9 5 / 0 9 4 8",
    /*  34 */ "0 1 5 4",
    /*  35 */ "1 5 4 8 3",
    /*  36 */ "1 2 10 / 4 9 5 / 1 10 5 9",
    /*  37 */ "0 8 3 / 1 2 10 / 4 9 5",
    /*  38 */ "0 2 10 5 4",
    /*  39 */ "2 10 5 4 8 3",
    /*  40 */ "2 3 11 / 4 9 5",
    /*  41 */ "4 9 5 / 0 8 11 2",
    /*  42 */ "2 3 11 / 0 1 5 4",
    /*  43 */ "1 5 4 8 11 2",
    /*  44 */ "4 9 5 / 1 3 11 10",
    /*  45 */ "4 9 5 / 0 8 11 10 1",
    /*  46 */ "0 3 11 10 5 4",
    /*  47 */ "10 5 4 8 11",
    /*  48 */ "5 7 8 9",
    /*  49 */ "0 9 5 7 3",
    /*  50 */ "0 1 5 7 8",
    /*  51 */ "1 5 7 3",
    /*  52 */ "1 2 10 / 5 7 8 9",
    /*  53 */ "1 2 10 / 0 9 5 7 3",
    /*  54 */ "0 2 10 5 7 8",
    /*  55 */ "3 2 10 5 7",
    /*  56 */ "2 3 11 / 5 7 8 9",
    /*  57 */ "0 9 5 7 11 2",
    /*  58 */ "2 3 11 / 0 1 5 7 8",
    /*  59 */ "2 1 5 7 11",
    /*  60 */ "1 3 11 10 / 5 7 8 9",
    /*  61 */ "0 9 1 / 5 7 11 10",
    /*  62 */ "0 3 8 / 5 7 11 10",
    /*  63 */ "5 7 11 10",
    /*  64 */ "5 10 6",
    /*  65 */ "0 8 3 / 5 10 6",
    /*  66 */ "0 1 9 / 5 10 6 / 1 10 5 9",
    /*  67 */ "5 10 6 / 1 9 8 3",
    /*  68 */ "1 2 6 5",
    /*  69 */ "0 8 3 / 1 2 6 5",
    /*  70 */ "0 2 6 5 9",
    /*  71 */ "2 6 5 9 8 3",
    /*  72 */ "2 3 11 / 5 10 6 / 2 11 6 10",
    /*  73 */ "5 10 6 / 0 8 11 2",
    /*  74 */ "0 1 9 / 2 3 11 / 5 10 6",
    /*  75 */ "1 10 2 / 8 11 6 5 9",
    /*  76 */ "1 3 11 6 5",
    /*  77 */ "0 8 11 6 5 1",
    /*  78 */ "0 3 11 6 5 9",
    /*  79 */ "5 9 8 11 6",
    /*  80 */ "5 10 6 / 4 7 8 / 4 5 6 7",
    /*  81 */ "5 10 6 / 0 4 7 3",
    /*  82 */ "0 1 9 / 4 7 8 / 5 10 6",
    /*  83 */ "4 5 9 / 1 10 6 7 3",
    /*  84 */ "4 7 8 / 1 2 6 5",
    /*  85 */ "0 4 5 1 / 2 6 7 3",
    /*  86 */ "4 5 9 / 0 2 6 7 8",
    /*  87 */ "4 5 9 / 2 6 7 3",
    /*  88 */ "2 3 11 / 4 7 8 / 5 10 6",
    /*  89 */ "6 7 11 / 0 4 5 10 2",
    /*  90 */ "0 1 9 / 2 3 11 / 4 7 8 / 5 10 6",
    /*  91 */ "1 10 2 / 4 5 9 / 6 7 11",
    /*  92 */ "4 7 8 / 1 3 11 6 5",
    /*  93 */ "6 7 11 / 0 4 5 1",
    /*  94 */ "0 3 8 / 6 7 11 / 4 5 9",
    /*  95 */ "4 5 9 / 6 7 11 / 4 7 6 5",
    /*  96 */ "4 9 10 6",
    /*  97 */ "0 8 3 / 4 9 10 6",
    /*  98 */ "0 1 10 6 4",
    /*  99 */ "3 1 10 6 4 8",
    /* 100 */ "1 2 6 4 9",
    /* 101 */ "0 9 1 / 2 6 4 8 3",
    /* 102 */ "0 2 6 4",
    /* 103 */ "2 6 4 8 3",
    /* 104 */ "2 3 11 / 4 9 10 6",
    /* 105 */ "0 8 11 2 / 4 9 10 6",
    /* 106 */ "2 3 11 / 0 1 10 6 4",
    /* 107 */ "1 10 2 / 4 8 11 6",
    /* 108 */ "1 3 11 6 4 9",
    /* 109 */ "0 9 1 / 4 8 11 6",
    /* 110 */ "0 3 11 6 4",
    /* 111 */ "4 8 11 6",
    /* 112 */ "6 7 8 9 10",
    /* 113 */ "0 9 10 6 7 3",
    /* 114 */ "0 1 10 6 7 8",
    /* 115 */ "3 1 10 6 7",
    /* 116 */ "2 6 7 8 9 1",
    /* 117 */ "0 9 1 / 2 6 7 3",
    /* 118 */ "0 2 6 7 8",
    /* 119 */ "2 6 7 3",
    /* 120 */ "2 3 11 / 6 7 8 9 10",
    /* 121 */ "6 7 11 / 0 9 10 2",
    /* 122 */ "0 3 8 / 1 10 2 / 6 7 11",
    /* 123 */ "1 10 2 / 6 7 11 / 2 10 6 11",
    /* 124 */ "6 7 11 / 1 3 8 9",
    /* 125 */ "0 9 1 / 6 7 11",
    /* 126 */ "0 3 8 / 6 7 11 / 3 11 7 8",
    /* 127 */ "6 7 11",
    /* 128 */ "6 11 7",
};

inline constexpr int kMaxCubeCasePolygons = 4;
inline constexpr int kMaxCubePolygonEdges = 6;

struct CubeCase {
  int8_t polygonCount = 0;
  int8_t size[kMaxCubeCasePolygons] = {};
  int8_t edges[kMaxCubeCasePolygons][kMaxCubePolygonEdges] = {};
};

namespace detail {
// Reads one case row; a malformed row stops the compilation (a throw in a constant
// expression).
constexpr CubeCase ParseCubeCase(const char* text) {
  CubeCase c;
  int count = 0;  // edges of the polygon being read
  auto finish = [&] {
    if (count == 0) return;
    if (count < 3 || c.polygonCount == kMaxCubeCasePolygons) throw "bad cube case row";
    c.size[c.polygonCount++] = static_cast<int8_t>(count);
    count = 0;
  };
  for (const char* p = text; *p;) {
    if (*p == ' ') {
      ++p;
    } else if (*p == '/') {
      if (count == 0) throw "empty polygon in cube case row";
      finish();
      ++p;
    } else if (*p >= '0' && *p <= '9') {
      int v = 0;
      while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
      if (v > 11 || count == kMaxCubePolygonEdges) throw "bad edge in cube case row";
      c.edges[c.polygonCount][count++] = static_cast<int8_t>(v);
    } else {
      throw "bad character in cube case row";
    }
  }
  finish();
  return c;
}

constexpr std::array<CubeCase, 129> ParseCubeCases() {
  std::array<CubeCase, 129> cases{};
  for (int r = 0; r < 129; ++r) cases[r] = ParseCubeCase(kCubeCaseText[r]);
  return cases;
}
}  // namespace detail

// The parsed case rows, indexed 0 .. 128 (row 0 is empty).
inline constexpr std::array<CubeCase, 129> kCubeCases = detail::ParseCubeCases();

}  // namespace velmora::mesh
