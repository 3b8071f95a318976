// The OpenGL display-list numbers of the scene, one per list, 0 meaning none: nineteen for
// the solids and seven for the parametric objects. Every non-zero number names a list of
// the context of the current cGL object.
#pragma once

#include <cstdint>

namespace velmora::view {

struct DisplayListIds {
  // The solid set.
  int32_t PointsAPlus = 0, PointsAMinus = 0, PointsBPlus = 0, PointsBMinus = 0;
  int32_t PolygonsAPlus = 0, PolygonsAMinus = 0, PolygonsBPlus = 0, PolygonsBMinus = 0;
  int32_t TrianglesAPlus = 0, TrianglesAMinus = 0, TrianglesBPlus = 0, TrianglesBMinus = 0;
  int32_t NormalsAPlus = 0, NormalsAMinus = 0, NormalsBPlus = 0, NormalsBMinus = 0;
  int32_t CutLine = 0, Grid = 0, ErrorSurface = 0;
  // The parametric set.
  int32_t ParamPoints = 0, CurveSegments = 0, ParamPolygons = 0, ParamNormals = 0;
  int32_t Surface2Points = 0, Surface2Polygons = 0, Surface2Normals = 0;

  // The fields of the solid set, for walking them.
  static constexpr int32_t DisplayListIds::*kSolidSet[19] = {
      &DisplayListIds::PointsAPlus,    &DisplayListIds::PointsAMinus,
      &DisplayListIds::PointsBPlus,    &DisplayListIds::PointsBMinus,
      &DisplayListIds::PolygonsAPlus,  &DisplayListIds::PolygonsAMinus,
      &DisplayListIds::PolygonsBPlus,  &DisplayListIds::PolygonsBMinus,
      &DisplayListIds::TrianglesAPlus, &DisplayListIds::TrianglesAMinus,
      &DisplayListIds::TrianglesBPlus, &DisplayListIds::TrianglesBMinus,
      &DisplayListIds::NormalsAPlus,   &DisplayListIds::NormalsAMinus,
      &DisplayListIds::NormalsBPlus,   &DisplayListIds::NormalsBMinus,
      &DisplayListIds::CutLine,        &DisplayListIds::Grid,
      &DisplayListIds::ErrorSurface};
  static constexpr int32_t DisplayListIds::*kParamSet[7] = {
      &DisplayListIds::ParamPoints,    &DisplayListIds::CurveSegments,
      &DisplayListIds::ParamPolygons,  &DisplayListIds::ParamNormals,
      &DisplayListIds::Surface2Points, &DisplayListIds::Surface2Polygons,
      &DisplayListIds::Surface2Normals};
};

}  // namespace velmora::view
