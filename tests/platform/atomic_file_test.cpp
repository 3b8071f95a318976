// Safe file replacement: a failed write keeps the old file; no temporary file is left behind;
// a killed write leaves at most a temporary that a later write removes once it is stale, and
// nothing else of a like name is removed; modes follow the umask for new files and are kept
// for replaced ones with their owners; links are followed; the folder is flushed.
#include "platform/atomic_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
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

namespace {

// The flushes a write asks for, seen through the stand-in for fsync below.
struct Flush {
  bool folder = false;
  ino_t inode = 0;
  std::string watchedContents;  // what `watched` held when the flush was asked for
};
struct FlushLog {
  std::vector<Flush> calls;
  std::string watched;
  bool failFolders = false;
};
FlushLog flushes;

}  // namespace

// Stands in for the C library's fsync in this test program: notes each call, then flushes.
extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  struct stat st {};
  Flush call;
  if (::fstat(fd, &st) == 0) {
    call.folder = S_ISDIR(st.st_mode);
    call.inode = st.st_ino;
  }
  if (!flushes.watched.empty()) ReadWholeFile(flushes.watched, call.watchedContents);
  flushes.calls.push_back(call);
  if (call.folder && flushes.failFolders) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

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

// How the files of these tests begin.
const std::string kSignature = "VMTEST\r\n";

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
    ::_exit(WriteFileAtomically(path, kSignature + std::string(1 << 20, 'x'), nullptr, staging)
                ? 0
                : 7);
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

// Writes a file plainly, as a user or another program would.
void WritePlainFile(const std::string& path, const std::string& contents) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(contents.data(), 1, contents.size(), f);
  std::fclose(f);
}

// Makes a file look unchanged for two minutes.
void Age(const std::string& path) {
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 120;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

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
// and at most a temporary of that name. A later write leaves it while it may still be a save
// at work, and removes it once it is stale.
TEST_F(AtomicFile, KilledWriteLeavesAtMostATemporaryThatALaterWriteRemovesOnceStale) {
  const std::regex temporary(R"(\.old\.vmg\.tmp-[A-Za-z0-9]{6})");
  for (Staging staging : kStagings) {
    SCOPED_TRACE(int(staging));
    const std::string path = JoinPath(dir, "old.vmg");
    ASSERT_TRUE(WriteFileAtomically(path, kSignature + "old contents"));
    const int status = OversizedWriteInChild(path, staging, false);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(Contents(path), kSignature + "old contents");
    std::vector<std::string> debris = Entries(dir);
    debris.erase(std::find(debris.begin(), debris.end(), "old.vmg"));
    if (staging == Staging::Auto && UnnamedFilesWork(dir)) {
      EXPECT_TRUE(debris.empty()) << debris.front();  // the unnamed file went with the process
    } else {
      ASSERT_EQ(debris.size(), 1u);
      EXPECT_TRUE(std::regex_match(debris[0], temporary)) << debris[0];
      ASSERT_TRUE(WriteFileAtomically(path, kSignature + "newer", nullptr, staging, kSignature));
      EXPECT_EQ(Entries(dir).size(), 2u) << "a temporary written just now was removed";
      Age(JoinPath(dir, debris[0]));
    }
    ASSERT_TRUE(WriteFileAtomically(path, kSignature + "new", nullptr, staging, kSignature));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"old.vmg"}));
    EXPECT_EQ(Contents(path), kSignature + "new");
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

