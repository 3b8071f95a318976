// The scripted services that tests install, and the recording canvas with its fixed metrics.
#include "platform/recording_canvas.h"
#include "platform/scripted_services.h"

#include <gtest/gtest.h>

using namespace velmora::platform;

// ScopedServices installs scripted services for its scope and puts the earlier ones back when it
// ends, which the pointer comparison after the block checks.
TEST(Services, ScopedServicesInstallAndRestore) {
  MessageBoxes* before = services().messages;
  {
    ScopedServices s;
    // The scripted answer goes to the question; "Done", with the default buttons, gets Ok.
    s.messages.Answer(MsgAnswer::No);
    EXPECT_EQ(services().messages->Show("Replace?", MsgButtons::YesNo, MsgIcon::Question, "t"),
              MsgAnswer::No);
    EXPECT_EQ(services().messages->Show("Done"), MsgAnswer::Ok);
    ASSERT_EQ(s.messages.shown.size(), 2u);
    EXPECT_EQ(s.messages.shown[0].text, "Replace?");
    EXPECT_EQ(s.messages.shown[0].title, "t");
    // Starting 16 below 2^32 with steps of 32 makes the count wrap, and unsigned subtraction still
    // gives 0x20.
    s.clock.now = 0xFFFFFFF0u;
    s.clock.step = 0x20;
    uint32_t t0 = services().clock->TickCount();
    uint32_t t1 = services().clock->TickCount();
    EXPECT_EQ(static_cast<uint32_t>(t1 - t0), 0x20u);  // wraps like a 32-bit tick count
    EXPECT_FALSE(services().fileDialogs->Ask({}).has_value());
  }
  EXPECT_EQ(services().messages, before);
}

// Each character is 10 units wide and 20 high per point of font size, "θ" counting as one
// character; printing "xy" at 13 points moves CurrentX on by 2 * 10 * 13 = 260.
TEST(Canvas, RecordingMetricsAndSymbolLetters) {
  RecordingCanvas c;
  c.SetFontSize(13);
  EXPECT_DOUBLE_EQ(c.TextWidth("ab"), 2 * 10 * 13);
  EXPECT_DOUBLE_EQ(c.TextWidth("θ"), 10 * 13);
  EXPECT_DOUBLE_EQ(c.TextHeight(""), 20 * 13);
  c.SetCurrentPos(5, 7);
  c.Print("xy");
  EXPECT_DOUBLE_EQ(c.CurrentX(), 5 + 260);
  ASSERT_EQ(c.Calls("Print").size(), 1u);
  EXPECT_EQ(c.Calls("Print")[0].args, (std::vector<double>{5, 7}));
  EXPECT_EQ(SymbolToUnicode("aqfpS"), "αθφπΣ");
  EXPECT_EQ(SymbolToUnicode("1+("), "1+(");
}
