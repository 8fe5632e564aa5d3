#include "core/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace tessaro {

namespace {

// A folder to make ours in: a folder that its owner, the user or the
// superuser, keeps others from renaming things in (private, or sticky like
// /tmp).
bool SafeBase(const std::string &base) {
  struct stat st;
  if (stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return false;
  if (st.st_uid == getuid())
    return true;
  return st.st_uid == 0 && ((st.st_mode & S_ISVTX) != 0 || (st.st_mode & 0022) == 0);
}

// base + "/tessaro-<uid>", made private; empty when it cannot be.
std::string PrivateFolderIn(std::string base) {
  while (base.size() > 1 && base.back() == '/')
    base.pop_back();
  if (base.empty() || base.front() != '/' || !SafeBase(base))
    return std::string();
  std::string dir = base + "/tessaro-" + std::to_string(getuid());
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return std::string();
  struct stat st;
  // lstat: a symbolic link planted by somebody else is refused.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
    return std::string();
  if ((st.st_mode & 07777) != 0700 && chmod(dir.c_str(), 0700) != 0)
    return std::string();
  if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0)
    return std::string();
  return dir + "/";
}

std::string Env(const char *name) {
  const char *value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string UserCacheBase() {
  if (const std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && xdg.front() == '/')
    return xdg;
  if (const std::string home = Env("HOME"); !home.empty() && home.front() == '/')
    return home + "/.cache";
  return std::string();
}

} // namespace

std::string PrivateTempFolder() {
  // $TMPDIR first; where it is missing, not writable or its folder of ours
  // belongs to somebody else, another folder that only the user can reach.
  const std::string tmpdir = Env("TMPDIR");
  std::vector<std::string> bases;
  if (!tmpdir.empty())
    bases.push_back(tmpdir);
  else
    bases.push_back("/tmp");
  bases.push_back(Env("XDG_RUNTIME_DIR"));
  if (const std::string cache = UserCacheBase(); !cache.empty()) {
    mkdir(cache.c_str(), 0700);
    bases.push_back(cache);
  }
  if (!tmpdir.empty())
    bases.push_back("/tmp");
  bases.push_back("/var/tmp");
  for (const std::string &base : bases)
    if (std::string dir = PrivateFolderIn(base); !dir.empty())
      return dir;
  return std::string();
}

bool IsMemoryFolder(const std::string &folder) {
  struct statfs fs {};
  if (statfs(folder.c_str(), &fs) != 0)
    return false;
  constexpr unsigned long TmpfsMagic = 0x01021994, RamfsMagic = 0x858458f6;
  return static_cast<unsigned long>(fs.f_type) == TmpfsMagic ||
         static_cast<unsigned long>(fs.f_type) == RamfsMagic;
}

std::string PrivateDiskCacheFolder() {
  const std::string base = UserCacheBase();
  if (base.empty())
    return std::string();
  mkdir(base.c_str(), 0700);
  return PrivateFolderIn(base);
}

} // namespace tessaro
