// Replacing a file safely: the new contents go to a temporary file in the same folder, which
// is flushed to disc and only then put in place of the target. A failure at any step leaves
// the old file as it was and removes the temporary one; a write that is killed leaves at
// most a temporary ".<name>.tmp-XXXXXX", which the next write of that name removes.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Where the new contents wait until they replace the file: an unnamed temporary file where
// the file system allows it (else a named one), or always a named one.
enum class Staging { Auto, NamedTemporary };

// Writes `bytes` to `path`, replacing any file there. A new file gets the mode that the umask
// leaves of 0666; a replaced file keeps its mode. Returns false (and sets `error` to a short
// reason when given) on failure; the old file is then intact.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr, Staging staging = Staging::Auto);

// Reads a whole file; false when it cannot be read or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes,
                   size_t maxBytes = size_t(1) << 30);

bool FileExists(const std::string& path);

// Joins a folder and a file name with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace velmora::platform
