// The main window's file commands without widgets: Open restoring the panel, the mode and
// the view for each kind; Save with its extension and replace rules; the image export from
// the view's widget.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

#include "files/file_dialogs.h"
#include "files/graph_file.h"
#include "files/graph_section.h"
#include "platform/atomic_file.h"
#include "platform/gbk.h"
#include "platform/gl/view_widget.h"
#include "support/qt_app.h"
#include "ui/window_rig.h"

namespace velmora::ui {
namespace {

using platform::MsgAnswer;

std::string Fixture(const std::string& name) {
  return std::string(VELMORA_SOURCE_DIR) + "/tests/files/fixtures/" + name;
}

// A fixture file's text in UTF-8.
std::string FixtureText(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(Fixture(name), bytes));
  return gbk::ToUtf8(bytes).value_or("");
}

class FileCommandsTest : public testing::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    folder_ = ::testing::TempDir() + "velmora_file_commands_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ::mkdir(folder_.c_str(), 0755);
  }
  void TearDown() override {
    for (const std::string& f : made_) std::remove(f.c_str());
    ::rmdir(folder_.c_str());
    if (!other_.empty()) std::filesystem::remove_all(other_);
    WindowRig::TearDown();
  }
  // A path in the test's folder, removed at the end.
  std::string Temp(const std::string& name) {
    made_.push_back(folder_ + "/" + name);
    return made_.back();
  }
  // Writes `text` (UTF-8) as a GBK file in the test's folder.
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::string path = Temp(name);
    EXPECT_TRUE(platform::WriteFileAtomically(path, *gbk::FromUtf8(text)));
    return path;
  }
  void Open(const std::string& path) {
    services.fileDialogs.answers.push_back(path);
    w->menuOpenFile_Click();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : services.messages.shown) texts.push_back(m.text);
    return texts;
  }
  // The names in the test's folder, sorted.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }

  // A second folder beside the test's own, removed at the end.
  std::string OtherFolder() {
    other_ = folder_ + "_other";
    std::filesystem::create_directory(other_);
    return other_;
  }
  // Writes `bytes` to a file in the test's folder as another program would, and makes it
  // look unchanged for two minutes when `aged`.
  std::string PlainFile(const std::string& name, const std::string& bytes, bool aged) {
    const std::string path = Temp(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr) << path;
    if (f) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    if (aged) {
      struct timespec times[2];
      ::clock_gettime(CLOCK_REALTIME, &times[0]);
      times[0].tv_sec -= 120;
      times[1] = times[0];
      EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    return path;
  }

  std::string folder_, other_;
  std::vector<std::string> made_;
};

TEST_F(FileCommandsTest, OpenImplicitFileRestoresThePanelAndPlacesTheSolid) {
  w->SSTab1.SetTab(1);
  w->optCood(2).SetValue(true);
  w->Check1(1).SetValue(1);
  const int rebuilds = calls.rebuild;
  Open(Fixture("implicit_tetrahedron.vmg"));

  EXPECT_TRUE(services.messages.shown.empty());
  const auto& request = services.fileDialogs.requests.back();
  EXPECT_EQ(request.title, "Open File");
  EXPECT_EQ(request.filter, "Graph File (*.vmg);;所有文件(*.*)");
  EXPECT_FALSE(request.save);

  EXPECT_TRUE(w->optCood(0).Value());
  EXPECT_FALSE(w->optCood(2).Value());
  EXPECT_EQ(w->Text3.Text(), "x^2+y^2+z^2-1=0");
  EXPECT_EQ(eval::evalState().ExprA, "(x)^2+(y)^2+(z)^2-1");
  EXPECT_EQ(w->Text1(0).Text(), "-2");
  EXPECT_EQ(w->Text1(2).Text(), "-.5");
  EXPECT_EQ(w->Text2(1).Text(), " 1.5");
  EXPECT_EQ(w->Text2(2).Text(), " 2.25");
  EXPECT_EQ(w->chkXYZ.Value(), 0);
  EXPECT_EQ(w->Hscroll1(0).Value(), 10);
  EXPECT_EQ(w->Hscroll1(2).Value(), 14);
  EXPECT_EQ(w->state.BorderMaxLabel, "(1,0.5,1.25)");
  EXPECT_EQ(w->state.BorderMinLabel, "(-1,-0.5,0)");
  EXPECT_EQ(w->lblTime.Caption(), "计算时间：0ms");
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量：4");
  EXPECT_EQ(w->lblTNum.Caption(), "三角形数量：4");
  EXPECT_EQ(w->lblPN.Caption(), "多边形数量：2");
  EXPECT_EQ(w->chkStyle(0).Value(), 1);
  EXPECT_EQ(w->chkStyle(2).Value(), 0);
  EXPECT_FALSE(w->chkStyle(3).Enabled());
  EXPECT_FALSE(w->state.ParamMode);
  EXPECT_TRUE(w->optBase.Value());
  EXPECT_EQ(w->SSTab1.Tab(), 0);
  EXPECT_EQ(w->Check1(1).Value(), 0);
  EXPECT_TRUE(eval::evalState().UseParser);
  EXPECT_FALSE(eval::evalState().UseExprB);
  EXPECT_GT(calls.rebuild, rebuilds);

  // Placed as a plot: the box centre at the origin, 4 over the largest region range (4).
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  EXPECT_EQ(a.Scale, 1);
  EXPECT_DOUBLE_EQ(a.OffsetZ, -0.625);
  EXPECT_DOUBLE_EQ(a.Vertices[3].Z, 0.625);
  EXPECT_DOUBLE_EQ(a.Vertices[1].X, 1);
}

