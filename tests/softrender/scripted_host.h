// A software-view host for tests: every turn of the redraw loop runs the next scripted
// window event and records whether the loop asked to wait for it. When the script runs out
// the host leaves software mode, so a loop that never ends fails its test instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/recording_canvas.h"
#include "softrender/software_view.h"

namespace velmora::softrender::testing {

class ScriptedHost final : public SoftwareViewHost {
 public:
  bool SoftwareMode() const override { return softwareMode; }
  bool Closing() const override { return closing; }
  void SetLoopIdle(bool idle) override { idleChanges.push_back(idle); }
  void ProcessEvents(bool wait) override {
    waits.push_back(wait);
    if (events.empty()) {
      ADD_FAILURE() << "the loop asked for more events than the script holds";
      softwareMode = false;
      return;
    }
    auto event = std::move(events.front());
    events.pop_front();
    event();
  }
  platform::Canvas* ViewCanvas() override { return &canvas; }
  platform::Rgb BackColor() const override { return {125, 125, 125}; }
  void Present() override { ++presented; }

  int Frames() const { return static_cast<int>(canvas.Calls("Clear").size()); }

  bool softwareMode = true;
  bool closing = false;
  std::deque<std::function<void()>> events;
  std::vector<bool> waits;
  std::vector<bool> idleChanges;
  platform::RecordingCanvas canvas{200, 200};
  int presented = 0;
};

}  // namespace velmora::softrender::testing
