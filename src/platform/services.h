// The services of the desktop that the subsystems use without knowing the toolkit: modal
// message boxes, file and colour dialogs, the millisecond tick count, the progress bar of a
// long computation, the screen and the program's folder. The program installs Qt versions;
// tests install the scripted versions of scripted_services.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a modal box and returns the button the user pressed. Texts are UTF-8.
  virtual MsgAnswer Show(std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None, std::string_view title = {}) = 0;
};

// Milliseconds since an arbitrary start, wrapping at 2^32 like a 32-bit tick counter.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t TickCount() = 0;
};

// The progress bar that a long computation drives. It repaints itself at once and never
// runs the event loop, so a computation cannot be re-entered from it.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void SetMax(float max) = 0;
  virtual void SetValue(float value) = 0;
  virtual void SetVisible(bool visible) = 0;
};

struct FileDialogRequest {
  std::string title;
  std::string filter;       // e.g. "Graph File (*.vmg)"
  std::string defaultExt;   // e.g. "vmg"
  std::string initialFolder;  // the folder the dialog opens in ("" leaves it to the dialog)
  std::string initialName;  // file name or path shown at first
  bool save = false;        // a save dialog (else an open dialog)
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Returns the chosen path (UTF-8), or nothing when the user cancelled.
  virtual std::optional<std::string> Ask(const FileDialogRequest& request) = 0;
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class ColorDialog {
 public:
  virtual ~ColorDialog() = default;
  // Returns the chosen colour, or nothing when the user cancelled.
  virtual std::optional<Rgb> Ask(Rgb initial) = 0;
};

struct ScreenInfo {
  int widthPx = 1280;
  int heightPx = 1024;
};

// The services in force. Every pointer is always valid: the defaults answer quietly
// (message boxes answer Ok, dialogs cancel, the clock reads the steady clock, progress does
// nothing) until the program or a test installs its own.
struct Services {
  MessageBoxes* messages;
  Clock* clock;
  Progress* progress;
  FileDialogs* fileDialogs;
  ColorDialog* colorDialog;
  ScreenInfo screen;
  std::string programFolder;  // the folder that holds the program (and helpd.txt)
};

Services& services();
// Puts the quiet defaults back (for tests).
void ResetServices();

}  // namespace velmora::platform
