// The undo history with real snapshot files in the cache folder.
#include "core/BmpFile.h"
#include "core/TempFolder.h"
#include "document/UndoCache.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace tessaro;

namespace {

// Records the last undo and redo hints and counts each callback, so a test can check which
// notifications a cache operation sends; "?" means a hint was never set.
struct TRecorder : TUndoListener {
  std::string Undo = "?", Redo = "?";
  int Loaded = 0, Zoomed = 0, Modified = 0, Restored = 0;
  // Starts at pfDevice, so it holds a real format only after SnapshotLoaded has run.
  TPixelFormat LoadedType = pfDevice;
  TBitmap *Raster = nullptr;
  void UndoHintChanged(const std::string &h) override { Undo = h; }
  void RedoHintChanged(const std::string &h) override { Redo = h; }
  void SnapshotLoaded(TPixelFormat pf) override {
    ++Loaded;
    LoadedType = pf;
  }
  void ReapplyZoom() override { ++Zoomed; }
  void DocumentModified() override { ++Modified; }
  // When Raster is set, this paints pixel (0, 0) red, so a test can see whether the restore
  // reached the snapshot written afterwards.
  void RestoreDeletedObject() override {
    ++Restored;
    if (Raster)
      Raster->SetPixel(0, 0, clRed); // the object comes back into the picture
  }
};

// A picture that differs from every other seed.
TBitmap Picture(int seed, TPixelFormat pf = pf24bit) {
  // Painted at 24 bits and reduced at the end, so every format starts from the same colours; the
  // seed moves red by 40 and blue by 90 per step, and the byte casts wrap (seed 3 gives blue 270,
  // stored as 14).
  TBitmap b(7, 5, pf24bit);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      b.SetPixel(x, y, RGB(uint8_t(seed * 40 + x * 30), uint8_t(y * 50), uint8_t(seed * 90)));
  b.SetPixelFormat(pf);
  return b;
}

// Size, format and the colour GetPixel returns at every pixel must agree; palettes are compared
// separately where a test needs it.
bool SamePixels(const TBitmap &a, const TBitmap &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat())
    return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y))
        return false;
  return true;
}

// The state snapshot n holds.
TBitmap Snap(TUndoCache &cache, int n) {
  // A failed read is reported with n but still returns the bitmap, so the caller's comparison
  // fails too instead of using a missing result.
  TBitmap b;
  EXPECT_TRUE(cache.ReadSnapshot(n, b)) << n;
  return b;
}

