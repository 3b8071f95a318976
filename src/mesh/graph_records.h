// The records of computed graphs: the element records shared by every graph (vertex,
// polygon, triangle, line, point), the implicit solid with its sampled grid, the parametric
// surface and curve, the results of Calculate Value, and the one place that owns the
// program's instances of all of them (GraphRecords, reached through graphs()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eval/function_def.h"
#include "mesh/index_list.h"

namespace velmora::mesh {

using eval::FunctionDef;

// A point or a vector.
struct Vector3D {
  double X = 0, Y = 0, Z = 0;
};

// A vertex of any graph: position, unit (or all-zero) normal, a flag, and for implicit
// solids the other solid's function value (set by the cut) and the solid's own residual
// (set by the error estimate).
struct GraphVertex {
  double X = 0, Y = 0, Z = 0;
  double NX = 0, NY = 0, NZ = 0;
  // Implicit solids: true for every vertex the mesher makes, after a cut true on the plus
  // side. Parametric records: true marks a valid sample.
  bool Flag = false;
  double OtherValue = 0;
  double RealValue = 0;
};

// A polygon: vertex numbers (counted from 0, 32-bit) in winding order.
struct GraphPolygon {
  IndexList Indices;  // elements 0 .. Count - 1
  int16_t Count = 0;
  // 1 kept (or all vertices on the plus side of a cut), 0 crossing the cut, -1 all minus.
  int16_t Flag = 0;
};

// A triangle: three vertex numbers in winding order and the flag of a polygon.
struct GraphTriangle {
  int32_t P1 = 0, P2 = 0, P3 = 0;
  int16_t Flag = 0;
};

// A segment between two vertices.
struct GraphLine {
  int32_t P1 = 0, P2 = 0;
};

// One sample of an implicit solid's grid. Points of the unsampled outer layer stay all zero.
struct GridPoint {
  int32_t I = 0, J = 0, K = 0;  // grid indices from 1
  double X = 0, Y = 0, Z = 0;   // position (own variables until mapped; placed with the mesh)
  double Value = 0;             // the function at the point; 0 where the evaluation failed
  bool Invalid = false;         // the evaluation at the point failed
};

// One grid edge, owned by the grid point at its lower end. An edge whose A or B is not
// positive is no edge.
struct GridEdge {
  int32_t A = 0;            // the owning grid point
  int32_t B = 0;            // the far grid point; -1 when the edge leaves the sampled points
  bool HasVertex = false;   // the edge's vertex has been made
  int32_t Vertex = 0;       // that vertex's number, meaningful only when HasVertex
};

// One computed implicit solid.
//
// GridPoints and GridEdges count from 1: element 0 is an unused placeholder, so when the
// solid has a grid, GridPoints.size() == GridPointsNumber + 1 (likewise for the edges);
// without a grid both are empty. Every other array counts from 0 and holds exactly as many
// elements as its count says.
struct SolidGraph {
  FunctionDef Def;       // the solid's definition; the mesher stores the sampled region in X1..Z2
  FunctionDef OtherDef;  // a copy of the other solid's definition (Plot B)
  std::vector<GridPoint> GridPoints;
  std::vector<GridEdge> GridEdges;
  std::vector<GraphVertex> Vertices;
  std::vector<int32_t> SpareList;  // nothing fills it
  std::vector<GraphTriangle> Triangles;
  std::vector<GraphPolygon> Polygons;
  std::vector<GraphLine> CutLines;
  std::vector<GraphTriangle> CutTriangles;
  std::vector<GraphPolygon> CutPolygons;
  bool HasOther = false;  // nothing sets or reads it
  // While the mesher runs, the tick count at its start; afterwards the milliseconds it took.
  int32_t TimeMs = 0;
  int32_t GridPointsNumber = 0;
  int32_t GridEdgesNumber = 0;
  int32_t VerticesNumber = 0;
  int32_t SpareListNumber = 0;
  int32_t TrianglesNumber = 0;
  int32_t PolygonsNumber = 0;
  int32_t CutLinesNumber = 0;
  int32_t CutTrianglesNumber = 0;
  int32_t CutPolygonsNumber = 0;
  // Vertices 0 .. UncutVerticesNumber - 1 come from the polygoniser; later ones from the cut.
  int32_t UncutVerticesNumber = 0;
  // Corner order (1 lower, 2 upper, over first, second, third coordinate):
  // (1,1,1) (1,1,2) (1,2,2) (1,2,1) (2,1,1) (2,1,2) (2,2,2) (2,2,1).
  Vector3D RegionCorners[8];  // the sampled region box
  Vector3D BorderCorners[8];  // the vertices' bounding box
  int16_t XDiv = 0, YDiv = 0, ZDiv = 0;
  // Bounding box of the vertex positions in data units (placement does not change it).
  double XMax = 0, XMin = 0, YMax = 0, YMin = 0, ZMax = 0, ZMin = 0;
  // Cylindrical and spherical solids: ranges of the own variables before the mapping.
  double RMax = 0, RMin = 0;
  double ThetaMax = 0, ThetaMin = 0;
  double PhiMax = 0, PhiMin = 0;
  double CentreX = 0, CentreY = 0, CentreZ = 0;
  double MaxError = 0, MinError = 0;
  int32_t MaxErrorVertexIndex = 0, MinErrorVertexIndex = 0;
  // Placement into display space: display = (data * Scale + Offset) * AxisScale.
  double OffsetX = 0, OffsetY = 0, OffsetZ = 0;
  double Scale = 0;  // 1 after a computation; 0 before the first one
  double AxisScaleX = 0, AxisScaleY = 0, AxisScaleZ = 0;
};

// One computed parametric surface. Vertices hold the whole sample grid of
// (uDiv + 1) * (vDiv + 1) points, point (i, j) at index j * (uDiv + 1) + i, Flag true for a
// valid point; VerticesNumber counts the valid points only.
struct ParamGraph {
  std::string Name;
  FunctionDef X, Y, Z;  // the components, named "x", "y", "z"
  double uMax = 0, vMax = 0, uMin = 0, vMin = 0;
  int16_t uDiv = 0, vDiv = 0;
  std::vector<GraphVertex> Vertices;
  int32_t VerticesNumber = 0;
  std::vector<GraphPolygon> Polygons;
  int32_t PolygonsNumber = 0;
  std::vector<GraphLine> BorderLines1;  // along the first grid column (i = 0)
  std::vector<GraphLine> BorderLines2;  // along the first grid row (j = 0)
  int32_t BorderLines1Number = 0, BorderLines2Number = 0;
  std::vector<int32_t> SpareList;  // nothing fills it
  int32_t SpareListNumber = 0;
  double XMax = 0, YMax = 0, ZMax = 0, XMin = 0, YMin = 0, ZMin = 0;  // data units
  double OffsetX = 0, OffsetY = 0, OffsetZ = 0;  // display = data * Scale + Offset
  double Scale = 0;
  double AxisScaleX = 0, AxisScaleY = 0, AxisScaleZ = 0;
  int32_t TimeMs = 0;
};

// One computed parametric curve: the kept sample points in the order of t, line k joining
// point k and point k + 1.
struct CurveGraph {
  std::string Name;
  FunctionDef X, Y, Z;
  double uMax = 0, uMin = 0;
  int16_t uDiv = 0;
  std::vector<GraphVertex> Vertices;
  int32_t VerticesNumber = 0;
  std::vector<GraphLine> Lines;
  int32_t LinesNumber = 0;
  double XMax = 0, YMax = 0, ZMax = 0, XMin = 0, YMin = 0, ZMin = 0;
  double OffsetX = 0, OffsetY = 0, OffsetZ = 0;
  double Scale = 0;
  double AxisScaleX = 0, AxisScaleY = 0, AxisScaleZ = 0;
  int32_t TimeMs = 0;
};

// The graphs of the program and the values the meshers share, owned in one place. Before
// the first computation everything is zero, placement factors included.
struct GraphRecords {
  SolidGraph SolidA;  // the plotted solid
  SolidGraph SolidB;  // the cutting solid of Plot B
  ParamGraph ParamSurface;
  ParamGraph ParamSurface2;
  CurveGraph ParamCurve;

