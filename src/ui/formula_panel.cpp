// The formula panel. (Not written yet: "Show Expression" does nothing.)
#include "ui/formula_panel.h"

#include "ui/main_window.h"

namespace velmora::ui {

void ToggleExpressionView(Fom3d& w) {}

}  // namespace velmora::ui
