// The file dialogs of the file commands and the file-exists test. The dialogs go through the
// platform's FileDialogs service, open in the program's folder every time and return the
// chosen path, or "" when the user cancels.
#pragma once

#include <string>
#include <vector>

namespace velmora::files {

// One entry of a dialog's type list: its description and its pattern.
struct FileFilter {
  std::string description;  // "Graph File (*.vmg)"
  std::string pattern;      // "*.vmg"
};

// The type lists of the three commands.
std::vector<FileFilter> OpenGraphFilters();   // graph files, then all files
std::vector<FileFilter> SaveGraphFilters();   // graph files
std::vector<FileFilter> ImageFilters();       // bitmap images

// The type list in the form the platform's dialog takes: the entries joined by ";;", each
// description followed by its pattern in brackets unless it already ends with them.
std::string FilterText(const std::vector<FileFilter>& filters);

// `options` is kept for the callers' sake; the only caller passes the value that hides the
// read-only box, which the platform's dialog never shows.
std::string ShowOpenDialog(const std::vector<FileFilter>& filters, const std::string& title,
                           int options);
std::string ShowSaveDialog(const std::vector<FileFilter>& filters);

// True when `path` names an existing file (not a folder); every failure of the test gives
// false, and the empty path gives false without touching the file system.
bool FileExists(const std::string& path);

// True when the last four characters of `path`, lower-cased, are `ext` (".vmg"); else the
// path with `ext` appended.
std::string WithExtension(const std::string& path, const std::string& ext);

}  // namespace velmora::files
