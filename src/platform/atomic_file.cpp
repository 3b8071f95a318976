// Safe replacement and whole-file reading on POSIX.
//
// A replacement writes the new contents into a temporary file in the target's folder, flushes
// it to disc and only then puts it in place, so the old file is never half overwritten; the
// folder is flushed after that, so that the new name survives a power loss as well. The
// temporary is an unnamed file (O_TMPFILE) where the file system allows it: a write that is
// killed leaves nothing behind, and a new file is linked in under its name at once. linkat
// cannot replace a name, so an existing file is replaced by linking the new one under a
// private temporary name and renaming that over it. Where the file system refuses unnamed
// files, the temporary is a named file from the start. Either way the only debris a crash can
// leave is a temporary named ".<name>.tmp-XXXXXX". A later save of that name removes it, once
// nothing can be lost by it: a file of that name may also be a user's own, a second name of
// another file, or the live temporary of another copy of the program saving the same name.
//
// A symbolic link is followed first: the file it names is the one replaced, in that file's
// folder, and the link keeps pointing at it.
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace velmora::platform {
namespace {

bool Fail(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": " + std::strerror(errno);
  return false;
}

// The folder a path lies in ("." for a bare name) and its last component.
struct PathParts {
  std::string folder, name;
};
PathParts SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Our temporaries for the file `name`: "." + name + ".tmp-" and six ASCII letters or digits.
constexpr size_t kRandomChars = 6;
constexpr std::string_view kRandomAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

bool IsOurTemporary(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kRandomChars || entry.substr(0, prefix.size()) != prefix)
    return false;
  for (char c : entry.substr(prefix.size()))
    if (kRandomAlphabet.find(c) == std::string_view::npos) return false;
  return true;
}

std::string TemporaryPath(const PathParts& parts) {
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, kRandomAlphabet.size() - 1);
  std::string path = JoinPath(parts.folder, TemporaryPrefix(parts.name));
  for (size_t i = 0; i < kRandomChars; ++i) path += kRandomAlphabet[pick(random)];
  return path;
}

// A leftover is stale once nothing has written to it for this long: a save that is still
// writing its temporary, or about to put it in place, has changed it just now.
constexpr time_t kStaleSeconds = 60;

// Whether a temporary's status is that of a stale one of ours: a regular file with no other
// name, owned by this user, unchanged for a while.
bool LooksStale(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() &&
         st.st_mtime <= ::time(nullptr) - kStaleSeconds;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads up to `want` bytes from the start of `fd`.
std::string ReadHead(int fd, size_t want) {
  std::string head(want, '\0');
  size_t got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd, head.data() + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  head.resize(got);
  return head;
}

// Whether the temporary `entry` of the folder `dirFd` is certainly a stale one of ours: its
// status says so, and its contents begin as the program's own files of this kind do. The name
// is looked at again after the contents were read, so that a file put in its place meanwhile
// is not taken for the one that was checked.
bool IsStaleLeftover(int dirFd, const char* entry, std::string_view signature) {
  struct stat before {};
  if (::fstatat(dirFd, entry, &before, AT_SYMLINK_NOFOLLOW) != 0 || !LooksStale(before))
    return false;
  const int fd = ::openat(dirFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  const bool ours = ::fstat(fd, &opened) == 0 && SameFile(opened, before) &&
                    ReadHead(fd, signature.size()) == signature;
  ::close(fd);
  struct stat after {};
  return ours && ::fstatat(dirFd, entry, &after, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameFile(after, before) && LooksStale(after);
}

// Removes the temporaries of `name` that an earlier save left when it was killed, as far as
// they are certainly stale ones of ours; without a signature none can be told apart.
void RemoveStaleTemporaries(const PathParts& parts, std::string_view signature) {
  if (signature.empty()) return;
  DIR* dir = ::opendir(parts.folder.c_str());
  if (!dir) return;
  const std::string prefix = TemporaryPrefix(parts.name);
  while (const dirent* entry = ::readdir(dir)) {
    if (IsOurTemporary(entry->d_name, prefix) &&
        IsStaleLeftover(::dirfd(dir), entry->d_name, signature))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The process's umask, read without changing it where the system tells it.
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Gives the new file `fd` the owner and group of the file it replaces, as far as the system
// allows (the group alone where this user may give that one), and the old mode when the owner
// is kept. A file that becomes this user's takes a new file's mode instead: the old mode may
// shut its owner out of a file that is no longer theirs.
void TakeOverOwnerAndMode(int fd, const struct stat& replaced) {
  bool ownerKept = ::fchown(fd, replaced.st_uid, replaced.st_gid) == 0;
  if (!ownerKept) {
    ownerKept = replaced.st_uid == ::geteuid();
    if (::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
      // Not a group of this user's: the file keeps this user's group.
    }
  }
  ::fchmod(fd, ownerKept ? replaced.st_mode & 07777 : 0666 & ~CurrentUmask());
}

// Writes all of `bytes`, gives the file what it takes over from the file it replaces (when
// there is one) and flushes it to disc.
bool WriteAndFlush(int fd, std::string_view bytes, const struct stat* replaced,
                   std::string* error) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, "write");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (replaced) TakeOverOwnerAndMode(fd, *replaced);
  if (::fsync(fd) != 0) return Fail(error, "flush");
  return true;
}

// Flushes the folder's entries to disc, so that the name just put in place survives a power
// loss. A folder this user may not read cannot be opened to be flushed; a file system that
// has nothing to flush for folders says EINVAL. Neither fails the write.
bool FlushFolder(const std::string& folder, std::string* error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return flushed || Fail(error, "flush");
}

// Follows `path` through symbolic links to the name of the file it stands for, which need not
// exist yet; a relative link is taken from the folder it lies in. False on a loop of links or
// a link that cannot be read.
bool FollowLinks(std::string& path, std::string* error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) {
      if (n == 0) errno = ENOENT;
      return Fail(error, "link");
    }
    if (static_cast<size_t>(n) == target.size()) {
      errno = ENAMETOOLONG;
      return Fail(error, "link");
    }
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : JoinPath(SplitPath(path).folder, target);
  }
  errno = ELOOP;
  return Fail(error, "link");
}

// The permissions a temporary is created with: a new file gets what the umask leaves of
// 0666, as any program's new file does; a replacement stays private until it takes the old
// file's mode.
mode_t CreationMode(const struct stat* replaced) { return replaced ? 0600 : 0666; }

// Puts the unnamed file `fd` in place under `path`, replacing any file there. Returns 0, or
// the errno of the step that failed; EOPNOTSUPP when the file cannot be given a name at all
// (no /proc, no right to link by descriptor), so that the caller falls back to a named
// temporary.
int LinkUnnamed(int fd, const PathParts& parts, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  auto link = [&](const std::string& to) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    if (::linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return errno == EEXIST ? EEXIST : EOPNOTSUPP;
  };
  // A new name takes the file at once.
  int result = link(path);
  if (result != EEXIST) return result;
  // An existing one is replaced through a private name.
  std::string temporary;
  for (int attempt = 0; attempt < 100 && result == EEXIST; ++attempt)
    result = link(temporary = TemporaryPath(parts));
  if (result != 0) return result;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    result = errno;
    ::unlink(temporary.c_str());
  }
  return result;
}

