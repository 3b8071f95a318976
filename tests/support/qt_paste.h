// Pasting in tests without the clipboard: the clipboard belongs to the X server, which the
// test programs running in parallel share. These insert a text as a paste does: into a box
// of several lines through the widget's insertFromMimeData (what paste() calls with the
// clipboard's data), into a line box through insert() (what paste() calls with its text);
// the selection, if any, is replaced.
#pragma once

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

namespace velmora::testing {

inline void PasteText(QPlainTextEdit* edit, const QString& text) {
  struct Access : QPlainTextEdit {
    using QPlainTextEdit::insertFromMimeData;
  };
  QMimeData mime;
  mime.setText(text);
  (edit->*(&Access::insertFromMimeData))(&mime);  // virtual: the widget's own override runs
}

inline void PasteText(QLineEdit* edit, const QString& text) { edit->insert(text); }

}  // namespace velmora::testing
