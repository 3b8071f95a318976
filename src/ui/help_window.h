// The help window FomHelpSh: shows the text file helpd.txt from the program's folder, line
// by line, in one scrolling text box.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/controls.h"

namespace velmora::ui {

class FomHelpSh {
 public:
  FomHelpSh();
  FomHelpSh(const FomHelpSh&) = delete;
  FomHelpSh& operator=(const FomHelpSh&) = delete;

  forms::Form form{"FomHelpSh"};
  forms::TextBox Text1{"Text1"};

  void Form_Load();
};

// The help file's bytes as the text the window shows: UTF-8, or GBK when the bytes are not
// valid UTF-8; every line (ended by CR LF, a lone LF or the end of the file) followed by
// CR LF.
std::string HelpText(std::string_view bytes);

}  // namespace velmora::ui
