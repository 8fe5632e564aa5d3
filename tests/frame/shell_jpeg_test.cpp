// "JPEG Speichern": its controls and texts, the quality and progressive flag
// that reach the file, and what saving through it does to the document.
#include "core/BmpFile.h"
#include "files/ImageCodecs.h"
#include "files/dialogs/UnJPEGCompression.h"
#include "frame_fixture.h"

#include "../common/TestUtil.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file gives an empty vector.
std::vector<uint8_t> ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Builds a 40 x 30 gradient in 24 bit, then converts it to the asked format; the channels stay
// below 256 (x * 6 up to 234, y * 8 up to 232, (x + y) * 3 up to 204), so pixel (10, 5) is R 60, G
// 40, B 45.
TBitmap Picture(TPixelFormat pf) {
  TBitmap b(40, 30, pf24bit);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      b.SetPixel(x, y, RGB(uint8_t(x * 6), uint8_t(y * 8), uint8_t((x + y) * 3)));
  b.SetPixelFormat(pf);
  return b;
}

TEST(JPEGDialog, ControlsAndTextsFollowTheTrackBar) {
  TfrmJPEGCompression dlg;
  EXPECT_EQ(dlg.windowTitle(), "JPEG Speichern");
  EXPECT_GE(dlg.width(), 284);
  EXPECT_GE(dlg.height(), 221);
  EXPECT_EQ(dlg.GroupBox2->title(), "Progressive Encoding");
  EXPECT_EQ(dlg.ChBProgressive->text(), "Progressiv");
  EXPECT_FALSE(dlg.ChBProgressive->isChecked());
  EXPECT_EQ(dlg.ChBProgressive->toolTip(), "Bild Progressiv encoden");
  EXPECT_EQ(dlg.Label1->text(), "Mit Progressiv wird das JPEG so gespeichert,\ndass es beim Dekomprimieren "
                                "schrittweise\nangezeigt wird.");
  EXPECT_EQ(dlg.GroupBox1->title(), "JPEG Kompression");
  EXPECT_EQ(dlg.Label2->text(), "Hohe Qualität\n(Große Datei)");
  EXPECT_EQ(dlg.Label3->text(), "Niedrige Qualität\n(Kleine Datei)");
  EXPECT_EQ(dlg.BitBtnSave->text(), "&Speichern");
  EXPECT_TRUE(dlg.BitBtnSave->isDefault());
  EXPECT_EQ(dlg.BitBtnCancel->text(), "&Abbrechen");
  EXPECT_EQ(dlg.TrackBarQual->minimum(), 0);
  EXPECT_EQ(dlg.TrackBarQual->maximum(), 100);
  EXPECT_EQ(dlg.TrackBarQual->value(), 10);
  EXPECT_EQ(dlg.TrackBarQual->tickInterval(), 5);
  EXPECT_EQ(dlg.lbQual->text(), "10 %");
  EXPECT_EQ(dlg.TrackBarQual->toolTip(), "10 %");
  // Quality runs opposite to the bar: position 10 gives 90.
  EXPECT_EQ(dlg.Quality(), 90);
  // Keys move the bar; label and hint follow.
  dlg.show();
  dlg.TrackBarQual->setFocus();
  // End moves the bar to its maximum 100, quality 0; Home below moves it to 0, quality 100.
  QTest::keyClick(dlg.TrackBarQual, Qt::Key_End);
  EXPECT_EQ(dlg.lbQual->text(), "100 %");
  EXPECT_EQ(dlg.TrackBarQual->toolTip(), "100 %");
  EXPECT_EQ(dlg.Quality(), 0);
  QTest::keyClick(dlg.TrackBarQual, Qt::Key_Home);
  EXPECT_EQ(dlg.lbQual->text(), "0 %");
  EXPECT_EQ(dlg.Quality(), 100);
}

TEST(JPEGDialog, FileCarriesTheQualityAndProgressiveFlagOfTheDialog) {
  TTempDir dir;
  struct TCase {
    int Position;
    bool Progressive;
  };
  // The default 10, both ends and 37 (quality 63), with the progressive flag on and off.
  for (const TCase c : {TCase{10, false}, TCase{0, true}, TCase{100, false}, TCase{37, true}}) {
    SCOPED_TRACE(c.Position);
    TBitmap picture = Picture(pf24bit);
    TfrmJPEGCompression dlg;
    dlg.FileName = dir.File("bild.JPG");
    dlg.Bitmap = &picture;
    dlg.TrackBarQual->setValue(c.Position);
    dlg.ChBProgressive->setChecked(c.Progressive);
    std::string saved;
    dlg.OnSaved = [&](const std::string &name) { saved = name; };
    // On success BitBtnSaveClick returns true, passes the file name to OnSaved and accepts the
    // dialog.
    ASSERT_TRUE(dlg.BitBtnSaveClick());
    EXPECT_EQ(saved, dir.File("bild.JPG"));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The same bytes as the encoder gives at quality 100 - position.
    std::vector<uint8_t> expected;
    std::string error;
    ASSERT_TRUE(EncodeJpeg(picture, 100 - c.Position, c.Progressive, expected, error));
    // Byte for byte the encoder's output, so the dialog hands quality and flag on unchanged.
    EXPECT_EQ(ReadFile(dir.File("bild.JPG")), expected);
  }
}

