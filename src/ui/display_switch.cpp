// Leaving the software renderer for a mesh that is too large for it.
#include "ui/display_switch.h"

#include "platform/services.h"
#include "ui/main_window.h"
#include "view/software_mode.h"

namespace velmora::ui {

void SwitchToOpenGLForLargeMesh(Fom3d& w) {
  platform::services().messages->Show("顶点或三角形数目太多，启用OpenGL模式.",
                                      platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                      "Velmora 3D");
  view::ViewContext ctx = w.viewContext();
  view::SwitchControlsToOpenGL(ctx);
}

}  // namespace velmora::ui