// Calculate Value after opening evaluates the opened formula, prepared as Plot A prepares it.
TEST_F(FileCommandsTest, CalculateValueUsesTheOpenedFormula) {
  w->chkUseMyEngine.SetValue(0);  // the example evaluator, until a file is opened
  Open(Fixture("implicit_tetrahedron.vmg"));
  w->txtVar1.SetText("0");
  w->txtVar2.SetText("0");
  w->Option1(0).SetValue(true);  // the line parallel to z through x = 0, y = 0
  w->Command2_Click();
  ASSERT_EQ(w->List1.ListCount(), 1);
  EXPECT_EQ(w->List1.List(0), "1.000");  // z^2 - 1 = 0 within z -0.5 .. 2.25
}

// A formula of a megabyte of letters opens at once: its preparation does no work beyond the
// parser's limit, and its evaluation fails as the parser fails it.
TEST_F(FileCommandsTest, FormulasBeyondTheParserAreRefusedAndLongBlanksSqueezedOut) {
  // A formula of a megabyte, which the parser could not read: a bad file, and the window
  // keeps what it showed.
  const std::string tetrahedron = FixtureText("implicit_tetrahedron.vmg");
  const std::string stored = "Expression=x^2+y^2+z^2-1";
  auto withExpression = [&](const std::string& expression) {
    std::string text = tetrahedron;
    text.replace(text.find(stored), stored.size(), "Expression=" + expression);
    return text;
  };
  std::string megabyte = "z";
  for (int i = 0; i < 250000; ++i) megabyte += "+0*x";
  const std::string text3 = w->Text3.Text(), exprA = eval::evalState().ExprA;
  Open(WriteFile("megabyte.vmg", withExpression(megabyte)));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Fail in opening file."}));
  EXPECT_EQ(w->Text3.Text(), text3);
  EXPECT_EQ(eval::evalState().ExprA, exprA);
  EXPECT_EQ(mesh::graphs().SolidA.VerticesNumber, 0);
  services.messages.shown.clear();

  // A formula that only its blanks make longer than the box takes: shown without them, and
  // prepared as Plot A prepares it.
  const std::string blanks(eval::Class1::kMaxTextLength, ' ');
  Open(WriteFile("blanks.vmg", withExpression("x^2+y^2" + blanks + "+z^2-1")));
  EXPECT_TRUE(services.messages.shown.empty()) << Messages().front();
  EXPECT_EQ(w->Text3.Text(), "x^2+y^2+z^2-1=0");
  EXPECT_EQ(eval::evalState().ExprA, "(x)^2+(y)^2+(z)^2-1");
  EXPECT_EQ(mesh::graphs().SolidA.VerticesNumber, 4);
  // One that fits the box is shown as stored, blanks and all.
  Open(WriteFile("some_blanks.vmg", withExpression("x^2 + y^2 + z^2 - 1")));
  EXPECT_EQ(w->Text3.Text(), "x^2 + y^2 + z^2 - 1=0");

  // A parametric component the same way.
  std::string curve = FixtureText("curve_line.vmg");
  curve.replace(curve.find("FunctionX=4*t+1"), 15, "FunctionX=4*t" + blanks + "+1");
  Open(WriteFile("curve.vmg", curve));
  EXPECT_TRUE(services.messages.shown.empty()) << Messages().front();
  EXPECT_EQ(w->txtFunction(0).Text(), "4*t+1");
  EXPECT_TRUE(mesh::graphs().ParamCurve.X.Expression == "4*t" + blanks + "+1");
}

