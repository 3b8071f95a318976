// The formula panel above the 3D view (Picture2): the toolbar's "Show Expression" shows the
// current formula typeset there and hides it again.
#pragma once

namespace velmora::ui {

class Fom3d;

// Shows the formula panel when it is hidden, hides it when it is shown (the window's
// ExpressionShown tells which), and lays the view and the input tabs out for it.
void ToggleExpressionView(Fom3d& w);

}  // namespace velmora::ui
