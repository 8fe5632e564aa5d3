#include "core/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tessaro {

namespace {

// base + "/tessaro-<uid>", made private; empty when it cannot be.
std::string PrivateFolderIn(std::string base) {
  while (base.size() > 1 && base.back() == '/')
    base.pop_back();
  std::string dir = base + "/tessaro-" + std::to_string(getuid());
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return std::string();
  struct stat st;
  // lstat: a symbolic link planted by somebody else is refused.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
    return std::string();
  if ((st.st_mode & 0077) != 0 && chmod(dir.c_str(), 0700) != 0)
    return std::string();
  return dir + "/";
}

} // namespace

std::string PrivateTempFolder() {
  const char *env = std::getenv("TMPDIR");
  return PrivateFolderIn((env && *env) ? env : "/tmp");
}

bool IsMemoryFolder(const std::string &folder) {
  struct statfs fs {};
  if (statfs(folder.c_str(), &fs) != 0)
    return false;
  constexpr unsigned long TmpfsMagic = 0x01021994, RamfsMagic = 0x858458f6;
  return static_cast<unsigned long>(fs.f_type) == TmpfsMagic || static_cast<unsigned long>(fs.f_type) == RamfsMagic;
}

std::string PrivateDiskCacheFolder() {
  std::string base;
  if (const char *xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    base = xdg;
  else if (const char *home = std::getenv("HOME"); home && *home == '/')
    base = std::string(home) + "/.cache";
  else
    return std::string();
  mkdir(base.c_str(), 0700);
  return PrivateFolderIn(base);
}

} // namespace tessaro