TEST_F(FileCommandsTest, OpenCylinderFileTakesItsRadiansAndScalesByTheDiagonal) {
  w->optCood(1).SetValue(true);
  w->chkUseDegree.SetValue(1);
  Open(Fixture("implicit_cylinder.vmg"));
  EXPECT_TRUE(w->optCood(1).Value());
  EXPECT_EQ(w->chkUseDegree.Value(), 0);
  EXPECT_EQ(w->Text2(1).Text(), " 6.28318530717959");
  EXPECT_EQ(w->Text3.Text(), "(x)-1=0");
  EXPECT_EQ(w->txtCondition.Text(), "1-x=0");
  EXPECT_EQ(w->state.PanelCoordinate, 1);
  // Box x -1..1, y 0..1, z -1..1: diagonal 3.
  EXPECT_DOUBLE_EQ(mesh::graphs().SolidA.Scale, 4.0 / 3);
}

TEST_F(FileCommandsTest, OpenSurfaceFileFrontsTheParametricTab) {
  w->chkUseDegree2.SetValue(1);
  ASSERT_EQ(w->SSTab1.Tab(), 0);
  const int paints = calls.paint;
  Open(Fixture("param_plane.vmg"));
  EXPECT_TRUE(services.messages.shown.empty());
  EXPECT_EQ(w->SSTab1.Tab(), 1);
  EXPECT_EQ(w->txtFunction(0).Text(), "u");
  EXPECT_EQ(w->txtFunction(2).Text(), "u*v");
  EXPECT_EQ(w->chkUseDegree2.Value(), 0);
  EXPECT_EQ(w->Text1(3).Text(), "-1.00");
  EXPECT_EQ(w->Text2(3).Text(), "1.00");
  EXPECT_EQ(w->Text1(4).Text(), "0.00");
  EXPECT_EQ(w->Text2(4).Text(), "0.50");
  EXPECT_EQ(w->HScroll3(0).Value(), 2);
  EXPECT_EQ(w->HScroll3(1).Value(), 1);
  EXPECT_EQ(w->chkv.Value(), 1);
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量: 6");
  EXPECT_EQ(w->lblPN.Caption(), "多边形数量: 2");
  EXPECT_EQ(w->lblTime.Caption(), "计算时间:0 ms");
  EXPECT_EQ(w->lblTNum.Caption(), "");
  EXPECT_TRUE(w->state.ParamMode);
  EXPECT_FALSE(w->state.ParamIsCurve);
  EXPECT_TRUE(w->optPara.Value());
  EXPECT_EQ(w->Check1(1).Value(), 1);
  EXPECT_GT(calls.paint, paints);
}

TEST_F(FileCommandsTest, OpenCurveFileKeepsTheSecondParameterAndShowsTheCurve) {
  w->chkUseDegree2.SetValue(1);
  w->Text1(4).SetText("10.0");
  w->Text2(4).SetText("350.0");
  w->Check1(1).SetValue(0);
  Open(Fixture("curve_line.vmg"));
  EXPECT_EQ(w->chkv.Value(), 0);
  EXPECT_EQ(w->chkUseDegree2.Value(), 0);
  EXPECT_EQ(w->Text1(3).Text(), "-1");
  EXPECT_EQ(w->Text2(3).Text(), "1");
  EXPECT_EQ(w->Text1(4).Text(), "10.0");  // neither written nor converted
  EXPECT_EQ(w->Text2(4).Text(), "350.0");
  EXPECT_EQ(w->HScroll3(0).Value(), 2);
  EXPECT_EQ(w->lblPN.Caption(), "线段数量: 2");
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量: 3");
  EXPECT_TRUE(w->state.ParamIsCurve);
  EXPECT_TRUE(w->state.ParamMode);
  EXPECT_EQ(w->SSTab1.Tab(), 1);
  // Shown in Line mode too, as after a computed curve.
  EXPECT_EQ(w->Check1(1).Value(), 1);
}

