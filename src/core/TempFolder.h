// The private per-user temporary folder below which the program keeps its
// cache: $TMPDIR (or /tmp) followed by "tessaro-<uid>", mode 0700, owned by
// the user and never a symbolic link. Ends with a "/". Where that cannot be
// had ($TMPDIR missing or not writable, the folder made by somebody else),
// the same name in the next of $XDG_RUNTIME_DIR, $XDG_CACHE_HOME (or
// ~/.cache), /tmp and /var/tmp that gives one.
#pragma once

#include <string>

namespace tessaro {

// Creates the folder when needed; returns an empty string when no safe
// folder can be had anywhere.
std::string PrivateTempFolder();

// Whether folder lives in memory (tmpfs, ramfs): what is stored there costs
// RAM.
bool IsMemoryFolder(const std::string &folder);

// The user's private folder for cached data on the disk:
// $XDG_CACHE_HOME (or ~/.cache) + "/tessaro-<uid>", mode 0700, owned by the
// user, never a symbolic link; ends with a "/". Empty when none can be had.
std::string PrivateDiskCacheFolder();

} // namespace tessaro
