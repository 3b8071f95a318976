// The file dialogs of the file commands and the file-exists test.
#include "files/file_dialogs.h"

#include "files/graph_text.h"
#include "platform/atomic_file.h"
#include "platform/services.h"

namespace velmora::files {
namespace {

// An empty string stands for a cancelled dialog.
std::string AskPath(const std::vector<FileFilter>& filters, const std::string& title, bool save) {
  platform::FileDialogRequest request;
  request.title = title;
  request.filter = FilterText(filters);
  // The dialog opens in the program's folder with no file name filled in.
  request.initialFolder = platform::services().programFolder;
  request.save = save;
  auto chosen = platform::services().fileDialogs->Ask(request);
  return chosen ? *chosen : std::string();
}

}  // namespace

std::vector<FileFilter> OpenGraphFilters() {
  return {{"Graph File (*.vmg)", "*.vmg"}, {"所有文件(*.*)", "*.*"}};
}
std::vector<FileFilter> SaveGraphFilters() { return {{"Graph File (*.vmg)", "*.vmg"}}; }
std::vector<FileFilter> ImageFilters() { return {{"Image File (*.bmp)", "*.bmp"}}; }

// For example, {"Graph File (*.vmg)", "*.vmg"} already ends with "(*.vmg)" and is kept as it is,
// while {"Images", "*.bmp"} becomes "Images (*.bmp)"; entries are separated by ";;".
std::string FilterText(const std::vector<FileFilter>& filters) {
  std::string text;
  for (const FileFilter& f : filters) {
    if (!text.empty()) text += ";;";
    text += f.description;
    std::string bracketed = "(" + f.pattern + ")";
    // The size test comes first so that the start index of compare cannot go below zero.
    if (f.description.size() < bracketed.size() ||
        f.description.compare(f.description.size() - bracketed.size(), bracketed.size(),
                              bracketed) != 0)
      text += " " + bracketed;
  }
  return text;
}

// `options` is ignored, and the dialog opens in the program's folder.
std::string ShowOpenDialog(const std::vector<FileFilter>& filters, const std::string& title,
                           int /*options*/) {
  return AskPath(filters, title, false);
}

std::string ShowSaveDialog(const std::vector<FileFilter>& filters) {
  return AskPath(filters, "Save File", true);
}

bool FileExists(const std::string& path) {
  // An empty path or one holding a NUL character returns false before any file-system query.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  return platform::FileExists(path);
}

// The path is returned unchanged when its tail matches `ext` under EqualsNoCase; otherwise `ext`
// is appended, so "a.txt" with ".vmg" gives "a.txt.vmg". This works for an extension of any
// length.
std::string WithExtension(const std::string& path, const std::string& ext) {
  // The size test keeps the substr start from going past the beginning of the path.
  if (path.size() >= ext.size() &&
      EqualsNoCase(std::string_view(path).substr(path.size() - ext.size()), ext))
    return path;
  return path + ext;
}

}  // namespace velmora::files
