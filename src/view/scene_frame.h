// The frame of the OpenGL view (the handler of cGL's DrawGLScene): the background, the
// shading switch and the light, then the scene of the solids or of the parametric objects.
// Also the pieces both scenes draw with: the model frame, the axes, labels and the number
// texts of labels.
#pragma once

#include <string>
#include <string_view>

#include "view/view_context.h"

namespace velmora::eval {
struct ColorEntry;
}

namespace velmora::view {

// Draws one frame; called only from cGL's frame, with its context current.
void mGL_DrawGLScene(ViewContext& ctx);

// The two scenes that finish a frame.
void DrawSolidsScene(ViewContext& ctx);
void DrawParamScene(ViewContext& ctx);

// The camera frame: identity pushed, the look from the eye along -z, the origin at z = -7.
void OpenCameraFrame();
// The camera frame turned by ViewMatrix. Close either with CloseFrame (pops the matrix).
void OpenModelFrame(const ViewContext& ctx);
void CloseFrame();

// Calls a display list; the number 0 (no list) draws nothing and makes no GL call.
void CallList(int32_t id);

// The coordinate axes with their cones and letters at the origin (ox, oy, oz).
void DrawAxes(ViewContext& ctx, double ox, double oy, double oz);

// A label: raster position in the open frame, then the text in the view's font.
void Label(ViewContext& ctx, double x, double y, double z, std::string_view text);

// A colour entry as bytes (red, green, blue), or as floats with its alpha.
void ColorBytes(const eval::ColorEntry& c);
void ColorFloats(const eval::ColorEntry& c);

// The materials of lit faces: ambient and diffuse colour of the front and back faces,
// shininess 35; and lighting with light 0 on or off.
void SetMaterials(const float front[4], const float back[4]);
void LightOn();
void LightOff();

// "0.00": two decimals, a digit before the point, a minus sign before negative values.
std::string Format00(double v);
// The plain number text of the error labels (" .5", "-.25", " 0", " 1E-20").
std::string PlainNumberText(double v);

}  // namespace velmora::view
