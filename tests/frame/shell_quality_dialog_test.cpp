// The save dialogs of WebP, AVIF, JPEG XL and HEIC: their texts, the
// quality and lossless choice that reach the file, the help button, the
// German message of a refused save, and the frame's routing to them.
#include "files/LUMGraphicsFiles.h"
#include "files/dialogs/UnPictureQuality.h"
#include "frame_fixture.h"
#include "platform/HelpJump.h"
#include "platform/HelpViewer.h"

#include "../common/TestUtil.h"
#include "../files/FilesTestUtil.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>

#include <filesystem>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// The file tests' gradient in the pixel format.
TBitmap Picture(TPixelFormat pf) {
  // Converting the shared gradient after it is built gives every test the same 40 by 30 picture in
  // whichever raster the case needs, such as pf8bit for the lossless WebP round trip.
  TBitmap b = MakeGradient(40, 30);
  b.SetPixelFormat(pf);
  return b;
}

// Each file name goes through HasQualityDialog, and the format it fills in decides the dialog's
// title and whether a lossless box exists; only WebP, AVIF and JPEG XL have that box.
TEST(QualityDialog, EachFormatHasItsTextsAndHelp) {
  const struct {
    const char *File;
    const char *Title;
    bool Lossless;
  } cases[] = {{"a.webp", "WebP Speichern", true},
               {"a.AVIF", "AVIF Speichern", true},
               {"a.jxl", "JPEG XL Speichern", true},
               {"a.heic", "HEIC Speichern", false},
               {"a.heif", "HEIC Speichern", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.File);
    TFileFormat format;
    // The upper-case extension in a.AVIF and the .heif spelling must be recognised too, and .heif
    // gets the same HEIC dialog.
    ASSERT_TRUE(HasQualityDialog(c.File, format));
    TfrmPictureQuality dlg(format);
    EXPECT_EQ(dlg.windowTitle(), c.Title);
    // A new dialog starts at 90, and the slider, Quality() and the number label must all agree on
    // it.
    EXPECT_EQ(dlg.TrackBarQual->value(), 90);
    EXPECT_EQ(dlg.Quality(), 90);
    EXPECT_EQ(dlg.lbQual->text(), "90");
    EXPECT_EQ(dlg.Label2->text(), "Niedrige Qualität\n(Kleine Datei)");
    EXPECT_EQ(dlg.Label3->text(), "Hohe Qualität\n(Große Datei)");
    EXPECT_EQ(dlg.BitBtnSave->text(), "&Speichern");
    EXPECT_TRUE(dlg.BitBtnSave->isDefault());
    EXPECT_EQ(dlg.BitBtnCancel->text(), "&Abbrechen");
    EXPECT_EQ(dlg.BitBtnHelp->text(), "&Hilfe");
    EXPECT_FALSE(dlg.TrackBarQual->accessibleName().isEmpty());
    dlg.show();
    dlg.TrackBarQual->setFocus();
    // Home moves the slider to its minimum, so both the label and Quality() must follow it to 0.
    QTest::keyClick(dlg.TrackBarQual, Qt::Key_Home);
    EXPECT_EQ(dlg.lbQual->text(), "0");
    EXPECT_EQ(dlg.Quality(), 0);
    // For HEIC the box is a null pointer, so its presence is compared with the case's Lossless
    // flag.
    ASSERT_EQ(dlg.ChBLossless != nullptr, c.Lossless);
    if (dlg.ChBLossless) {
      EXPECT_EQ(dlg.ChBLossless->text(), "Verlustfrei");
      EXPECT_FALSE(dlg.ChBLossless->isChecked());
      // Lossless has no quality to choose.
      dlg.ChBLossless->click();
      EXPECT_TRUE(dlg.Lossless());
      EXPECT_FALSE(dlg.GroupBoxQuality->isEnabled());
    }
    dlg.BitBtnHelp->click();
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_EQ(HelpViewerWindow()->CurrentTopic(), "Grundfunktionen.Bildformate");
    HelpViewerWindow()->close();
  }
  TFileFormat format;
  // Other extensions, and a name without any extension, offer no quality dialog and return false.
  for (const char *other : {"a.jpg", "a.png", "a.bmp", "a"})
    EXPECT_FALSE(HasQualityDialog(other, format)) << other;
}

