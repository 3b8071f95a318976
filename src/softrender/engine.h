// The software engine's pools and the operations that create and remove its objects.
//
// Every pool is a fixed array with slots 0..30000. Slot 0 is never handed out, so 0 means
// "none" and is what a failed adder returns; a field written through slot 0 lands where no
// range reaches. Every slot taken from a caller is range-checked: an index outside 0..30000
// reads and writes slot 0, never memory outside the pool. Meshes, cameras and lights occupy
// the contiguous slots Start..last of MeshRange, CameraRange and LightRange; the vertex and
// face ranges of the meshes may leave holes that later meshes reuse.
//
// All of the engine's state is one EngineState, reached through engine(); ResetEngine()
// gives a fresh one (tests).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "softrender/engine_types.h"

namespace velmora::softrender {

// The drawing state of the picture box that the render modes set (pen-mix modes numbered
// as the platform's: copy pen 13, invert 6, merge pen 15).
struct DrawingState {
  int16_t RasterOp = 13;
  int16_t PenStyle = 0;   // 0 solid, 5 invisible
  int16_t FillStyle = 0;  // 0 solid, 1 transparent
  int32_t PenColor = 0;   // platform colour numbers
  int32_t FillColor = 0;
};
constexpr int16_t kRopCopyPen = 13, kRopInvert = 6, kRopMergePen = 15;
constexpr int16_t kPenSolid = 0, kPenInvisible = 5;
constexpr int16_t kFillSolid = 0, kFillTransparent = 1;

// Bookkeeping of the free-run search over one pool (vertex or face slots): for every mesh
// slot the gap between its range and the highest range that starts before it. It gives the
// same answers as scanning all meshes for every allocation, without the cubic cost when
// thousands of point objects are added one by one.
struct FreeRunIndex {
  bool valid = false;
  int maxStart = 0, maxLast = 0, maxGap = 0;
  int belowMaxStart = 0;               // largest last slot of the ranges starting before maxStart
  int count = 0;                       // meshes in `order`
  std::array<int16_t, kPoolSize> order{};  // mesh slots by range start (ties in slot order)
  std::array<int32_t, kPoolSize> gap{};    // per mesh slot
};

struct EngineState {
  std::array<Vector3D, kPoolSize> ModelVertices{};
  std::array<Face, kPoolSize> Faces{};
  std::array<Mesh, kPoolSize> Meshes{};
  std::array<Camera, kPoolSize> Cameras{};
  std::array<Light, kPoolSize> Lights{};
  IndexRange MeshRange, CameraRange, LightRange;

  // Per-frame arrays of the pipeline; they keep their values between frames.
  std::array<Vector3D, kPoolSize> WorldCoords{}, ViewCoords{}, ScreenCoords{};
  std::array<double, kPoolSize> DepthKeys{};  // per draw-list position
  std::array<int16_t, kPoolSize> DrawList{};  // face slots, ended by a 0 entry or the end
  std::array<Vector3D, kPoolSize> NormalSums{};
  std::array<Color3, kPoolSize> VertexColors{}, FaceColors{};
  DrawingState Drawing;

  // Working storage of the engine itself.
  FreeRunIndex VertexRuns, FaceRuns;
  std::array<std::pair<double, int16_t>, kPoolSize> SortScratch{};
};

EngineState& engine();
// Puts the engine back to its state at program start (before InitEngine).
void ResetEngine();

// Range-checked slots: an index outside 0..30000 gives slot 0.
Mesh& MeshAt(int slot);
Camera& CameraAt(int slot);
Light& LightAt(int slot);
Face& FaceAt(int slot);
Vector3D& VertexAt(int slot);

// Prepares the pools: the ranges of meshes, cameras and lights start at slot 1. The drawing
// surface is the host's persistent canvas, in pixels. Always true.
bool InitEngine();

// The slot after the last one in use, or 0 when that would pass 30000.
int16_t NextMeshIndex();
int16_t NextCameraIndex();
int16_t NextLightIndex();

// The first slot of a free run of n vertex (face) slots, or 0 when there is no room.
int16_t AllocVertexRange(int n);
int16_t AllocFaceRange(int n);

// A new mesh with room for the given vertices and faces (0..30000 each); its slot, or 0
// after the message "Unable to allocate memory for mesh!" when a mesh slot or a free run of
// vertex or face slots is missing, with nothing changed. The caller fills the vertices and
// faces.
int16_t AddMesh(int32_t vertexCount, int32_t faceCount);
// One-face objects: a point, a text at a point, a line from p to q.
int16_t AddPoint(Vector3D p);
int16_t AddText(const std::string& text, Vector3D p);
int16_t AddLine(Vector3D p, Vector3D q);
// A camera with a 60-degree field of view and clipping and cue ranges 1..1600.
int16_t AddCamera();
void SetTanHalfFov(int camera, double fov);
// An enabled white light with the attenuation range 1..1600.
int16_t AddLight();
// Colour and specular weight of every face of the mesh (a mesh without faces is left alone).
void SetMeshColor(int mesh, Color3 color, double specular);

// Removal: the objects in later slots move down one slot; slots held by callers are not
// adjusted. A slot that is not in use is ignored.
void RemoveMesh(int mesh);
void RemoveCamera(int camera);
void RemoveLight(int light);
// Removes every mesh, camera and light except the three slots given (0 keeps none).
void ClearScene(int keepMesh, int keepCamera, int keepLight);

// Does nothing; the 3D view's OpenGL scene rebuild calls it.
void EngineNoOp();
// The engine's error message (critical icon, title "Error") for the code.
void EngineError(int32_t code);
// The text of an error code.
const char* EngineErrorText(int32_t code);

}  // namespace velmora::softrender