TEST_F(FileCommandsTest, FailedOpenChangesNothing) {
  Open(Fixture("implicit_tetrahedron.vmg"));
  const std::string before = *files::GraphFileBytes(mesh::graphs(), 0, files::WriteTime{});
  const std::string text = w->Text3.Text(), bound = w->Text1(0).Text();
  w->Check1(1).SetValue(1);
  const int rebuilds = calls.rebuild;

  std::string bad = FixtureText("curve_line.vmg");
  bad.replace(bad.find("Type=2"), 6, "Type=3");
  services.messages.shown.clear();
  Open(WriteFile("kind3.vmg", bad));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"It is the unknown form of function.",
                                                  "Fail in opening file."}));
  // Cancel at a row message.
  std::string badRow = FixtureText("curve_line.vmg");
  badRow.replace(badRow.find("1,1,2"), 5, "1,1,2,3");
  services.messages.Answer(MsgAnswer::Cancel);
  Open(WriteFile("badrow.vmg", badRow));
  // A file that does not exist.
  Open(folder_ + "/missing.vmg");
  // The dialog cancelled.
  w->menuOpenFile_Click();

  EXPECT_EQ(Messages().back(), "Fail in opening file.");
  EXPECT_EQ(*files::GraphFileBytes(mesh::graphs(), 0, files::WriteTime{}), before);
  EXPECT_EQ(w->Text3.Text(), text);
  EXPECT_EQ(w->Text1(0).Text(), bound);
  EXPECT_EQ(w->Check1(1).Value(), 1);
  EXPECT_FALSE(w->state.ParamMode);
  EXPECT_EQ(calls.rebuild, rebuilds);
}

// Memory running out while a file is read: "Fail in opening file." and everything shown stays.
TEST_F(FileCommandsTest, AllocationFailureInOpenChangesNothing) {
  Open(Fixture("implicit_tetrahedron.vmg"));
  const std::string before = *files::GraphFileBytes(mesh::graphs(), 0, files::WriteTime{});
  const std::string text = w->Text3.Text(), label = w->lblVNum.Caption();
  const int rebuilds = calls.rebuild, tab = w->SSTab1.Tab();
  services.messages.shown.clear();
  for (const char* name : {"param_plane.vmg", "curve_line.vmg", "implicit_cylinder.vmg"}) {
    SCOPED_TRACE(name);
    // The block after the file's text: the record's arrays.
    int blocks = 0;
    files::allocationProbe = [&blocks](size_t) {
      if (++blocks == 2) throw std::bad_alloc();
    };
    Open(Fixture(name));
    files::allocationProbe = nullptr;
    EXPECT_EQ(blocks, 2);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>(3, "Fail in opening file."));
  EXPECT_EQ(*files::GraphFileBytes(mesh::graphs(), 0, files::WriteTime{}), before);
  EXPECT_EQ(mesh::graphs().ParamSurface.VerticesNumber, 0);
  EXPECT_EQ(mesh::graphs().ParamCurve.VerticesNumber, 0);
  EXPECT_EQ(w->Text3.Text(), text);
  EXPECT_EQ(w->lblVNum.Caption(), label);
  EXPECT_FALSE(w->state.ParamMode);
  EXPECT_EQ(w->SSTab1.Tab(), tab);
  EXPECT_EQ(calls.rebuild, rebuilds);
}

