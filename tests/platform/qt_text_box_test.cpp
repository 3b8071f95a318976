// Text boxes with a maximum length as Qt widgets: a paste of a quarter of a megabyte is cut
// to the room left before it reaches the widget, in boxes of one line and of several, and
// typing stops at the limit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <string>

#include "platform/forms/qt_form.h"
#include "support/qt_app.h"
#include "support/qt_paste.h"

using namespace velmora::forms;

namespace {

struct QtTextBoxRig : ::testing::Test {
  Form form{"F"};
  TextBox line{"line"}, lines{"lines"};
  QMainWindow* window = nullptr;
  static constexpr int kLimit = 1000;

  void SetUp() override {
    velmora::testing::EnsureApp();
    form.Move(0, 0, 6000, 3000);
    for (TextBox* box : {&line, &lines}) {
      box->SetParent(&form);
      box->SetMaxLength(kLimit);
      form.Adopt(*box);
    }
    line.Move(150, 150, 4000, 300);
    lines.SetMultiLine(true);
    lines.Move(150, 600, 4000, 1200);
    form.Load();
    window = qt::BuildFormWindow(form);
    form.Show();
  }
  void TearDown() override { delete window; }
};

TEST_F(QtTextBoxRig, PasteIsCutToTheRoomLeft) {
  const QString quarterMegabyte(250 * 1024, QLatin1Char('x'));
  auto* edit = qobject_cast<QLineEdit*>(qt::WidgetOf(line));
  auto* plain = qobject_cast<QPlainTextEdit*>(qt::WidgetOf(lines));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(edit->maxLength(), kLimit);

  line.SetText("ab");
  lines.SetText("ab");
  // The most characters that ever go into the widgets at once: the paste is cut before it
  // goes in, not after (laying out a quarter of a megabyte takes seconds).
  int longest = 0;
  auto watch = [&longest](int length) { longest = std::max(longest, length); };
  QObject::connect(plain->document(), &QTextDocument::contentsChange,
                   [&](int, int, int added) { watch(added); });
  QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& t) { watch(t.size()); });
  edit->setCursorPosition(1);
  velmora::testing::PasteText(edit, quarterMegabyte);
  QTextCursor cursor = plain->textCursor();
  cursor.setPosition(1);
  plain->setTextCursor(cursor);
  velmora::testing::PasteText(plain, quarterMegabyte);
  for (TextBox* box : {&line, &lines}) {
    SCOPED_TRACE(box->Name());
    EXPECT_EQ(box->Text().size(), static_cast<size_t>(kLimit));
    EXPECT_EQ(box->Text().front(), 'a');
    EXPECT_EQ(box->Text().back(), 'b');
  }
  EXPECT_EQ(edit->text().size(), kLimit);
  EXPECT_EQ(plain->toPlainText().size(), kLimit);
  EXPECT_LE(longest, kLimit);

  // Full: a key typed goes nowhere; once a selection is replaced there is room again.
  plain->setFocus();
  QTest::keyClicks(plain, "yy");
  EXPECT_EQ(lines.Text().size(), static_cast<size_t>(kLimit));
  EXPECT_EQ(lines.Text().find('y'), std::string::npos);
  plain->selectAll();
  velmora::testing::PasteText(plain, QStringLiteral("x^2\ny"));
  EXPECT_EQ(lines.Text(), "x^2\r\ny");
  QTest::keyClicks(plain, "+1");
  EXPECT_EQ(lines.Text(), "x^2\r\ny+1");
}

}  // namespace
