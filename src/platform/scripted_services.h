// Scripted services for tests: message boxes that record what was shown and answer from a
// queue, a clock that reads a settable value, a progress bar that records its calls, and
// dialogs that answer from queues. ScopedServices installs them and puts the previous
// services back when it goes out of scope.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/services.h"

namespace velmora::platform {

struct ShownMessage {
  std::string text;
  MsgButtons buttons;
  MsgIcon icon;
  std::string title;
};

class ScriptedMessages final : public MessageBoxes {
 public:
  MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon icon,
                 std::string_view title) override;
  void Answer(MsgAnswer a) { answers.push_back(a); }  // next answers; Ok when the queue is empty
  std::vector<ShownMessage> shown;
  std::deque<MsgAnswer> answers;
};

class ManualClock final : public Clock {
 public:
  uint32_t TickCount() override { return now += step; }
  uint32_t now = 0;   // the value before the next read
  uint32_t step = 0;  // added at every read
};

class RecordingProgress final : public Progress {
 public:
  void SetMax(float m) override { max = m; ++calls; }
  void SetValue(float v) override { value = v; values.push_back(v); ++calls; }
  void SetVisible(bool v) override { visible = v; visibleChanges.push_back(v); ++calls; }
  float max = 0, value = 0;
  bool visible = false;
  int calls = 0;
  std::vector<float> values;
  std::vector<bool> visibleChanges;
};

class ScriptedFileDialogs final : public FileDialogs {
 public:
  std::optional<std::string> Ask(const FileDialogRequest& r) override;
  std::vector<FileDialogRequest> requests;
  std::deque<std::optional<std::string>> answers;  // nothing (cancel) when empty
};

class ScriptedColorDialog final : public ColorDialog {
 public:
  std::optional<Rgb> Ask(Rgb initial) override;
  std::vector<Rgb> requests;
  std::deque<std::optional<Rgb>> answers;  // nothing (cancel) when empty
};

// Installs fresh scripted services for the lifetime of the object.
class ScopedServices {
 public:
  ScopedServices();
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

  ScriptedMessages messages;
  ManualClock clock;
  RecordingProgress progress;
  ScriptedFileDialogs fileDialogs;
  ScriptedColorDialog colorDialog;

 private:
  Services saved_;
};

}  // namespace velmora::platform
