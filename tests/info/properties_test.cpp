// "Eigenschaften": the lines for BMP files of every bit depth (from their
// headers, as stored, also when odd), for other formats and unsaved
// documents (from the picture), a read-only file left read-only, and the
// memo's colours.
#include "core/BmpFile.h"
#include "files/FileAttributes.h"
#include "files/LUMGraphicsFiles.h"
#include "files/NumberFormat.h"
#include "info/ColorMemo.h"
#include "info/LUMShellIcon.h"
#include "info/UnProperties.h"
#include "platform/TextContrast.h"

#include "../common/TestUtil.h"
#include "../help/help_test_util.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>

namespace tessaro::test {
namespace {

TPropertiesSource Source(const std::string &file, int w, int h, const char *type) {
  TPropertiesSource s;
  s.Caption = QString::fromStdString(std::filesystem::path(file).filename().string());
  s.FileName = file;
  s.Width = w;
  s.Height = h;
  s.ImageTypeText = QString::fromUtf8(type);
  return s;
}

TEST(PropertiesLines, BmpOfEachBitDepthFromItsHeaders) {
  TTempDir dir;
  // pf15bit and pf16bit both show "16-bit" because the header stores a bit count of 16 for both;
  // they are told apart by the compression field, 0 against 3, where 3 is the BMP format's
  // bit-field compression.
  const struct {
    TPixelFormat Format;
    const char *Depth;
    const char *Compression;
  } cases[] = {{pf1bit, "1-bit", "0"},   {pf4bit, "4-bit", "0"},   {pf8bit, "8-bit", "0"},
               {pf15bit, "16-bit", "0"}, {pf16bit, "16-bit", "3"}, {pf24bit, "24-bit", "0"},
               {pf32bit, "32-bit", "0"}};
  // Each picture is made at 24 bits and converted to the depth under test, so the saved file
  // carries that depth in its headers while the source claims 1 x 1 and "8-bit", values that would
  // show if the lines came from the source instead.
  for (const auto &c : cases) {
    TBitmap bmp(300, 200, pf24bit);
    bmp.SetPixelFormat(c.Format);
    const std::string file = dir.File(std::string("bild") + c.Depth + ".bmp");
    ASSERT_TRUE(SaveBmpFile(bmp, file));
    const QStringList lines = PropertiesLines(Source(file, 1, 1, "8-bit"));
    // The expected size is formatted from the byte count SaveBmpFile actually wrote, with two
    // decimals, so it follows the real file rather than a fixed number.
    const QString size = QString::fromStdString(FormatFileSize(std::filesystem::file_size(file), 2));
    const QStringList expected = {QStringLiteral("Datei:       bild") + c.Depth + QStringLiteral(".bmp"),
                                  QStringLiteral("Pfad:        ") + QString::fromStdString(file),
                                  QStringLiteral("Größe:       ") + size,
                                  QString(),
                                  QStringLiteral("Breite:      300 Pixel"),
                                  QStringLiteral("Höhe:        200 Pixel"),
                                  QString(),
                                  QStringLiteral("Farbtiefe:   ") + c.Depth,
                                  QStringLiteral("Farbebenen:  1"),
                                  QString(),
                                  QStringLiteral("Kompression: ") + c.Compression,
                                  QString(),
                                  QStringLiteral("X Px/Meter:  0"),
                                  QStringLiteral("Y Px/Meter:  0")};
    EXPECT_EQ(lines, expected) << c.Depth;
  }
  // 300 x 200 at 24 bits: 180054 bytes.
  EXPECT_EQ(PropertiesLines(Source(dir.File("bild24-bit.bmp"), 1, 1, ""))[2],
            QStringLiteral("Größe:       175,83 KB"));
}

TEST(PropertiesLines, HeaderNumbersAsStoredWithThousandsSeparators) {
  TTempDir dir;
  // A top-down header with odd but readable numbers and no pixels.
  unsigned char h[54] = {'B', 'M'};
  // Stores v little-endian in four bytes starting at offset at, as BMP headers hold their numbers;
  // going through uint32_t makes the shifts of a negative value well defined, so -2000 is written
  // as its two's complement.
  const auto put32 = [&h](int at, int32_t v) {
    for (int i = 0; i < 4; ++i)
      h[at + i] = uint8_t(uint32_t(v) >> (8 * i));
  };
  // Offset 2 is the header's own file-size field, set far from the real 54 bytes so the size line
  // can be seen to come from the file system.
  put32(2, 123456789);
  // Offset 14 holds the size of the info header that follows the 14-byte file header; 18 and 22
  // hold width and height, 26 the planes, 28 the bit count, 30 the compression, 38 and 42 the
  // pixels per metre across and down.
  put32(14, 40);
  put32(18, 1234);
  // A negative height marks a top-down picture; the line must show it as stored, -2.000, not as
  // its magnitude.
  put32(22, -2000);
  h[26] = 1;
  h[28] = 24;
  put32(30, 0);
  put32(38, 3780);
  put32(42, 1000000);
  const std::string file = dir.File("kopf.BMP");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char *>(h), sizeof h);
  const QStringList lines = PropertiesLines(Source(file, 5, 5, "24-bit"));
  // Fourteen lines is the header layout; the picture fallback gives seven lines, so this also
  // shows the upper-case ".BMP" took the header path.
  ASSERT_EQ(lines.size(), 14);
  EXPECT_EQ(lines[2], QStringLiteral("Größe:       54 Byte")) << "the file's size, not the header's";
  // Thousands are grouped with dots: 1234 becomes 1.234 and 1000000 becomes 1.000.000.
  EXPECT_EQ(lines[4], QStringLiteral("Breite:      1.234 Pixel"));
  EXPECT_EQ(lines[5], QStringLiteral("Höhe:        -2.000 Pixel"));
  EXPECT_EQ(lines[12], QStringLiteral("X Px/Meter:  3.780"));
  EXPECT_EQ(lines[13], QStringLiteral("Y Px/Meter:  1.000.000"));
}

TEST(PropertiesLines, OtherFormatsAndUnreadableBmpShowThePicture) {
  TTempDir dir;
  TBitmap bmp(64, 48, pf24bit);
  const std::string png = dir.File("foto.png");
  ASSERT_TRUE(SaveImageFile(&bmp, png, 90, 0, false));
  // 12000 x 480 differs from the PNG's real 64 x 48, so matching lines prove they come from the
  // source fields; the labels carry "(Px)" in place of the "Pixel" unit.
  const QStringList lines = PropertiesLines(Source(png, 12000, 480, "32-bit"));
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], QStringLiteral("Datei:       foto.png"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Größe:       ")));
  EXPECT_EQ(lines.mid(3),
            (QStringList{QString(), QStringLiteral("Breite (Px): 12.000"), QStringLiteral("Höhe (Px):   480"),
                         QStringLiteral("Farbtiefe:   32-bit")}));
  // A .bmp without a readable header falls back to the picture.
  const std::string broken = dir.File("kaputt.bmp");
  // Two signature bytes are too short for a header, so this .bmp gets the same short layout as any
  // other format.
  std::ofstream(broken, std::ios::binary) << "BM";
  EXPECT_EQ(PropertiesLines(Source(broken, 7, 8, "8-bit")).mid(4),
            (QStringList{QStringLiteral("Breite (Px): 7"), QStringLiteral("Höhe (Px):   8"),
                         QStringLiteral("Farbtiefe:   8-bit")}));
}

// An unsaved document gets no path or size line: under its name comes the not-saved note, then one
// blank line and the picture's three lines.
TEST(PropertiesLines, UnsavedDocument) {
  TPropertiesSource s;
  s.Caption = QStringLiteral("Neu 1.bmp");
  s.FileName = "Neu 1.bmp";
  s.Width = 400;
  s.Height = 300;
  s.ImageTypeText = QStringLiteral("24-bit");
  EXPECT_EQ(PropertiesLines(s),
            (QStringList{QStringLiteral("Datei:       Neu 1.bmp"),
                         QStringLiteral("             Noch nicht gespeichert!"), QString(),
                         QStringLiteral("Breite (Px): 400"), QStringLiteral("Höhe (Px):   300"),
                         QStringLiteral("Farbtiefe:   24-bit")}));
}

TEST(PropertiesLines, ReadOnlyFileStaysReadOnly) {
  TTempDir dir;
  TBitmap bmp(10, 10, pf8bit);
  const std::string file = dir.File("fest.bmp");
  ASSERT_TRUE(SaveBmpFile(bmp, file));
  ASSERT_TRUE(SetFileReadOnly(file, true));
  // The attribute is checked after the lines are built, so reading the headers must neither need
  // nor leave write access.
  const QStringList lines = PropertiesLines(Source(file, 10, 10, "8-bit"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Größe:       ")));
  EXPECT_TRUE(IsFileReadOnly(file));
}

TEST(PropertiesDialog, CaptionIconAndColouredKeywords) {
  TTempDir dir;
  TBitmap bmp(300, 200, pf24bit);
  const std::string file = dir.File("bild.bmp");
  ASSERT_TRUE(SaveBmpFile(bmp, file));
  TfrmProperties d(Source(file, 300, 200, "24-bit"));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Eigenschaften von bild.bmp"));
  EXPECT_EQ(d.size(), QSize(359, 224));
  EXPECT_EQ(d.LUMShellIcon->ShellStyle(), shsFile);
  EXPECT_EQ(d.LUMShellIcon->FileName(), QString::fromStdString(file));
  EXPECT_FALSE(d.LUMShellIcon->Icon().isNull());
  EXPECT_TRUE(d.ColorMemo->isReadOnly());
  EXPECT_TRUE(d.BitBtnOK->isDefault());

  const QString text = d.ColorMemo->toPlainText();
  // Finds the first occurrence of word and reads the memo's colour skip characters into it; for
  // example skip 11 lands on the colon of "Kompression:" and skip 5 on the last letter of
  // "24-bit".
  const auto colorOf = [&](const QString &word, int skip = 0) {
    const qsizetype at = text.indexOf(word);
    EXPECT_GE(at, 0) << word.toStdString();
    return d.ColorMemo->ColorAt(int(at + skip));
  };
  // Labels are blue, depth values green and size units teal, while file names and plain numbers
  // stay black.
  const QColor blue(0, 0, 255), green(0, 128, 0), teal(0, 128, 128);
  EXPECT_EQ(colorOf(QStringLiteral("Datei:")), blue);
  EXPECT_EQ(colorOf(QStringLiteral("Kompression:"), 11), blue);
  EXPECT_EQ(colorOf(QStringLiteral("X Px/Meter:")), blue);
  EXPECT_EQ(colorOf(QStringLiteral("24-bit")), green);
  EXPECT_EQ(colorOf(QStringLiteral("24-bit"), 5), green);
  EXPECT_EQ(colorOf(QStringLiteral("KB")), teal);
  EXPECT_EQ(colorOf(QStringLiteral("bild.bmp")), QColor(Qt::black));
  EXPECT_EQ(colorOf(QStringLiteral("300 Pixel")), QColor(Qt::black));

  d.BitBtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(PropertiesDialog, UnsavedDocumentShowsTheQuestionIcon) {
  TPropertiesSource s;
  s.Caption = QStringLiteral("Neu 2.bmp");
  s.FileName = "Neu 2.bmp";
  TfrmProperties d(s);
  // With only a caption and a file name set, the dialog shows the confirmation icon instead of the
  // file's shell icon, and the not-saved note is coloured like a label.
  EXPECT_EQ(d.LUMShellIcon->ShellStyle(), shsIcon);
  EXPECT_EQ(d.LUMShellIcon->ShellIcon(), shiConfirmation);
  const QString text = d.ColorMemo->toPlainText();
  EXPECT_EQ(d.ColorMemo->ColorAt(int(text.indexOf(QStringLiteral("Noch nicht gespeichert!")) + 5)),
            QColor(0, 0, 255));
}

// Only whole words are coloured: in "24-bit 4-bit KBx KB", index 1 inside "24-bit" and index 13
// inside "KBx" stay black, while "4-bit" at 7 and "KB" at 17 turn green.
TEST(ColorMemo, KeywordsMatchWhole) {
  TColorMemo memo;
  memo.SetRules({{{QStringLiteral("4-bit"), QStringLiteral("KB")}, QColor(0, 128, 0)}});
  memo.setPlainText(QStringLiteral("24-bit 4-bit KBx KB"));
  EXPECT_EQ(memo.ColorAt(1), QColor(Qt::black)) << "not inside 24-bit";
  EXPECT_EQ(memo.ColorAt(7), QColor(0, 128, 0));
  EXPECT_EQ(memo.ColorAt(13), QColor(Qt::black)) << "not inside KBx";
  EXPECT_EQ(memo.ColorAt(17), QColor(0, 128, 0));
}

TEST(ColorMemo, ReadsOnADarkPalette) {
  TColorMemo memo;
  memo.SetRules({{{QStringLiteral("Datei:")}, QColor(0, 0, 255)}, {{QStringLiteral("KB")}, QColor(0, 128, 128)}});
  memo.setPlainText(QStringLiteral("Datei: bild.bmp 12 KB"));
  QPalette dark = memo.palette();
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  memo.setPalette(dark);
  // Indices 0, 8 and 19 fall on "Datei:", on "bild.bmp" and on "KB"; each must reach a contrast
  // ratio of at least 4.5 against the dark base.
  for (const int at : {0, 8, 19}) {
    SCOPED_TRACE(at);
    EXPECT_GE(ContrastRatio(memo.ColorAt(at), dark.color(QPalette::Base)), 4.5);
  }
  EXPECT_EQ(memo.ColorAt(8), QColor(230, 230, 230)) << "plain text in the palette's text colour";
  EXPECT_NE(memo.ColorAt(0), memo.ColorAt(8)) << "a keyword keeps a colour of its own";
}

} // namespace
} // namespace tessaro::test
