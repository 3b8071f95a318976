// ClearGraphData: the data half of "Clean" and "New".
#include "mesh/graph_reset.h"

#include "mesh/graph_records.h"
#include "mesh/param_surface.h"

namespace velmora::mesh {
namespace {

template <typename T>
void Erase(std::vector<T>& array) {
  std::vector<T>().swap(array);  // releases the storage as well
}

void ClearSolid(SolidGraph& g) {
  g.GridPointsNumber = 0;
  g.GridEdgesNumber = 0;
  g.VerticesNumber = 0;
  g.SpareListNumber = 0;
  g.TrianglesNumber = 0;
  g.PolygonsNumber = 0;
  g.CutLinesNumber = 0;
  g.CutTrianglesNumber = 0;
  g.CutPolygonsNumber = 0;
  Erase(g.GridPoints);
  Erase(g.GridEdges);
  Erase(g.SpareList);
  Erase(g.CutLines);
  Erase(g.Polygons);
  Erase(g.CutPolygons);
  Erase(g.Vertices);
  for (Vector3D& c : g.BorderCorners) c = Vector3D{};
  Erase(g.Triangles);
  Erase(g.CutTriangles);
  // These number vertices of the emptied array; left alone they would point into it.
  g.UncutVerticesNumber = 0;
  g.MaxErrorVertexIndex = 0;
  g.MinErrorVertexIndex = 0;
}

// Box, placement and factors of a parametric record back to "nothing computed".
template <typename Record>
void ResetParamPlacement(Record& r) {
  ResetParamBox(r);
  r.AxisScaleX = r.AxisScaleY = r.AxisScaleZ = 1;
}

void ClearCurve(CurveGraph& c) {
  c.LinesNumber = 0;
  c.VerticesNumber = 0;
  Erase(c.Lines);
  Erase(c.Vertices);
  ResetParamPlacement(c);
}

void ClearSurface(ParamGraph& s) {
  ResetParamPlacement(s);
  s.SpareListNumber = 0;
  s.PolygonsNumber = 0;
  s.VerticesNumber = 0;
  s.BorderLines1Number = 0;
  s.BorderLines2Number = 0;
  Erase(s.SpareList);
  Erase(s.Polygons);
  Erase(s.Vertices);
  Erase(s.BorderLines1);
  Erase(s.BorderLines2);
}

}  // namespace

void ClearGraphData() {
  GraphRecords& r = graphs();
  ClearSolid(r.SolidA);
  ClearSolid(r.SolidB);
  // The storage kept from a replaced solid for the next build goes as well.
  ClearSolid(r.SpareStorage);
  ClearCurve(r.ParamCurve);
  ClearSurface(r.ParamSurface);
  ClearSurface(r.ParamSurface2);
  Erase(r.RootPoints);
  Erase(r.Roots);
  r.RootCount = 0;
}

}  // namespace velmora::mesh
