// The graph file commands of the main window: Open, Save and Image. (Not written yet: the
// menus and toolbar buttons that run them do nothing.)
#include "ui/main_window.h"

namespace velmora::ui {

void Fom3d::menuOpenFile_Click() {}
void Fom3d::menuSave_Click() {}
void Fom3d::menuSaveP_Click() {}

}  // namespace velmora::ui
