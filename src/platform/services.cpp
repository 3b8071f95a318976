// The default (quiet) services and the one record of the services in force.
#include "platform/services.h"

#include <chrono>

namespace velmora::platform {
namespace {

class QuietMessages final : public MessageBoxes {
 public:
  MsgAnswer Show(std::string_view, MsgButtons, MsgIcon, std::string_view) override {
    return MsgAnswer::Ok;
  }
};

class SteadyClock final : public Clock {
 public:
  // The steady clock's epoch is unspecified. The cast to uint32_t keeps the low 32 bits of the
  // millisecond count, so the value wraps at 2^32.
  uint32_t TickCount() override {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<uint32_t>(ms);
  }
};

class NoProgress final : public Progress {
 public:
  void SetMax(float) override {}
  void SetValue(float) override {}
  void SetVisible(bool) override {}
};

class CancelFiles final : public FileDialogs {
 public:
  std::optional<std::string> Ask(const FileDialogRequest&) override { return std::nullopt; }
};

class CancelColor final : public ColorDialog {
 public:
  std::optional<Rgb> Ask(Rgb) override { return std::nullopt; }
};

// These objects have static storage, so the pointers that Defaults hands out stay valid for the
// whole program.
QuietMessages gQuietMessages;
SteadyClock gSteadyClock;
NoProgress gNoProgress;
CancelFiles gCancelFiles;
CancelColor gCancelColor;

Services Defaults() {
  // Until something else is installed, the screen is 1280 by 1024 and the program folder is ".".
  return Services{&gQuietMessages, &gSteadyClock, &gNoProgress, &gCancelFiles, &gCancelColor,
                  ScreenInfo{}, "."};
}

}  // namespace

Services& services() {
  // Built on the first call, and every caller shares this one record.
  static Services s = Defaults();
  return s;
}

// Assigns over the shared record instead of replacing it, so references already obtained from
// services() stay valid.
void ResetServices() { services() = Defaults(); }

}  // namespace velmora::platform
