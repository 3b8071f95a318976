// Message boxes and dialogs shown with Qt, modal to the active window.
#include "platform/forms/qt_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

#include "platform/forms/qt_file_icons.h"

namespace velmora::forms::qt {
namespace {

// Converts with an explicit byte length, so the view need not end in a nul, and reads the bytes as
// UTF-8.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

class QtMessages final : public platform::MessageBoxes {
 public:
  platform::MsgAnswer Show(std::string_view text, platform::MsgButtons buttons,
                           platform::MsgIcon icon, std::string_view title) override {
    using platform::MsgAnswer;
    using platform::MsgButtons;
    // Parented to whichever window is active; if none is active the box is a top-level window.
    // Application modality blocks input to every window until it closes.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(Q(text));
    // An empty title falls back to the application's own title.
    box.setWindowTitle(title.empty() ? QString::fromUtf8(kApplicationTitle) : Q(title));
    switch (icon) {
      case platform::MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
      case platform::MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
      case platform::MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
      case platform::MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
      case platform::MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons) {
      case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
      case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
      case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
      case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
      case MsgButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    // exec() returns the standard button that closed the box. Any result not listed here, such as
    // Ok, becomes Ok for the Ok and OkCancel boxes and Cancel for the rest. For example, pressing
    // Ok in an OkCancel box reaches the default case and answers MsgAnswer::Ok.
    switch (box.exec()) {
      case QMessageBox::Cancel: return MsgAnswer::Cancel;
      case QMessageBox::Yes: return MsgAnswer::Yes;
      case QMessageBox::No: return MsgAnswer::No;
      case QMessageBox::Retry: return MsgAnswer::Retry;
      default: return buttons == MsgButtons::Ok ? MsgAnswer::Ok
             : buttons == MsgButtons::OkCancel ? MsgAnswer::Ok
                                                 : MsgAnswer::Cancel;
    }
  }
};

class QtFileDialogs final : public platform::FileDialogs {
 public:
  // Empty when the user cancels or nothing is selected; otherwise the first selected path, as
  // UTF-8. The dialog is deleted on return.
  std::optional<std::string> Ask(const platform::FileDialogRequest& r) override {
    std::unique_ptr<QFileDialog> dialog = NewFileDialog(r);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
      return std::nullopt;
    return dialog->selectedFiles().first().toStdString();
  }
};

class QtColorDialog final : public platform::ColorDialog {
 public:
  std::optional<platform::Rgb> Ask(platform::Rgb initial) override {
    // Qt's own dialog is used rather than the platform's. getColor returns an invalid colour on
    // cancel, which becomes nullopt. Each channel is 0 to 255, so it fits in a uint8_t.
    QColor c = QColorDialog::getColor(QColor(initial.r, initial.g, initial.b),
                                      QApplication::activeWindow(), QString(),
                                      QColorDialog::DontUseNativeDialog);
    if (!c.isValid()) return std::nullopt;
    return platform::Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                         static_cast<uint8_t>(c.blue())};
  }
};

}  // namespace

// Request fields left empty keep Qt's defaults (filter, suffix, folder, file name).
std::unique_ptr<QFileDialog> NewFileDialog(const platform::FileDialogRequest& r) {
  auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), Q(r.title));
  // Installed first: the dialog then names the types of the files it lists from their names
  // alone, as guessing from the contents would read special files such as /proc/kmsg and block.
  dialog->setIconProvider(&FileDialogIcons());
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts any name, including a new one. Opening accepts only a file that already exists.
  dialog->setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The commands that save test for an existing file themselves.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!r.filter.empty()) dialog->setNameFilter(Q(r.filter));
  // Qt appends this suffix to a typed name that has no suffix of its own.
  if (!r.defaultExt.empty()) dialog->setDefaultSuffix(Q(r.defaultExt));
  if (!r.initialFolder.empty()) dialog->setDirectory(Q(r.initialFolder));
  if (!r.initialName.empty()) dialog->selectFile(Q(r.initialName));
  return dialog;
}

void InstallQtServices() {
  // Function-local statics live until the program exits, so the pointers stored in the services
  // stay valid. Calling this again only stores the same objects once more.
  static QtMessages messages;
  static QtFileDialogs files;
  static QtColorDialog colours;
  platform::Services& s = platform::services();
  s.messages = &messages;
  s.fileDialogs = &files;
  s.colorDialog = &colours;
  // With no primary screen the screen size is left as it was.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    s.screen.widthPx = screen->geometry().width();
    s.screen.heightPx = screen->geometry().height();
  }
  s.programFolder = QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace velmora::forms::qt
