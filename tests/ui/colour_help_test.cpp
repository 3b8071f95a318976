// The colour window's states and the help window's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "eval/view_settings.h"
#include "platform/atomic_file.h"
#include "ui/colour_window.h"
#include "ui/help_window.h"
#include "window_rig.h"

using namespace velmora;
using namespace velmora::ui;
using velmora::ui::testing::WindowRig;

namespace {

// The live settings that the colour window reads and writes, shared by every window of the
// process; Defaults are what "Renew" copies back.
eval::ViewSettings& Current() { return eval::displaySettings().CurrentSettings; }
const eval::ViewSettings& Defaults() { return eval::displaySettings().DefaultSettings; }

// Opens the colour window through the main window's menu handler, the same way the menu entry
// does, and returns the window the main window now holds.
class ColourRig : public WindowRig {
 protected:
  FrmColor& Open() {
    w->menuColor_Click();
    return *w->colourWindow();
  }
};

// The scroll bar shows transparency in tenths, that is (1 - Alpha) * 10: Alpha 0.2 gives 0.8, so
// the bar reads 8 and the label reads "0.8". Reading the value must not write it back.
TEST_F(ColourRig, OpeningShowsTheSettingsWithoutChangingThem) {
  Current().Transparent = true;
  Current().FaceColor.Alpha = 0.2;
  FrmColor& c = Open();
  EXPECT_EQ(c.chkTM.Value(), 1);
  EXPECT_TRUE(c.hscTM.Enabled());
  EXPECT_EQ(c.hscTM.Value(), 8);
  EXPECT_EQ(c.Label3(3).Caption(), "0.8");
  EXPECT_EQ(Current().FaceColor.Alpha, 0.2);
  EXPECT_EQ(c.chkUseGC.Value(), 1);  // the default gradient
  EXPECT_TRUE(c.Picture2(1).Enabled());
  const eval::ColorEntry& face = Current().FaceColor;
  // Colours are packed as R | G << 8 | B << 16, so red 255, green 0, blue 0 packs to 0xFF.
  EXPECT_EQ(c.Picture2(2).BackColor(),
            static_cast<unsigned>(face.R) | static_cast<unsigned>(face.G) << 8 | static_cast<unsigned>(face.B) << 16);
  EXPECT_EQ(c.form.Caption(), "Set Color");
  EXPECT_FALSE(c.form.ControlBox());
  EXPECT_TRUE(c.form.FixedFrame());
}

// With the default settings the box is unticked and the bar is disabled at 5. Setting the bar to 3
// gives Alpha 1 - 0.3 = 0.7, and setting it to 10 gives Alpha 0. Unticking the box keeps the Alpha
// of 1 that the last value, 0, gave.
TEST_F(ColourRig, TransparencyControls) {
  FrmColor& c = Open();
  EXPECT_EQ(c.chkTM.Value(), 0);
  EXPECT_FALSE(c.hscTM.Enabled());
  EXPECT_EQ(c.hscTM.Value(), 5);
  c.hscTM.SetValue(3);  // from code even while disabled: the opacity follows
  EXPECT_DOUBLE_EQ(Current().FaceColor.Alpha, 0.7);
  EXPECT_EQ(c.Label3(3).Caption(), "0.3");
  c.chkTM.UserClick();
  EXPECT_TRUE(Current().Transparent);
  EXPECT_TRUE(c.hscTM.Enabled());
  c.hscTM.UserSetValue(10);
  EXPECT_EQ(c.Label3(3).Caption(), "1");
  EXPECT_DOUBLE_EQ(Current().FaceColor.Alpha, 0);
  c.hscTM.UserSetValue(0);
  EXPECT_EQ(c.Label3(3).Caption(), "0");
  c.chkTM.UserClick();
  EXPECT_FALSE(Current().Transparent);
  EXPECT_DOUBLE_EQ(Current().FaceColor.Alpha, 1);  // the opacity stays
}

// When the gradient is off, box 0 edits the plain BackColor and box 1 is disabled. When it is on,
// box 0 edits BackTopColor. A click on the disabled box sends no request to the colour dialog
// stub.
TEST_F(ColourRig, GradientSwitchChoosesWhatTheFirstBoxEdits) {
  FrmColor& c = Open();
  c.chkUseGC.UserClick();
  EXPECT_FALSE(Current().GradientBack);
  EXPECT_FALSE(c.Picture2(1).Enabled());
  EXPECT_EQ(&c.EntryOf(0), &Current().BackColor);
  // The stub answers requests from this queue, in order. The box then shows 10 | 20 << 8 | 30 <<
  // 16.
  services.colorDialog.answers.push_back(platform::Rgb{10, 20, 30});
  c.Picture2(0).UserClick();
  EXPECT_EQ(Current().BackColor.R, 10);
  EXPECT_EQ(Current().BackColor.B, 30);
  EXPECT_EQ(c.Picture2(0).BackColor(), 10u | 20u << 8 | 30u << 16);
  c.Picture2(1).UserClick();  // disabled: no dialog
  EXPECT_EQ(services.colorDialog.requests.size(), 1u);
  c.chkUseGC.UserClick();
  EXPECT_TRUE(Current().GradientBack);
  EXPECT_EQ(&c.EntryOf(0), &Current().BackTopColor);
  EXPECT_TRUE(c.Picture2(1).Enabled());
}

// With nothing queued, the stub cancels. A picked colour replaces only R, G and B, keeps Alpha,
// and asks for exactly one view change.
TEST_F(ColourRig, PickedColourKeepsOpacityAndCancelChangesNothing) {
  FrmColor& c = Open();
  const eval::ColorEntry before = Current().AFrontColor;
  c.Picture2(6).UserClick();  // the dialog is cancelled
  EXPECT_EQ(Current().AFrontColor, before);
  services.colorDialog.answers.push_back(platform::Rgb{200, 100, 50});
  int changes = calls.changeView;
  c.Picture2(6).UserClick();
  EXPECT_EQ(Current().AFrontColor.R, 200);
  EXPECT_EQ(Current().AFrontColor.G, 100);
  EXPECT_EQ(Current().AFrontColor.B, 50);
  EXPECT_EQ(Current().AFrontColor.Alpha, before.Alpha);
  EXPECT_EQ(calls.changeView, changes + 1);
}

// "Renew" resets this window's colours, transparency and gradient switch along with its controls.
// LightAmbient is not one of its colours and keeps the 77 set above.
TEST_F(ColourRig, RenewRestoresColoursIncludingCutLineAndTheScrollBar) {
  FrmColor& c = Open();
  services.colorDialog.answers.push_back(platform::Rgb{1, 2, 3});
  c.Picture2(9).UserClick();  // "Cut Line"
  c.chkTM.UserClick();
  c.hscTM.UserSetValue(9);
  c.chkUseGC.UserClick();
  Current().LightAmbient.R = 77;  // not a colour of this window: stays
  c.Command4.UserClick();
  EXPECT_EQ(Current().CutLineColor, Defaults().CutLineColor);
  EXPECT_EQ(Current().FaceColor, Defaults().FaceColor);
  EXPECT_EQ(Current().GradientBack, Defaults().GradientBack);
  EXPECT_FALSE(Current().Transparent);
  EXPECT_EQ(Current().LightAmbient.R, 77);
  EXPECT_EQ(c.chkTM.Value(), 0);
  EXPECT_FALSE(c.hscTM.Enabled());
  EXPECT_EQ(c.hscTM.Value(), 5);
  EXPECT_EQ(c.Label3(3).Caption(), "0.5");
  EXPECT_EQ(c.chkUseGC.Value(), 1);
  EXPECT_TRUE(c.Picture2(1).Enabled());
}

// Each process gets its own help folder, so test programs running in parallel do not share
// helpd.txt. Messages are cleared so that each test counts only the ones it causes.
class HelpRig : public WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    dir = std::filesystem::temp_directory_path() / ("velmora-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::services().programFolder = dir.string();
    services.messages.shown.clear();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    WindowRig::TearDown();
  }
  // The bytes are written exactly as given, so tests control the line ends and the encoding.
  void Write(const std::string& bytes) {
    std::ofstream(dir / "helpd.txt", std::ios::binary) << bytes;
  }
  std::string OpenHelp() {
    w->helpd_Click();
    return w->helpWindow()->Text1.Text();
  }
  std::filesystem::path dir;
};

