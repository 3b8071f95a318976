// A fresh software engine and scripted message boxes for every test.
#pragma once

#include <gtest/gtest.h>

#include "platform/scripted_services.h"
#include "softrender/engine.h"
#include "softrender/software_view.h"

namespace velmora::softrender::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine();
    ResetSoftwareView();
    InitEngine();
  }
  void TearDown() override {
    ResetEngine();
    ResetSoftwareView();
  }
  int Messages(std::string_view text) const {
    int n = 0;
    for (const auto& m : services.messages.shown) n += m.text == text;
    return n;
  }
  platform::ScopedServices services;
};

}  // namespace velmora::softrender::testing
