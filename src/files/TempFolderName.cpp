/*
 * Returns the private temporary folder with trailing slashes removed, leaving a lone "/" and an
 * empty result as they are.
 */
#include "files/TempFolderName.h"

#include "core/TempFolder.h"

namespace tessaro {

std::string GetTempFolder() {
  std::string dir = PrivateTempFolder();
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  return dir;
}

} // namespace tessaro
