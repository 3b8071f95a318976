// The display toggles: the Click handlers of the "Show" menu, the hidden "拾取" menu,
// "Set Transparency" and the check boxes of the "Solid B", "Calculate Value" and parametric
// frames. They keep the ticks consistent (display modes exclude each other, triangles
// exclude polygons, light excludes staircase), make the few direct calls the OpenGL object
// needs, and end with ChangeView; the "Transparent" and parametric "Show" boxes only
// repaint, and "Set Transparency" sets the projection directly.
#pragma once

#include "view/view_context.h"

namespace velmora::view {

void menuDisplay_Click(ViewContext& ctx);  // opening the "Show" menu
void menuPoint_Click(ViewContext& ctx);
void menuW_Click(ViewContext& ctx);
void menuFace_Click(ViewContext& ctx);
void menuTriangle_Click(ViewContext& ctx);
void menuE_Click(ViewContext& ctx);
void menuNormal_Click(ViewContext& ctx);
void menuShowError_Click(ViewContext& ctx);
void menuCube_Click(ViewContext& ctx);
void menuAxis_Click(ViewContext& ctx);
void menuAxisValue_Click(ViewContext& ctx);
void menuDefLine_Click(ViewContext& ctx);
void menuBorderLine_Click(ViewContext& ctx);
void menuBorderText_Click(ViewContext& ctx);
void menuSmooth_Click(ViewContext& ctx);
void menuCT_Click(ViewContext& ctx);
void menuLight_Click(ViewContext& ctx);
void menuPickP_Click(ViewContext& ctx);
void menuPickFace_Click(ViewContext& ctx);
void menuPerspective_Click(ViewContext& ctx);

void chkStyle_Click(ViewContext& ctx, int index);
void chkCutLine_Click(ViewContext& ctx);
void chkShowInPic_Click(ViewContext& ctx);
void chkTspCutFace_Click(ViewContext& ctx);
void Check1_Click(ViewContext& ctx, int index);

}  // namespace velmora::view