TEST_F(FileCommandsTest, HeadOnlyImplicitFileOpensWithScaleOne) {
  Open(WriteFile("head.vmg", "[Surface]\r\nType=0\r\n"));
  EXPECT_TRUE(services.messages.shown.empty());
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  EXPECT_EQ(a.Scale, 1);
  EXPECT_EQ(a.VerticesNumber, 0);
  EXPECT_EQ(w->Text3.Text(), "=0");
  // The file's grid counts of 0 are kept to the scroll bars' range.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w->Hscroll1(i).Value(), 1);
  EXPECT_EQ(w->state.BorderMaxLabel, "(0,0,0)");
}

TEST_F(FileCommandsTest, LargeImplicitFileLeavesSoftwareMode) {
  w->state.SoftwareMode = true;
  w->menuSf.SetChecked(true);
  w->menuOG.SetChecked(false);
  std::string text = "[Surface]\r\nType=0\r\n[Function Definition]\r\nX1=-1\r\nX2=1\r\n";
  text += "[Data]\r\nVerticesNumber=30001\r\n[VerticesData]\r\n";
  for (int i = 0; i < 30001; ++i) text += std::to_string(i) + ",0,0,0,0,0,1,0\r\n";
  Open(WriteFile("large.vmg", text));
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "顶点或三角形数目太多，启用OpenGL模式.");
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_TRUE(w->menuOG.Checked());
  EXPECT_EQ(mesh::graphs().SolidA.VerticesNumber, 30001);
}

// ---- Save ----

class SaveCommandTest : public FileCommandsTest {
 protected:
  void Save(const std::string& path) {
    services.fileDialogs.answers.push_back(path);
    w->menuSave_Click();
  }
  std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
};

TEST_F(SaveCommandTest, NothingToSave) {
  w->menuSave_Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"None is requirted to save."}));
  EXPECT_TRUE(services.fileDialogs.requests.empty());
  // The curve is shown and has no vertices, whatever Solid A has.
  Open(Fixture("implicit_tetrahedron.vmg"));
  w->state.ParamMode = true;
  w->state.ParamIsCurve = true;
  services.messages.shown.clear();
  w->menuSave_Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"None is requirted to save."}));
}

TEST_F(SaveCommandTest, SavesTheShownKindWithItsExtension) {
  Open(Fixture("param_plane.vmg"));
  services.messages.shown.clear();
  Save(folder_ + "/plane");
  const std::string path = Temp("plane.vmg");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"File has be saved."}));
  const auto& request = services.fileDialogs.requests.back();
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.title, "Save File");
  EXPECT_EQ(request.filter, "Graph File (*.vmg)");
  // The same bytes as the fixture, apart from the time of writing.
  std::string saved = Read(path), fixture = Read(Fixture("param_plane.vmg"));
  auto body = [](const std::string& s) { return s.substr(s.find("\r\n\r\n[Surface]")); };
  EXPECT_EQ(body(saved), body(fixture));

  // An opened implicit solid, placed in the display space, is saved in data coordinates.
  Open(Fixture("implicit_tetrahedron.vmg"));
  Save(Temp("solid.vmg"));
  EXPECT_EQ(body(Read(folder_ + "/solid.vmg")), body(Read(Fixture("implicit_tetrahedron.vmg"))));

  // A name in capitals keeps its extension.
  services.messages.shown.clear();
  Save(Temp("PLANE.VMG"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"File has be saved."}));
  EXPECT_TRUE(files::FileExists(folder_ + "/PLANE.VMG"));
  EXPECT_FALSE(files::FileExists(folder_ + "/PLANE.VMG.vmg"));
}

