// A software-view host for tests: every turn of the redraw loop runs the next scripted
// window event and records whether the loop asked to wait for it. When the script runs out
// the host leaves software mode, so a loop that never ends fails its test instead of hanging.
//
// The flags it reports can be its own or a window's (point `softwareMode`, `closing` and
// `loopIdle` at the window state's), and it draws on its recording canvas unless given
// another one.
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
  bool SoftwareMode() const override { return *softwareMode; }
  bool Closing() const override { return *closing; }
  void SetLoopIdle(bool idle) override {
    idleChanges.push_back(idle);
    if (loopIdle != nullptr) *loopIdle = idle;
  }
  void ProcessEvents(bool wait) override {
    waits.push_back(wait);
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (events.empty()) {
      ADD_FAILURE() << "the loop asked for more events than the script holds";
      *softwareMode = false;
    } else {
      auto event = std::move(events.front());
      events.pop_front();
      event();
    }
    --depth;
  }
  platform::Canvas* ViewCanvas() override { return canvas; }
  platform::Rgb BackColor() const override { return {125, 125, 125}; }
  void Present() override { ++presented; }

  int Frames() const { return presented; }
  int Cleared() const { return static_cast<int>(recording.Calls("Clear").size()); }

  bool ownSoftwareMode = true, ownClosing = false;
  bool* softwareMode = &ownSoftwareMode;
  bool* closing = &ownClosing;
  bool* loopIdle = nullptr;
  std::deque<std::function<void()>> events;
  std::vector<bool> waits;
  std::vector<bool> idleChanges;
  int depth = 0, maxDepth = 0;  // nesting of the loop's yields
  platform::RecordingCanvas recording{200, 200};
  platform::Canvas* canvas = &recording;
  int presented = 0;
};

}  // namespace velmora::softrender::testing
