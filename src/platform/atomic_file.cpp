// Safe replacement and whole-file reading on POSIX.
//
// A replacement writes the new contents into a temporary file in the target's folder, flushes
// it to disc and only then puts it in place, so the old file is never half overwritten. The
// temporary is an unnamed file (O_TMPFILE) where the file system allows it: a write that is
// killed leaves nothing behind, and a new file is linked in under its name at once. linkat
// cannot replace a name, so an existing file is replaced by linking the new one under a
// private temporary name and renaming that over it. Where the file system refuses unnamed
// files, the temporary is a named file from the start. Either way the only debris a crash can
// leave is a temporary named ".<name>.tmp-XXXXXX", which the next save of that name removes.
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Removes the temporaries that an earlier save of `name` left when it was killed: regular
// files of our own pattern for that name only.
void RemoveStaleTemporaries(const PathParts& parts) {
  DIR* dir = ::opendir(parts.folder.c_str());
  if (!dir) return;
  const std::string prefix = TemporaryPrefix(parts.name);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsOurTemporary(entry->d_name, prefix)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Writes all of `bytes`, gives the file the mode of the file it replaces (when there is one)
// and flushes it to disc.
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
  if (replaced) ::fchmod(fd, replaced->st_mode & 07777);
  if (::fsync(fd) != 0) return Fail(error, "flush");
  return true;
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
                         Staging staging) {
  const PathParts parts = SplitPath(path);
  if (parts.name.empty()) {
    errno = EISDIR;
    return Fail(error, "create");
  }
  RemoveStaleTemporaries(parts);
  struct stat old {};
  const struct stat* replaced = ::stat(path.c_str(), &old) == 0 ? &old : nullptr;
  if (staging == Staging::Auto) {
    const int result = WriteThroughUnnamed(parts, path, bytes, replaced, error);
    if (result >= 0) return result == 1;
  }
  return WriteThroughNamed(parts, path, bytes, replaced, error);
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