TEST_F(SaveCommandTest, OpenedParametricGraphsPlotAgainAsTheyWereSaved) {
  // Plotted under one parameter option, saved, opened while another option is selected:
  // "Plot In Paramater" then recomputes the same vertices.
  struct Case {
    forms::OptionButton Fom3d::*plotted;
    forms::OptionButton Fom3d::*before_open;
    int surface;  // the "激活参数v" box
    const char* formulas[3];
    const char* name;
  } cases[] = {
      {&Fom3d::Option4, &Fom3d::Option2, 0, {"cos(t)", "sin(t)", "t/5"}, "curve_t"},
      {&Fom3d::Option4, &Fom3d::Option3, 0, {"cos t", "sint", "T/5"}, "curve_t_blanks"},
      {&Fom3d::Option2, &Fom3d::Option4, 0, {"cos(u)", "u", "exp(u)"}, "curve_u"},
      {&Fom3d::Option3, &Fom3d::Option4, 0, {"x", "x*x", "exp(x)"}, "curve_x"},
      {&Fom3d::Option2, &Fom3d::Option4, 1, {"cos(u)*cos(v)", "cosu*sinv", "sin(u)"}, "surface_uv"},
      {&Fom3d::Option3, &Fom3d::Option2, 1, {"x", "y", "x*y+exp(x)"}, "surface_xy"},
      {&Fom3d::Option2, &Fom3d::Option3, 1, {"u", "v", "1"}, "surface_uv_plane"},
  };
  w->SSTab1.SetTab(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (w.get()->*c.plotted).SetValue(true);
    w->chkv.SetValue(c.surface);
    w->chkUseDegree2.SetValue(0);
    for (int i = 0; i < 3; ++i) w->txtFunction(i).SetText(c.formulas[i]);
    w->Text1(3).SetText("0");
    w->Text2(3).SetText("6.28");
    w->Text1(4).SetText("-1.00");
    w->Text2(4).SetText("1.00");
    w->HScroll3(0).SetValue(12);
    w->HScroll3(1).SetValue(7);
    w->Command5.Click();
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    const bool curve = c.surface == 0;
    auto vertices = [curve] {
      const mesh::GraphRecords& g = mesh::graphs();
      return curve ? g.ParamCurve.Vertices : g.ParamSurface.Vertices;
    };
    const std::vector<mesh::GraphVertex> plotted = vertices();
    ASSERT_GT(plotted.size(), 10u);
    Save(Temp(std::string(c.name) + ".vmg"));
    ASSERT_EQ(Messages(), (std::vector<std::string>{"File has be saved."}));
    services.messages.shown.clear();

    (w.get()->*c.before_open).SetValue(true);
    Open(folder_ + "/" + c.name + ".vmg");
    EXPECT_TRUE((w.get()->*c.plotted).Value());
    w->Command5.Click();
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(w->state.ParamIsCurve, curve);
    const std::vector<mesh::GraphVertex> again = vertices();
    ASSERT_EQ(again.size(), plotted.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(again[i].Flag, plotted[i].Flag) << i;
      EXPECT_EQ(again[i].X, plotted[i].X) << i;
      EXPECT_EQ(again[i].Y, plotted[i].Y) << i;
      EXPECT_EQ(again[i].Z, plotted[i].Z) << i;
    }
  }
  // The "t" option names one parameter: the second one's bounds are hidden again.
  Open(folder_ + "/curve_t.vmg");
  EXPECT_EQ(w->Label15(0).Caption(), "t");
  EXPECT_FALSE(w->Text1(4).Visible());
}

TEST_F(SaveCommandTest, AsksBeforeReplacing) {
  Open(Fixture("curve_line.vmg"));
  const std::string path = Temp("old.vmg");
  ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
  services.messages.shown.clear();
  services.messages.Answer(MsgAnswer::Cancel);
  Save(path);
  ASSERT_EQ(services.messages.shown.size(), 1u);
  const auto& ask = services.messages.shown[0];
  EXPECT_EQ(ask.text, "File is existed. Replace it?");
  EXPECT_EQ(ask.title, "Graph File");
  EXPECT_EQ(ask.buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(ask.icon, platform::MsgIcon::Information);
  EXPECT_EQ(Read(path), "old");

  services.messages.shown.clear();
  Save(path);  // OK
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"File is existed. Replace it?", "File has be saved."}));
  mesh::ResetGraphRecords();
  EXPECT_EQ(files::ReadGraphFile(path), 2);
}

TEST_F(SaveCommandTest, FailedWriteKeepsTheOldFile) {
  Open(Fixture("implicit_tetrahedron.vmg"));
  mesh::graphs().SolidA.Vertices[0].NX = std::nan("");
  const std::string path = Temp("keep.vmg");
  ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
  services.messages.shown.clear();
  Save(path);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"File is existed. Replace it?",
                                                  files::kCannotSaveMessage,
                                                  "Fail in saving file!"}));
  EXPECT_EQ(Read(path), "old");
  // Cancelling the dialog writes nothing and says nothing.
  services.messages.shown.clear();
  w->menuSave_Click();
  EXPECT_TRUE(services.messages.shown.empty());
}

