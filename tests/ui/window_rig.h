// A loaded main window without widgets, on scripted services, with the 3D view replaced by
// counters, and every shared record of the program reset around it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "eval/evaluation.h"
#include "eval/examples.h"
#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "platform/scripted_services.h"
#include "ui/main_window.h"

namespace velmora::ui::testing {

inline void ResetProgramRecords() {
  eval::exampleData() = eval::ExampleData{};
  eval::evalState() = eval::EvalState{};
  eval::displaySettings() = eval::DisplaySettings{};
  mesh::ResetGraphRecords();
}

struct ViewCounters {
  int changeView = 0, rebuild = 0, resize = 0, paint = 0, deleteLists = 0, releaseGL = 0;
  int menuOG = 0, menuSf = 0;
  bool gl = false;
  bool refuseSoftware = false;  // "Site" refused (Solid A too large)
};

// Replaces the view hooks of `w` with counters; "OpenGL" and "Site" tick their menus as the
// real display-mode commands do.
inline void CountViewCalls(Fom3d& w, ViewCounters& c) {
  ViewHooks& h = w.view;
  h.ChangeView = [&c] { ++c.changeView; };
  h.RebuildScene = [&c] { ++c.rebuild; };
  h.Picture1_Resize = [&c] { ++c.resize; };
  h.Picture1_Paint = [&c] { ++c.paint; };
  h.DeleteSolidLists = [&c] { ++c.deleteLists; };
  h.ReleaseGL = [&c] { ++c.releaseGL; c.gl = false; };
  h.HasGL = [&c] { return c.gl; };
  h.menuOG_Click = [&c, &w] {
    ++c.menuOG;
    w.menuOG.SetChecked(true);
    w.menuSf.SetChecked(false);
    w.state.SoftwareMode = false;
  };
  h.menuSf_Click = [&c, &w] {
    ++c.menuSf;
    if (c.refuseSoftware) return;
    w.menuSf.SetChecked(true);
    w.menuOG.SetChecked(false);
    w.state.SoftwareMode = true;
  };
}

class WindowRig : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramRecords();
    platform::services().screen = {1280, 1024};
    w = std::make_unique<Fom3d>();
    CountViewCalls(*w, calls);
    w->Show();
  }
  void TearDown() override {
    w.reset();
    ResetProgramRecords();
  }

  platform::ScopedServices services;
  std::unique_ptr<Fom3d> w;
  ViewCounters calls;
};

}  // namespace velmora::ui::testing