// Only stale temporaries of our own of the name written are removed, and only by a write
// that succeeds. Anything else that looks alike stays: other names and patterns, a user's
// file, a second name of another file, a file of another user, a file written just now (a
// save of another copy of the program at work), folders and links.
TEST_F(AtomicFile, OnlyStaleTemporariesOfOursOfThatNameAreRemoved) {
  struct Leftover {
    const char* name;
    std::string contents;
    bool aged, removed;
  };
  const std::string ours = kSignature + "a graph";
  std::vector<Leftover> leftovers = {
      {".a.vmg.tmp-Ab12Cd", ours, true, true},
      {".a.vmg.tmp-zzzzzz", ours, true, true},
      {".a.vmg.tmp-000000", kSignature, true, true},
      // Not our pattern for this name.
      {".a.vmg.tmp-Ab12C", ours, true, false},
      {".a.vmg.tmp-Ab12Cd7", ours, true, false},
      {".a.vmg.tmp-Ab_2Cd", ours, true, false},
      {".b.vmg.tmp-Ab12Cd", ours, true, false},
      {"a.vmg.Ab12Cd", ours, true, false},
      {"a.vmg.tmp-Ab12Cd", ours, true, false},
      // Our pattern, but not certainly ours or not stale.
      {".a.vmg.tmp-Mine12", "a user's notes", true, false},
      {".a.vmg.tmp-Short1", kSignature.substr(0, 3), true, false},
      {".a.vmg.tmp-Empty1", "", true, false},
      {".a.vmg.tmp-Fresh1", ours, false, false},
  };
  for (const Leftover& l : leftovers) {
    WritePlainFile(JoinPath(dir, l.name), l.contents);
    if (l.aged) Age(JoinPath(dir, l.name));
  }
  // A second name of a file of the user's.
  WritePlainFile(JoinPath(dir, "precious.vmg"), ours);
  ASSERT_EQ(::link(JoinPath(dir, "precious.vmg").c_str(), JoinPath(dir, ".a.vmg.tmp-Hard12").c_str()), 0);
  Age(JoinPath(dir, "precious.vmg"));
  // A folder and a link to a file that looks stale.
  fs::create_directory(JoinPath(dir, ".a.vmg.tmp-Dir123"));
  WritePlainFile(JoinPath(dir, "looks-stale"), ours);
  Age(JoinPath(dir, "looks-stale"));
  fs::create_symlink("looks-stale", JoinPath(dir, ".a.vmg.tmp-Link12"));
  // A file of another user, where the test may make one.
  if (geteuid() == 0) {
    WritePlainFile(JoinPath(dir, ".a.vmg.tmp-Other1"), ours);
    ASSERT_EQ(::chown(JoinPath(dir, ".a.vmg.tmp-Other1").c_str(), 12345, 12345), 0);
    Age(JoinPath(dir, ".a.vmg.tmp-Other1"));
  }
  const std::vector<std::string> before = Entries(dir);

  // Without a signature nothing can be told to be ours; a failed write removes nothing.
  ASSERT_TRUE(WriteFileAtomically(JoinPath(dir, "b.vmg"), ours));
  ASSERT_TRUE(WriteFileAtomically(JoinPath(dir, "a.vmg"), ours));
  fs::remove(JoinPath(dir, "a.vmg"));
  fs::create_directory(JoinPath(dir, "a.vmg"));
  EXPECT_FALSE(WriteFileAtomically(JoinPath(dir, "a.vmg"), ours, nullptr, Staging::Auto,
                                   kSignature));
  fs::remove(JoinPath(dir, "a.vmg"));
  fs::remove(JoinPath(dir, "b.vmg"));
  EXPECT_EQ(Entries(dir), before);

  ASSERT_TRUE(WriteFileAtomically(JoinPath(dir, "a.vmg"), ours, nullptr, Staging::Auto,
                                  kSignature));
  std::vector<std::string> expected = {"a.vmg"};
  for (const std::string& name : before)
    if (std::none_of(leftovers.begin(), leftovers.end(),
                     [&](const Leftover& l) { return l.removed && name == l.name; }))
      expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir), expected);
  for (const Leftover& l : leftovers) {
    if (!l.removed) {
      EXPECT_EQ(Contents(JoinPath(dir, l.name)), l.contents) << l.name;
    }
  }
  EXPECT_EQ(Contents(JoinPath(dir, "precious.vmg")), ours);
  EXPECT_EQ(Contents(JoinPath(dir, "looks-stale")), ours);
}

