/*
 * Reads whole files into byte or pixel buffers with a size cap, turns errno values into German
 * texts, and saves files crash-safely. WriteFileAtomically resolves symbolic links with
 * ResolveSaveTarget and checks the target's type and permissions. It then clears dead processes'
 * leftovers through RemoveStaleSaveTemps and IsSaveTempName, and writes a temporary file beside
 * the target. After a flush and fsync, that file either replaces the target by rename or, for
 * hard-linked targets, is copied into it by RewriteInPlace. Every failure is reported through
 * SetError, and its text names the file and the reason from SystemErrorText.
 */
#include "core/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {
// The error pointer may be null; such callers only get the false result.
void SetError(std::string *error, const std::string &text) {
  if (error)
    *error = text;
}

// Shared by both ReadWholeFile overloads, so TBuffer needs resize, data, size, empty and clear.
template <class TBuffer>
bool ReadWholeFileInto(const std::string &path, TBuffer &out, std::string *error, uint64_t maxBytes) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) {
    SetError(error, "Die Datei \"" + path + "\" kann nicht geöffnet werden: " + SystemErrorText(errno) + ".");
    return false;
  }
  struct stat st;
  // fstat on the opened handle, so the type and size checked belong to the very file that is read;
  // directories and devices are refused.
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    SetError(error, "\"" + path + "\" ist keine Datei.");
    return false;
  }
  // Checked before resize so that an oversized file never claims memory; with the header's default
  // of 1 << 31, a file of exactly 2 GiB passes and one byte more is refused.
  if (uint64_t(st.st_size) > maxBytes) {
    std::fclose(f);
    SetError(error, "Die Datei \"" + path + "\" ist zu groß.");
    return false;
  }
  out.resize(size_t(st.st_size));
  // An empty file skips fread and succeeds with an empty buffer.
  size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
  // A file that shrank after fstat gives a short count and fails.
  bool ok = got == out.size() && !std::ferror(f);
  std::fclose(f);
  if (!ok) {
    // Cleared so that a failed read never leaves partial content behind.
    out.clear();
    SetError(error, "Die Datei \"" + path + "\" kann nicht gelesen werden.");
  }
  return ok;
}
} // namespace

bool ReadWholeFile(const std::string &path, std::vector<uint8_t> &out, std::string *error,
                   uint64_t maxBytes) {
  return ReadWholeFileInto(path, out, error, maxBytes);
}

bool ReadWholeFile(const std::string &path, TPixelBuffer &out, std::string *error, uint64_t maxBytes) {
  return ReadWholeFileInto(path, out, error, maxBytes);
}

// EACCES and EPERM share one text, as do EMFILE and ENFILE; any other number falls to the default,
// e.g. 1234 gives "Systemfehler 1234".
std::string SystemErrorText(int err) {
  switch (err) {
  case EACCES:
  case EPERM:
    return "Zugriff verweigert";
  case ENOSPC:
    return "Kein Speicherplatz mehr auf dem Gerät";
  case EDQUOT:
    return "Der zugeteilte Speicherplatz ist aufgebraucht";
  case EROFS:
    return "Das Dateisystem ist schreibgeschützt";
  case ENOENT:
    return "Die Datei oder der Ordner existiert nicht";
  case ENOTDIR:
    return "Ein Teil des Pfades ist kein Ordner";
  case EISDIR:
    return "Das ist ein Ordner";
  case ELOOP:
    return "Die symbolischen Verknüpfungen bilden eine Schleife";
  case ENAMETOOLONG:
    return "Der Dateiname ist zu lang";
  case EFBIG:
    return "Die Datei ist zu groß";
  case ENOMEM:
    return "Nicht genug Speicher";
  case EMFILE:
  case ENFILE:
    return "Zu viele geöffnete Dateien";
  case EIO:
    return "Ein- oder Ausgabefehler des Geräts";
  case EBUSY:
  case ETXTBSY:
    return "Die Datei wird gerade benutzt";
  case EXDEV:
    return "Die Datei liegt auf einem anderen Gerät";
  case EEXIST:
    return "Die Datei existiert bereits";
  case EINVAL:
    return "Ungültiger Name";
  default:
    return "Systemfehler " + std::to_string(err);
  }
}

