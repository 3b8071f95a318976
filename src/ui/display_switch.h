// Leaving the software renderer when a new mesh is too large for its pools: the changes of
// the display-mode command "OpenGL" up to the scene rebuild, which the caller does itself.
#pragma once

namespace velmora::ui {

class Fom3d;

// Says "顶点或三角形数目太多，启用OpenGL模式." (information icon, the program's title) and
// switches the menus, option buttons and panel controls to OpenGL mode, clears SoftwareMode
// (the software redraw loop ends at its next turn) and clears the view. No scene rebuild.
void SwitchToOpenGLForLargeMesh(Fom3d& w);

}  // namespace velmora::ui
