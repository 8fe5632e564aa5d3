// Copy, cut and paste through the desktop's clipboard (the offscreen
// platform keeps one in the process): round trips keep every pixel, cut
// leaves the paper colour, pasted pictures become floating images, and
// pictures that carry alpha are laid on the paper colour.
#include "objects_fixture.h"

#include <QAction>
#include <QMimeData>

namespace tessaro::test {
namespace {

// Each test starts from a 120 x 90 pattern and a paper colour that is not white, so cut areas and
// alpha blending show that colour rather than a default.
class ClipboardTest : public ObjectsTest {
protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    Load(Pattern(120, 90));
    Doc->SetPaperColor(RGB(0, 128, 255));
  }
  // Marks with the rectangle marking tool by a drag through the midpoint, so the marking runs from
  // `from` to `to` as a mouse drag would make it.
  void Mark(QPoint from, QPoint to) {
    Host.Attributes.Tool = dtMarkRect;
    Drag(from, {(from + to) / 2}, to);
  }
};

TEST_F(ClipboardTest, CopyWithoutMarkingTakesTheWholePicture) {
  // With no marking, copy takes the whole picture, leaves the raster unchanged and records no undo
  // step.
  Doc->mnuCopyClick();
  EXPECT_TRUE(PixelsEqual(Clipboard(), *Before));
  EXPECT_TRUE(PixelsEqual(Doc->Bitmap(), *Before));
  EXPECT_EQ(Steps(), 0);
}

TEST_F(ClipboardTest, CopyOfAnotherFormatGivesItsColours) {
  // Before is taken from the 8-bit load, so the clipboard must hold exactly the colours that the
  // 8-bit raster reads back.
  Load(Pattern(120, 90, pf8bit));
  Doc->mnuCopyClick();
  EXPECT_TRUE(PixelsEqual(Clipboard(), *Before));
}

TEST_F(ClipboardTest, CutLeavesThePaperColourAndUndoBringsTheMarkingBack) {
  Mark({20, 10}, {70, 40});
  // The raster right after marking, which undo of the cut must bring back together with the
  // marking rectangle.
  const TBitmap framed(Doc->Bitmap());
  Doc->mnuCutClick();
  EXPECT_TRUE(PixelsEqual(Clipboard(), Area(*Before, TRect(20, 10, 70, 40))));
  TBitmap expected(*Before);
  // The expected raster is built with the same FillMarking, filling the rectangle's shape with the
  // paper colour.
  FillMarking(expected.Canvas(), TRect(20, 10, 70, 40), TMarkShape(), RGB(0, 128, 255));
  EXPECT_TRUE(PixelsEqual(Doc->Bitmap(), expected));
  EXPECT_FALSE(Doc->MarkingExists());
  EXPECT_EQ(Doc->Undo().UndoHint(), "Rückgängig (Ausschneiden)");
  ASSERT_TRUE(Doc->UndoStep());
  EXPECT_TRUE(PixelsEqual(Doc->Bitmap(), framed));
  EXPECT_EQ(Doc->MarkRect(), TRect(20, 10, 70, 40));
}

// Without a marking, cut takes the whole picture: the clipboard holds all of it and every pixel
// checked becomes the paper colour.
TEST_F(ClipboardTest, CutWithoutMarkingEmptiesThePicture) {
  Doc->mnuCutClick();
  EXPECT_TRUE(PixelsEqual(Clipboard(), *Before));
  for (QPoint p : {QPoint(0, 0), QPoint(119, 89), QPoint(60, 45)})
    EXPECT_EQ(Doc->Bitmap().GetPixel(p.x(), p.y()), RGB(0, 128, 255));
}

TEST_F(ClipboardTest, PasteMakesAFloatingImageOfTheSamePixels) {
  Mark({10, 20}, {110, 70});
  Doc->mnuCopyClick();
  Doc->mnuPasteClick();
  TLUMWinImageEx *image = Doc->ActiveWinImage();
  ASSERT_NE(image, nullptr);
  // The widget is 108 x 58 for a 100 x 50 marking, while Host gets position 4,4 and size 100 x 50:
  // a border of 4 on each side around the image.
  EXPECT_EQ(image->geometry(), QRect(0, 0, 108, 58));
  EXPECT_TRUE(PixelsEqual(image->Bitmap(), Area(*Before, TRect(10, 20, 110, 70))));
  EXPECT_TRUE(PixelsEqual(image->SourceBitmap(), image->Bitmap()));
  EXPECT_TRUE(image->Stretch());
  EXPECT_EQ(Host.ObjectPos, QPoint(4, 4));
  EXPECT_EQ(Host.ObjectSize, QSize(100, 50));
  EXPECT_TRUE(Host.ObjectToolBars);
  EXPECT_EQ(Host.Status[0], "X: 4");
  EXPECT_EQ(Host.Status[1], "Y: 4");
  // Pasting changes no pixel of the raster and records no step.
  EXPECT_TRUE(PixelsEqual(Doc->Bitmap(), *Before));
  // Copy records no step, as the first test shows, so the one step counted here was already there
  // before the paste.
  EXPECT_EQ(Steps(), 1);
}

TEST_F(ClipboardTest, PicturesWithAlphaLieOnThePaperColour) {
  QImage picture(4, 2, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  picture.setPixelColor(1, 0, QColor(255, 0, 0));
  // Blue at alpha 128 over the paper 0,128,255 gives red 0, blue 255 and green 128 x (1 -
  // 128/255), about 64, hence the tolerances below. The fully transparent pixel 0,0 takes the
  // paper colour and opaque red stays red.
  picture.setPixelColor(2, 1, QColor(0, 0, 255, 128));
  QGuiApplication::clipboard()->setImage(picture);
  Doc->mnuPasteClick();
  ASSERT_NE(Doc->ActiveWinImage(), nullptr);
  const TBitmap &b = Doc->ActiveWinImage()->Bitmap();
  EXPECT_EQ(b.GetPixel(0, 0), RGB(0, 128, 255));
  EXPECT_EQ(b.GetPixel(1, 0), RGB(255, 0, 0));
  const TColor half = b.GetPixel(2, 1);
  EXPECT_NEAR(GetRValue(half), 0, 1);
  EXPECT_NEAR(GetGValue(half), 64, 2);
  EXPECT_NEAR(GetBValue(half), 255, 1);
}

TEST_F(ClipboardTest, EmptyingTheClipboardTurnsPasteOff) {
  Doc->mnuCopyClick();
  // The Edit menu's click handler runs first, so its items reflect the clipboard after the copy.
  Doc->mnuMainEditClick();
  EXPECT_TRUE(Doc->Menus.mnuPaste->isEnabled());
  EXPECT_TRUE(Doc->Menus.mnuClearClipBrd->isEnabled());
  Doc->Menus.mnuClearClipBrd->trigger();
  // Processing events lets the emptied clipboard reach the menus; both the main Paste and the
  // popup Paste turn off without opening the menu again.
  QApplication::processEvents();
  EXPECT_FALSE(ClipboardHasBitmap());
  EXPECT_FALSE(Doc->Menus.mnuPaste->isEnabled());
  EXPECT_FALSE(Doc->Menus.ppMnuPaste->isEnabled());
  // Paste with nothing to paste does nothing.
  Doc->mnuPasteClick();
  EXPECT_EQ(Doc->ActiveWinImage(), nullptr);
}

TEST_F(ClipboardTest, AnObjectStartsWhereTheWindowIsScrolledTo) {
  Load(Pattern(900, 700));
  // The scroll position is read back instead of assuming 200,150, and it must at least differ from
  // the origin.
  Doc->ScrollBox->SetScrollPos(200, 150);
  QApplication::processEvents();
  const QPoint scroll(Doc->ScrollBox->HorzScrollPos(), Doc->ScrollBox->VertScrollPos());
  ASSERT_NE(scroll, QPoint(0, 0));
  QGuiApplication::clipboard()->setImage(QImage(30, 20, QImage::Format_RGB32));
  Doc->mnuPasteClick();
  ASSERT_NE(Doc->ActiveWinImage(), nullptr);
  EXPECT_EQ(Doc->ActiveWinImage()->pos(), scroll);
  // The widget sits at the scroll position, and the reported position is 4 further in, the same
  // border as in the paste test.
  EXPECT_EQ(Host.ObjectPos, scroll + QPoint(4, 4));
}

} // namespace
} // namespace tessaro::test