namespace {

// Used both to build the temporary name and to recognise it in IsSaveTempName, so both must use
// this one value.
constexpr const char *TempMark = ".tessaro-";
// The loop below runs for hop 0 to 40: a chain of 40 links ending in a file resolves, and a chain
// of 41 gives ELOOP.
constexpr int MaxLinkHops = 40;

// "a.png" gives ".", "/a.png" gives "/" and "/x/y/a.png" gives "/x/y", so the result can always be
// joined with "/" and a name.
std::string FolderOf(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Flushing the folder makes the rename itself durable; failures are ignored because the content is
// already on the disk.
void SyncFolder(const std::string &folder) {
  const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

// Loops because write may take fewer bytes than asked, retries on EINTR, and treats a return of 0
// as failure so the loop cannot spin; errno is left as write set it.
bool WriteAllTo(int fd, const char *data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Copies from (read from its start) into the file target in place and flushes
// it; errno tells why it failed.
bool RewriteInPlace(const std::string &from, const std::string &target) {
  // The target is opened without O_CREAT, so it must exist, and O_TRUNC empties it before the
  // copy; the caller only does this once the new content is safely on the disk in from.
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0)
    return false;
  const int out = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) {
    const int saved = errno;
    close(in);
    errno = saved;
    return false;
  }
  std::vector<char> buffer(1 << 20);
  bool ok = true;
  for (;;) {
    const ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0)
      break;
    if (!WriteAllTo(out, buffer.data(), size_t(n))) {
      ok = false;
      break;
    }
  }
  // errno is kept across close so that the caller reports the first failure rather than a later
  // one.
  ok = ok && fsync(out) == 0;
  const int saved = errno;
  ok = close(out) == 0 && ok;
  close(in);
  if (!ok && errno == 0)
    errno = saved;
  return ok;
}

} // namespace

// Link text starting with '/' replaces the target; relative text is joined to the link's folder,
// e.g. the link "/p/a.png" holding "../b/c.png" becomes "/p/../b/c.png". An lstat error other than
// ENOENT returns false with lstat's errno.
bool ResolveSaveTarget(const std::string &path, std::string &target) {
  target = path;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0)
      return errno == ENOENT; // a new file (also where a dangling link points)
    if (!S_ISLNK(st.st_mode))
      return true;
    // readlink does not add a terminator and fills at most the buffer, so the string is sized one
    // past st_size and then cut to the count returned.
    std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n < 0)
      return false;
    link.resize(size_t(n));
    target = link.rfind('/', 0) == 0 ? link : FolderOf(target) + "/" + link;
  }
  // Set here so that WriteFileAtomically's fail(errno) reports the loop text.
  errno = ELOOP;
  return false;
}

// "pic.png.tessaro-4321-aB3xYz.tmp" ends in ".tmp"; the last mark leaves rest "4321-aB3xYz" with
// dash 4, six characters after the dash and digits before it, so pid becomes 4321. At most 10
// digits are accepted, and a pid of 0 is refused.
bool IsSaveTempName(const std::string &name, long &pid) {
  // <name>.tessaro-<digits>-XXXXXX.tmp
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0)
    return false;
  const size_t mark = name.rfind(TempMark);
  if (mark == std::string::npos)
    return false;
  const std::string rest =
      name.substr(mark + std::strlen(TempMark), name.size() - 4 - mark - std::strlen(TempMark));
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || dash > 10 || rest.size() - dash - 1 != 6)
    return false;
  for (size_t i = 0; i < dash; ++i)
    if (rest[i] < '0' || rest[i] > '9')
      return false;
  pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
  return pid > 0;
}

// Files of this process, non-regular entries and files owned by another user are skipped. A file
// is deleted only when kill reports ESRCH: a process that is alive, or one that may not be
// signalled (EPERM), keeps its file. Failed deletions are ignored.
void RemoveStaleSaveTemps(const std::string &folder) {
  DIR *dir = opendir(folder.c_str());
  if (!dir)
    return;
  const int dfd = dirfd(dir);
  while (dirent *entry = readdir(dir)) {
    long pid = 0;
    if (!IsSaveTempName(entry->d_name, pid) || pid == long(getpid()))
      continue;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW, so a link that merely carries such a name is never followed or counted
    // as a file.
    if (fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != geteuid())
      continue;
    // Only a file whose program is gone: another one may be saving now.
    if (kill(pid_t(pid), 0) == 0 || errno != ESRCH)
      continue;
    unlinkat(dfd, entry->d_name, 0);
  }
  closedir(dir);
}

