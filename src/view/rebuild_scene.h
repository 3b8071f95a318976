// The scene rebuild: brings the active display mode's drawing data up to date after the
// graph records changed. OpenGL mode: creates the OpenGL object on the view when there is
// none, compiles the display lists and draws a frame through the view's Resize handler.
// Software mode: the software scene rebuild (software_mode.h), which may run the software
// loop and return only when software mode ends.
#pragma once

#include "view/view_context.h"

namespace velmora::view {

void RebuildScene(ViewContext& ctx);

// Releases the OpenGL object (its context and every list in it). The numbers in the view's
// list set are zeroed when the next object is made.
void ReleaseGL(ViewContext& ctx);

}  // namespace velmora::view