  // Calculate Value results.
  std::vector<double> Roots;          // the line's coordinate at each root, increasing
  int16_t RootCount = 0;
  std::vector<Vector3D> RootPoints;   // the roots in display space
  std::vector<Vector3D> LinePoints;   // the sampled line in display space
  int16_t LinePointCount = 0;

  // True after a parametric surface whose valid points have no extent.
  bool ParamFailed = false;

  // Grid steps of the last implicit computation and the central-difference step of the
  // vertex normals (the smallest step / 100), used by the mesher and the cut.
  double DX = 0, DY = 0, DZ = 0;
  double Eps = 0;

  // The arrays of the solid that the last implicit build replaced, kept so that the next
  // build reuses their storage; nothing reads their contents.
  SolidGraph SpareStorage;

  // Measuring the implicit mesher: the evaluations of a solid's function made so far, and,
  // while `timed` is set, the time they took. While `calls` is set, every evaluation appends
  // its point and the substitution cache flags it was made with (for tests that check the
  // sequence of evaluations the mesher makes).
  struct EvaluationMeter {
    struct Call {
      double x = 0, y = 0, z = 0;
      bool xChanged = false, yChanged = false;
    };
    uint64_t count = 0;
    bool timed = false;
    double seconds = 0;
    std::vector<Call>* calls = nullptr;
  } Meter;
};

// The program's graph records.
GraphRecords& graphs();
// Puts every record back to its start-up state (for tests and a fresh start).
void ResetGraphRecords();

}  // namespace velmora::mesh
