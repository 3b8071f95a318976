// The frame pipeline of the software engine: one frame of the scene through one camera into a
// canvas. Every vertex is taken to world, camera and screen coordinates; the faces that lie
// wholly inside the view are kept, sorted far to near (painter's algorithm, no depth buffer
// and no clipping), lit and drawn in the camera's render mode; then the point, text, line and
// curve objects are drawn on top. The canvas is not cleared first.
//
// Screen coordinates are pixels of the canvas (x right, y down) with a depth that runs from 0
// at the camera's Near distance to 1 at Far.
#pragma once

#include <array>
#include <cstdint>

#include "platform/canvas.h"
#include "softrender/engine.h"

namespace velmora::softrender {

// UpdateWorld, UpdateView, ProjectScene, SortVisibleFaces and DrawScene, in this order.
void RenderScene(platform::Canvas& view, int camera);

// World matrices of dirty meshes (parents applied after their children) and the world
// coordinates of every vertex.
void UpdateWorld();
// The camera's View matrix when it is dirty, and the camera coordinates of every vertex.
void UpdateView(int camera);
// The projection of the camera onto a view of w x h pixels; the zero matrix after the
// message "Bad camera settings!" when Near is not in 0 < Near < Far.
Matrix4 BuildProjection(double w, double h, int camera);
// Screen coordinates of the vertices of visible meshes.
void ProjectScene(platform::Canvas& view, int camera);

// The mean of a face's three world points.
Vector3D FaceCentroid(int face);
// (W2 - W1) x (W3 - W1) of a face's world points, not normalised.
Vector3D FaceNormal(int face);
// Fills DrawList with the faces in front of the camera, wholly inside the near and far planes
// and the view pyramid, and (unless the camera is two-sided) facing it; sorted farthest
// first, the list ends with a 0 entry. Returns the number of faces kept.
int SortVisibleFaces(int camera);
// Sorts positions lo..hi of the keys ascending, permuting the list with them. Equal keys end
// in no fixed order.
void QuickSortFaces(std::array<double, kPoolSize>& keys, std::array<int16_t, kPoolSize>& list,
                    int lo, int hi);

// The lit colour of a point of a face seen by the camera.
Color3 ShadePoint(Vector3D point, Vector3D normal, int face, int camera);

// Sets the drawing state and the face colours of the camera's render mode, draws the listed
// faces in list order and then the one-face objects.
void DrawScene(platform::Canvas& view, int camera);
// The triangle of a face, filled with the colour, in the current pen and fill.
void DrawFace(platform::Canvas& view, int face, Color3 color);
// The triangle of a face with its corners' colours interpolated.
void DrawGradientFace(platform::Canvas& view, int face, const Color3 colors[3]);

}  // namespace velmora::softrender
