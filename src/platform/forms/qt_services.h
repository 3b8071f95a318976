// The Qt versions of the desktop services: application-modal message boxes, the file and
// colour dialogs, the screen size and the program's folder.
#pragma once

#include <QtCore/qglobal.h>

#include <memory>
#include <string>

#include "platform/services.h"

QT_FORWARD_DECLARE_CLASS(QFileDialog)

namespace velmora::forms::qt {

// The title that a message box without a title of its own shows.
inline constexpr const char* kApplicationTitle = "Velmora 3D";

// Installs the Qt message boxes, file and colour dialogs, and fills in the screen size and
// the program's folder. A QApplication must exist and outlive the services.
void InstallQtServices();

// The file dialog that the services run for `request`, built and set up as they run it and
// parented to the active window. The services call exec() on it.
std::unique_ptr<QFileDialog> NewFileDialog(const platform::FileDialogRequest& request);

}  // namespace velmora::forms::qt
