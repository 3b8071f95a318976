// The colour window frmColor ("Set Color"): twelve colour boxes for the colour entries of the
// current display settings, the gradient-background switch, the face transparency switch
// with its scroll bar, "Renew" (back to the default colours) and "Close". Every change goes
// into the current settings at once and redraws the view through the main window's
// ChangeView.
#pragma once

#include "eval/view_settings.h"
#include "platform/forms/controls.h"

namespace velmora::ui {

class Fom3d;

class FrmColor {
 public:
  explicit FrmColor(Fom3d& owner);
  FrmColor(const FrmColor&) = delete;
  FrmColor& operator=(const FrmColor&) = delete;

  forms::Form form{"frmColor"};
  forms::ControlArray<forms::Label> Label1{"Label1", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}};
  forms::ControlArray<forms::Label> Label4{"Label4", {1}};
  forms::ControlArray<forms::Label> Label5{"Label5", {1}};
  forms::CheckBox chkUseGC{"chkUseGC"};
  forms::ControlArray<forms::PictureBox> Picture2{"Picture2", 12};
  forms::CheckBox chkTM{"chkTM"};
  forms::HScrollBar hscTM{"hscTM"};
  forms::ControlArray<forms::Label> Label3{"Label3", {3}};
  forms::CommandButton Command4{"Command4"};  // "Renew"
  forms::CommandButton Command1{"Command1"};  // "Close"

  void Form_Load();
  void Picture2_Click(int index);
  void chkUseGC_Click();
  void chkTM_Click();
  void hscTM_Change();
  void Command4_Click();
  void Command1_Click();
  // Shows the colour dialog; on confirmation writes the chosen red, green and blue into
  // the entry (its opacity stays) and returns true.
  bool PickColor(eval::ColorEntry& entry);

  // The entry that colour box `index` shows and edits now.
  eval::ColorEntry& EntryOf(int index);

 private:
  void ShowSettings();  // brings the controls up to the current settings
  void ShowColour(int index);
  Fom3d& owner_;
};

}  // namespace velmora::ui