// Memory running out while the file is built: the writer's message, then the command's, the
// old file as it was and nothing else in its folder.
TEST_F(SaveCommandTest, AllocationFailureKeepsTheOldFile) {
  Open(Fixture("implicit_tetrahedron.vmg"));
  const std::string path = Temp("keep.vmg");
  ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
  services.messages.shown.clear();
  files::allocationProbe = [](size_t) { throw std::bad_alloc(); };
  Save(path);
  files::allocationProbe = nullptr;
  EXPECT_EQ(Messages(), (std::vector<std::string>{"File is existed. Replace it?",
                                                  files::kCannotSaveMessage,
                                                  "Fail in saving file!"}));
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"keep.vmg"});
}

// A saved new file has the mode the umask gives; a replaced one keeps its own.
TEST_F(SaveCommandTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  Open(Fixture("curve_line.vmg"));
  const mode_t saved = ::umask(027);
  const std::string path = Temp("curve.vmg");
  Save(path);
  EXPECT_EQ(ModeOf(path), 0640u);
  ::chmod(path.c_str(), 0604);
  Save(path);  // OK to the question
  ::umask(saved);
  EXPECT_EQ(ModeOf(path), 0604u);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"File has be saved.",
                                                  "File is existed. Replace it?",
                                                  "File has be saved."}));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"curve.vmg"});
}

// A save through a symbolic link asks about the name chosen when the file it names exists,
// writes that file, in its own folder, and leaves the link as it was; a dangling link creates
// its file without a question.
TEST_F(SaveCommandTest, SavingThroughALinkWritesTheFileItNames) {
  Open(Fixture("curve_line.vmg"));
  const std::string other = OtherFolder();
  const std::string real = other + "/real.vmg";
  ASSERT_TRUE(platform::WriteFileAtomically(real, "old"));
  const std::string link = Temp("mine.vmg");
  std::filesystem::create_symlink(real, link);
  const std::string dangling = Temp("new.vmg");
  std::filesystem::create_symlink("../" + std::filesystem::path(other).filename().string() +
                                      "/made.vmg",
                                  dangling);
  services.messages.shown.clear();
  Save(folder_ + "/mine");
  Save(folder_ + "/new");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"File is existed. Replace it?",
                                                  "File has be saved.", "File has be saved."}));
  for (const std::string& name : {link, dangling}) {
    EXPECT_TRUE(std::filesystem::is_symlink(name)) << name;
    mesh::ResetGraphRecords();
    EXPECT_EQ(files::ReadGraphFile(name), 2) << name;
  }
  EXPECT_EQ(std::filesystem::read_symlink(link), real);
  EXPECT_EQ(Read(real), Read(other + "/made.vmg"));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"mine.vmg", "new.vmg"}));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(other))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"made.vmg", "real.vmg"}));
}

// A save removes a temporary that an earlier save of the name left when it was killed, and
// nothing else of that name: a user's file, or a temporary another copy of the program is
// writing just now.
TEST_F(SaveCommandTest, RemovesOnlyStaleTemporariesOfEarlierSaves) {
  Open(Fixture("curve_line.vmg"));
  const std::string path = Temp("g.vmg");
  Save(path);
  const std::string graph = Read(path);
  const std::string stale = PlainFile(".g.vmg.tmp-Ab12Cd", graph.substr(0, 100), true);
  PlainFile(".g.vmg.tmp-Fresh1", graph, false);
  PlainFile(".g.vmg.tmp-Mine12", "my notes", true);
  services.messages.shown.clear();
  Save(path);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"File is existed. Replace it?", "File has be saved."}));
  EXPECT_EQ(FolderNames(),
            (std::vector<std::string>{".g.vmg.tmp-Fresh1", ".g.vmg.tmp-Mine12", "g.vmg"}));
  EXPECT_EQ(Read(folder_ + "/.g.vmg.tmp-Fresh1"), graph);
  EXPECT_EQ(Read(folder_ + "/.g.vmg.tmp-Mine12"), "my notes");
}

