// The hand-over file "LoadList.txt" in the cache folder: a later start
// appends the file it was given there (one full path per line, CR LF), and
// the running program takes every line it holds, opens those it accepts and
// deletes the file. Writers and the reader lock the file, so a line appended
// while the program reads is never lost: it either lands in the file the
// program takes or starts a new one. Names are kept as the bytes the system
// gave them.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

// CacheRootFolder() + "/LoadList.txt"; empty without a cache folder.
std::string HandOverFilePath();

// The hand-over of a later start: appends the full path of every one of
// fileNames that names an existing file (and holds no line break) as a line
// to the hand-over file, all in one write under the file's lock (creating
// the cache folder when needed). True when any line was written.
bool WriteHandOverFile(const std::vector<std::string> &fileNames);
bool WriteHandOverFile(const std::string &path, const std::vector<std::string> &fileNames);
bool WriteHandOverFile(const std::string &fileName);
bool WriteHandOverFile(const std::string &path, const std::string &fileName);

// Whether fileName can go into the hand-over file: an existing file whose
// name holds no line break.
bool FitsHandOverFile(const std::string &fileName);

// The full path a later start hands over for fileName ("" when it cannot
// be made full).
std::string HandOverLine(const std::string &fileName);

// The lines of the hand-over file in order, without their line ends and
// without empty lines. Reads at most MaxHandOverBytes; a longer file is read
// that far (its last, cut line dropped). False when there is no readable
// file.
inline constexpr size_t MaxHandOverBytes = 1 << 20;
bool ReadHandOverFile(const std::string &path, std::vector<std::string> &lines);

// What the running program does: reads the lines and deletes the file in
// one step under the file's lock. False when there was no file.
bool TakeHandOverFile(const std::string &path, std::vector<std::string> &lines);

// Whether line is still waiting in the hand-over file (nobody took it yet).
bool HandOverLineWaiting(const std::string &path, const std::string &line);

// Deletes the hand-over file (clearing its write protection first); a
// folder or anything else in its place is left alone.
void DeleteHandOverFile(const std::string &path);

// Whether a handed-over line is opened: an existing regular file whose
// extension is one of the droppable picture types or ".bmp".
bool AcceptHandOverLine(const std::string &line);

} // namespace tessaro
