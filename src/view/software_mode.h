// The software display mode as the 3D view calls it: the software branch of the scene
// rebuild and the two display-mode commands of the "Help" menu ("Site" and "OpenGL").
//
// In software mode the software renderer draws Solid A into Picture1 from a scene of its
// own (one camera, one light, the solid's mesh and its frame) in a redraw loop that runs on
// the user-interface thread, nested in the command that switched to software mode: every
// later window event is handled inside it. Closing the main window ends the loop; every
// caller below it then returns without touching the window.
#pragma once

#include "view/view_context.h"

namespace velmora::view {

// The message of "Site" when Solid A is too large for the software renderer's pools.
inline constexpr const char* kSoftwareTooLargeMessage = "顶点或三角形数目太多，无法启用软件模式!";
// The most vertices and triangles the software renderer takes.
inline constexpr int kSoftwareLimit = 30000;

// The scene rebuild in software mode: releases the OpenGL object, replaces the software
// engine's camera, light and meshes with new ones built from the menu ticks and Solid A,
// requests the loop and, when the loop is not running yet, runs it (returning only when
// software mode ends) with a redraw requested, so that its first turn shows the scene. A
// rebuild inside the running loop draws nothing itself: its scene shows at the next
// requested redraw.
void RebuildSceneSoftware(ViewContext& ctx);

// "Site": switches to software mode (refused when Solid A has more than 30000 vertices or
// triangles), then ChangeView, which runs the software loop; returns when software mode
// has ended. Nothing when "Site" is already ticked.
void menuSf_Click(ViewContext& ctx);

// The changes of "OpenGL" up to its scene rebuild: menus, option buttons and panel controls
// back to OpenGL mode, SoftwareMode cleared (a running software loop ends at its next turn)
// and the view cleared. Also used when a new mesh is too large for the software renderer.
void SwitchControlsToOpenGL(ViewContext& ctx);

// "OpenGL": switches back to OpenGL mode (the software loop ends at its next turn), rebuilds
// the scene and applies ChangeView. Nothing when "OpenGL" is already ticked.
void menuOG_Click(ViewContext& ctx);

}  // namespace velmora::view
