// The control models' event rules: what a value set from code, a user's gesture and an
// unchanged value raise, for every kind of control; option groups, nesting, the typing
// take-back, tab pages, hidden containers and unloaded forms.
#include "platform/forms/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace velmora::forms;

namespace {

// A loaded, shown form with one control of the kind under test inside a frame.
struct Rig {
  Form form{"F"};
  Frame frame{"Fr"};
  int events = 0;
  Rig() {
    frame.SetParent(&form);
    form.Adopt(frame);
  }
  void Add(Control& c) {
    c.SetParent(&frame);
    form.Adopt(c);
  }
  void Start() {
    form.Load();
    form.Show();
  }
};

enum class Act { CodeChange, CodeSame, User, UserHidden, UserInHiddenFrame, UserDisabled, AfterUnload };

struct Kind {
  const char* name;
  // Builds the control in the rig, connects its event to rig.events, and returns the
  // action for each case.
  std::function<std::function<void(Act)>(Rig&)> make;
  // Events expected for each case, in the order of Act.
  std::vector<int> expected;
};

std::vector<Kind> Kinds() {
  return {
      {"CheckBox",
       [](Rig& r) -> std::function<void(Act)> {
         auto c = std::make_shared<CheckBox>("c");
         r.Add(*c);
         c->OnClick = [&r] { ++r.events; };
         return [c, &r](Act a) {
           switch (a) {
             case Act::CodeChange: c->SetValue(1); break;
             case Act::CodeSame: c->SetValue(0); break;
             case Act::User: c->UserClick(); EXPECT_EQ(c->Value(), 1); break;
             case Act::UserHidden: c->SetVisible(false); c->UserClick(); EXPECT_EQ(c->Value(), 0); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); c->UserClick(); break;
             case Act::UserDisabled: c->SetEnabled(false); c->UserClick(); break;
             case Act::AfterUnload: r.form.Unload(); c->SetValue(1); EXPECT_EQ(c->Value(), 1); break;
           }
         };
       },
       {1, 0, 1, 0, 0, 0, 0}},
      {"OptionButton",
       [](Rig& r) -> std::function<void(Act)> {
         auto o = std::make_shared<OptionButton>("o");
         r.Add(*o);
         o->OnClick = [&r] { ++r.events; };
         return [o, &r](Act a) {
           switch (a) {
             case Act::CodeChange: o->SetValue(true); break;
             case Act::CodeSame: o->SetValue(false); break;
             case Act::User: o->UserClick(); o->UserClick(); break;  // a second click: no event
             case Act::UserHidden: o->SetVisible(false); o->UserClick(); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); o->UserClick(); break;
             case Act::UserDisabled: o->SetEnabled(false); o->UserClick(); break;
             case Act::AfterUnload: r.form.Unload(); o->SetValue(true); break;
           }
         };
       },
       {1, 0, 1, 0, 0, 0, 0}},
      {"TextBox",
       [](Rig& r) -> std::function<void(Act)> {
         auto t = std::make_shared<TextBox>("t");
         r.Add(*t);
         t->OnChange = [&r] { ++r.events; };
         return [t, &r](Act a) {
           switch (a) {
             case Act::CodeChange: t->SetText("x"); break;
             case Act::CodeSame: t->SetText(""); break;
             case Act::User: t->UserType("ab"); EXPECT_EQ(t->Text(), "ab"); break;  // two changes
             case Act::UserHidden: t->SetVisible(false); t->UserType("a"); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); t->UserType("a"); break;
             case Act::UserDisabled: t->SetLocked(true); t->UserType("a"); EXPECT_EQ(t->Text(), ""); break;
             case Act::AfterUnload: r.form.Unload(); t->SetText("x"); break;
           }
         };
       },
       {1, 0, 2, 0, 0, 0, 0}},
      {"HScrollBar",
       [](Rig& r) -> std::function<void(Act)> {
         auto s = std::make_shared<HScrollBar>("s");
         s->SetRange(1, 30);
         r.Add(*s);
         s->OnChange = [&r] { ++r.events; };
         return [s, &r](Act a) {
           switch (a) {
             case Act::CodeChange: s->SetValue(12); break;
             case Act::CodeSame: s->SetValue(1); s->SetValue(-5); break;  // clamped to 1: unchanged
             case Act::User: s->UserSetValue(40); EXPECT_EQ(s->Value(), 30); break;
             case Act::UserHidden: s->SetVisible(false); s->UserSetValue(5); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); s->UserSetValue(5); break;
             case Act::UserDisabled: s->SetEnabled(false); s->UserSetValue(5); break;
             case Act::AfterUnload: r.form.Unload(); s->SetValue(7); break;
           }
         };
       },
       {1, 0, 1, 0, 0, 0, 0}},
      {"ComboBox",
       [](Rig& r) -> std::function<void(Act)> {
         auto c = std::make_shared<ComboBox>("c");
         c->AddItem("a");
         c->AddItem("b");
         r.Add(*c);
         c->OnClick = [&r] { ++r.events; };
         return [c, &r](Act a) {
           switch (a) {
             case Act::CodeChange: c->SetListIndex(1); break;
             case Act::CodeSame: c->SetListIndex(-1); c->SetListIndex(5); break;
             // The user's choice raises Click even for the entry already chosen.
             case Act::User: c->UserSelect(0); c->UserSelect(0); break;
             case Act::UserHidden: c->SetVisible(false); c->UserSelect(1); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); c->UserSelect(1); break;
             case Act::UserDisabled: c->SetEnabled(false); c->UserSelect(1); break;
             case Act::AfterUnload: r.form.Unload(); c->SetListIndex(1); break;
           }
         };
       },
       {1, 0, 2, 0, 0, 0, 0}},
      {"TabControl",
       [](Rig& r) -> std::function<void(Act)> {
         auto t = std::make_shared<TabControl>("t", 2);
         r.Add(*t);
         t->OnClick = [&r](int previous) { EXPECT_EQ(previous, 0); ++r.events; };
         return [t, &r](Act a) {
           switch (a) {
             case Act::CodeChange: t->SetTab(1); break;
             case Act::CodeSame: t->SetTab(0); t->SetTab(2); break;
             case Act::User: t->UserSelectTab(1); break;
             case Act::UserHidden: t->SetVisible(false); t->UserSelectTab(1); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); t->UserSelectTab(1); break;
             case Act::UserDisabled: t->SetEnabled(false); t->UserSelectTab(1); break;
             case Act::AfterUnload: r.form.Unload(); t->SetTab(1); break;
           }
         };
       },
       {1, 0, 1, 0, 0, 0, 0}},
      {"MenuEntry",
       [](Rig& r) -> std::function<void(Act)> {
         auto m = std::make_shared<MenuEntry>("m");
         r.Add(*m);
         m->OnClick = [&r] { ++r.events; };
         return [m, &r](Act a) {
           switch (a) {
             case Act::CodeChange: m->SetChecked(true); m->Click(); break;  // ticking raises nothing
             case Act::CodeSame: m->SetChecked(false); break;
             case Act::User: m->UserClick(); EXPECT_FALSE(m->Checked()); break;  // never ticks itself
             case Act::UserHidden: m->SetVisible(false); m->UserClick(); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); m->UserClick(); break;
             case Act::UserDisabled: m->SetEnabled(false); m->UserClick(); break;
             case Act::AfterUnload: r.form.Unload(); m->Click(); break;
           }
         };
       },
       {1, 0, 1, 0, 0, 0, 0}},
      {"CommandButton",
       [](Rig& r) -> std::function<void(Act)> {
         auto b = std::make_shared<CommandButton>("b");
         r.Add(*b);
         b->OnClick = [&r] { ++r.events; };
         return [b, &r](Act a) {
           switch (a) {
             case Act::CodeChange: b->Click(); break;
             case Act::CodeSame: break;
             case Act::User: b->UserClick(); break;
             case Act::UserHidden: b->SetVisible(false); b->UserClick(); break;
             case Act::UserInHiddenFrame: r.frame.SetVisible(false); b->UserClick(); break;
             case Act::UserDisabled: b->SetEnabled(false); b->UserClick(); break;
             case Act::AfterUnload: r.form.Unload(); b->Click(); break;
           }
         };
       },
       {1, 0, 1, 0, 0, 0, 0}},
  };
}

