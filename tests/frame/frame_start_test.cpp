// Start with a file on the command line.
#include "core/BmpFile.h"
#include "files/LUMGraphicsFiles.h"
#include "frame_fixture.h"

#include "../common/TestUtil.h"

#include <filesystem>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

using FrameStart = FrameTest;

TEST_F(FrameStart, FileOnTheCommandLineReplacesTheUntitledDocument) {
  // The fixture's frame is destroyed and the cache folder removed before a new frame is built, so
  // the command line can be set before show() and the start-up result is checked after Flush().
  Frame.reset();
  RemoveCacheFolder();
  TTempDir dir;
  // A 4-bit picture is saved so that the later check on pf4bit shows the document came from the
  // file and not from a fresh untitled image.
  ASSERT_TRUE(SaveBmpFile(TBitmap(30, 20, pf4bit), dir.File("start.bmp")));
  Frame = std::make_unique<TfrmMain>();
  // The program name comes first and the path second, as in argv; only the second entry names the
  // file to open.
  Frame->Shell().CommandLine = {"tessaro", QString::fromStdString(dir.File("start.bmp"))};
  Frame->show();
  Flush();
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_EQ(First()->Caption(), "start.bmp");
  EXPECT_EQ(First()->ImageType(), pf4bit);
  // NewImageNo stays at 1 and the document number at 101: the opened file took the untitled
  // document's place rather than being added beside it.
  EXPECT_EQ(Frame->DocumentList().NewImageNo, 1);
  EXPECT_EQ(Frame->DocumentList().DocumentNo(), 101);

  // A missing file: the untitled document as usual.
  Frame.reset();
  // No cache removal this time; a path that does not exist gives no message and the usual "Neu
  // 1.bmp" document.
  Frame = std::make_unique<TfrmMain>();
  Frame->Shell().CommandLine = {"tessaro", QString::fromStdString(dir.File("fehlt.bmp"))};
  Frame->show();
  Flush();
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_EQ(First()->Caption(), "Neu 1.bmp");
  EXPECT_TRUE(ShownMessages().empty());

  // A file of a foreign type: the warning, then the untitled document.
  {
    // A one-byte text file does exist, unlike the previous case, so the start reaches the format
    // check and warns instead of staying silent.
    FILE *f = fopen(dir.File("liste.txt").c_str(), "wb");
    fputs("x", f);
    fclose(f);
  }
  Frame.reset();
  Frame = std::make_unique<TfrmMain>();
  Frame->Shell().CommandLine = {"tessaro", QString::fromStdString(dir.File("liste.txt"))};
  Frame->show();
  Flush();
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Type, mtWarning);
  // Only the ending is compared, so the part of the warning that names the path is not checked
  // here.
  EXPECT_TRUE(ShownMessages()[0].Text.endsWith("das Dateiformat von Tessaro nicht unterstützt wird!"));
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_EQ(First()->Caption(), "Neu 1.bmp");
  // Still 101 after the refused file: the failed attempt did not use up a document number.
  EXPECT_EQ(Frame->DocumentList().DocumentNo(), 101);
}

TEST_F(FrameStart, AFolderOrABrokenLinkIsNamedWithItsReason) {
  TTempDir dir;
  // A folder whose name looks like a picture file.
  fs::create_directory(dir.File("bilder.bmp"));
  // A link to a name that does not exist in the folder.
  fs::create_symlink("weg.bmp", dir.File("lose.bmp"));
  // a.bmp and b.bmp point at each other, so following either one never reaches a file.
  fs::create_symlink("b.bmp", dir.File("a.bmp"));
  fs::create_symlink("a.bmp", dir.File("b.bmp"));
  const struct {
    const char *Name, *Reason;
  } cases[] = {
      {"bilder.bmp", "Das ist ein Ordner, keine Bilddatei."},
      {"lose.bmp", "Die Verknüpfung zeigt auf keine vorhandene Datei."},
      {"a.bmp", "Die symbolischen Verknüpfungen bilden eine Schleife."},
  };
  // Each case needs its own frame because the command line is only read when a frame starts.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Frame.reset();
    // Cleared per case so that the count of one message belongs to this start alone.
    ClearShownMessages();
    Frame = std::make_unique<TfrmMain>();
    Frame->Shell().CommandLine = {"tessaro", QString::fromStdString(dir.File(c.Name))};
    Frame->show();
    Flush();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Type, mtError);
    // The message is the "kann nicht geöffnet werden." line, a carriage return, then the case's
    // reason.
    EXPECT_EQ(ShownMessages()[0].Text, QString::fromStdString("Datei \"" + dir.File(c.Name) +
                                                              "\" kann nicht geöffnet werden.\r" + c.Reason));
    // The program still starts with its untitled document.
    ASSERT_EQ(Frame->DocumentList().Documents().size(), 1u);
    EXPECT_EQ(First()->Caption(), "Neu 1.bmp");
  }
}

TEST_F(FrameStart, AnUnreadablePictureIsNamedWithAGermanReason) {
  TTempDir dir;
  TBitmap photo(64, 64);
  ASSERT_TRUE(SaveImageFile(&photo, dir.File("foto.jpg"), 90, 7, false));
  // Cutting the file to half its size leaves the JPEG data ending early, which is the reason the
  // message must name.
  fs::resize_file(dir.File("foto.jpg"), fs::file_size(dir.File("foto.jpg")) / 2);
  ClearShownMessages();
  // Opened through the file list directly, not from the command line; a refused picture returns
  // nullptr.
  EXPECT_EQ(Frame->Files().OpenPictureFile(dir.File("foto.jpg")), nullptr);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Text,
            QString::fromStdString("Datei \"" + dir.File("foto.jpg") +
                                   "\" kann nicht geöffnet werden.\r"
                                   "Fehler im JPEG-Bild: Die Datei endet vorzeitig."));
}

} // namespace
} // namespace tessaro::test