TEST_F(HelpRig, MissingFileSaysSoAndLeavesTheWindowEmpty) {
  EXPECT_EQ(OpenHelp(), "");
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "Help file is lost .");
  EXPECT_EQ(services.messages.shown[0].title, "");
  EXPECT_TRUE(w->helpWindow()->form.Visible());
}

// Every line comes out ending in CRLF: a bare LF is widened, and a last line with no ending gets
// one. After Unload, opening the window reads the file again.
TEST_F(HelpRig, FileShownLineByLineAndReadAgainWhenReopened) {
  Write("");
  EXPECT_EQ(OpenHelp(), "");
  EXPECT_TRUE(services.messages.shown.empty());
  w->helpWindow()->form.Unload();
  Write("one\r\ntwo\nthree");
  EXPECT_EQ(OpenHelp(), "one\r\ntwo\r\nthree\r\n");
  w->helpd_Click();  // open: only brought to the front
  EXPECT_EQ(w->helpWindow()->Text1.Text(), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(w->helpWindow()->form.Caption(), "Form1");
}

// UTF-8 text is kept as it is, and other bytes are read as GBK. Line ends that are already CRLF
// are not doubled.
TEST(HelpText, Utf8OrGbkAndLineEnds) {
  EXPECT_EQ(HelpText("a\r\nb\r\n"), "a\r\nb\r\n");
  EXPECT_EQ(HelpText("\r\n\r\n"), "\r\n\r\n");
  EXPECT_EQ(HelpText("顶点\n"), "顶点\r\n");
  EXPECT_EQ(HelpText("\xb6\xa5\xb5\xe3\r\n"), "顶点\r\n");  // GBK bytes
}

}  // namespace
