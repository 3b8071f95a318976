// The frame that the window manager of an X11 session draws around a window: which buttons
// its title bar shows and what the user may do to the window. Qt tells the window manager
// only the buttons of a window's flags; a window without a close button still lets the
// window manager offer closing, resizing and maximising unless it is told the window's
// functions as well.
#pragma once

class QWidget;

namespace velmora::forms::qt {

// What the frame offers. A window can always be moved.
struct FrameFunctions {
  bool close = true;     // the close button and the window menu
  bool minimize = true;  // the minimise button
  bool maximize = true;  // the maximise button and maximising by the title bar
  bool resize = true;    // dragging the frame
};

// Asks the window manager for that frame through the window's _MOTIF_WM_HINTS property.
// Must be called on a top-level window that has its native window and is not yet mapped
// (from its show event); later calls change the hints too, though window managers may read
// them only when the window is mapped. Returns false, and does nothing, outside X11.
bool AskWindowFrame(QWidget& window, const FrameFunctions& functions);

}  // namespace velmora::forms::qt
