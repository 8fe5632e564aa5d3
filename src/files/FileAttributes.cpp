/*
 * Maps the read-only attribute onto the owner-write permission bit, read with stat and changed
 * with chmod; only setting it reports failures to the user.
 */
#include "files/FileAttributes.h"

#include "files/AppMessage.h"

#include <sys/stat.h>

namespace tessaro {

bool IsFileReadOnly(const std::string &fileName) {
  struct stat st;
  if (stat(fileName.c_str(), &st) != 0)
    return false;
  return (st.st_mode & S_IWUSR) == 0;
}

bool SetFileReadOnly(const std::string &fileName, bool readOnly) {
  struct stat st;
  bool ok = stat(fileName.c_str(), &st) == 0;
  if (ok) {
    // Masks to the permission, setuid, setgid and sticky bits, since chmod takes no file-type
    // bits.
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~mode_t(S_IWUSR)) : (mode | S_IWUSR);
    ok = chmod(fileName.c_str(), mode) == 0;
  }
  if (!ok)
    ShowAppMessage("Die Dateiattribute der Datei:\r" + fileName + "\r" +
                       "konnten nicht gesetzt werden, da auf die Datei nicht zugegriffen werden kann!",
                   MB_OK | MB_ICONERROR);
  return ok;
}

} // namespace tessaro
