// The formula boxes of the real main window under the X server with texts far beyond what
// the parser reads: a quarter of a megabyte pasted into a box is cut to the box's length,
// and a graph file whose formula is a megabyte is refused, so the window goes on answering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstdio>
#include <string>

#include "platform/atomic_file.h"
#include "platform/forms/qt_form.h"
#include "support/qt_paste.h"
#include "ui/real_window_rig.h"

namespace velmora::ui {
namespace {

using FormulaBoxX = testing::RealWindowRig;

TEST_F(FormulaBoxX, PasteOfAQuarterMegabyteIsCutToTheBox) {
  auto* text3 = qobject_cast<QPlainTextEdit*>(forms::qt::WidgetOf(w->Text3));
  auto* component = qobject_cast<QLineEdit*>(forms::qt::WidgetOf(w->txtFunction(0)));
  ASSERT_NE(text3, nullptr);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->maxLength(), static_cast<int>(kFormulaBoxLength));
  for (forms::TextBox* box : {&w->Text3, &w->txtCondition, &w->txtFunction(1), &w->Text4(2)}) {
    EXPECT_EQ(box->MaxLength(), kFormulaBoxLength) << box->Name();
  }

  const QString quarterMegabyte(250 * 1024, QLatin1Char('x'));
  text3->selectAll();
  velmora::testing::PasteText(text3, quarterMegabyte);
  w->SSTab1.UserSelectTab(1);  // the components' page in front, so that they take the paste
  QApplication::processEvents();
  component->selectAll();
  velmora::testing::PasteText(component, quarterMegabyte);
  QApplication::processEvents();
  EXPECT_EQ(w->Text3.Text().size(), kFormulaBoxLength);
  EXPECT_EQ(text3->toPlainText().size(), static_cast<int>(kFormulaBoxLength));
  EXPECT_EQ(w->txtFunction(0).Text().size(), kFormulaBoxLength);
}

TEST_F(FormulaBoxX, GraphFileWithAMegabyteFormulaIsRefused) {
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(
      std::string(VELMORA_SOURCE_DIR) + "/tests/files/fixtures/implicit_tetrahedron.vmg", text));
  std::string formula = "z";
  for (int i = 0; i < 250000; ++i) formula += "+0*x";
  const std::string stored = "Expression=x^2+y^2+z^2-1";
  text.replace(text.find(stored), stored.size(), "Expression=" + formula);
  const std::string path = ::testing::TempDir() + "velmora_megabyte_formula.vmg";
  ASSERT_TRUE(platform::WriteFileAtomically(path, text));
  const std::string shown = w->Text3.Text();

  services.fileDialogs.answers.push_back(path);
  w->menuOpenFile_Click();
  QApplication::processEvents();
  std::remove(path.c_str());
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "Fail in opening file.");
  EXPECT_EQ(w->Text3.Text(), shown);
  auto* text3 = qobject_cast<QPlainTextEdit*>(forms::qt::WidgetOf(w->Text3));
  ASSERT_NE(text3, nullptr);
  EXPECT_EQ(text3->toPlainText().toStdString(), shown);
}

}  // namespace
}  // namespace velmora::ui
