// Small helpers for whole-file reading and crash-safe writing.
#pragma once

#include "core/Bitmap.h" // TPixelBuffer

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tessaro {

// Reads a whole file; false (with a German reason) when it cannot be read or
// is larger than maxBytes.
bool ReadWholeFile(const std::string &path, std::vector<uint8_t> &out, std::string *error = nullptr,
                   uint64_t maxBytes = uint64_t(1) << 31);
// The same into raster memory: no pass that clears it first, and large
// files land in huge pages.
bool ReadWholeFile(const std::string &path, TPixelBuffer &out, std::string *error = nullptr,
                   uint64_t maxBytes = uint64_t(1) << 31);

// The German reason for a system error number ("Zugriff verweigert", "Kein
// Speicherplatz mehr auf dem Gerät", ...); never an English library text.
std::string SystemErrorText(int err);

// Writes a file so that what the user had survives every failure, and what
// was written is on the disk once it returns true:
// - a symbolic link is saved through into its target and stays a link;
// - a file without any write permission is refused ("Die Datei ist
//   schreibgeschützt"), as is one the user may not write;
// - the new content goes into a temporary file beside the target, named
//   "<name>.tessaro-<process>-XXXXXX.tmp", is flushed to the disk, then
//   renamed over the target, and the folder is flushed too; the target's
//   permission bits are kept;
// - a file with further hard links is rewritten in place once the new
//   content is safe on the disk, so that every name shows the new picture;
// - temporary files of ours that a program which died left in the folder
//   are removed.
// On failure the temporary file is gone, the old file is untouched, and
// error holds a German text that names the file and the reason.
bool WriteFileAtomically(const std::string &path, const std::function<bool(FILE *)> &writer,
                         std::string *error = nullptr);
bool WriteFileAtomically(const std::string &path, const void *data, size_t size,
                         std::string *error = nullptr);

// The file a save of path writes: path itself, or, for a symbolic link, the
// file it finally points to (which may not exist yet). False with errno set
// (ELOOP for a loop) when it cannot be followed.
bool ResolveSaveTarget(const std::string &path, std::string &target);

// Whether name is one of our temporary files ("*.tessaro-<pid>-XXXXXX.tmp");
// pid receives the process that made it.
bool IsSaveTempName(const std::string &name, long &pid);

// Removes the temporary files of ours in folder whose process is gone.
void RemoveStaleSaveTemps(const std::string &folder);

} // namespace tessaro
