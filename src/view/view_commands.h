// The View menu's fixed views, "Return" and the zoom steps, and the Show menu's "Change
// Centrel" and "Change Scale". The fixed views and "Return" write ViewMatrix through the
// arcball and clear the pan; the zoom entries step the eye's z within -6..1.
#pragma once

#include "view/view_context.h"

namespace velmora::view {

void menuResetView_Click(ViewContext& ctx);  // "Return": the z-up view, eye (0, 0, 1)
void menuFront_Click(ViewContext& ctx);
void menuBack_Click(ViewContext& ctx);       // "Rear"
void menuLeft_Click(ViewContext& ctx);
void menuRight_Click(ViewContext& ctx);
void menuTop_Click(ViewContext& ctx);
void menuBottom_Click(ViewContext& ctx);
void menuPresv_Click(ViewContext& ctx);      // "Side"
void menuZoomIn_Click(ViewContext& ctx);
void menuZoomOut_Click(ViewContext& ctx);
void menuCenter_Click(ViewContext& ctx);     // "Change Centrel"
void menuScale_Click(ViewContext& ctx);      // "Change Scale"

}  // namespace velmora::view
