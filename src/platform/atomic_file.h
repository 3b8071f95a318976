// Replacing a file safely: the new contents go to a temporary file in the same folder, which
// is flushed to disc and only then put in place of the target, and the folder is flushed after
// it. A failure at any step leaves the old file as it was and removes the temporary one; a
// write that is killed leaves at most a temporary ".<name>.tmp-XXXXXX", which a later write of
// that name removes once it is certainly a stale one of ours.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Where the new contents wait until they replace the file: an unnamed temporary file where
// the file system allows it (else a named one), or always a named one.
enum class Staging { Auto, NamedTemporary };

// Writes `bytes` to `path`, replacing any file there. A symbolic link is followed to the file
// it names (created if it does not exist yet), and that file is replaced; the link stays.
// A new file gets the mode that the umask leaves of 0666. A replaced file keeps its owner and
// group as far as the system allows, and its mode when its owner is kept; a file whose owner
// cannot be kept gets a new file's mode instead, so that its owner is not locked out of it.
//
// `signature` is how every file of this kind that the program writes begins. After a
// successful write, temporaries of the name left by a killed write are removed, but only
// those that are certainly ours and stale: regular files of one link, owned by this user,
// unchanged for a minute, whose contents begin with `signature`. Without a signature no
// leftover is removed.
//
// Returns false (and sets `error` to a short reason when given) on failure; the old file is
// then intact, but for a failure of the last step alone, the flush of the folder: the new
// file is in place then, but may not survive a power loss.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr, Staging staging = Staging::Auto,
                         std::string_view signature = {});

// Reads a whole file; false when it cannot be read or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes,
                   size_t maxBytes = size_t(1) << 30);

bool FileExists(const std::string& path);

// Joins a folder and a file name with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace velmora::platform
