// The Qt presentation of a form: a top-level window with its menu bar, toolbar, status bar
// and every control of the form as a widget placed absolutely (twips / 15 = pixels).
//
// The widgets are views of the control models: each re-reads its model on Sync with its
// signals blocked, and the user's gestures go to the model's User* methods, never to the
// widget's own state (Qt's automatic toggling and exclusivity are switched off). So a check
// box or option button, a menu entry or a tab changes only when its model says so.
//
// When the form is unloaded its window hides and deletes itself later; its widgets let go
// of their models first, so a handler further up the stack never meets a deleted widget.
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/forms/controls.h"

class QMainWindow;

namespace velmora::forms::qt {

constexpr int kTwipsPerPixel = 15;
inline int Px(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel; }

struct FormOptions {
  // Returns a widget of the program's own for a control (for example the 3D view's picture
  // box), or nullptr to use the standard widget of its kind. `parent` is its container.
  std::function<QWidget*(Control& control, QWidget* parent)> customWidget;
  // The image of a toolbar button, by its image key.
  std::function<QIcon(const std::string& key)> toolbarIcon;
};

// Builds the window of a form (its controls must all be adopted by the form). The window is
// shown and hidden as the form's Visible says.
QMainWindow* BuildFormWindow(Form& form, const FormOptions& options = {});

// The widget that shows a control of a built form, or nullptr.
QWidget* WidgetOf(const Control& control);

// Shows an image in a picture box's standard widget, drawn at its top-left corner over the
// background colour (a null image shows the background alone). False when the picture box
// has no standard widget (no window built, or a widget of the program's own).
bool ShowPictureImage(const PictureBox& picture, const QImage& image);

// Installs BuildFormWindow as the presenter of every form that is loaded from now on, with
// the options that `options` returns for the form.
void PresentFormsWithQt(std::function<FormOptions(Form&)> options = {});

}  // namespace velmora::forms::qt
