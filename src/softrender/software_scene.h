// The software view's scene: Solid A and its frame (region box, border box, corner labels,
// axes) as engine meshes, and the height colouring of a mesh.
//
// Solid A's display space is right-handed and the engine's is left-handed, so every point
// (X, Y, Z) enters the engine as (X, Y, -Z). Every object of the scene has the specular
// weight 0.5.
#pragma once

#include <cstdint>
#include <string_view>

#include "mesh/graph_records.h"
#include "softrender/engine_types.h"

namespace velmora::softrender {

// The corner texts of the border box, drawn at its upper and lower corner.
struct FrameLabels {
  std::string_view BorderMax;
  std::string_view BorderMin;
};

// The frame of a solid: the region box (rectangular coordinates only) with its three edges
// from the lower corner in the axis colours, the border box in grey, the two corner labels
// in green and the three unit axes from the data origin with their letters. Returns the slot
// of the last object added (the "z" label).
int16_t BuildSoftwareFrame(const mesh::SolidGraph& solid, const FrameLabels& labels);
// The frame and one mesh of the solid's vertices and triangles; the mesh's slot (the frame's
// last slot when the solid has no vertices, 0 when the mesh does not fit). Colours are left
// to the caller.
int16_t BuildSoftwareScene(const mesh::SolidGraph& solid, const FrameLabels& labels);
// The frame and one green point object per vertex; the last point's slot (the frame's last
// slot when the solid has no vertices).
int16_t BuildSoftwarePoints(const mesh::SolidGraph& solid, const FrameLabels& labels);
// The same for the program's Solid A.
int16_t BuildSoftwareScene(const FrameLabels& labels);
int16_t BuildSoftwarePoints(const FrameLabels& labels);

// The smallest and largest model coordinate of a mesh's vertices on an axis (1 x, 2 y, 3 z);
// 0 for another axis or a mesh without vertices.
double MeshMin(int mesh, int axis);
double MeshMax(int mesh, int axis);
// Colours every face of the mesh between low and high by the mean coordinate of its three
// vertices on the axis (low when the mesh has no extent on it), with the specular weight.
void GradientMeshColor(int mesh, int axis, Color3 low, Color3 high, double specular);

// The camera's distance from the origin for a solid: 1.7 times the range of its third
// coordinate, taken in display units (the scene is drawn in display units).
double SoftwareCameraDistance(const mesh::SolidGraph& solid);

}  // namespace velmora::softrender
