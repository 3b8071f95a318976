// ChangeView, the one way a change of the display settings reaches the picture: it fills the
// nine light and material arrays from the current settings, copies the display menus and
// check boxes into the settings flags, and redraws (OpenGL: the view's Resize handler;
// software mode: the scene rebuild).
#pragma once

#include "view/view_context.h"

namespace velmora::view {

void ChangeView(ViewContext& ctx);

// Step 1 of ChangeView alone: the nine arrays from CurrentSettings.
void FillLightArrays(ViewContext& ctx);

}  // namespace velmora::view
