// The Qt versions of the desktop services: application-modal message boxes, the file and
// colour dialogs, the screen size and the program's folder.
#pragma once

#include <string>

#include "platform/services.h"

namespace velmora::forms::qt {

// The title that a message box without a title of its own shows.
inline constexpr const char* kApplicationTitle = "Velmora 3D";

// Installs the Qt message boxes, file and colour dialogs, and fills in the screen size and
// the program's folder. A QApplication must exist and outlive the services.
void InstallQtServices();

}  // namespace velmora::forms::qt
