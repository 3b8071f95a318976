// The colour window: its controls, the colour picking and the transparency controls.
#include "ui/colour_window.h"

#include <cmath>

#include "platform/numtext.h"
#include "platform/services.h"
#include "ui/main_window.h"

namespace velmora::ui {
namespace {

// Every handler reads and writes the live settings through this, so a change is visible at the
// next ChangeView with nothing to commit.
eval::ViewSettings& current() { return eval::displaySettings().CurrentSettings; }

// The entries of boxes 2..11, in box order.
eval::ColorEntry eval::ViewSettings::* const kBoxEntries[12] = {
    &eval::ViewSettings::BackTopColor, &eval::ViewSettings::BackBottomColor,
    &eval::ViewSettings::FaceColor,    &eval::ViewSettings::PointColor,
    &eval::ViewSettings::FrameColor,   &eval::ViewSettings::GridColor,
    &eval::ViewSettings::AFrontColor,  &eval::ViewSettings::ARearColor,
    &eval::ViewSettings::VectorColor,  &eval::ViewSettings::CutLineColor,
    &eval::ViewSettings::BFrontColor,  &eval::ViewSettings::BRearColor};

// Red goes into the low byte, green into the next and blue into the third. Each channel is clamped
// to 0..255 first, so it cannot spill into its neighbour. Example: R 300, G -5, B 16 give 255 |
// 0<<8 | 16<<16 = 0x1000FF.
unsigned ToBgr(const eval::ColorEntry& c) {
  auto clamp = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return clamp(c.R) | clamp(c.G) << 8 | clamp(c.B) << 16;
}

}  // namespace

FrmColor::FrmColor(Fom3d& owner) : owner_(owner) {
  form.SetCaption("Set Color");
  form.Move(0, 0, 2370, 5940);
  form.SetControlBox(false);
  form.SetFixedFrame(true);
  form.SetFontName("Arial");
  form.SetFontSize(9);
  form.SetOwner(&owner.form);
  struct Row {
    forms::Label* label;
    const char* caption;
  };
  // Row 0 (BackColor) sits beside the gradient switch; rows 1..12 sit beside boxes 0..11, so row
  // r+1 faces box r.
  const Row rows[13] = {{&Label1(12), "BackColor"}, {&Label4(1), "BackTop"}, {&Label5(1), "BackButton"},
                        {&Label1(11), "Face"},      {&Label1(10), "Point"},  {&Label1(3), "Frame"},
                        {&Label1(4), "Grid"},       {&Label1(5), "A Front"}, {&Label1(6), "A Rear"},
                        {&Label1(7), "V Vector"},   {&Label1(8), "Cut Line"}, {&Label1(9), "B Front"},
                        {&Label1(13), "B Rear"}};
  // This is the row pitch. Box i is placed at row i+1, and the transparency switch, scroll bar,
  // Renew and Close follow at rows 13..16.
  constexpr int kStep = 300;
  for (int r = 0; r < 13; ++r) {
    forms::Label& l = *rows[r].label;
    l.SetParent(&form);
    l.Move(60, 90 + kStep * r, 1000, 255);
    l.SetCaption(rows[r].caption);
    form.Adopt(l);
  }
  chkUseGC.SetParent(&form);
  chkUseGC.Move(1080, 60, 1200, 270);
  chkUseGC.SetCaption("By degrees");
  // This is set before the handlers are attached at the end of the constructor, so it raises no
  // click; Form_Load replaces it from GradientBack.
  chkUseGC.SetValue(1);
  form.Adopt(chkUseGC);
  for (int i = 0; i < 12; ++i) {
    forms::PictureBox& p = Picture2(i);
    p.SetParent(&form);
    p.Move(1140, 60 + kStep * (i + 1), 1080, 240);
    form.Adopt(p);
    // i is captured by value, so each box's closure keeps its own index.
    p.OnClick = [this, i] { Picture2_Click(i); };
  }
  chkTM.SetParent(&form);
  chkTM.Move(60, 60 + kStep * 13, 2200, 270);
  chkTM.SetCaption("Transparency");
  form.Adopt(chkTM);
  hscTM.SetParent(&form);
  hscTM.Move(60, 60 + kStep * 14, 1500, 240);
  // Each step is a tenth of transparency, and opacity is (10 - value)/10. Position 5 is opacity
  // 0.5, which matches the label's starting text.
  hscTM.SetRange(0, 10);
  hscTM.SetValue(5);
  form.Adopt(hscTM);
  Label3(3).SetParent(&form);
  Label3(3).Move(1650, 60 + kStep * 14, 560, 240);
  Label3(3).SetCaption("0.5");
  form.Adopt(Label3(3));
  Command4.SetParent(&form);
  Command4.Move(60, 60 + kStep * 15, 2150, 330);
  Command4.SetCaption("Renew");
  form.Adopt(Command4);
  Command1.SetParent(&form);
  Command1.Move(60, 120 + kStep * 16, 2150, 330);
  Command1.SetCaption("Close");
  form.Adopt(Command1);

  form.OnLoad = [this] { Form_Load(); };
  chkUseGC.OnClick = [this] { chkUseGC_Click(); };
  chkTM.OnClick = [this] { chkTM_Click(); };
  hscTM.OnChange = [this] { hscTM_Change(); };
  Command4.OnClick = [this] { Command4_Click(); };
  Command1.OnClick = [this] { Command1_Click(); };
}

eval::ColorEntry& FrmColor::EntryOf(int index) {
  // Box 0 edits BackColor while the gradient switch is off and BackTopColor while it is on. Every
  // other index maps straight to its table entry. The caller keeps index in 0..11.
  if (index == 0 && chkUseGC.Value() != 1) return current().BackColor;
  return current().*kBoxEntries[index];
}

void FrmColor::ShowColour(int index) { Picture2(index).SetBackColor(ToBgr(EntryOf(index))); }

void FrmColor::ShowSettings() {
  const eval::ViewSettings& s = current();
  // The gradient switch (its handler shows the two background boxes).
  chkUseGC.SetValue(s.GradientBack ? 1 : 0);
  Picture2(1).SetEnabled(s.GradientBack);
  // This runs after the switch is set, so box 0 shows the entry that matches the switch.
  for (int i = 0; i < 12; ++i) ShowColour(i);
  // The scroll bar first, so that checking "Transparency" finds the opacity's position.
  if (s.Transparent) {
    hscTM.SetEnabled(true);
    // The opacity is turned back into a bar position: Alpha 0.3 gives 10 - 3 = 7. Rounding keeps
    // an inexactly stored tenth from truncating to the step below.
    hscTM.SetValue(static_cast<int>(std::nearbyint(10 - 10 * s.FaceColor.Alpha)));
    Label3(3).SetCaption(numtext::LocaleNumberText(hscTM.Value() / 10.0));
    chkTM.SetValue(1);
  } else {
    chkTM.SetValue(0);
    hscTM.SetEnabled(false);
  }
}

void FrmColor::Form_Load() { ShowSettings(); }

bool FrmColor::PickColor(eval::ColorEntry& entry) {
  // The dialog opens on black, not on the entry's colour. On cancel the entry is left untouched.
  std::optional<platform::Rgb> c = platform::services().colorDialog->Ask(platform::Rgb{0, 0, 0});
  if (!c) return false;
  entry.R = c->r;
  entry.G = c->g;
  entry.B = c->b;
  return true;
}

void FrmColor::Picture2_Click(int index) {
  // The index comes from the box closures but the method is public, so it is bounded here before
  // EntryOf indexes the table.
  if (index < 0 || index >= 12) return;
  eval::ColorEntry& entry = EntryOf(index);
  if (!PickColor(entry)) return;
  ShowColour(index);
  // The view is redrawn only after a confirmed pick; a cancelled dialog changes nothing.
  owner_.ChangeView();
}

void FrmColor::chkUseGC_Click() {
  bool on = chkUseGC.Value() == 1;
  current().GradientBack = on;
  // Both boxes are reshown because the entry that box 0 edits changes with the switch.
  ShowColour(0);
  ShowColour(1);
  Picture2(1).SetEnabled(on);
  owner_.ChangeView();
}

void FrmColor::chkTM_Click() {
  if (chkTM.Value() == 1) {
    hscTM.SetEnabled(true);
    current().Transparent = true;
    // The opacity is taken from the bar's current position: position 7 gives 0.3. Unticking leaves
    // Alpha as it was.
    current().FaceColor.Alpha = (10 - hscTM.Value()) / 10.0;
  } else {
    hscTM.SetEnabled(false);
    current().Transparent = false;
  }
  owner_.ChangeView();
}

void FrmColor::hscTM_Change() {
  Label3(3).SetCaption(numtext::LocaleNumberText(hscTM.Value() / 10.0));
  // Alpha is written whether or not Transparent is set.
  current().FaceColor.Alpha = (10 - hscTM.Value()) / 10.0;
  owner_.ChangeView();
}

void FrmColor::Command4_Click() {
  const eval::ViewSettings& d = eval::displaySettings().DefaultSettings;
  eval::ViewSettings& s = current();
  s.BackColor = d.BackColor;
  // The whole entries are copied, FaceColor's opacity included, together with the background and
  // the two switches.
  for (auto member : kBoxEntries) s.*member = d.*member;
  s.GradientBack = d.GradientBack;
  s.Transparent = d.Transparent;
  ShowSettings();
  // The scroll bar goes back to the default opacity too.
  hscTM.SetValue(static_cast<int>(std::nearbyint(10 - 10 * d.FaceColor.Alpha)));
  Label3(3).SetCaption(numtext::LocaleNumberText(hscTM.Value() / 10.0));
  owner_.ChangeView();
}

// menuColor_Click sees the form as unloaded afterwards and builds a new window at the next "Set
// Color".
void FrmColor::Command1_Click() { form.Unload(); }

}  // namespace velmora::ui
