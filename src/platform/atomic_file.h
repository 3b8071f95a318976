// Replacing a file safely: the new contents go to a temporary file in the same folder, which
// is flushed to disc and then renamed over the target. A failure at any step leaves the old
// file as it was and removes the temporary one.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Writes `bytes` to `path`, replacing any file there. Returns false (and sets `error` to a
// short reason when given) on failure; the old file is then intact.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be read or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes,
                   size_t maxBytes = size_t(1) << 30);

bool FileExists(const std::string& path);

// Joins a folder and a file name with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace velmora::platform
