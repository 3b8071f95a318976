// Safe file replacement: a failed write keeps the old file; no temporary file is left behind;
// a killed write leaves at most a temporary that the next write removes; modes follow the
// umask for new files and are kept for replaced ones.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <vector>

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

namespace {

// The names in `dir`, sorted.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Contents(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  return bytes;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Writes 1 MB to `path` in a child process whose files may not grow beyond 4 KB: the write
// raises SIGXFSZ, which kills the child in the middle of the write unless `ignoreSignal`
// (then the write fails and the child exits with 7). Returns the wait status.
int OversizedWriteInChild(const std::string& path, Staging staging, bool ignoreSignal) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit noCore{0, 0}, size{4096, 4096};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &size);
    ::_exit(WriteFileAtomically(path, std::string(1 << 20, 'x'), nullptr, staging) ? 0 : 7);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  return status;
}

bool UnnamedFilesWork(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

const Staging kStagings[] = {Staging::Auto, Staging::NamedTemporary};

// Restores the umask at the end of a test.
class UmaskGuard {
 public:
  UmaskGuard() : saved_(::umask(022)) {}
  ~UmaskGuard() { ::umask(saved_); }

 private:
  mode_t saved_;
};

}  // namespace

TEST_F(AtomicFile, NewFilesTakeTheUmaskAndReplacedFilesKeepTheirMode) {
  UmaskGuard guard;
  for (Staging staging : kStagings) {
    for (mode_t mask : {022, 027, 077, 002}) {
      SCOPED_TRACE(::testing::Message() << "staging " << int(staging) << " umask 0" << std::oct
                                        << mask);
      ::umask(mask);
      const std::string path = JoinPath(dir, "m.vmg");
      std::remove(path.c_str());
      ASSERT_TRUE(WriteFileAtomically(path, "new", nullptr, staging));
      EXPECT_EQ(ModeOf(path), 0666 & ~mask);
      // A replaced file keeps its own mode, whatever the umask says.
      for (mode_t kept : {0604, 0640, 0600, 0444}) {
        ASSERT_EQ(::chmod(path.c_str(), kept), 0);
        ASSERT_TRUE(WriteFileAtomically(path, "replaced", nullptr, staging));
        EXPECT_EQ(ModeOf(path), kept);
        EXPECT_EQ(Contents(path), "replaced");
      }
      EXPECT_EQ(Entries(dir), (std::vector<std::string>{"m.vmg"}));
    }
  }
}

// A write killed in the middle (here by the file size limit) leaves the old file as it was,
// and at most a temporary of that name, which the next write of the name removes.
TEST_F(AtomicFile, KilledWriteLeavesAtMostATemporaryThatTheNextWriteRemoves) {
  const std::regex temporary(R"(\.old\.vmg\.tmp-[A-Za-z0-9]{6})");
  for (Staging staging : kStagings) {
    SCOPED_TRACE(int(staging));
    const std::string path = JoinPath(dir, "old.vmg");
    ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
    const int status = OversizedWriteInChild(path, staging, false);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(Contents(path), "old contents");
    std::vector<std::string> debris = Entries(dir);
    debris.erase(std::find(debris.begin(), debris.end(), "old.vmg"));
    if (staging == Staging::Auto && UnnamedFilesWork(dir)) {
      EXPECT_TRUE(debris.empty()) << debris.front();  // the unnamed file went with the process
    } else {
      ASSERT_EQ(debris.size(), 1u);
      EXPECT_TRUE(std::regex_match(debris[0], temporary)) << debris[0];
    }
    ASSERT_TRUE(WriteFileAtomically(path, "new contents", nullptr, staging));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"old.vmg"}));
    EXPECT_EQ(Contents(path), "new contents");
  }
}

// A write that fails, in the middle or when the new file is put in place, leaves nothing.
TEST_F(AtomicFile, FailedWritesLeaveNoTemporary) {
  for (Staging staging : kStagings) {
    SCOPED_TRACE(int(staging));
    const std::string path = JoinPath(dir, "keep.vmg");
    ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
    // Writing fails (the file size limit, its signal ignored).
    const int status = OversizedWriteInChild(path, staging, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
    // Putting it in place fails: the name belongs to a folder.
    const std::string folder = JoinPath(dir, "folder.vmg");
    fs::create_directory(folder);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder, "new", &error, staging));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    // A new name in a folder that does not exist.
    EXPECT_FALSE(WriteFileAtomically(JoinPath(dir, "missing/a.vmg"), "x", nullptr, staging));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"folder.vmg", "keep.vmg"}));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Contents(path), "old contents");
    fs::remove(folder);
  }
}

// Only our own temporaries of the name written are removed: other names, other patterns, a
// user's files that look alike, folders and links stay.
TEST_F(AtomicFile, OnlyOurStaleTemporariesOfThatNameAreRemoved) {
  const std::vector<std::string> kept = {
      ".a.vmg.tmp-Ab12C",   ".a.vmg.tmp-Ab12Cd7", ".a.vmg.tmp-Ab_2Cd", ".b.vmg.tmp-Ab12Cd",
      "a.vmg.Ab12Cd",       "a.vmg.backup",       "a.vmg.tmp-Ab12Cd",
      ".a.vmg.tmp-Dir123",  ".a.vmg.tmp-Link12"};  // the last two: a folder and a link
  for (const char* name : {".a.vmg.tmp-Ab12Cd", ".a.vmg.tmp-zzzzzz", ".a.vmg.tmp-000000"})
    ASSERT_TRUE(WriteFileAtomically(JoinPath(dir, name), "stale"));
  for (size_t i = 0; i + 2 < kept.size(); ++i)
    ASSERT_TRUE(WriteFileAtomically(JoinPath(dir, kept[i]), "mine"));
  fs::create_directory(JoinPath(dir, ".a.vmg.tmp-Dir123"));
  fs::create_symlink("a.vmg.backup", JoinPath(dir, ".a.vmg.tmp-Link12"));

  ASSERT_TRUE(WriteFileAtomically(JoinPath(dir, "a.vmg"), "graph"));
  std::vector<std::string> expected = kept;
  expected.push_back("a.vmg");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir), expected);
  EXPECT_EQ(Contents(JoinPath(dir, "a.vmg.backup")), "mine");
}

TEST(JoinPath, JoinsWithOneSlash) {
  EXPECT_EQ(JoinPath("/opt/app", "helpd.txt"), "/opt/app/helpd.txt");
  EXPECT_EQ(JoinPath("/opt/app/", "helpd.txt"), "/opt/app/helpd.txt");
  EXPECT_EQ(JoinPath("", "helpd.txt"), "helpd.txt");
}
