// The splash window.
#include "ui/splash.h"

namespace velmora::ui {

// Builds the splash window and its red "Velmora3D" caption. It starts the 1000 ms timer, whose
// first tick hands over to the main window, as a click does.
Fomsplash::Fomsplash(std::function<void()> showMain) : showMain_(std::move(showMain)) {
  form.Move(0, 0, 5835, 4155);
  form.SetControlBox(false);
  form.SetMinMaxButtons(false);
  form.SetCenterOnScreen(true);
  form.SetBackColor(0xFFFFFF);  // the highlight-text colour of the desktop: white
  form.OnClick = [this] { Form_Click(); };
  Label1.SetParent(&form);
  Label1.Move(1140, 1500, 3600, 720);
  Label1.SetCaption("Velmora3D");
  Label1.SetForeColor(0x0000FF);  // red
  Label1.SetFontName("Arial");
  Label1.SetFontSize(21.75);
  Label1.SetFontBold(true);
  form.Adopt(Label1);
  Timer1.SetInterval(1000);
  Timer1.SetParent(&form);
  form.Adopt(Timer1);
  Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void Fomsplash::Timer1_Timer() {
  // Only the first tick, one interval after start, hands over. ticks_ keeps counting, so any later
  // tick returns at once and showMain_ is not called a second time from here.
  if (++ticks_ != 1) return;
  form.Unload();
  if (showMain_) showMain_();
}

void Fomsplash::Form_Click() {
  // A click calls showMain_ before unloading, the reverse of the timer's order.
  if (showMain_) showMain_();
  form.Unload();
}

}  // namespace velmora::ui
