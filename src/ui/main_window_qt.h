// The main window's Qt presentation: the 3D view's widget for Picture1 and the images of
// the toolbar buttons.
#pragma once

#include "platform/forms/qt_form.h"

namespace velmora::ui {

class Fom3d;

// The options for building the main window's widgets: Picture1 becomes the 3D view's own
// widget (and the view's drawing surface in w.controls.Picture1Surface).
forms::qt::FormOptions MainWindowQtOptions(Fom3d& w);

// The image of a toolbar button, drawn for its key ("opend", "saved", ...).
QIcon ToolbarIcon(const std::string& key);

}  // namespace velmora::ui
