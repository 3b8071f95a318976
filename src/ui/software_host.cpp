// The software renderer's host. (Not written yet: nothing is prepared.)
#include "ui/software_host.h"

#include "ui/main_window.h"

namespace velmora::ui {

void InstallSoftwareHost(Fom3d& w) {}

}  // namespace velmora::ui
