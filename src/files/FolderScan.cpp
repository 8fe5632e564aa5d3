/*
 * Collects every file path below a folder into a list. FindFiles checks that the folder exists,
 * then runs the recursive ScanFolder into a local vector and hands it over only when the whole
 * scan has finished. ScanFolder walks one directory per call and recurses into sub-folders when
 * asked.
 */
#include "files/FolderScan.h"

#include "core/Hooks.h"

#include <dirent.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>

namespace tessaro {

namespace {

struct TDirCloser {
  void operator()(DIR *d) const { closedir(d); }
};

} // namespace

void ScanFolder(const std::string &folder, bool recursive, std::vector<std::string> &list, int &fileCount,
                int &folderCount) {
  std::string base = folder;
  // Entries are joined as base + name, so the base needs exactly one trailing slash.
  if (base.empty() || base.back() != '/')
    base += '/';
  std::unique_ptr<DIR, TDirCloser> dir(opendir(base.c_str()));
  // A folder that cannot be opened, even a sub-folder, is skipped without an error.
  if (!dir)
    return;
  while (dirent *entry = readdir(dir.get())) {
    ProcessMessages();
    std::string name = entry->d_name;
    if (name == "." || name == "..")
      continue;
    std::string path = base + name;
    struct stat st;
    // lstat does not follow links, so a link to a folder is not S_ISDIR and lands in the list as a
    // file; an entry that cannot be examined is left out.
    if (lstat(path.c_str(), &st) != 0)
      continue;
    if (S_ISDIR(st.st_mode)) {
      if (recursive) {
        ScanFolder(path, recursive, list, fileCount, folderCount);
        // Counted only after its own scan has returned.
        ++folderCount;
      }
    } else {
      list.push_back(path);
      ++fileCount;
    }
  }
}

void FindFiles(const std::string &folder, bool recursive, std::vector<std::string> &list) {
  // Kept alive until the function returns or throws.
  TWaitCursor wait;
  if (folder.empty())
    throw std::runtime_error("Ungültige Pfadangebe!");
  struct stat st;
  // Unlike ScanFolder, stat follows links, so the starting folder may itself be a link to a
  // folder.
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw std::runtime_error("Ordner nicht vorhanden!");
  // Paths are collected in memory; the result is the same as through a list
  // file, without a file in a shared folder.
  std::vector<std::string> found;
  int files = 0, folders = 0;
  ScanFolder(folder, recursive, found, files, folders);
  // The caller's list is left untouched if anything fails before this point.
  list = std::move(found);
}

} // namespace tessaro