bool WriteFileAtomically(const std::string &path, const std::function<bool(FILE *)> &writer,
                         std::string *error) {
  auto fail = [&](int err) {
    SetError(error,
             "Die Datei \"" + path + "\" kann nicht geschrieben werden: " + SystemErrorText(err) + ".");
    return false;
  };
  std::string target;
  if (!ResolveSaveTarget(path, target))
    return fail(errno);
  struct stat st;
  // stat follows links on the already resolved target; st is kept for the mode, the group and the
  // link count used further down.
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode))
      return fail(EISDIR);
    if (!S_ISREG(st.st_mode))
      return fail(EINVAL);
    // The user marked it read-only: it is not replaced behind their back,
    // whoever may write the folder.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      SetError(error,
               "Die Datei \"" + path + "\" kann nicht geschrieben werden: Die Datei ist schreibgeschützt.");
      return false;
    }
    // access checks the real user's permission, so a file the user may not write is refused before
    // any temporary file exists.
    if (access(target.c_str(), W_OK) != 0)
      return fail(errno);
  }
  const std::string dir = FolderOf(target);
  // Runs before the new temporary file is made, and skips this process's files, so it never
  // touches the file being written.
  RemoveStaleSaveTemps(dir);
  // The name keeps the target's so that the user recognises it; long names
  // are cut so that the whole stays a valid file name.
  std::string base = NameOf(target).substr(0, 200);
  // For "/p/a.png" in process 77 this gives "/p/a.png.tessaro-77-XXXXXX.tmp"; mkostemps replaces
  // the six X's and the suffix length 4 keeps ".tmp", the form IsSaveTempName recognises.
  std::string tmpl = dir + "/" + base + TempMark + std::to_string(getpid()) + "-XXXXXX.tmp";
  const int fd = mkostemps(tmpl.data(), 4, O_CLOEXEC);
  if (fd < 0)
    return fail(errno);
  // Keep the mode (and, where allowed, the group) of an existing file, else
  // the usual mode for new files.
  mode_t mode;
  if (exists) {
    // 07777 also keeps the setuid, setgid and sticky bits of the old file.
    mode = st.st_mode & 07777;
    if (fchown(fd, uid_t(-1), st.st_gid) != 0) {
      // another group than ours: the file gets our group
    }
  } else {
    // umask can only be read by setting it, so the old mask is put straight back; a mask of 022
    // gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // Needed because mkostemps creates the file with mode 0600; its result is not checked.
  fchmod(fd, mode);
  FILE *f = fdopen(fd, "wb");
  if (!f) {
    const int saved = errno;
    close(fd);
    unlink(tmpl.c_str());
    return fail(saved);
  }
  // A large buffer for writers of many small pieces; left uninitialised and
  // freed afterwards, so that it costs memory only while a file is written.
  constexpr size_t BufferBytes = size_t(1) << 20;
  // Declared before f is closed, and every path past setvbuf calls fclose below, so the stream
  // never outlives its buffer.
  const std::unique_ptr<char[]> buffer(new char[BufferBytes]);
  setvbuf(f, buffer.get(), _IOFBF, BufferBytes);
  // Cleared so that a writer that fails without setting errno leaves saved at 0, which is reported
  // as EIO further down.
  errno = 0;
  bool ok = writer(f);
  int saved = errno;
  // fflush empties the stdio buffer, ferror catches earlier write errors, and fsync puts the data
  // on the disk before any rename, so after a crash the target holds either the old or the new
  // content.
  if (ok && (std::fflush(f) != 0 || std::ferror(f) || fsync(fileno(f)) != 0)) {
    saved = errno;
    ok = false;
  }
  // A close failure replaces the reason only when nothing failed before, so the first failure is
  // the one reported.
  if (std::fclose(f) != 0 && ok) {
    saved = errno;
    ok = false;
  }
  // A rename would detach this name from the other links. On success the folder is unchanged, so
  // the function returns without SyncFolder.
  if (ok && exists && st.st_nlink > 1) {
    // Hard links: every name keeps showing the same file. The new content is
    // safe on the disk already; should rewriting in place fail, the target's
    // name gets it by the rename below after all.
    if (RewriteInPlace(tmpl, target)) {
      unlink(tmpl.c_str());
      return true;
    }
  }
  // The temporary file lies in the target's folder and so on the same file system, which lets
  // rename replace the target in one step.
  if (ok && std::rename(tmpl.c_str(), target.c_str()) != 0) {
    saved = errno;
    ok = false;
  }
  if (!ok) {
    unlink(tmpl.c_str());
    return fail(saved != 0 ? saved : EIO);
  }
  SyncFolder(dir);
  return true;
}

// With size 0 fwrite is never called, so data may then be null and the file ends up empty.
bool WriteFileAtomically(const std::string &path, const void *data, size_t size, std::string *error) {
  return WriteFileAtomically(
      path, [&](FILE *f) { return size == 0 || std::fwrite(data, 1, size, f) == size; }, error);
}

} // namespace tessaro