TEST(QualityDialog, QualityAndLosslessReachTheFile) {
  TTempDir dir;
  TBitmap picture = Picture(pf8bit);
  const TBitmap before(picture);
  // Lossless: the same pixels; the 8-bit raster is written through a copy.
  TfrmPictureQuality exact(ffWebp);
  exact.FileName = dir.File("bild.webp");
  exact.Bitmap = &picture;
  exact.ChBLossless->setChecked(true);
  std::string saved;
  exact.OnSaved = [&](const std::string &name) { saved = name; };
  // A successful save returns true, passes the file name to OnSaved and accepts the dialog.
  ASSERT_TRUE(exact.BitBtnSaveClick());
  EXPECT_EQ(saved, dir.File("bild.webp"));
  EXPECT_EQ(exact.result(), QDialog::Accepted);
  EXPECT_EQ(picture.PixelFormat(), pf8bit);
  TBitmap back;
  ASSERT_TRUE(LoadImageFile(dir.File("bild.webp"), back));
  EXPECT_TRUE(SameColors(before, back));
  // The quality of the bar: lower gives a smaller file.
  uintmax_t sizes[2] = {};
  // The same picture is saved twice as AVIF, once at quality 20 and once at 95, so the only
  // difference between the two files is the slider value.
  for (int i = 0; i < 2; ++i) {
    TfrmPictureQuality dlg(ffAvif);
    dlg.FileName = dir.File("q" + std::to_string(i) + ".avif");
    dlg.Bitmap = &picture;
    dlg.TrackBarQual->setValue(i == 0 ? 20 : 95);
    ASSERT_TRUE(dlg.BitBtnSaveClick());
    sizes[i] = fs::file_size(dlg.FileName);
  }
  EXPECT_LT(sizes[0], sizes[1]);
}

TEST(QualityDialog, RefusedSavesSayWhyAndStayOpen) {
  TTempDir dir;
  TBitmap picture = Picture(pf24bit);
  ClearShownMessages();
  {
    TfrmPictureQuality dlg(ffJxl);
    dlg.FileName = dir.File("a.jxl");
    dlg.Bitmap = &picture;
    // A merge hook that returns false stops the save before anything is written, so exactly one
    // message appears and no file exists afterwards.
    dlg.MergeFloatingObjects = [] { return false; };
    EXPECT_FALSE(dlg.BitBtnSaveClick());
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Text, "Das Bild wurde nicht gespeichert!");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(dir.File("a.jxl")));
  }
  ClearShownMessages();
  {
    // Too wide for WebP: the message says so, nothing is written.
    TBitmap wide(16384, 2, pf24bit);
    TfrmPictureQuality dlg(ffWebp);
    dlg.FileName = dir.File("a.webp");
    dlg.Bitmap = &wide;
    EXPECT_FALSE(dlg.BitBtnSaveClick());
    ASSERT_EQ(ShownMessages().size(), 1u);
    // The message begins with a fixed sentence, then a carriage return and the quoted file, and
    // the encoder's reason follows after that.
    EXPECT_TRUE(ShownMessages()[0].Text.startsWith("Das Bild konnte nicht gespeichert werden!\rDatei \""));
    EXPECT_TRUE(ShownMessages()[0].Text.contains("WebP zu groß"));
    EXPECT_EQ(ShownMessages()[0].Type, mtError);
    EXPECT_EQ(dlg.result(), 0); // stays open
    EXPECT_FALSE(fs::exists(dir.File("a.webp")));
  }
}

using ShellQuality = FrameTest;

TEST_F(ShellQuality, SavingToTheNewFormatsGoesThroughTheirDialog) {
  TTempDir dir;
  TfrmChild *doc = First();
  doc->Bitmap().Assign(Picture(pf24bit));
  doc->SetModified(true);
  // The hook answers the save-as dialog with bild.jxl and returns true, as if the user had
  // confirmed the name.
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    name = dir.File("bild.jxl");
    return true;
  };
  Frame->Files().QualityDialogHook = [&](TfrmPictureQuality &dlg) {
    EXPECT_EQ(dlg.Format(), ffJxl);
    dlg.BitBtnCancelClick();
  };
  // A cancelled quality dialog makes SaveDocument fail, so the document stays modified and nothing
  // is written.
  EXPECT_FALSE(Frame->Files().SaveDocument(*doc, doc->FileName(), true));
  EXPECT_TRUE(doc->Modified());
  EXPECT_FALSE(fs::exists(dir.File("bild.jxl")));
  // This time the real Save button is clicked with lossless checked, so the pixels read back must
  // match the document exactly, and a successful save clears Modified and renames the caption.
  Frame->Files().QualityDialogHook = [&](TfrmPictureQuality &dlg) {
    dlg.ChBLossless->setChecked(true);
    dlg.BitBtnSave->click();
  };
  EXPECT_TRUE(Frame->Files().SaveDocument(*doc, doc->FileName(), true));
  EXPECT_FALSE(doc->Modified());
  EXPECT_EQ(doc->Caption(), "bild.jxl");
  TBitmap back;
  ASSERT_TRUE(LoadImageFile(dir.File("bild.jxl"), back));
  EXPECT_TRUE(SameColors(doc->Bitmap(), back));
  // Neither the cancelled save nor the successful one may have shown a message.
  EXPECT_TRUE(ShownMessages().empty());
}

} // namespace
} // namespace tessaro::test
