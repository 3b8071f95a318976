// The icons and type names of the file dialogs' lists, taken from file names and folder flags.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace velmora::forms::qt {

// Names a file's type from its name alone and gives folders the folder icon and everything
// else the plain file icon. Qt's own provider guesses types from the contents, which reads
// every file listed and blocks on special files such as /proc/kmsg.
class FileIconsByName final : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

 private:
  QMimeDatabase mimeTypes_;
};

// The provider that the file dialogs share. It is never deleted: the dialogs' models keep a
// pointer to it, and deleting it at exit would free its icons after the application is gone.
FileIconsByName& FileDialogIcons();

}  // namespace velmora::forms::qt
