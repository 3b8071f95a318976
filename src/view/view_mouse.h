// The handlers of the view's picture box (Picture1): in OpenGL mode the left button turns
// the model with the arcball, the right button zooms (the eye's z), the middle button pans
// (the eye's x and y); in software mode the left button orbits the software camera and the
// right button changes its distance. Paint and Click draw a frame; Resize sets the
// arcball's bounds and the projection and draws a frame.
#pragma once

#include <cstdint>

#include "platform/forms/controls.h"
#include "view/view_context.h"

namespace velmora::view {

void Picture1_Click(ViewContext& ctx);
void Picture1_Paint(ViewContext& ctx);
// `button` is the set of pressed buttons: 1 left, 2 right, 4 middle.
void Picture1_MouseDown(ViewContext& ctx, int button, int shift, float x, float y);
void Picture1_MouseMove(ViewContext& ctx, int button, int shift, float x, float y);
void Picture1_MouseUp(ViewContext& ctx, int button, int shift, float x, float y);
void Picture1_Resize(ViewContext& ctx);

// The pointer while no button is held (no effect).
void MouseHover(double x, double y);

// A size in pixels as a 16-bit integer: to the nearest, within the 16-bit range.
int16_t ToInt16(double v);

}  // namespace velmora::view
