// The splash window Fomsplash: "Velmora3D" in red on a plain window, centred on the screen,
// for one second or until it is clicked; then it hands over to the main window.
#pragma once

#include <functional>

#include "platform/forms/controls.h"

namespace velmora::ui {

class Fomsplash {
 public:
  // `showMain` loads and shows the main window.
  explicit Fomsplash(std::function<void()> showMain);
  Fomsplash(const Fomsplash&) = delete;
  Fomsplash& operator=(const Fomsplash&) = delete;

  forms::Form form{"Fomsplash"};
  forms::Label Label1{"Label1"};
  forms::Timer Timer1{"Timer1"};

  void Form_Click();
  void Timer1_Timer();
  int Ticks() const { return ticks_; }

 private:
  std::function<void()> showMain_;
  int ticks_ = 0;
};

}  // namespace velmora::ui
