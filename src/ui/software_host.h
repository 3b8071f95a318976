// The program's side of the software renderer's redraw loop: yielding to pending window
// events, the image canvas on Picture1 that the renderer draws into, and the flag that
// tells the loop the main window is closing.
#pragma once

namespace velmora::ui {

class Fom3d;

// Prepares Picture1 as the software renderer's drawing area (the loading of the main
// window calls it once, after the window is shown).
void InstallSoftwareHost(Fom3d& w);

}  // namespace velmora::ui
