/*
 * Keeps a document's undo history as numbered raster snapshots in a cache folder named after the
 * document number. A log stores each entry as a caption and a snapshot path joined by a '*'.
 * AddUndoStep and Undo write the current raster through SaveSnapshot before they move FUndoIndex.
 * Undo and Redo then load a logged snapshot back into the shared raster and notify the listener,
 * which also hears every change of the undo and redo hints. The destructor deletes the document's
 * folder, and RemoveCacheFolder clears the whole cache root.
 */
#include "document/UndoCache.h"

#include "core/FileUtil.h"
#include "core/Hooks.h"
#include "core/TempFolder.h"
#include "document/SnapshotStore.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"
#include "platform/QtHooks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace tessaro {

namespace {

// Undo compares FUndoHint with this text. When they match, the listener restores the deleted
// object before the snapshot is taken.
const std::string UndoObjectDeletedHint = "Rückgängig (Objekt löschen)";

// In both helpers, an empty path counts as missing without asking the file system, and a failed
// query counts as missing too.
bool FolderExists(const std::string &path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool FileExists(const std::string &path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

} // namespace

namespace {

// Each note line is converted to Windows-1252 and ended with CRLF. The whole note is then written
// to Info.txt in a single call.
void WriteNote(const std::string &cacheDir) {
  std::string text;
  for (const std::string &line : TUndoCache::NoteLines(cacheDir))
    text += Utf8ToWindows1252(line) + "\r\n";
  WriteFileAtomically(cacheDir + "/Info.txt", text.data(), text.size());
}

} // namespace

// Without a cache root, FCacheDir stays empty and no store is made. SaveSnapshot then reports the
// missing private folder, while ReadSnapshot and SnapshotBytes return false and 0. Document 3 gets
// the folder root + "/3".
TUndoCache::TUndoCache(TBitmap &raster, int documentNo, TUndoListener *listener)
    : FRaster(raster), FListener(listener) {
  const std::string root = CacheRootFolder();
  if (root.empty())
    return;
  FCacheDir = root + "/" + std::to_string(documentNo);
  FStore = std::make_unique<TSnapshotStore>(FCacheDir);
  std::error_code ec;
  fs::create_directories(FCacheDir, ec);
  if (FolderExists(FCacheDir))
    WriteNote(FCacheDir);
}

TUndoCache::~TUndoCache() {
  // A closed document's history is of no use any more: its space goes now,
  // not at the end of the program.
  // Only our own files lie there, and no events may run while the document
  // is being destroyed: a plain removal.
  FStore.reset();
  // The store is released before its folder is removed; removal errors are kept in ec and ignored.
  if (!FCacheDir.empty()) {
    std::error_code ec;
    fs::remove_all(FCacheDir, ec);
  }
}

std::string TUndoCache::SnapshotPath(int n) const {
  return FCacheDir + "/" + std::to_string(n) + ".bmp";
}

bool TUndoCache::ReadSnapshot(int n, TBitmap &state) {
  std::string error;
  // Returns false when there is no store or the read fails; the error text is discarded.
  return FStore && FStore->Read(n, state, error);
}

uint64_t TUndoCache::SnapshotBytes() const {
  return FStore ? FStore->BytesWritten() : 0;
}

std::string TUndoCache::EntryCaption(const std::string &entry) {
  // The split is at the first '*': "Füllen*C/4.bmp" gives the caption "Füllen" and the path
  // "C/4.bmp". An entry without '*' is all caption and has an empty path.
  const size_t star = entry.find('*');
  return star == std::string::npos ? entry : entry.substr(0, star);
}

std::string TUndoCache::EntryPath(const std::string &entry) {
  const size_t star = entry.find('*');
  return star == std::string::npos ? std::string() : entry.substr(star + 1);
}

std::vector<std::string> TUndoCache::NoteLines(const std::string &cacheDir) {
  return {"Kastell 3.0 - Tessaro 1.0",
          "",
          "Beschreibung:",
          "-> Cache Ordner",
          "",
          "Zu was ist der Ordner da?",
          "-> Für Undo/Redo Aktionen, um es zu ermögichen einzelne",
          "   Schritte rückgängig zu machen und wiederherzustellen.",
          "",
          "Wichtigkeit:",
          "-> Der Ordner \"" + cacheDir + "\" kann nach dem",
          "   Programmende von Tessaro gelöscht werden, wenn dies nicht",
          "   automatisch erfolgt. Wenn der Ordner während der Programmaus-",
          "   führung von Tessaro gelöscht wird, können Undo/Redo Aktionen",
          "   nicht mehr ausgeführt werden!"};
}

// Writes the raster as snapshot FUndoFileNo and logs it. The folder is never
// created again here: once it is gone the history cannot go on, and the
// action that asked for the step must stop.
bool TUndoCache::SaveSnapshot(const std::string &caption) {
  // The path is built before the checks so that the failure message can name it. FUndoFileNo is
  // not advanced here; callers advance it only after success, so a failed save retries the same
  // number next time.
  const std::string path = SnapshotPath(FUndoFileNo);
  std::string error;
  if (FCacheDir.empty() || !FolderExists(FCacheDir)) {
    error = FCacheDir.empty() ? "Es gibt keinen privaten temporären Ordner."
                              : "Der Cache-Ordner existiert nicht mehr.";
  } else if (FStore->Write(FUndoFileNo, FRaster, error)) {
    FUndoList.push_back(caption + "*" + path);
    return true;
  }
  std::string text = "Die Datei \"" + path + "\" kann nicht erstellt werden.";
  if (!error.empty())
    text += "\r\r" + error;
  text += "\r\rRückgängig und Wiederherstellen sind nicht mehr möglich.";
  MessageDlg(text, mtError, mbOK);
  return false;
}

void TUndoCache::LoadSnapshot(const std::string &path) {
  std::string error;
  bool inPlace = false;
  int number = 0;
  const std::string name = fs::path(path).filename().string();
  // Only a file lying directly in this cache folder, whose name is digits followed by ".bmp", is
  // read through the store. For example, "12.bmp" gives number 12, while "12a.bmp" or a file in
  // another folder leaves the number at 0 and ends in the error message.
  const bool ours = fs::path(path).parent_path() == fs::path(FCacheDir) && name.size() > 4 &&
                    name.compare(name.size() - 4, 4, ".bmp") == 0 &&
                    name.find_first_not_of("0123456789") == name.size() - 4;
  if (ours)
    number = std::atoi(name.c_str());
  if (number <= 0 || !FStore->Read(number, FRaster, error, &inPlace)) {
    // An unreadable snapshot is skipped like a missing one, but the user is told.
    if (error.empty())
      error = "Die Datei \"" + path + "\" kann nicht gelesen werden.";
    MessageDlg(error, mtError, mbOK);
    return;
  }
  if (inPlace)
    FRaster.Changed();
  Loaded();
}

void TUndoCache::Loaded() {
  // This runs before Undo or Redo updates the hints, so the saved hints are those from before the
  // step. The listener also receives the pixel format of the loaded raster.
  FSavedUndoHint = FUndoHint;
  FSavedRedoHint = FRedoHint;
  if (FListener)
    FListener->SnapshotLoaded(FRaster.PixelFormat());
}

void TUndoCache::SetUndoHint(const std::string &hint) {
  FUndoHint = hint;
  if (FListener)
    FListener->UndoHintChanged(hint);
}

void TUndoCache::SetRedoHint(const std::string &hint) {
  FRedoHint = hint;
  if (FListener)
    FListener->RedoHintChanged(hint);
}

void TUndoCache::UndoHintFromIndex() {
  // Outside the log, such as at index -1 after the first step is undone, the plain hint is shown;
  // otherwise the caption of the entry at the index is added.
  if (FUndoIndex < 0 || FUndoIndex >= int(FUndoList.size()))
    SetUndoHint(UndoHintPlain);
  else
    SetUndoHint(std::string(UndoHintPlain) + " (" + EntryCaption(FUndoList[FUndoIndex]) + ")");
}

void TUndoCache::Modified() {
  if (FListener)
    FListener->DocumentModified();
}

bool TUndoCache::AddUndoStep(const std::string &caption) {
  TWaitCursor wait;
  if (!SaveSnapshot(caption))
    return false;
  ++FUndoFileNo;
  // After a step, the index points at the new last entry; earlier undone entries stay in the log,
  // because it only grows.
  FUndoIndex = int(FUndoList.size()) - 1;
  SetUndoHint(std::string(UndoHintPlain) + " (" + caption + ")");
  Modified();
  return true;
}

bool TUndoCache::Undo(const std::string &caption) {
  TWaitCursor wait;
  // Nothing is left to undo below index 0, so the call beeps and changes nothing.
  if (FUndoIndex < 0) {
    Beep();
    return false;
  }
  const bool inLog = FUndoIndex < int(FUndoList.size());
  std::string cap = caption;
  if (cap.empty())
    cap = inLog ? EntryCaption(FUndoList[FUndoIndex]) : "Rückgängig Schritt";
  // The deleted floating image comes back only when the step can be taken.
  if (FUndoHint == UndoObjectDeletedHint && FolderExists(FCacheDir) && FListener)
    FListener->RestoreDeletedObject();
  // The current raster is saved first so that Redo can load it later. Example: with log [A*0.bmp],
  // index 0 and FUndoFileNo 1, Undo appends U*1.bmp, loads 0.bmp and leaves the index at -1.
  if (!SaveSnapshot(cap))
    return false;
  if (inLog) {
    const std::string path = EntryPath(FUndoList[FUndoIndex]);
    // If a logged snapshot file has disappeared, nothing is loaded, yet the index still moves.
    if (FileExists(path))
      LoadSnapshot(path);
  }
  ++FUndoFileNo;
  --FUndoIndex;
  UndoHintFromIndex();
  SetRedoHint(std::string(RedoHintPlain) + " (" + cap + ")");
  if (FListener)
    FListener->ReapplyZoom();
  // The flag is cleared before the nested call, so at most one further step is undone here.
  if (FObjectCombined) {
    FObjectCombined = false;
    Undo("Zeichnung entfernen");
  }
  Modified();
  return true;
}

bool TUndoCache::Redo(const std::string &caption) {
  TWaitCursor wait;
  // Redo needs an entry two places past the index. Continuing the example, with log [A*0.bmp,
  // U*1.bmp] and index -1, the log has 2 > 1 entries, so entry 1 (the raster saved by Undo) is the
  // target.
  if (!(int(FUndoList.size()) > FUndoIndex + 2)) {
    Beep();
    return false;
  }
  const int target = FUndoIndex + 2;
  std::string cap = caption;
  if (cap.empty())
    cap = target >= 0 && target < int(FUndoList.size()) ? EntryCaption(FUndoList[target])
                                                        : "Wiederherstellen Schritt";
  // Only at index -1 is the raster written first. In the example this appends entry 2, the log
  // grows to three entries, and the index then becomes 0.
  const bool saved = FUndoIndex == -1;
  if (saved && !SaveSnapshot(cap))
    return false;
  const std::string path = EntryPath(FUndoList[target]);
  if (FileExists(path))
    LoadSnapshot(path);
  ++FUndoFileNo;
  ++FUndoIndex;
  UndoHintFromIndex();
  // With three entries and index 0, the check 3 > 2 holds, so the redo hint keeps the caption;
  // otherwise the plain hint is shown.
  if (int(FUndoList.size()) > FUndoIndex + 2)
    SetRedoHint(std::string(RedoHintPlain) + " (" + cap + ")");
  else
    SetRedoHint(RedoHintPlain);
  if (FListener)
    FListener->ReapplyZoom();
  Modified();
  return true;
}

void TUndoCache::StoreHints() {
  FSavedUndoHint = FUndoHint;
  FSavedRedoHint = FRedoHint;
}

void TUndoCache::ActivateHints() {
  // An empty saved hint is not applied, so the current hint stays.
  if (!FSavedUndoHint.empty())
    SetUndoHint(FSavedUndoHint);
  if (!FSavedRedoHint.empty())
    SetRedoHint(FSavedRedoHint);
}

// A cache in a memory-backed temp folder moves to the disk cache folder when one exists that is
// not in memory. "Tessaro" is appended without a separator, so both folders are expected to end in
// one.
std::string CacheRootFolder() {
  const std::string temp = PrivateTempFolder();
  if (temp.empty())
    return std::string();
  if (IsMemoryFolder(temp)) {
    const std::string disk = PrivateDiskCacheFolder();
    if (!disk.empty() && !IsMemoryFolder(disk))
      return disk + "Tessaro";
  }
  return temp + "Tessaro";
}

void RemoveCacheFolder() {
  const std::string root = CacheRootFolder();
  if (!root.empty())
    RemoveCacheFolder(root);
}

void RemoveCacheFolder(const std::string &root) {
  std::error_code ec;
  const fs::path top(root);
  // A link in place of the folder is removed itself, never followed.
  if (fs::is_symlink(top, ec)) {
    fs::remove(top, ec);
    return;
  }
  if (!fs::is_directory(top, ec))
    return;
  // Owner rights are added to the top folder so that its entries can be listed.
  fs::permissions(top, fs::perms::owner_all, fs::perm_options::add, ec);
  // Every file first (links count as files), in listing order.
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  // Iteration stops at the first error, and folders that cannot be entered are skipped. Each
  // folder is listed before its contents, so reversing the folder list later removes children
  // before their parents.
  for (auto it = fs::recursive_directory_iterator(top, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ec2;
    const fs::file_status st = it->symlink_status(ec2);
    if (fs::is_directory(st)) {
      // Our own folders may have lost their permissions; without them their
      // files can be neither listed nor deleted.
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec2);
      folders.push_back(it->path());
    } else
      files.push_back(it->path());
  }
  for (size_t i = 0; i < files.size(); ++i) {
    // Pending messages are processed on files 0, 25, 50 and so on during removal.
    if (i % 25 == 0)
      ProcessMessagesNow();
    std::error_code ec2;
    // Clear the write protection so that a read-only snapshot goes too.
    if (!fs::is_symlink(files[i], ec2))
      fs::permissions(files[i], fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec2);
    fs::remove(files[i], ec2);
    fs::remove(files[i].parent_path(), ec2); // succeeds once the folder is empty
  }
  // Folders that held no file, deepest first, then the cache folder itself.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    std::error_code ec2;
    fs::remove(*it, ec2);
  }
  // The top folder goes last, once everything below it has been removed.
  fs::remove(top, ec);
}

// Decodes UTF-8 by hand. A malformed lead byte, or a sequence cut short by a bad continuation byte
// or the end of the input, gives one '?' and moves on by a single byte. A code point the code page
// lacks also gives '?': a four-byte emoji above U+FFFF can never match the 16-bit table.
std::string Utf8ToWindows1252(const std::string &utf8) {
  // Code points of the bytes $80..$9F of Windows-1252 (0 where the code page
  // leaves the byte undefined).
  static const char16_t High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(utf8.size());
  const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    uint32_t cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out += '?';
      ++i;
      continue;
    }
    bool valid = true;
    for (int k = 1; valid && k <= extra; ++k) {
      // A sequence that would run past the end of the input is treated as malformed.
      if (i + size_t(k) >= n || (s[i + k] & 0xC0) != 0x80)
        valid = false;
      else
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    i += size_t(extra) + 1;
    // ASCII and the range A0–FF keep their value as a single byte: "é" (C3 A9) gives the code
    // point E9 and the byte E9.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += char(cp);
      continue;
    }
    char mapped = '?';
    // Entries of 0 mark undefined bytes and are never matched, so the table index k gives the byte
    // 0x80 + k.
    for (int k = 0; k < 32; ++k)
      if (High[k] != 0 && High[k] == cp)
        mapped = char(0x80 + k);
    out += mapped;
  }
  return out;
}

} // namespace tessaro