TEST(FormsRules, EventsByControlKindAndCause) {
  const Act acts[] = {Act::CodeChange, Act::CodeSame, Act::User, Act::UserHidden,
                      Act::UserInHiddenFrame, Act::UserDisabled, Act::AfterUnload};
  const char* actNames[] = {"code change", "code same", "user", "user hidden",
                            "user in hidden frame", "user disabled", "after unload"};
  for (const Kind& k : Kinds()) {
    for (size_t i = 0; i < std::size(acts); ++i) {
      Rig r;
      auto act = k.make(r);
      r.Start();
      act(acts[i]);
      EXPECT_EQ(r.events, k.expected[i]) << k.name << ", " << actNames[i];
    }
  }
}

TEST(FormsRules, NothingIsRaisedBeforeTheFormLoads) {
  Form f("F");
  CheckBox c("c");
  f.Adopt(c);
  int n = 0;
  c.OnClick = [&] { ++n; };
  c.SetValue(1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(c.Value(), 1);
  c.UserClick();  // the form is not shown yet
  EXPECT_EQ(c.Value(), 1);
}

TEST(FormsRules, OptionGroupClearsSiblingsSilentlyAndNestsHandlers) {
  Rig r;
  OptionButton a("a"), b("b"), c("c");
  std::vector<OptionButton*> group{&a, &b, &c};
  CheckBox side("side");
  std::vector<std::string> trace;
  for (OptionButton* o : group) {
    o->SetGroup(&group);
    r.Add(*o);
    o->OnClick = [&trace, o, &side] {
      trace.push_back(o->Name() + ":in");
      side.SetValue(side.Value() == 1 ? 0 : 1);  // nested: runs at once
      trace.push_back(o->Name() + ":out");
    };
  }
  r.Add(side);
  side.OnClick = [&trace] { trace.push_back("side"); };
  r.Start();
  a.SetValue(true);
  b.UserClick();
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  b.SetValue(false);  // clearing from code raises nothing
  EXPECT_EQ(trace, (std::vector<std::string>{"a:in", "side", "a:out", "b:in", "side", "b:out"}));
}

TEST(FormsRules, TypingTakeBackRemovesOnlyTheUsersCharacter) {
  Rig r;
  TextBox box("box");
  r.Add(box);
  std::vector<std::string> seen;
  // A filter that accepts only digits and takes back anything else the user types.
  box.OnChange = [&] {
    seen.push_back(box.Text());
    bool ok = box.Text().find_first_not_of("0123456789") == std::string::npos;
    if (!ok) box.TakeBackTyping();
  };
  r.Start();
  box.UserType("1a2");
  EXPECT_EQ(box.Text(), "12");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1a", "1", "12"}));
  box.SetText("x9");  // from code: left as it is
  EXPECT_EQ(box.Text(), "x9");
  // An edit in the middle (the widget's path): the character before the caret goes.
  box.SetText("15");
  box.UserEdit("1b5", 2);
  EXPECT_EQ(box.Text(), "15");
  EXPECT_EQ(box.SelStart(), 1u);
  // A pasted run of bad characters is taken back one by one until the text passes.
  box.SetText("");
  box.UserEdit("zz", 2);
  EXPECT_EQ(box.Text(), "");
}

TEST(FormsRules, MaxLengthStopsTypingAndCutsWhatThePasteBrings) {
  Rig r;
  TextBox box("box");
  r.Add(box);
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetMaxLength(5);
  r.Start();
  box.UserType("abcdefg");  // typing stops at five characters
  EXPECT_EQ(box.Text(), "abcde");
  EXPECT_EQ(changes, 5);
  // A paste at the caret (the widget's path) keeps the first characters it brings.
  box.SetText("ab");
  box.SetSelStart(1);
  box.UserEdit("aXYZWVb", 6);
  EXPECT_EQ(box.Text(), "aXYZb");
  EXPECT_EQ(box.SelStart(), 4u);
  // Characters, not bytes, and never half of one.
  box.SetText("");
  box.UserEdit("顶点数据出错", 18);
  EXPECT_EQ(box.Text(), "顶点数据出");
  // The program may set a longer text; the user can shorten it, not lengthen it.
  box.SetText("0123456789");
  EXPECT_EQ(box.Text(), "0123456789");
  box.UserType("x");
  EXPECT_EQ(box.Text(), "0123456789");
  box.UserEdit("01234x56789", 6);
  EXPECT_EQ(box.Text(), "0123456789");
  EXPECT_EQ(box.SelStart(), 5u);  // where the paste began
  box.SetSelStart(10);
  box.UserBackspace();
  EXPECT_EQ(box.Text(), "012345678");
  box.UserEdit("0123y5678", 5);  // a replacement of the same length stays
  EXPECT_EQ(box.Text(), "0123y5678");
  // No limit: nothing is cut.
  box.SetMaxLength(0);
  box.UserEdit(std::string(100000, 'z'), 100000);
  EXPECT_EQ(box.Text().size(), 100000u);
}

TEST(FormsRules, TabPagesTakeGesturesOnlyInFront) {
  Form f("F");
  TabControl tabs("tabs", 2);
  f.Adopt(tabs);
  CheckBox onPage1("p1");
  onPage1.SetParent(&tabs.Page(1));
  f.Adopt(onPage1);
  f.Load();
  f.Show();
  onPage1.UserClick();
  EXPECT_EQ(onPage1.Value(), 0);  // tab 0 is in front
  onPage1.SetValue(1);            // code may still set it
  EXPECT_EQ(onPage1.Value(), 1);
  tabs.UserSelectTab(1);
  onPage1.UserClick();
  EXPECT_EQ(onPage1.Value(), 0);
  EXPECT_TRUE(onPage1.Visible());  // its own property is untouched
}

TEST(FormsRules, UnloadedFormIsDeadAndNeverReloaded) {
  Form f("F");
  int loads = 0, unloads = 0;
  f.OnLoad = [&] { ++loads; };
  f.OnUnload = [&](bool*) { ++unloads; };
  f.Show();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(loads, 1);
  f.Unload();
  f.Show();
  f.Load();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(f.Visible());
  // A cancelled unload keeps the form alive.
  Form g("G");
  g.OnUnload = [](bool* cancel) { *cancel = true; };
  g.Show();
  EXPECT_FALSE(g.Unload());
  EXPECT_FALSE(g.Unloaded());
}

TEST(FormsRules, PictureBoxResizeAndFocus) {
  Rig r;
  PictureBox p("p");
  r.Add(p);
  int resized = 0;
  p.OnResize = [&] { ++resized; };
  r.Start();
  p.Move(0, 0, 150, 150);
  p.Move(15, 15, 150, 150);  // moved, same size
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(p.ScaleWidth(), 10);
  p.SetFocus();
  EXPECT_TRUE(p.HasFocus());
  p.SetVisible(false);
  TextBox t("t");
  r.Add(t);
  t.SetFocus();
  EXPECT_TRUE(t.HasFocus());
}

TEST(FormsRules, ControlArrayKeepsSparseIndices) {
  ControlArray<Frame> frames("Frame1", {0, 1, 2, 3, 4, 5, 7});
  EXPECT_TRUE(frames.Has(7));
  EXPECT_FALSE(frames.Has(6));
  EXPECT_FALSE(frames.Has(8));
  EXPECT_EQ(frames(7).Index(), 7);
  EXPECT_EQ(frames(7).Name(), "Frame1");
  int n = 0;
  frames.ForEach([&](Frame&) { ++n; });
  EXPECT_EQ(n, 7);
}

}  // namespace
