// The software display mode as the 3D view calls it: the software branch of the scene
// rebuild and the two display-mode commands of the "Help" menu ("Site" and "OpenGL").
// The software renderer's side owns the bodies (software_mode.cpp).
#pragma once

#include "view/view_context.h"

namespace velmora::view {

// The scene rebuild in software mode: releases the OpenGL object, rebuilds the software
// engine's camera, light and Solid A mesh from the menu ticks, requests the loop and, when
// the loop is not running yet, runs it (returning only when software mode ends).
void RebuildSceneSoftware(ViewContext& ctx);

// "Site": switches to software mode (refused when Solid A is too large), then ChangeView,
// which runs the software loop; returns when software mode has ended.
void menuSf_Click(ViewContext& ctx);

// "OpenGL": switches back to OpenGL mode (ends the software loop), rebuilds the scene and
// applies ChangeView. Nothing when "OpenGL" is already ticked.
void menuOG_Click(ViewContext& ctx);

}  // namespace velmora::view
