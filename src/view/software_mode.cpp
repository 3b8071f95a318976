// The software display mode: placeholder bodies until the software renderer's side lands.
#include "view/software_mode.h"

#include "view/view_state.h"

namespace velmora::view {

void RebuildSceneSoftware(ViewContext& ctx) {
  if (ctx.view != nullptr) ctx.view->mGL.reset();
}

void menuSf_Click(ViewContext&) {}

void menuOG_Click(ViewContext&) {}

}  // namespace velmora::view