TEST(JPEGDialog, RefusedMergeAndFailedWriteAnswerWithTheirMessages) {
  TTempDir dir;
  TBitmap picture = Picture(pf24bit);
  ClearShownMessages();
  {
    TfrmJPEGCompression dlg;
    dlg.FileName = dir.File("a.jpg");
    dlg.Bitmap = &picture;
    // A merge that answers false stops the save before anything is written: one warning, a
    // rejected dialog and no file.
    dlg.MergeFloatingObjects = [] { return false; };
    EXPECT_FALSE(dlg.BitBtnSaveClick());
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Text, "Das Bild wurde nicht gespeichert!");
    EXPECT_EQ(ShownMessages()[0].Type, mtWarning);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(dir.File("a.jpg")));
  }
  ClearShownMessages();
  {
    TfrmJPEGCompression dlg;
    // The folder fehlt does not exist, so the write itself fails.
    dlg.FileName = dir.File("fehlt/a.jpg");
    dlg.Bitmap = &picture;
    bool saved = false;
    dlg.OnSaved = [&](const std::string &) { saved = true; };
    EXPECT_FALSE(dlg.BitBtnSaveClick());
    ASSERT_EQ(ShownMessages().size(), 1u);
    // The second line names the file and why.
    EXPECT_EQ(ShownMessages()[0].Text,
              QString::fromStdString(
                  "Das Bild konnte nicht gespeichert werden!\rDie Datei \"" + dir.File("fehlt/a.jpg") +
                  "\" kann nicht geschrieben werden: Die Datei oder der Ordner existiert nicht."));
    EXPECT_EQ(ShownMessages()[0].Type, mtError);
    EXPECT_FALSE(saved);
    EXPECT_EQ(dlg.result(), 0); // stays open
  }
}

using ShellJPEG = FrameTest;

TEST_F(ShellJPEG, SavingToAJpegNameGoesThroughTheDialog) {
  TTempDir dir;
  TfrmChild *doc = First();
  // A 4-bit document, which the JPEG encoding must not alter.
  doc->Bitmap().Assign(Picture(pf4bit));
  doc->SetImageType(pf4bit);
  doc->SetModified(true);
  const TBitmap before(doc->Bitmap());
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    // The proposed name is the caption without its extension.
    EXPECT_EQ(name, "Neu 1");
    name = dir.File("bild.jpeg");
    return true;
  };
  // Cancelled: nothing changes.
  Frame->Files().JPEGDialogHook = [&](TfrmJPEGCompression &dlg) {
    EXPECT_EQ(dlg.FileName, dir.File("bild.jpeg"));
    dlg.BitBtnCancelClick();
  };
  // Cancelling the JPEG dialog makes SaveDocument return false and leaves the document modified,
  // with its name and no file.
  EXPECT_FALSE(Frame->Files().SaveDocument(*doc, doc->FileName(), true));
  EXPECT_TRUE(doc->Modified());
  EXPECT_EQ(doc->Caption(), "Neu 1.bmp");
  EXPECT_FALSE(fs::exists(dir.File("bild.jpeg")));
  // Saved at position 30, progressive.
  Frame->Files().JPEGDialogHook = [&](TfrmJPEGCompression &dlg) {
    dlg.TrackBarQual->setValue(30);
    dlg.ChBProgressive->setChecked(true);
    // Clicks the button rather than calling BitBtnSaveClick, so the button's connection is covered
    // as well.
    dlg.BitBtnSave->click();
  };
  EXPECT_TRUE(Frame->Files().SaveDocument(*doc, doc->FileName(), true));
  EXPECT_FALSE(doc->Modified());
  EXPECT_EQ(doc->Caption(), "bild.jpeg");
  EXPECT_EQ(doc->FileName(), dir.File("bild.jpeg"));
  EXPECT_TRUE(ShownMessages().empty());
  // A 4-bit document keeps its raster: the file was written from a copy.
  EXPECT_EQ(doc->Bitmap().PixelFormat(), pf4bit);
  EXPECT_EQ(doc->ImageType(), pf4bit);
  // The raw pixel bytes are compared with those taken before saving, so the document's own raster
  // was not converted.
  EXPECT_EQ(std::vector<uint8_t>(doc->Bitmap().Bits(), doc->Bitmap().Bits() + doc->Bitmap().ImageBytes()),
            std::vector<uint8_t>(before.Bits(), before.Bits() + before.ImageBytes()));
  TBitmap wide(before);
  wide.SetPixelFormat(pf24bit);
  std::vector<uint8_t> expected;
  std::string error;
  // Position 30 means quality 70; the expected bytes come from a 24-bit copy of the original 4-bit
  // picture.
  ASSERT_TRUE(EncodeJpeg(wide, 70, true, expected, error));
  EXPECT_EQ(ReadFile(dir.File("bild.jpeg")), expected);
}

} // namespace
} // namespace tessaro::test