// Two copies of the program saving the same name at once both succeed: neither takes the
// other's temporary for a leftover.
TEST_F(AtomicFile, TwoCopiesSavingTheSameNameBothSucceed) {
  const std::string path = JoinPath(dir, "both.vmg");
  for (Staging staging : kStagings) {
    SCOPED_TRACE(int(staging));
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
      children[c] = ::fork();
      if (children[c] == 0) {
        int failed = 0;
        for (int round = 0; round < 150; ++round)
          failed += !WriteFileAtomically(path, kSignature + std::string(20000, char('a' + c)),
                                         nullptr, staging, kSignature);
        ::_exit(failed == 0 ? 0 : 1);
      }
    }
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const std::string last = Contents(path);
    EXPECT_TRUE(last == kSignature + std::string(20000, 'a') ||
                last == kSignature + std::string(20000, 'b'));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"both.vmg"}));
  }
}

// A save through a symbolic link replaces the file the link names, in that file's folder, and
// the link stays as it was: in the same folder, in another one, through a chain of links, and
// a dangling link whose folder exists, which creates its file.
TEST_F(AtomicFile, SavingThroughALinkWritesTheFileItNames) {
  UmaskGuard guard;
  const std::string other = JoinPath(dir, "other");
  const std::string links = JoinPath(dir, "links");
  fs::create_directory(other);
  fs::create_directory(links);
  struct Case {
    const char* link;
    std::string target;  // as the link holds it
    std::string file;    // the file it names
  };
  const std::vector<Case> cases = {
      {"same.vmg", "real.vmg", JoinPath(links, "real.vmg")},
      {"far.vmg", JoinPath(other, "far.vmg"), JoinPath(other, "far.vmg")},
      {"up.vmg", "../other/up.vmg", JoinPath(other, "up.vmg")},
      {"chain.vmg", "same.vmg", JoinPath(links, "real.vmg")},
      {"dangling.vmg", "../other/made.vmg", JoinPath(other, "made.vmg")},
  };
  for (Staging staging : kStagings) {
    SCOPED_TRACE(int(staging));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.link);
      const bool dangling = std::string(c.link) == "dangling.vmg";
      fs::remove(JoinPath(other, "made.vmg"));
      if (!dangling) {
        WritePlainFile(c.file, "old");
        ASSERT_EQ(::chmod(c.file.c_str(), 0604), 0);
      }
      const std::string link = JoinPath(links, c.link);
      fs::remove(link);
      fs::create_symlink(c.target, link);
      if (std::string(c.link) == "chain.vmg") fs::create_symlink("real.vmg", JoinPath(links, "same.vmg"));
      ::umask(027);
      std::string error;
      ASSERT_TRUE(WriteFileAtomically(link, "new", &error, staging)) << error;
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(fs::read_symlink(link), c.target);
      EXPECT_EQ(Contents(c.file), "new");
      EXPECT_EQ(Contents(link), "new");
      EXPECT_FALSE(fs::is_symlink(c.file));
      EXPECT_EQ(ModeOf(c.file), dangling ? 0640u : 0604u);
      fs::remove(link);
      if (std::string(c.link) == "chain.vmg") fs::remove(JoinPath(links, "same.vmg"));
      for (const std::string& folder : {links, other})
        for (const std::string& name : Entries(folder))
          EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
  }
}

// Links that cannot be followed to a file fail the save and change nothing: a loop of links,
// and a dangling link into a folder that does not exist.
TEST_F(AtomicFile, LinksThatLeadNowhereFailTheSave) {
  fs::create_symlink("loop2", JoinPath(dir, "loop1"));
  fs::create_symlink("loop1", JoinPath(dir, "loop2"));
  fs::create_symlink("missing/x.vmg", JoinPath(dir, "nowhere.vmg"));
  for (Staging staging : kStagings) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(JoinPath(dir, "loop1"), "new", &error, staging));
    EXPECT_NE(error.find("link"), std::string::npos) << error;
    EXPECT_FALSE(WriteFileAtomically(JoinPath(dir, "nowhere.vmg"), "new", nullptr, staging));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"loop1", "loop2", "nowhere.vmg"}));
    EXPECT_EQ(fs::read_symlink(JoinPath(dir, "loop1")), "loop2");
    EXPECT_EQ(fs::read_symlink(JoinPath(dir, "nowhere.vmg")), "missing/x.vmg");
  }
}

