// Solid A and its frame as meshes of the software engine, and the height colouring.
#include "softrender/software_scene.h"

#include <algorithm>
#include <limits>
#include <string>

#include "softrender/color_math.h"
#include "softrender/engine.h"

namespace velmora::softrender {
namespace {

// Specular weight given to every frame line and label.
constexpr double kSpecular = 0.5;

// A display-space point in engine space.
Vector3D Engine(const mesh::Vector3D& p) { return {p.X, p.Y, -p.Z}; }

// Adds frame meshes one by one and keeps in last the value returned for the most recent one, which
// the builders return.
class FrameBuilder {
 public:
  int16_t last = 0;

  void Line(const mesh::Vector3D& a, const mesh::Vector3D& b, Color3 color) {
    // Points pass through Engine, which negates z, before they reach the engine.
    last = AddLine(Engine(a), Engine(b));
    SetMeshColor(last, color, kSpecular);
  }
  void Text(std::string_view text, const mesh::Vector3D& at, Color3 color) {
    last = AddText(std::string(text), Engine(at));
    SetMeshColor(last, color, kSpecular);
  }
  // The 12 edges of a box of eight corners; the three edges from corner 0 in the given
  // colours (along the third, second and first coordinate), the others grey.
  void Box(const mesh::Vector3D* c, Color3 third, Color3 second, Color3 first) {
    const Color3 grey = MakeColor(128, 128, 128);
    Line(c[0], c[1], third);
    Line(c[1], c[2], grey);
    Line(c[2], c[3], grey);
    Line(c[3], c[0], second);
    Line(c[4], c[5], grey);
    Line(c[5], c[6], grey);
    Line(c[6], c[7], grey);
    Line(c[7], c[4], grey);
    Line(c[0], c[4], first);
    Line(c[1], c[5], grey);
    Line(c[2], c[6], grey);
    Line(c[3], c[7], grey);
  }
};

mesh::Vector3D Plus(const mesh::Vector3D& o, double x, double y, double z) {
  return {o.X + x, o.Y + y, o.Z + z};
}

double Coordinate(const Vector3D& v, int axis) {
  return axis == 1 ? v.X : axis == 2 ? v.Y : v.Z;
}

}  // namespace

int16_t BuildSoftwareFrame(const mesh::SolidGraph& solid, const FrameLabels& labels) {
  const Color3 red = MakeColor(255, 0, 0), green = MakeColor(0, 255, 0),
               blue = MakeColor(0, 0, 255), grey = MakeColor(128, 128, 128);
  FrameBuilder b;
  // The region box is added only when Def.Coordinate is 0. The border box is always added, all in
  // grey.
  if (solid.Def.Coordinate == 0) b.Box(solid.RegionCorners, blue, green, red);
  b.Box(solid.BorderCorners, grey, grey, grey);
  // The labels sit at border corners 6 and 0, which are diagonally opposite in the Box edge
  // layout.
  b.Text(labels.BorderMax, solid.BorderCorners[6], green);
  b.Text(labels.BorderMin, solid.BorderCorners[0], green);
  const mesh::Vector3D o{solid.OffsetX, solid.OffsetY, solid.OffsetZ};
  // A unit axis tripod at the solid's offset, with x, y and z in red, green and blue and a letter
  // at each tip.
  b.Line(o, Plus(o, 1, 0, 0), red);
  b.Line(o, Plus(o, 0, 1, 0), green);
  b.Line(o, Plus(o, 0, 0, 1), blue);
  b.Text("x", Plus(o, 1, 0, 0), red);
  b.Text("y", Plus(o, 0, 1, 0), green);
  b.Text("z", Plus(o, 0, 0, 1), blue);
  return b.last;
}

int16_t BuildSoftwareScene(const mesh::SolidGraph& solid, const FrameLabels& labels) {
  int16_t frame = BuildSoftwareFrame(solid, labels);
  // With no vertices, only the frame is built, and its last mesh is returned.
  if (solid.VerticesNumber <= 0) return frame;
  int16_t m = AddMesh(solid.VerticesNumber, solid.TrianglesNumber);
  // When AddMesh has no room, the result is 0 rather than the frame's last mesh.
  if (m == 0) return 0;
  const Mesh& mesh = MeshAt(m);
  const int vStart = mesh.VertexRange.Start, fStart = mesh.FaceRange.Start;
  const int vertices = solid.VerticesNumber;
  // Slots past the end of solid.Vertices are set to the origin, so every slot of the range holds a
  // defined point. z is negated as in Engine.
  for (int i = 0; i < vertices; ++i)
    VertexAt(vStart + i) = i < static_cast<int>(solid.Vertices.size())
                               ? Vector3D{solid.Vertices[static_cast<size_t>(i)].X,
                                          solid.Vertices[static_cast<size_t>(i)].Y,
                                          -solid.Vertices[static_cast<size_t>(i)].Z}
                               : Vector3D{};
  // A vertex number outside the solid names slot 0, which is never projected: such a
  // triangle is never drawn.
  auto slot = [&](int32_t p) {
    // With vStart 100 and 50 vertices, point 3 becomes slot 103, while 50 or -1 become 0. vStart +
    // p stays at most 30000, which fits int16_t.
    return static_cast<int16_t>(p >= 0 && p < vertices ? vStart + p : 0);
  };
  for (int k = 0; k < solid.TrianglesNumber; ++k) {
    Face& face = FaceAt(fStart + k);
    if (k < static_cast<int>(solid.Triangles.size())) {
      const mesh::GraphTriangle& t = solid.Triangles[static_cast<size_t>(k)];
      face.V1 = slot(t.P1);
      face.V2 = slot(t.P2);
      face.V3 = slot(t.P3);
    } else {
      // Triangles beyond solid.Triangles become 0, 0, 0 faces, which fall under the same slot-0
      // rule as out-of-range vertex numbers.
      face.V1 = face.V2 = face.V3 = 0;
    }
  }
  return m;
}

int16_t BuildSoftwarePoints(const mesh::SolidGraph& solid, const FrameLabels& labels) {
  int16_t last = BuildSoftwareFrame(solid, labels);
  // Only vertices present in both the count and the array become points.
  const int vertices = std::min<int>(solid.VerticesNumber, static_cast<int>(solid.Vertices.size()));
  const Color3 green = MakeColor(0, 225, 50);
  for (int i = 0; i < vertices; ++i) {
    const mesh::GraphVertex& v = solid.Vertices[static_cast<size_t>(i)];
    int16_t p = AddPoint({v.X, v.Y, -v.Z});
    if (p == 0) continue;  // no room: the engine has said so
    SetMeshColor(p, green, kSpecular);
    // last tracks the most recent point that was placed, so a full pool returns the last point
    // that fit.
    last = p;
  }
  return last;
}

int16_t BuildSoftwareScene(const FrameLabels& labels) {
  return BuildSoftwareScene(mesh::graphs().SolidA, labels);
}

int16_t BuildSoftwarePoints(const FrameLabels& labels) {
  return BuildSoftwarePoints(mesh::graphs().SolidA, labels);
}

namespace {
// min and max of a mesh's vertices on an axis; false when there is nothing to measure.
bool MeshExtent(int mesh, int axis, double* lo, double* hi) {
  const EngineState& e = engine();
  // Rejects axes outside 1..3 and meshes outside the in-use range.
  if (axis < 1 || axis > 3 || mesh < std::max<int>(e.MeshRange.Start, 1) ||
      mesh > RangeLast(e.MeshRange))
    return false;
  IndexRange r = MeshAt(mesh).VertexRange;
  // An empty vertex range gives false.
  if (r.Count <= 0) return false;
  *lo = std::numeric_limits<double>::infinity();
  *hi = -*lo;
  // Extents are taken over model vertices, not world coordinates, so the mesh's scale, rotation
  // and position do not change them. Axis 3 is the engine z, the negated display z.
  for (int v = r.Start; v <= RangeLast(r); ++v) {
    double c = Coordinate(VertexAt(v), axis);
    *lo = std::min(*lo, c);
    *hi = std::max(*hi, c);
  }
  return true;
}
}  // namespace

double MeshMin(int mesh, int axis) {
  double lo = 0, hi = 0;
  // 0 is returned both when the mesh cannot be measured and when 0 is the true minimum.
  return MeshExtent(mesh, axis, &lo, &hi) ? lo : 0;
}

double MeshMax(int mesh, int axis) {
  double lo = 0, hi = 0;
  return MeshExtent(mesh, axis, &lo, &hi) ? hi : 0;
}

void GradientMeshColor(int mesh, int axis, Color3 low, Color3 high, double specular) {
  const EngineState& e = engine();
  if (mesh < std::max<int>(e.MeshRange.Start, 1) || mesh > RangeLast(e.MeshRange)) return;
  double lo = 0, hi = 0;
  // An unmeasurable or flat mesh gives range 0, which colours every face with low.
  double range = MeshExtent(mesh, axis, &lo, &hi) ? hi - lo : 0;
  IndexRange r = MeshAt(mesh).FaceRange;
  for (int f = r.Start; f <= RangeLast(r); ++f) {
    Face& face = FaceAt(f);
    if (range != 0) {
      double c = (Coordinate(VertexAt(face.V1), axis) + Coordinate(VertexAt(face.V2), axis) +
                  Coordinate(VertexAt(face.V3), axis)) / 3;
      // Each face is coloured by its centroid's position along the axis. With lo 0, hi 10 and a
      // centroid coordinate of 2.5, the mix parameter is 0.25.
      face.Color = ColorMix(low, high, (c - lo) / range);
    } else {
      face.Color = low;
    }
    // The specular weight is set on every face of the range.
    face.Specular = specular;
  }
}

double SoftwareCameraDistance(const mesh::SolidGraph& solid) {
  // 1.7 times the z extent of the definition range, scaled by Scale and AxisScaleZ. Z1 = -1, Z2 =
  // 1 and both scales 1 give 3.4.
  return 1.7 * (solid.Def.Z2 - solid.Def.Z1) * solid.Scale * solid.AxisScaleZ;
}

}  // namespace velmora::softrender