// ---- Image ----

class ImageCommandTest : public FileCommandsTest {
 protected:
  void SetUp() override {
    velmora::testing::EnsureApp();
    FileCommandsTest::SetUp();
    widget_ = std::make_unique<platform::gl::ViewWidget>(nullptr);
    widget_->resize(37, 21);
    w->controls.Picture1Surface = widget_.get();
    frame_ = QImage(37, 21, QImage::Format_RGB32);
    QPainter p(&frame_);
    p.fillRect(frame_.rect(), QColor(10, 20, 30));
    p.fillRect(QRect(5, 3, 11, 7), QColor(250, 128, 1));
    p.end();
    widget_->ShowFrame(frame_);
  }
  void TearDown() override {
    w->controls.Picture1Surface = nullptr;
    widget_.reset();
    FileCommandsTest::TearDown();
  }
  void Export(const std::string& path) {
    services.fileDialogs.answers.push_back(path);
    w->menuSaveP_Click();
  }
  std::unique_ptr<platform::gl::ViewWidget> widget_;
  QImage frame_;
};

TEST_F(ImageCommandTest, SavesTheViewAsA24BitBitmap) {
  const int resizes = calls.resize;
  Export(folder_ + "/view");
  const std::string path = Temp("view.bmp");
  EXPECT_TRUE(services.messages.shown.empty());
  EXPECT_EQ(calls.resize, resizes + 2);  // the view is redrawn twice before the capture
  EXPECT_EQ(services.fileDialogs.requests.back().filter, "Image File (*.bmp)");
  QImage saved(QString::fromStdString(path), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), frame_.size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), frame_);
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(uint8_t(bytes[28]), 24);

  // An existing file is replaced without a question, keeping its mode; ".BMP" is kept.
  const std::string upper = Temp("VIEW.BMP");
  ASSERT_TRUE(platform::WriteFileAtomically(upper, "old"));
  ::chmod(upper.c_str(), 0640);
  Export(upper);
  EXPECT_TRUE(services.messages.shown.empty());
  EXPECT_FALSE(QImage(QString::fromStdString(upper), "BMP").isNull());
  EXPECT_EQ(ModeOf(upper), 0640u);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"VIEW.BMP", "view.bmp"}));
}

TEST_F(ImageCommandTest, FailuresShowTheMessageAndKeepTheOldFile) {
  // Cancelled: nothing saved, nothing shown.
  w->menuSaveP_Click();
  EXPECT_TRUE(services.messages.shown.empty());
  // A folder that cannot be written.
  Export(folder_ + "/no/such/folder/x.bmp");
  EXPECT_EQ(Messages(), (std::vector<std::string>{files::kCannotSaveMessage}));
  // No view to capture: the old file stays.
  const std::string path = Temp("keep.bmp");
  ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
  w->controls.Picture1Surface = nullptr;
  services.messages.shown.clear();
  Export(path);
  EXPECT_EQ(Messages(), (std::vector<std::string>{files::kCannotSaveMessage}));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "old");
}

// The image export through a symbolic link writes the file the link names; a stale
// temporary of an earlier export of the name is removed, a user's file of that name is not.
TEST_F(ImageCommandTest, ExportThroughALinkWritesTheFileItNames) {
  const std::string other = OtherFolder();
  const std::string real = other + "/real.bmp";
  ASSERT_TRUE(platform::WriteFileAtomically(real, "old"));
  const std::string link = Temp("view.bmp");
  std::filesystem::create_symlink(real, link);
  PlainFile(".shot.bmp.tmp-Ab12Cd", "BM\x36\x10", true);
  PlainFile(".shot.bmp.tmp-Mine12", "my notes", true);
  Export(folder_ + "/view");
  Export(folder_ + "/shot");
  EXPECT_TRUE(services.messages.shown.empty());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), real);
  QImage saved(QString::fromStdString(real), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), frame_);
  Temp("shot.bmp");
  EXPECT_EQ(FolderNames(),
            (std::vector<std::string>{".shot.bmp.tmp-Mine12", "shot.bmp", "view.bmp"}));
}

}  // namespace
}  // namespace velmora::ui
