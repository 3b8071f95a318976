// The help window.
#include "ui/help_window.h"

#include "platform/atomic_file.h"
#include "platform/gbk.h"
#include "platform/services.h"

namespace velmora::ui {

// Sizes are in twips, and the text box sits 45 twips inside the form's top-left corner. Form_Load
// is bound to the form's OnLoad, so the file is read when the window loads, not here.
FomHelpSh::FomHelpSh() {
  form.SetCaption("Form1");
  form.Move(0, 0, 10620, 8655);
  Text1.SetParent(&form);
  Text1.Move(45, 45, 10545, 8565);
  Text1.SetMultiLine(true);
  Text1.SetFontName("Arial");
  Text1.SetFontSize(9);
  form.Adopt(Text1);
  form.OnLoad = [this] { Form_Load(); };
}

// For example, "a\nb\r\n" gives "a\r\nb\r\n". No empty line follows a final LF, empty bytes give
// an empty text, and a CR is dropped only at a line's end.
std::string HelpText(std::string_view bytes) {
  std::string text;
  if (!gbk::IsValidUtf8(bytes)) {
    if (std::optional<std::string> converted = gbk::ToUtf8(bytes)) text = std::move(*converted);
    else text.assign(bytes);  // neither: shown as it is, the widget replaces what it cannot show
  } else {
    text.assign(bytes);
  }
  std::string shown;
  shown.reserve(text.size() + text.size() / 16);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    size_t lineEnd = end;
    // The check on lineEnd > start keeps an empty line from reading the byte before it.
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    shown.append(text, start, lineEnd - start);
    shown += "\r\n";
    start = next;
  }
  return shown;
}

void FomHelpSh::Form_Load() {
  const platform::Services& s = platform::services();
  std::string path = platform::JoinPath(s.programFolder, "helpd.txt");
  if (!platform::FileExists(path)) {
    s.messages->Show("Help file is lost .", platform::MsgButtons::Ok, platform::MsgIcon::None, "");
    return;
  }
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return;  // unreadable: the window stays empty
  Text1.SetText(HelpText(bytes));
}

}  // namespace velmora::ui
