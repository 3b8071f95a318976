// Safe file replacement: a failed write keeps the old file; no temporary file is left behind.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

using namespace velmora::platform;
namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velmora-atomic-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(AtomicFile, WritesAndReplaces) {
  std::string path = JoinPath(dir, "a.vmg");
  ASSERT_TRUE(WriteFileAtomically(path, "first"));
  ASSERT_TRUE(WriteFileAtomically(path, "second\r\n"));
  std::string back;
  ASSERT_TRUE(ReadWholeFile(path, back));
  EXPECT_EQ(back, "second\r\n");
  EXPECT_TRUE(FileExists(path));
  EXPECT_FALSE(FileExists(dir));  // a folder is not a file
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFile, FailureKeepsTheOldFile) {
  std::string path = JoinPath(dir, "keep.vmg");
  ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
  // The target is a folder's name now: the rename fails, and the old file elsewhere is kept.
  std::string sub = JoinPath(dir, "sub");
  fs::create_directory(sub);
  fs::create_directory(JoinPath(sub, "x"));
  std::string err;
  EXPECT_FALSE(WriteFileAtomically(JoinPath(sub, "x"), "new", &err));
  EXPECT_FALSE(err.empty());
  // A folder that cannot be written: nothing is replaced.
  if (geteuid() != 0) {
    chmod(dir.c_str(), 0500);
    EXPECT_FALSE(WriteFileAtomically(path, "new"));
    chmod(dir.c_str(), 0700);
  }
  std::string back;
  ASSERT_TRUE(ReadWholeFile(path, back));
  EXPECT_EQ(back, "old contents");
  EXPECT_FALSE(WriteFileAtomically(JoinPath(dir, "missing/a.vmg"), "x"));
}

TEST(JoinPath, JoinsWithOneSlash) {
  EXPECT_EQ(JoinPath("/opt/app", "helpd.txt"), "/opt/app/helpd.txt");
  EXPECT_EQ(JoinPath("/opt/app/", "helpd.txt"), "/opt/app/helpd.txt");
  EXPECT_EQ(JoinPath("", "helpd.txt"), "helpd.txt");
}
