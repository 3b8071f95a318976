// Leaving the software renderer for a mesh that is too large for it.
#include "ui/display_switch.h"

#include "platform/services.h"
#include "ui/main_window.h"

namespace velmora::ui {

void SwitchToOpenGLForLargeMesh(Fom3d& w) {
  platform::services().messages->Show("顶点或三角形数目太多，启用OpenGL模式.",
                                      platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                      "Velmora 3D");
  w.menuSf.SetChecked(false);
  w.menuOG.SetChecked(true);
  w.menuCT.SetVisible(false);
  w.menuLight.SetChecked(true);
  w.optOG.SetValue(true);  // "OpenGL" is ticked already, so its handler changes nothing more
  w.txtCondition.SetEnabled(true);
  w.Frame1[3].SetEnabled(true);
  w.menuColor.SetEnabled(true);
  w.chkShowInPic.SetEnabled(true);
  if (w.menuFace.Checked()) w.menuE.SetChecked(true);
  w.state.SoftwareMode = false;
  w.Picture1.Cls();
}

}  // namespace velmora::ui
