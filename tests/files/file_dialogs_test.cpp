// The file dialogs of the file commands and the file-exists test.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "files/file_dialogs.h"
#include "platform/atomic_file.h"
#include "platform/scripted_services.h"

namespace velmora::files {
namespace {

// ScopedServices swaps the real dialogs for scripted answers, which are used in order, and records
// every request. A nullopt answer is a cancelled dialog, which ShowSaveDialog returns as "".
TEST(FileDialogs, RequestsOpenInTheProgramFolderAndReturnThePath) {
  platform::ScopedServices s;
  platform::services().programFolder = "/opt/velmora";
  const std::string longPath = "/" + std::string(253, 'p');  // 254 characters
  s.fileDialogs.answers = {std::string("/tmp/a.vmg"), std::nullopt, longPath};

  EXPECT_EQ(ShowOpenDialog(OpenGraphFilters(), "Open File", 4), "/tmp/a.vmg");
  EXPECT_EQ(ShowSaveDialog(SaveGraphFilters()), "");  // cancelled
  // The 254-character path comes back unchanged.
  EXPECT_EQ(ShowSaveDialog(ImageFilters()), longPath);
  ASSERT_EQ(s.fileDialogs.requests.size(), 3u);
  const auto& open = s.fileDialogs.requests[0];
  EXPECT_FALSE(open.save);
  EXPECT_EQ(open.title, "Open File");
  EXPECT_EQ(open.filter, "Graph File (*.vmg);;所有文件(*.*)");
  // A save dialog gets the title "Save File" without being passed one.
  EXPECT_EQ(s.fileDialogs.requests[1].title, "Save File");
  EXPECT_TRUE(s.fileDialogs.requests[1].save);
  EXPECT_EQ(s.fileDialogs.requests[1].filter, "Graph File (*.vmg)");
  EXPECT_EQ(s.fileDialogs.requests[2].filter, "Image File (*.bmp)");
  // Each opens in the program's folder with an empty file name.
  for (const auto& r : s.fileDialogs.requests) {
    EXPECT_EQ(r.initialFolder, "/opt/velmora");
    EXPECT_EQ(r.initialName, "");
  }
}

// FilterText adds " (pattern)" to a label that lacks it, leaves a label that already shows the
// pattern as it is, and joins the entries with ";;".
TEST(FileDialogs, FilterTextAddsMissingPatterns) {
  EXPECT_EQ(FilterText({{"Pictures", "*.bmp"}, {"Graph File (*.vmg)", "*.vmg"}}),
            "Pictures (*.bmp);;Graph File (*.vmg)");
}

// FileExists is true only for an existing file, including a read-only one. A directory, a name
// with an embedded NUL and a name too long for the system all give false rather than an error.
TEST(FileDialogs, FileExists) {
  const std::string dir = ::testing::TempDir() + "velmora_exists_dir";
  ::mkdir(dir.c_str(), 0755);
  const std::string file = dir + "/f.vmg";
  ASSERT_TRUE(platform::WriteFileAtomically(file, "x"));
  ::chmod(file.c_str(), 0444);
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(dir));
  EXPECT_TRUE(FileExists(file));  // read-only
  EXPECT_FALSE(FileExists(dir + "/none.vmg"));
  EXPECT_FALSE(FileExists(file + std::string(1, '\0') + "x"));
  EXPECT_FALSE(FileExists(std::string(5000, 'a')));  // too long for the system: no error
  std::remove(file.c_str());
  ::rmdir(dir.c_str());
}

// The extension is appended unless the name already ends with it, compared without regard to case.
// Only the final suffix counts, so "g.vmg.txt" gets ".vmg", and a name shorter than the extension
// simply has it appended.
TEST(FileDialogs, ExtensionRule) {
  EXPECT_EQ(WithExtension("/t/graph", ".vmg"), "/t/graph.vmg");
  EXPECT_EQ(WithExtension("/t/GRAPH.VMG", ".vmg"), "/t/GRAPH.VMG");
  EXPECT_EQ(WithExtension("/t/g.vmg.txt", ".vmg"), "/t/g.vmg.txt.vmg");
  EXPECT_EQ(WithExtension("/t/p.Bmp", ".bmp"), "/t/p.Bmp");
  EXPECT_EQ(WithExtension("mg", ".vmg"), "mg.vmg");
}

}  // namespace
}  // namespace velmora::files
