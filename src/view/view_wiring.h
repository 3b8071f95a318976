// Connects the view's handlers to the main window's controls: the events of Picture1, the
// "Show", "拾取" and "View" menu entries that the view handles, the check boxes of the
// "Solid B", "Calculate Value" and parametric frames, and the "Help" menu's display modes.
// The main window calls it once after it has filled its MainControls (the context's
// pointers must stay valid for the whole run); a control that is null is left alone.
#pragma once

#include "view/view_context.h"

namespace velmora::view {

void ConnectViewControls(const ViewContext& ctx);

}  // namespace velmora::view
