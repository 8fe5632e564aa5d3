#include "frame/HandOverFile.h"

#include "document/UndoCache.h"
#include "files/FileNames.h"
#include "files/LUMGraphicsFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// An open descriptor of the hand-over file that holds its lock, and that is
// still the file under its name (the reader may have deleted the one a
// writer opened; the writer then opens the new one). -1 when there is none
// to be had (no file when create is off, a link, a folder).
int OpenLocked(const std::string &path, bool create) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int flags = (create ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC;
    const int fd = open(path.c_str(), flags, 0600);
    if (fd < 0)
      return -1;
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && lstat(path.c_str(), &named) == 0 &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev)
      return fd;
    close(fd);
  }
  return -1;
}

bool WriteAll(int fd, const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += size_t(n);
  }
  return true;
}

// Splits what was read into lines; cut says the file went on beyond it.
void SplitLines(const std::string &content, bool cut, std::vector<std::string> &lines) {
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) {
      if (cut)
        break; // the rest of this line lies beyond what was read
      end = content.size();
    }
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      lines.push_back(std::move(line));
    start = end + 1;
  }
}

bool ReadLines(int fd, std::vector<std::string> &lines) {
  std::string content(MaxHandOverBytes + 1, '\0');
  size_t got = 0;
  while (got < content.size()) {
    const ssize_t n = read(fd, content.data() + got, content.size() - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      break;
    got += size_t(n);
  }
  const bool cut = got > MaxHandOverBytes;
  content.resize(std::min(got, MaxHandOverBytes));
  SplitLines(content, cut, lines);
  return true;
}

} // namespace

std::string HandOverFilePath() {
  const std::string root = CacheRootFolder();
  return root.empty() ? std::string() : root + "/LoadList.txt";
}

bool WriteHandOverFile(const std::string &fileName) {
  return WriteHandOverFile(std::vector<std::string>{fileName});
}

bool WriteHandOverFile(const std::vector<std::string> &fileNames) {
  const std::string path = HandOverFilePath();
  return !path.empty() && WriteHandOverFile(path, fileNames);
}

std::string HandOverLine(const std::string &fileName) {
  std::error_code ec;
  const std::string full = fs::absolute(fileName, ec).string();
  return ec ? std::string() : full;
}

bool FitsHandOverFile(const std::string &fileName) {
  std::error_code ec;
  return !fileName.empty() && fileName.find_first_of("\r\n") == std::string::npos &&
         fs::is_regular_file(fileName, ec);
}

bool WriteHandOverFile(const std::string &path, const std::string &fileName) {
  return WriteHandOverFile(path, std::vector<std::string>{fileName});
}

bool WriteHandOverFile(const std::string &path, const std::vector<std::string> &fileNames) {
  // The running program takes each line as it stands: a full path.
  std::string text;
  for (const std::string &fileName : fileNames) {
    if (!FitsHandOverFile(fileName))
      continue;
    const std::string full = HandOverLine(fileName);
    if (!full.empty())
      text += full + "\r\n";
  }
  if (text.empty())
    return false;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const int fd = OpenLocked(path, true);
  if (fd < 0)
    return false;
  // One write of all lines: a reader never sees half of them.
  const bool ok = WriteAll(fd, text);
  close(fd);
  return ok;
}

bool ReadHandOverFile(const std::string &path, std::vector<std::string> &lines) {
  lines.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat st {};
  const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadLines(fd, lines);
  close(fd);
  return ok;
}

bool TakeHandOverFile(const std::string &path, std::vector<std::string> &lines) {
  lines.clear();
  const int fd = OpenLocked(path, false);
  if (fd < 0) {
    // Not ours to read (a link, something unreadable): it goes all the same.
    // A file that is not there may be being made by a later start.
    if (errno != ENOENT)
      DeleteHandOverFile(path);
    return false;
  }
  const bool ok = ReadLines(fd, lines);
  // Deleted while the lock is held: a writer waiting for it finds the file
  // gone and starts a new one.
  DeleteHandOverFile(path);
  close(fd);
  return ok;
}

bool HandOverLineWaiting(const std::string &path, const std::string &line) {
  const int fd = OpenLocked(path, false);
  if (fd < 0)
    return false;
  std::vector<std::string> lines;
  const bool waiting = ReadLines(fd, lines) && std::find(lines.begin(), lines.end(), line) != lines.end();
  close(fd);
  return waiting;
}

void DeleteHandOverFile(const std::string &path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (ec || fs::is_directory(st) || !fs::exists(st))
    return;
  if (fs::is_regular_file(st))
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove(path, ec);
}

bool AcceptHandOverLine(const std::string &line) {
  std::error_code ec;
  if (line.empty() || !fs::is_regular_file(line, ec))
    return false;
  return IsDroppableImageFile(line) || LowerExtension(line) == ".bmp";
}

} // namespace tessaro