namespace {

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// Replaces `path` in a child process running as the user and group 65534 ("nobody"), with
// `groups` as its other groups and `mask` as its umask. True when the write succeeded.
bool ReplaceAsAnotherUser(const std::string& path, const std::vector<gid_t>& groups,
                          mode_t mask, Staging staging) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(65534) != 0 ||
        ::setuid(65534) != 0)
      ::_exit(2);
    ::umask(mask);
    ::_exit(WriteFileAtomically(path, "theirs no more", nullptr, staging) ? 0 : 1);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A replaced file keeps its owner, group and mode where the system allows it. Where the owner
// cannot be kept, the group is kept where this user is in it, and the file takes a new file's
// mode, so that its old owner is not shut out by the old mode. Needs root to make files of
// other users.
TEST_F(AtomicFile, ReplacedFilesKeepTheirOwnerAndGroupWhereTheSystemAllows) {
  if (geteuid() != 0) GTEST_SKIP() << "making files of other users needs root";
  UmaskGuard guard;
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);  // a folder every user may write
  const std::string path = JoinPath(dir, "theirs.vmg");
  for (Staging staging : kStagings) {
    SCOPED_TRACE(int(staging));
    // Root keeps everything.
    WritePlainFile(path, "theirs");
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "kept", nullptr, staging));
    struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(Contents(path), "kept");

    // Another user in the file's group: the file becomes theirs, keeps its group, and takes
    // what the umask gives.
    ASSERT_TRUE(ReplaceAsAnotherUser(path, {23456}, 022, staging));
    st = StatOf(path);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 23456u);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(Contents(path), "theirs no more");

    // Another user outside it: their own group as well.
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    ASSERT_TRUE(ReplaceAsAnotherUser(path, {}, 027, staging));
    st = StatOf(path);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Their own file keeps its mode, whatever their umask.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_TRUE(ReplaceAsAnotherUser(path, {}, 077, staging));
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0604u);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"theirs.vmg"}));
    fs::remove(path);
  }
}

// The folder is flushed to disc after the new name is in place, before the write reports
// success; a folder that cannot be flushed fails the write. The flushes are watched by
// standing in for fsync below.
TEST_F(AtomicFile, FolderIsFlushedOnceTheNewNameIsInPlace) {
  const std::string other = JoinPath(dir, "other");
  fs::create_directory(other);
  const std::string file = JoinPath(other, "f.vmg");
  fs::create_symlink(file, JoinPath(dir, "link.vmg"));
  const ino_t folder = StatOf(other).st_ino;
  for (Staging staging : kStagings) {
    fs::remove(file);
    for (const char* contents : {"new file", "replaced"}) {
      SCOPED_TRACE(::testing::Message() << int(staging) << " " << contents);
      flushes = {};
      flushes.watched = file;
      ASSERT_TRUE(WriteFileAtomically(JoinPath(dir, "link.vmg"), contents, nullptr, staging));
      ASSERT_GE(flushes.calls.size(), 2u);
      EXPECT_FALSE(flushes.calls.front().folder);  // the contents first
      const Flush& last = flushes.calls.back();
      EXPECT_TRUE(last.folder);
      EXPECT_EQ(last.inode, folder);  // the folder of the file the link names
      EXPECT_EQ(last.watchedContents, contents);
    }
  }
  flushes = {};
  flushes.failFolders = true;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(file, "unsure", &error));
  EXPECT_NE(error.find("flush"), std::string::npos) << error;
  flushes = {};
}

TEST(JoinPath, JoinsWithOneSlash) {
  EXPECT_EQ(JoinPath("/opt/app", "helpd.txt"), "/opt/app/helpd.txt");
  EXPECT_EQ(JoinPath("/opt/app/", "helpd.txt"), "/opt/app/helpd.txt");
  EXPECT_EQ(JoinPath("", "helpd.txt"), "helpd.txt");
}
