// File types and icons from names and folder flags, without opening the files.
#include "platform/forms/qt_file_icons.h"

namespace velmora::forms::qt {

QIcon FileIconsByName::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString FileIconsByName::type(const QFileInfo& info) const {
  // Qt's names for folders, drives and other entries that are not plain files come from the
  // file's flags; only a plain file's name is looked up in the database.
  if (!info.isFile()) return QFileIconProvider::type(info);
  const QMimeType mime = mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

FileIconsByName& FileDialogIcons() {
  static auto* icons = new FileIconsByName;
  return *icons;
}

}  // namespace velmora::forms::qt