// The whole write through an unnamed temporary: 1 written, 0 failed (error set), -1 when
// the file system or the system refuses unnamed files (nothing was changed).
int WriteThroughUnnamed(const PathParts& parts, const std::string& path, std::string_view bytes,
                        const struct stat* replaced, std::string* error) {
  int fd = ::open(parts.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, CreationMode(replaced));
  if (fd < 0) return -1;
  if (!WriteAndFlush(fd, bytes, replaced, error)) {
    ::close(fd);
    return 0;
  }
  const int linked = LinkUnnamed(fd, parts, path);
  ::close(fd);
  if (linked == EOPNOTSUPP) return -1;
  if (linked != 0) {
    errno = linked;
    Fail(error, "rename");
    return 0;
  }
  return 1;
}

bool WriteThroughNamed(const PathParts& parts, const std::string& path, std::string_view bytes,
                       const struct stat* replaced, std::string* error) {
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryPath(parts);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                CreationMode(replaced));
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(error, "create");
  bool ok = WriteAndFlush(fd, bytes, replaced, error);
  if (::close(fd) != 0 && ok) ok = Fail(error, "flush");
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = Fail(error, "rename");
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         Staging staging, std::string_view signature) {
  std::string target = path;
  if (!FollowLinks(target, error)) return false;
  const PathParts parts = SplitPath(target);
  if (parts.name.empty()) {
    errno = EISDIR;
    return Fail(error, "create");
  }
  struct stat old {};
  const struct stat* replaced = ::stat(target.c_str(), &old) == 0 ? &old : nullptr;
  int written = -1;
  if (staging == Staging::Auto) written = WriteThroughUnnamed(parts, target, bytes, replaced, error);
  if (written < 0) written = WriteThroughNamed(parts, target, bytes, replaced, error) ? 1 : 0;
  if (written != 1 || !FlushFolder(parts.folder, error)) return false;
  RemoveStaleTemporaries(parts, signature);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  // A regular file is read into a block of its own size, not one grown by doubling.
  struct stat st {};
  if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<uint64_t>(st.st_size) <= maxBytes)
    bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (bytes.size() + n > maxBytes) { ok = false; break; }
    bytes.append(buf, n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

}  // namespace velmora::platform