// Bare file names, not paths, so results compare against sets like {"Info.txt", "1.bmp"}.
std::set<std::string> FilesIn(const std::string &dir) {
  std::set<std::string> names;
  for (const auto &e : fs::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

// Each test starts and ends without a cache folder, with no beeps, shown messages or canned
// answers; Rec.Raster points at the fixture's Raster so the listener edits the very picture the
// cache snapshots.
class UndoCacheTest : public testing::Test {
protected:
  void SetUp() override {
    RemoveCacheFolder();
    ResetBeepCount();
    ClearShownMessages();
    ClearAnswers();
    Rec.Raster = &Raster;
  }
  void TearDown() override { RemoveCacheFolder(); }

  // Seed 0, so a snapshot of the untouched raster equals Picture(0).
  TBitmap Raster = Picture(0);
  TRecorder Rec;
};

TEST_F(UndoCacheTest, NewDocumentHasOnlyTheNoteAndUndoRedoOnlyBeep) {
  // The number 100 names the document's subfolder below the cache root; construction creates it
  // holding only Info.txt.
  TUndoCache cache(Raster, 100, &Rec);
  EXPECT_EQ(cache.CacheDir(), CacheRootFolder() + "/100");
  // rfind with position 0 is a starts-with test: the folder lies below TMPDIR.
  EXPECT_EQ(cache.CacheDir().rfind(std::string(std::getenv("TMPDIR")), 0), 0u); // the test main's folder
  EXPECT_EQ(FilesIn(cache.CacheDir()), std::set<std::string>{"Info.txt"});

  std::ifstream in(cache.CacheDir() + "/Info.txt", std::ios::binary);
  const std::string note((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compared byte for byte: CRLF line ends, single-byte characters, and the document's own folder
  // path in the middle.
  const std::string expected = "Kastell 3.0 - Tessaro 1.0\r\n"
                               "\r\n"
                               "Beschreibung:\r\n"
                               "-> Cache Ordner\r\n"
                               "\r\n"
                               "Zu was ist der Ordner da?\r\n"
                               "-> F\xFCr Undo/Redo Aktionen, um es zu erm\xF6gichen einzelne\r\n"
                               "   Schritte r\xFC"
                               "ckg\xE4ngig zu machen und wiederherzustellen.\r\n"
                               "\r\n"
                               "Wichtigkeit:\r\n"
                               "-> Der Ordner \"" +
                               cache.CacheDir() +
                               "\" kann nach dem\r\n"
                               "   Programmende von Tessaro gel\xF6scht werden, wenn dies nicht\r\n"
                               "   automatisch erfolgt. Wenn der Ordner w\xE4hrend der Programmaus-\r\n"
                               "   f\xFChrung von Tessaro gel\xF6scht wird, k\xF6nnen Undo/Redo Aktionen\r\n"
                               "   nicht mehr ausgef\xFChrt werden!\r\n";
  EXPECT_EQ(note, expected);

  const TBitmap before = Raster;
  // With an empty list both calls fail and beep once each; hints, modified count, pixels and files
  // stay as they were, and UndoFileNo keeps 1, the number the first snapshot gets.
  EXPECT_FALSE(cache.Undo());
  EXPECT_FALSE(cache.Redo());
  EXPECT_EQ(BeepCount(), 2);
  EXPECT_EQ(cache.UndoIndex(), -1);
  EXPECT_EQ(cache.UndoFileNo(), 1);
  EXPECT_TRUE(cache.UndoList().empty());
  EXPECT_EQ(Rec.Undo, "?"); // no hint touched
  EXPECT_EQ(Rec.Modified, 0);
  EXPECT_TRUE(SamePixels(Raster, before));
  EXPECT_EQ(FilesIn(cache.CacheDir()), std::set<std::string>{"Info.txt"});
}

TEST_F(UndoCacheTest, WorkedExampleStepByStep) {
  TUndoCache cache(Raster, 100, &Rec);
  const std::string dir = cache.CacheDir();
  const TBitmap S0 = Picture(0), S1 = Picture(1), S2 = Picture(2);
  // Before any step both hints are the bare words with no caption in brackets.
  EXPECT_EQ(cache.UndoHint(), "Rückgängig");
  EXPECT_EQ(cache.RedoHint(), "Wiederherstellen");

  // AddUndoStep A, then change A.
  ASSERT_TRUE(cache.AddUndoStep("A"));
  // AddUndoStep shows a wait cursor while it writes and must remove it before returning.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr); // hourglass gone again
  // An entry is caption, '*', snapshot path; the snapshot holds the raster as it was before the
  // change the caption names.
  EXPECT_EQ(cache.UndoList(), std::vector<std::string>{"A*" + dir + "/1.bmp"});
  EXPECT_EQ(cache.UndoIndex(), 0);
  EXPECT_EQ(Rec.Undo, "Rückgängig (A)");
  EXPECT_EQ(Rec.Redo, "?"); // redo hint left alone
  EXPECT_EQ(Rec.Modified, 1);
  EXPECT_TRUE(SamePixels(Snap(cache, 1), S0));
  Raster.Assign(S1);

  // AddUndoStep B, then change B.
  ASSERT_TRUE(cache.AddUndoStep("B"));
  EXPECT_EQ(cache.UndoList(), (std::vector<std::string>{"A*" + dir + "/1.bmp", "B*" + dir + "/2.bmp"}));
  EXPECT_EQ(cache.UndoIndex(), 1);
  EXPECT_EQ(Rec.Undo, "Rückgängig (B)");
  EXPECT_TRUE(SamePixels(Snap(cache, 2), S1));
  Raster.Assign(S2);

  // Undo: the state left is saved as 3, the raster comes from 2.
  ASSERT_TRUE(cache.Undo());
  // Undo first saves the current raster (S2) as entry 3 under the caption of the step it undoes,
  // then reads entry 2 (S1); the index drops from 1 to 0, so entry index + 2 is the one Redo
  // reads.
  EXPECT_EQ(cache.UndoList(),
            (std::vector<std::string>{"A*" + dir + "/1.bmp", "B*" + dir + "/2.bmp", "B*" + dir + "/3.bmp"}));
  EXPECT_EQ(cache.UndoIndex(), 0);
  EXPECT_TRUE(SamePixels(Raster, S1));
  EXPECT_TRUE(SamePixels(Snap(cache, 3), S2));
  EXPECT_EQ(Rec.Undo, "Rückgängig (A)");
  EXPECT_EQ(Rec.Redo, "Wiederherstellen (B)");
  // One snapshot read, then the zoom is applied once more.
  EXPECT_EQ(Rec.Loaded, 1);
  EXPECT_EQ(Rec.Zoomed, 1);
  EXPECT_EQ(Rec.LoadedType, pf24bit);

  // Redo: the raster comes from 3; nothing is written.
  ASSERT_TRUE(cache.Redo());
  // Redo reads entry 3 and moves the index to 1 without adding an entry or writing a file.
  EXPECT_EQ(cache.UndoList().size(), 3u);
  EXPECT_EQ(cache.UndoIndex(), 1);
  EXPECT_TRUE(SamePixels(Raster, S2));
  EXPECT_EQ(Rec.Undo, "Rückgängig (B)");
  // No entry lies at index + 2 = 3 any more, so the redo hint loses its caption.
  EXPECT_EQ(Rec.Redo, "Wiederherstellen");
  EXPECT_EQ(Rec.Zoomed, 2);

  // Redo again: only a beep.
  const int modified = Rec.Modified;
  // With nothing two places after the index, Redo only beeps; the modified count stays.
  EXPECT_FALSE(cache.Redo());
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(cache.UndoIndex(), 1);
  EXPECT_EQ(cache.UndoList().size(), 3u);
  EXPECT_EQ(Rec.Modified, modified);
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"Info.txt", "1.bmp", "2.bmp", "3.bmp"}));

  // The file number went on with the redo, so the next step writes 5.bmp.
  EXPECT_EQ(cache.UndoFileNo(), 5);
  // After the undo wrote 3.bmp the counter was 4 and the redo moved it to 5, so this undo writes
  // 5.bmp and step C takes 6.bmp.
  ASSERT_TRUE(cache.Undo()); // back to S1, 5.bmp holds S2
  ASSERT_TRUE(cache.AddUndoStep("C"));
  EXPECT_EQ(cache.UndoList().back(), "C*" + dir + "/6.bmp");
  // The new step is the last entry and the index points at it, so Redo finds nothing at index + 2.
  EXPECT_EQ(cache.UndoIndex(), int(cache.UndoList().size()) - 1);
  EXPECT_FALSE(cache.Redo()); // no entry two places after the index
  EXPECT_EQ(BeepCount(), 2);
}

TEST_F(UndoCacheTest, SnapshotsKeepThePixelFormat) {
  // Each format gets a fresh cache folder, raster and cache.
  for (TPixelFormat pf : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(PixelFormatName(pf));
    RemoveCacheFolder();
    Raster = Picture(0, pf);
    const TBitmap before = Raster;
    TUndoCache cache(Raster, 100, &Rec);
    ASSERT_TRUE(cache.AddUndoStep("Linie"));
    EXPECT_EQ(Snap(cache, 1).PixelFormat(), pf);
    // The undo must bring back the snapshot's own format although the raster was left at 24 bits,
    // and report that format to the listener.
    Raster = Picture(3, pf24bit); // as a 24-bit command would leave it
    ASSERT_TRUE(cache.Undo());
    EXPECT_TRUE(SamePixels(Raster, before));
    EXPECT_EQ(Rec.LoadedType, pf);

    // A tool leaves size and format alone; the snapshot then comes back into
    // the same raster, and the change is announced.
    ASSERT_TRUE(cache.AddUndoStep("Linie"));
    Raster.SetPixel(1, 1, clWhite);
    Raster.SetPixel(2, 1, clBlack);
    // For formats without a palette the snapshot is read into the existing buffer, so row 0 keeps
    // its address; palette formats are left out of that check.
    const uint8_t *rowBefore = Raster.ScanLine(0);
    TRect announced;
    // The change the raster announces during Undo must cover the whole picture, from (0, 0) to
    // width and height.
    const int token = Raster.Subscribe([&](const TRect &r) { announced = r; });
    ASSERT_TRUE(cache.Undo());
    Raster.Unsubscribe(token);
    EXPECT_TRUE(SamePixels(Raster, before));
    if (!IsPaletteFormat(pf)) {
      EXPECT_EQ(Raster.ScanLine(0), rowBefore); // read in place
    }
    EXPECT_EQ(announced, TRect(0, 0, Raster.Width(), Raster.Height()));
    EXPECT_EQ(Rec.LoadedType, pf);
  }
}

// A large picture with a small stroke k on it: snapshots of such states
// hold only the tiles that changed.
TBitmap Stroked(int strokes) {
  // A gradient plus k red runs of 40 pixels at x 50k to 50k + 39, row 30k; Stroked(2) adds x 50 to
  // 89 on row 30 and x 100 to 139 on row 60, so neighbouring states differ in one short run.
  TBitmap b(600, 400, pf24bit);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      b.SetPixel(x, y, RGB(uint8_t(x), uint8_t(y), uint8_t(x ^ y)));
  for (int k = 1; k <= strokes; ++k)
    for (int i = 0; i < 40; ++i)
      b.SetPixel(k * 50 + i, k * 30, clRed);
  return b;
}

TEST_F(UndoCacheTest, BrokenSnapshotsAreRoutedAroundOrLeaveTheRasterAndSaySo) {
  Raster = Stroked(0);
  TUndoCache cache(Raster, 100, &Rec);
  ASSERT_TRUE(cache.AddUndoStep("A")); // 1 = S0 (whole)
  Raster.Assign(Stroked(1));
  ASSERT_TRUE(cache.AddUndoStep("B")); // 2 = S1 (against 1)
  Raster.Assign(Stroked(2));
  ASSERT_TRUE(cache.AddUndoStep("C")); // 3 = S2 (against 2)
  Raster.Assign(Stroked(3));
  // Snapshots 1 and 2 are cut to 30 bytes; the first two undos still succeed without a message,
  // the third needs S0, which only those files held.
  for (int n : {1, 2})
    fs::resize_file(cache.SnapshotPath(n), 30); // cut off inside the header
  // S2 and S1 are still known from the later files.
  ASSERT_TRUE(cache.Undo());
  EXPECT_TRUE(SamePixels(Raster, Stroked(2)));
  ASSERT_TRUE(cache.Undo());
  EXPECT_TRUE(SamePixels(Raster, Stroked(1)));
  EXPECT_TRUE(ShownMessages().empty());
  EXPECT_EQ(Rec.Loaded, 2);
  // S0 lay only in the damaged files.
  ASSERT_TRUE(cache.Undo());
  // Undo still returns true and moves the index to -1, but the raster stays S1, no load is
  // reported and one error message says the file cannot be read.
  EXPECT_TRUE(SamePixels(Raster, Stroked(1)));
  EXPECT_EQ(cache.UndoIndex(), -1);
  EXPECT_EQ(Rec.Loaded, 2);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Type, mtError);
  EXPECT_TRUE(ShownMessages()[0].Text.contains(QStringLiteral("kann nicht gelesen werden")));
}

