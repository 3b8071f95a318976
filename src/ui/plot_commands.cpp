// The plot commands of the main window: Plot A, Plot B, the parametric plots and
// Calculate Value. (Not written yet: the buttons and menus that run them do nothing.)
#include "ui/main_window.h"

namespace velmora::ui {

void Fom3d::Command1_Click() {}
void Fom3d::cmdCalCut_Click() {}
void Fom3d::Command5_Click() {}
void Fom3d::Command4_Click() {}
void Fom3d::Command2_Click() {}

}  // namespace velmora::ui
