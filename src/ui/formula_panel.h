// The formula panel above the 3D view (Picture2): the toolbar's "Show Expression" shows the
// current formula typeset there and hides it again.
#pragma once

#include <QImage>
#include <string>
#include <string_view>

namespace velmora::ui {

class Fom3d;

// Shows the formula panel when it is hidden, hides it when it is shown (the window's
// ExpressionShown tells which), and lays the view and the input tabs out for it.
void ToggleExpressionView(Fom3d& w);

// The text of a text box on one line: CR LF pairs and lone CR or LF are removed, nothing else.
std::string RemoveLineBreaks(std::string_view text);

// The panel's picture, in pixels from its top-left corner: what the last showing drew. It
// persists until the next showing clears it (the panel is not redrawn when the formula
// changes while it is shown). The picture is larger than the panel; the panel shows its
// top-left part.
const QImage& FormulaPanelPicture();

}  // namespace velmora::ui