TEST_F(UndoCacheTest, LongHistoriesStoreWhatChangedAndComeBackExactly) {
  // Strokes on a picture with a palette and on a deep one, past several
  // whole states.
  for (TPixelFormat pf : {pf8bit, pf24bit}) {
    SCOPED_TRACE(PixelFormatName(pf));
    RemoveCacheFolder();
    Raster = TBitmap(600, 400, pf24bit);
    for (int y = 0; y < Raster.Height(); ++y)
      for (int x = 0; x < Raster.Width(); ++x)
        Raster.SetPixel(x, y, RGB(uint8_t(x * 7 + y), uint8_t(y * 3), uint8_t(x ^ y)));
    // For pf8bit the picture becomes a palette format before the first snapshot.
    Raster.SetPixelFormat(pf);
    std::vector<TBitmap> states{Raster};
    TUndoCache cache(Raster, 100, &Rec);
    constexpr int Strokes = 60;
    // Each step is added before its stroke, so states[k] is the raster snapshot k + 1 holds and
    // states ends with 61 pictures.
    for (int k = 0; k < Strokes; ++k) {
      ASSERT_TRUE(cache.AddUndoStep("Linie"));
      // 300 pixels on a path wrapping at 600 and 400, in a colour that changes with k, so
      // consecutive strokes differ.
      for (int i = 0; i < 300; ++i)
        Raster.SetPixel((k * 37 + i) % 600, (k * 11 + i / 2) % 400, RGB(uint8_t(k * 4), 0, uint8_t(255 - k)));
      states.push_back(Raster);
    }
    // Far less than a whole picture per step.
    EXPECT_LT(cache.SnapshotBytes(), uint64_t(Strokes) * Raster.ImageBytes() / 8);
    // Going back from the newest state, each undo must match states[k] in pixels and palette.
    for (int k = Strokes - 1; k >= 0; --k) {
      ASSERT_TRUE(cache.Undo());
      ASSERT_TRUE(SamePixels(Raster, states[size_t(k)])) << k;
      EXPECT_EQ(Raster.Palette(), states[size_t(k)].Palette());
    }
    // Then forward again to states[Strokes].
    for (int k = 1; k <= Strokes; ++k) {
      ASSERT_TRUE(cache.Redo()) << k;
      ASSERT_TRUE(SamePixels(Raster, states[size_t(k)])) << k;
    }
    // Any snapshot, read on its own, is exact too.
    EXPECT_TRUE(SamePixels(Snap(cache, 1), states[0]));
    // Snapshot 30 was written by the 30th step, before its stroke, so it holds states[29].
    EXPECT_TRUE(SamePixels(Snap(cache, Strokes / 2), states[Strokes / 2 - 1]));
    EXPECT_TRUE(ShownMessages().empty());
  }
}

