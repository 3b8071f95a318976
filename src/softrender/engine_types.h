// The value types and records of the software 3D engine: colours, vectors, 4x4 matrices,
// index ranges, and the face, mesh, camera and light records that its pools hold.
//
// The engine space is left-handed: x to the right, y up, z away from the viewer. Points are
// row vectors multiplied on the left of a matrix (p * M); a translation sits in the fourth row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora::softrender {

// Slots of every pool run 0..kPoolLast; slot 0 is never handed out and means "none".
constexpr int kPoolLast = 30000;
constexpr int kPoolSize = kPoolLast + 1;

// A colour with 16-bit channels; every colour that reaches drawing is within 0..255.
struct Color3 {
  int16_t R = 0, G = 0, B = 0;
  friend bool operator==(const Color3&, const Color3&) = default;
};

struct Vector3D {
  double X = 0, Y = 0, Z = 0;
};

struct Vector4 {
  double X = 0, Y = 0, Z = 0, W = 0;
};

// Four rows, stored row by row.
struct Matrix4 {
  std::array<Vector4, 4> Rows{};
};

// The pool slots Start..Start+Count-1.
struct IndexRange {
  int16_t Start = 0, Count = 0;
};

// Start - 1 + Count: the last slot of the range (Start - 1 for an empty range).
inline int RangeLast(IndexRange r) { return r.Start - 1 + r.Count; }

// One triangle. V1..V3 are absolute slots of ModelVertices; 0, 0, 0 for the one face of a
// point, text, line or curve object.
struct Face {
  int16_t V1 = 0, V2 = 0, V3 = 0;
  Color3 Color;
  double Specular = 0;  // weight of the light on this face
};

// One object. A mesh whose face range holds exactly one face is drawn by its vertex count:
// 1 a point (or a text when Label is not empty), 2 a line, 4 a Bezier curve.
struct Mesh {
  IndexRange VertexRange;
  IndexRange FaceRange;
  Vector3D Scale;
  double Roll = 0, Pitch = 0, Yaw = 0;  // radians about z, x and y, applied in this order
  Vector3D Position;
  int16_t Parent = 0;  // mesh whose world matrix follows this one's; 0 none
  bool Dirty = false;  // World must be recomputed
  Matrix4 World;       // model to world
  bool Visible = false;
  std::string Label;   // text of a text object
};

// Render modes of a camera.
enum RenderModes : int16_t {
  kRenderWire = 0,
  kRenderFlat = 1,
  kRenderLit = 2,
  kRenderLitMerged = 3,
  kRenderOutline = 4,
  kRenderSmooth = 5,
};

struct Camera {
  double TanHalfFov = 0;
  double Near = 0, Far = 0;        // view-axis distances mapped to screen depth 0 and 1
  double CueNear = 0, CueFar = 0;  // distance range of depth cueing
  double Roll = 0, Pitch = 0, Yaw = 0;
  Vector3D Position;
  bool Dirty = false;  // View must be recomputed
  Matrix4 View;        // world to camera
  bool TwoSided = false;   // keep faces that turn their back to the camera
  bool Specular = false;   // add the specular term in lighting
  bool Attenuate = false;  // weaken lights with distance and apply depth cueing
  bool Colored = false;    // coloured-light mode of the lighting formula
  Color3 CueColor;
  int16_t RenderMode = kRenderWire;
  bool Ortho = false;
  double OrthoScale = 0;  // pixels per unit of the orthographic projection
  std::string Name;
};

struct Light {
  Color3 Color;
  double AttenuationNear = 0, AttenuationFar = 0;
  double Roll = 0, Pitch = 0, Yaw = 0;  // direction of a spot light
  Vector3D Position;
  double InnerCone = 0, OuterCone = 0;  // cosines of the spot's half angles; a spot when OuterCone > 0
  bool Enabled = false;
  std::string Name;
};

}  // namespace velmora::softrender