TEST_F(UndoCacheTest, WholeStatesOfLargePicturesComeBackExactlyFromTheirFiles) {
  // Large enough for the compression's two threads; every tile changes, so
  // each snapshot holds a whole state, written to its file as it is packed.
  Raster = TBitmap(2000, 1500, pf24bit);
  for (size_t i = 0; i < Raster.ImageBytes(); ++i)
    Raster.Bits()[i] = uint8_t((i * 2654435761u) >> 13);
  const TBitmap first(Raster);
  TUndoCache cache(Raster, 100, &Rec);
  ASSERT_TRUE(cache.AddUndoStep("Invertieren"));
  for (size_t i = 0; i < Raster.ImageBytes(); ++i)
    Raster.Bits()[i] = uint8_t(~Raster.Bits()[i]);
  const TBitmap second(Raster);
  ASSERT_TRUE(cache.AddUndoStep("Invertieren"));
  // Snapshot 1 is read both before and after snapshot 2.
  for (int n : {1, 2, 1}) {
    const TBitmap state = Snap(cache, n);
    const TBitmap &expected = n == 1 ? first : second;
    ASSERT_EQ(state.ImageBytes(), expected.ImageBytes()) << n;
    EXPECT_EQ(std::memcmp(state.Bits(), expected.Bits(), state.ImageBytes()), 0) << n;
  }
  // Two whole states stay under three pictures, 27000000 bytes.
  EXPECT_LT(cache.SnapshotBytes(), 3 * first.ImageBytes());
  EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(UndoCacheTest, AClosedDocumentsSnapshotsAreFreed) {
  std::string dir;
  {
    // When the cache goes out of scope its own folder is removed, the root stays.
    TUndoCache cache(Raster, 100, &Rec);
    dir = cache.CacheDir();
    ASSERT_TRUE(cache.AddUndoStep("A"));
    EXPECT_TRUE(fs::exists(cache.SnapshotPath(1)));
  }
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_TRUE(fs::exists(CacheRootFolder()));
}

// Skipped unless /dev/shm is memory; TMPDIR then points into a fresh folder there, and the root
// must fall back to a folder below XDG_CACHE_HOME whose parent is not in memory.
TEST(CacheFolder, KeptOnTheDiskWhenTheTemporaryFolderIsInMemory) {
  if (!IsMemoryFolder("/dev/shm"))
    GTEST_SKIP() << "/dev/shm is no memory file system here";
  const std::string oldTmp = std::getenv("TMPDIR");
  char shm[] = "/dev/shm/tessaro-test-XXXXXX";
  ASSERT_NE(mkdtemp(shm), nullptr);
  // TMPDIR is restored and the folder removed before any check, so a failure leaves nothing behind
  // for later tests.
  setenv("TMPDIR", shm, 1);
  const std::string root = CacheRootFolder();
  setenv("TMPDIR", oldTmp.c_str(), 1);
  fs::remove_all(shm);
  EXPECT_EQ(root, PrivateDiskCacheFolder() + "Tessaro");
  EXPECT_EQ(root.rfind(std::getenv("XDG_CACHE_HOME"), 0), 0u) << root;
  EXPECT_FALSE(IsMemoryFolder(fs::path(root).parent_path().string()));
}

// At index -1 Redo first writes the current raster (S0) as 3.bmp under caption A, then reads entry
// index + 2, which is 2.bmp holding S1.
TEST_F(UndoCacheTest, RedoAfterUndoingEverythingWritesTheCurrentRasterFirst) {
  TUndoCache cache(Raster, 100, &Rec);
  const std::string dir = cache.CacheDir();
  ASSERT_TRUE(cache.AddUndoStep("A")); // 1 = S0
  Raster.Assign(Picture(1));
  ASSERT_TRUE(cache.Undo()); // 2 = S1, raster S0
  EXPECT_EQ(cache.UndoIndex(), -1);
  EXPECT_EQ(Rec.Undo, "Rückgängig");
  ASSERT_TRUE(cache.Redo());
  EXPECT_EQ(cache.UndoList().back(), "A*" + dir + "/3.bmp");
  EXPECT_TRUE(SamePixels(Snap(cache, 3), Picture(0)));
  EXPECT_TRUE(SamePixels(Raster, Picture(1))); // entry 1
  EXPECT_EQ(cache.UndoIndex(), 0);
  EXPECT_EQ(Rec.Undo, "Rückgängig (A)");
}

// With the flag set, one Undo goes back past the combining step as well: the index falls from 1 to
// -1, the raster returns to Picture(0), the redo entry is captioned "Zeichnung entfernen", and the
// flag is cleared.
TEST_F(UndoCacheTest, CombinedObjectIsTakenBackWithTheNextUndo) {
  TUndoCache cache(Raster, 100, &Rec);
  ASSERT_TRUE(cache.AddUndoStep("Objekt mit Hintergrund kombinieren"));
  Raster.Assign(Picture(1)); // the object is in the raster now
  cache.SetObjectCombined(true);
  ASSERT_TRUE(cache.AddUndoStep("Linie"));
  Raster.Assign(Picture(2));

  ASSERT_TRUE(cache.Undo());
  EXPECT_FALSE(cache.ObjectCombined());
  EXPECT_TRUE(SamePixels(Raster, Picture(0)));
  EXPECT_EQ(cache.UndoIndex(), -1);
  EXPECT_EQ(Rec.Undo, "Rückgängig");
  EXPECT_EQ(Rec.Redo, "Wiederherstellen (Zeichnung entfernen)");
  EXPECT_EQ(TUndoCache::EntryCaption(cache.UndoList().back()), "Zeichnung entfernen");

  // Cleared: the next undo is an ordinary one (here nothing is left: a beep).
  EXPECT_FALSE(cache.Undo());
  EXPECT_EQ(BeepCount(), 1);
}

// Undoing the "Objekt löschen" step calls RestoreDeletedObject before snapshot 2 is written, so it
// holds the red pixel; undoing the "Linie" step does not call it again.
TEST_F(UndoCacheTest, DeletedObjectComesBackBeforeTheSnapshotIsWritten) {
  TUndoCache cache(Raster, 100, &Rec);
  ASSERT_TRUE(cache.AddUndoStep("Objekt löschen"));
  ASSERT_TRUE(cache.Undo());
  EXPECT_EQ(Rec.Restored, 1);
  EXPECT_EQ(Snap(cache, 2).GetPixel(0, 0), clRed);
  ASSERT_TRUE(cache.AddUndoStep("Linie"));
  ASSERT_TRUE(cache.Undo());
  EXPECT_EQ(Rec.Restored, 1);
}

// Once the root is gone, AddUndoStep shows one OK error naming the path snapshot 2 would have had
// and changes neither list, index nor hint; Undo then fails too, with a second message, leaving
// the raster and counts as they were and the folder still missing.
TEST_F(UndoCacheTest, GoneCacheFolderStopsTheStepWithAGermanError) {
  TUndoCache cache(Raster, 100, &Rec);
  ASSERT_TRUE(cache.AddUndoStep("A"));
  Raster.Assign(Picture(1));
  fs::remove_all(CacheRootFolder());
  const auto list = cache.UndoList();
  const std::string undoHint = Rec.Undo;

  EXPECT_FALSE(cache.AddUndoStep("B"));
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Type, mtError);
  EXPECT_EQ(ShownMessages()[0].Buttons, unsigned(mbOK));
  EXPECT_TRUE(ShownMessages()[0].Text.contains(QString::fromStdString(cache.SnapshotPath(2))));
  EXPECT_TRUE(ShownMessages()[0].Text.contains(QStringLiteral("kann nicht erstellt werden")));
  EXPECT_EQ(cache.UndoIndex(), 0);
  EXPECT_EQ(cache.UndoList(), list);
  EXPECT_EQ(Rec.Undo, undoHint);

  EXPECT_FALSE(cache.Undo());
  EXPECT_EQ(ShownMessages().size(), 2u);
  EXPECT_EQ(cache.UndoIndex(), 0);
  EXPECT_EQ(cache.UndoList(), list);
  EXPECT_TRUE(SamePixels(Raster, Picture(1)));
  EXPECT_EQ(Rec.Loaded, 0);
  EXPECT_EQ(Rec.Modified, 1);
  EXPECT_FALSE(fs::exists(cache.CacheDir())); // never made again behind the user's back
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A deleted snapshot file: Undo succeeds silently and offers redo of A at index -1, but keeps the
// raster and reports no load.
TEST_F(UndoCacheTest, MissingSnapshotIsSkipped) {
  TUndoCache cache(Raster, 100, &Rec);
  ASSERT_TRUE(cache.AddUndoStep("A"));
  Raster.Assign(Picture(1));
  fs::remove(cache.SnapshotPath(1));
  ASSERT_TRUE(cache.Undo());
  EXPECT_TRUE(SamePixels(Raster, Picture(1)));
  EXPECT_EQ(cache.UndoIndex(), -1);
  EXPECT_EQ(Rec.Redo, "Wiederherstellen (A)");
  EXPECT_EQ(Rec.Loaded, 0);
  EXPECT_TRUE(ShownMessages().empty());
}

// Neither cache has a listener at first; StoreHints and ActivateHints hand each document's own
// hints to the listener set, so switching shows b's bare hints and then a's "(Linie)" again.
TEST_F(UndoCacheTest, EachDocumentKeepsItsOwnHints) {
  TBitmap other = Picture(5);
  TUndoCache a(Raster, 100), b(other, 101);
  EXPECT_NE(a.CacheDir(), b.CacheDir());
  ASSERT_TRUE(a.AddUndoStep("Linie"));
  a.StoreHints(); // a is deactivated
  b.SetListener(&Rec);
  b.ActivateHints();
  EXPECT_EQ(Rec.Undo, "Rückgängig");
  EXPECT_EQ(Rec.Redo, "Wiederherstellen");
  b.StoreHints();
  a.SetListener(&Rec);
  a.ActivateHints();
  EXPECT_EQ(Rec.Undo, "Rückgängig (Linie)");
}

// Open caches, an extra file, an empty nested folder, a read-only file and folder, and links to a
// file and a folder outside: all must go, and the link targets must remain.
TEST(CacheFolder, RemovedWithEveryFileAndFolder) {
  RemoveCacheFolder();
  const std::string root = CacheRootFolder();
  ASSERT_FALSE(root.empty());
  TBitmap r1 = Picture(1), r2 = Picture(2);
  // Open documents: a closed one takes its folder with it.
  TUndoCache a(r1, 100), b(r2, 101);
  for (int i = 0; i < 30; ++i)
    ASSERT_TRUE(a.AddUndoStep("Linie"));
  ASSERT_TRUE(b.AddUndoStep("Ellipse"));
  std::ofstream(root + "/LoadList.txt") << "x\r\n";
  fs::create_directories(root + "/102/empty");
  fs::permissions(root + "/101/1.bmp", fs::perms::owner_read, fs::perm_options::replace);
  fs::permissions(root + "/100", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  // A link below the cache folder goes, what it points at stays.
  const std::string outside = fs::path(root).parent_path().string() + "/outside.txt";
  std::ofstream(outside) << "keep";
  fs::create_symlink(outside, root + "/100/link.txt");
  fs::create_directory_symlink(fs::path(root).parent_path(), root + "/dirlink");

  RemoveCacheFolder();
  EXPECT_FALSE(fs::exists(root));
  EXPECT_TRUE(fs::exists(outside));
  fs::remove(outside);
}

// A character the code page holds becomes its single byte, one it lacks becomes one '?', and each
// byte of a broken sequence becomes its own '?'.
TEST(Windows1252, Encoding) {
  EXPECT_EQ(Utf8ToWindows1252("Grüße €"), "Gr\xFC\xDF"
                                          "e \x80");
  EXPECT_EQ(Utf8ToWindows1252("a\xE4\xB8\xAD"
                              "b"),
            "a?b");                               // no code for it
  EXPECT_EQ(Utf8ToWindows1252("\xFF\xC3"), "??"); // broken sequences
}

} // namespace
