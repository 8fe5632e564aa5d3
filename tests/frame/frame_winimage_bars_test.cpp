// "Bewegliche Objekte" and "Transparenz" acting on the current floating
// image: typed positions and sizes (read leniently, with the window
// scrolled), the status texts, the cross-fade after moves and from its
// edit, the see-through button and colour following the current object,
// the combine button with its combine type, and beeps without an object.
#include "../common/TestUtil.h"
#include "document/objects/CrossFade.h"
#include "frame/UpDown.h"
#include "frame_fixture.h"
#include "ops/LUMGraphics.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace tessaro::test {
namespace {

// Builds a 24-bit gradient where nearly every pixel differs, so misplaced or resampled pixels
// show. The uint8_t casts make the channels wrap: (7, 3) gives RGB(35, 9, 87), and at x = 52 the
// red value 260 becomes 4.
TBitmap Picture(int w, int h) {
  TBitmap bmp(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bmp.SetPixel(x, y, RGB(uint8_t(x * 5), uint8_t(y * 3), uint8_t(77 + x + y)));
  return bmp;
}

class WinImageBars : public FrameTest {
protected:
  // Every test starts from a 400 × 300 gradient in the first document, and the position, blend and
  // XOR checks below read it pixel by pixel.
  void SetUp() override {
    FrameTest::SetUp();
    Doc = First();
    Doc->Bitmap().Assign(Picture(400, 300));
    Flush();
  }
  // Types text into an emptied edit and presses Enter.
  static void Type(QLineEdit *edit, const QString &text) {
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  TToolBarWinImage &Bar() { return Frame->WinImage().ToolBarWinImage; }
  TToolBarTransp &Transp() { return Frame->WinImage().ToolBarTransp; }
  // Panels 0 to 3 carry X, Y, H and B of the current object, as the checks below show.
  QString Panel(int i) { return Frame->StatusBars().StatusBarChild->PanelText(i); }

  TfrmChild *Doc = nullptr;
};

// The combine type names are compared as exact strings, including the double space in "Kombinierte
// Addition". Their order matters because the combine test picks index 3.
TEST_F(WinImageBars, TheBarsCarryTheirControls) {
  EXPECT_EQ(Bar().Bar->windowTitle(), "Bewegliche Objekte");
  EXPECT_EQ(Transp().Bar->windowTitle(), "Transparenz");
  QStringList items;
  for (int i = 0; i < Bar().CBWinImagComineType->count(); ++i)
    items << Bar().CBWinImagComineType->itemText(i);
  EXPECT_EQ(items, QStringList({"Standard", "Hinzufügen", "Invertierte Subtraktion", "XOR Invertierung",
                                "Subtraktion", "Invertiertes Kopieren", "Quellmuster Subtraktion",
                                "Quellmuster Kopieren", "Quellmuster Invertieren", "Quellmuster Zeichnen",
                                "Kombinierte  Addition", "Kombinierte Subtraktion", "Invertieren", "Schwarz",
                                "Weiß"}));
  EXPECT_EQ(Bar().CBWinImagComineType->currentIndex(), 0);
  // Each row holds a spinner, its edit and the expected Min and Max. Only the Y spinner runs from
  // 0 to 10000; the others allow values down to -9999.
  const std::tuple<TUpDown *, QLineEdit *, int, int> spinners[] = {
      {Bar().UpDownWinImgXPos, Bar().EditWinImgX, -9999, 9999},
      {Bar().UpDownWinImgYPos, Bar().EditWinImgY, 0, 10000},
      {Bar().UpDownWinImgYWidth, Bar().EditWinImgWidth, -9999, 9999},
      {Bar().UpDownWinImgYHeigth, Bar().EditWinImgHeight, -9999, 9999},
  };
  for (const auto &[upDown, edit, min, max] : spinners) {
    // Streaming the edit's hint shows which row failed.
    EXPECT_EQ(upDown->Min(), min) << Hint(edit).toStdString();
    EXPECT_EQ(upDown->Max(), max) << Hint(edit).toStdString();
    EXPECT_EQ(edit->text(), "0");
  }
  EXPECT_EQ(Hint(Bar().EditWinImgX), "X Position in Pixel");
  EXPECT_EQ(Bar().SpBtnWinImgCombine->text(), "Mit Hintergrund kombinieren");
  EXPECT_EQ(Transp().TrackBarWinImgTransp->maximum(), 100);
  EXPECT_EQ(Transp().TrackBarWinImgTransp->tickInterval(), 10);
  EXPECT_EQ(Transp().EditWinImgTransp->text(), "0");
  EXPECT_FALSE(Transp().TBWinImgTransp->isChecked());
  EXPECT_EQ(Transp().ClPickCBWinImgTransp->ActiveColor(), clWhite);
}

TEST_F(WinImageBars, PositionEditsMoveTheObjectAndReadLeniently) {
  // The edits count from the picture inside the control, which sits 4 pixels in from the control's
  // edge. A new object with its control at 0 therefore shows "4", and each typed X puts the
  // control 4 pixels further left.
  TLUMWinImageEx *image = Doc->InsertWinImage(Picture(100, 50));
  Flush();
  EXPECT_EQ(Bar().EditWinImgX->text(), "4");
  // Typed text, what the edit shows after Enter, where the control lies.
  const std::tuple<const char *, const char *, int> xs[] = {
      {"120", "120", 116}, {"12a", "12", 8}, {" -7 px", "-7", -11}, {"123456", "9999", 9995}};
  // Traced: "12a" keeps the leading 12 and puts the control at 8. " -7 px" skips the blanks and
  // the unit, giving -7 and -11. "123456" is cut to the spinner's Max of 9999, so the control sits
  // at 9995.
  for (const auto &[typed, shown, left] : xs) {
    Type(Bar().EditWinImgX, typed);
    EXPECT_EQ(Bar().EditWinImgX->text(), shown) << typed;
    EXPECT_EQ(image->Left(), left) << typed;
  }
  Type(Bar().EditWinImgX, "120");
  Type(Bar().EditWinImgY, "60");
  EXPECT_EQ(image->pos(), QPoint(116, 56));
  // A quarter millimetre per pixel on the tests' screen.
  EXPECT_EQ(Panel(0), "X: 120 (30,00 mm)");
  EXPECT_EQ(Panel(1), "Y: 60 (15,00 mm)");
  EXPECT_EQ(Panel(2), "H: 50 (12,50 mm)");
  EXPECT_EQ(Panel(3), "B: 100 (25,00 mm)");
  // The spinner steps from the number shown and moves at once.
  Bar().UpDownWinImgYPos->UpButton()->click();
  EXPECT_EQ(Bar().EditWinImgY->text(), "61");
  EXPECT_EQ(image->Top(), 57);
  // A rest that is no number leaves the object where it is.
  Type(Bar().EditWinImgX, "1-2");
  ASSERT_FALSE(ShownMessages().empty());
  EXPECT_EQ(ShownMessages().back().Text, "'1-2' ist kein gültiger Integerwert");
  EXPECT_EQ(image->Left(), 116);
  EXPECT_EQ(BeepCount(), 0);
}

TEST_F(WinImageBars, PositionsCountTheScrolledAwayPart) {
  // A 1400 × 1200 picture is larger than the window, so both scroll bars get a range. The actual
  // scroll is read back because the requested one may be cut to that range.
  Doc->Bitmap().Assign(Picture(1400, 1200));
  Flush();
  Doc->ScrollBox->SetScrollPos(200, 150);
  Flush();
  const QPoint scroll(Doc->ScrollBox->HorzScrollPos(), Doc->ScrollBox->VertScrollPos());
  ASSERT_GT(scroll.x(), 0);
  ASSERT_GT(scroll.y(), 0);
  TLUMWinImageEx *image = Doc->InsertWinImage(Picture(30, 20));
  Flush();
  // The new object lies at the window's corner, yet the edit shows the scroll offset plus 4,
  // because it counts picture pixels, not window pixels.
  EXPECT_EQ(Bar().EditWinImgX->text(), QString::number(scroll.x() + 4));
  Type(Bar().EditWinImgX, "300");
  Type(Bar().EditWinImgY, "250");
  // 300 pixels into the picture, that is 300 - scroll from the window's edge.
  EXPECT_EQ(image->mapTo(Doc->ScrollBox->viewport(), QPoint(4, 4)), QPoint(300, 250) - scroll);
  EXPECT_EQ(Panel(0), "X: 300 (75,00 mm)");
  EXPECT_EQ(Panel(1), "Y: 250 (62,50 mm)");
  // Combined, it lands where the edits said.
  Bar().SpBtnWinImgCombine->click();
  Flush();
  EXPECT_EQ(Doc->Bitmap().GetPixel(300 + 7, 250 + 3), Picture(30, 20).GetPixel(7, 3));
}

TEST_F(WinImageBars, SizeEditsResampleThePictureAsInserted) {
  const TBitmap source = Picture(100, 50);
  TLUMWinImageEx *image = Doc->InsertWinImage(source);
  Flush();
  // Reference picture: a nearest-neighbour resize of the inserted source by the exact percent for
  // each side, filled with white. The object must match it pixel for pixel.
  auto resampled = [&source](int w, int h) {
    TBitmap b(source);
    ResizeBitmap(&b, sftNearest, clWhite, ExactResizePercent(100, w), ExactResizePercent(50, h));
    return b;
  };
  Type(Bar().EditWinImgWidth, "30 px");
  EXPECT_EQ(Bar().EditWinImgWidth->text(), "30");
  // A 30 × 50 picture sits in a 38 × 58 control, 8 pixels larger on each axis, the same as for 100
  // × 50.
  EXPECT_EQ(image->size(), QSize(38, 58));
  EXPECT_TRUE(PixelsEqual(image->Bitmap(), resampled(30, 50)));
  EXPECT_EQ(Panel(3), "B: 30 (7,50 mm)");
  // Growing again starts from the inserted pixels, not from the shrunk ones.
  Type(Bar().EditWinImgWidth, "150");
  // The height spinner steps 50 to 51 while the width stays 150, giving a 158 × 59 control. The
  // picture must equal the source resampled to 150 × 51, not the 30-wide pixels grown back.
  Bar().UpDownWinImgYHeigth->UpButton()->click();
  EXPECT_EQ(Bar().EditWinImgHeight->text(), "51");
  EXPECT_EQ(image->size(), QSize(158, 59));
  EXPECT_TRUE(PixelsEqual(image->Bitmap(), resampled(150, 51)));
  // No inner size leaves an empty picture; a size typed later brings it back.
  Type(Bar().EditWinImgWidth, "-20");
  EXPECT_TRUE(image->Bitmap().Empty());
  EXPECT_LE(image->width(), 8);
  Type(Bar().EditWinImgWidth, "100");
  EXPECT_TRUE(PixelsEqual(image->Bitmap(), resampled(100, 51)));
  EXPECT_TRUE(PixelsEqual(image->SourceBitmap(), source));
}

TEST_F(WinImageBars, MovesReblendOnlyWhenTheTrackBarIsNotAtZero) {
  const TBitmap source = Picture(60, 40);
  TLUMWinImageEx *image = Doc->InsertWinImage(source);
  Type(Bar().EditWinImgX, "24");
  // At cross-fade 0 the shown bitmap and the source share one buffer, so a move copies and blends
  // nothing.
  EXPECT_EQ(image->SharedBitmap(), image->SharedSourceBitmap());
  EXPECT_EQ(image->BlendLevel(), 0);

  // Moving the track bar also writes its value into the edit. The moves that follow then blend at
  // 50.
  Transp().TrackBarWinImgTransp->setValue(50);
  EXPECT_EQ(Transp().EditWinImgTransp->text(), "50");
  Type(Bar().EditWinImgX, "104");
  Type(Bar().EditWinImgY, "34");
  EXPECT_EQ(image->BlendLevel(), 50);
  // Opacity 128 over what lies under the new place.
  for (const QPoint p : {QPoint(0, 0), QPoint(30, 20), QPoint(59, 39)}) {
    const TColor s = source.GetPixel(p.x(), p.y());
    const TColor d = Doc->Bitmap().GetPixel(104 + p.x(), 34 + p.y());
    const TColor got = image->Bitmap().GetPixel(p.x(), p.y());
    EXPECT_NEAR(GetRValue(got), (GetRValue(s) * 128 + GetRValue(d) * 127) / 255, 1);
    EXPECT_NEAR(GetGValue(got), (GetGValue(s) * 128 + GetGValue(d) * 127) / 255, 1);
    EXPECT_NEAR(GetBValue(got), (GetBValue(s) * 128 + GetBValue(d) * 127) / 255, 1);
  }
  // Blending writes only into the shown bitmap. The source stays as inserted, so each later blend
  // starts from it.
  EXPECT_TRUE(PixelsEqual(image->SourceBitmap(), source));
}

TEST_F(WinImageBars, TheCrossFadeEditSetsTheTrackBar) {
  TLUMWinImageEx *image = Doc->InsertWinImage(Picture(60, 40));
  // Typed value, track bar position after Enter.
  const std::pair<const char *, int> cases[] = {{"30", 30}, {"150", 0}, {"7 %", 7}, {"-3", 0}, {"100", 100}};
  for (const auto &[typed, position] : cases) {
    Type(Transp().EditWinImgTransp, typed);
    EXPECT_EQ(Transp().TrackBarWinImgTransp->value(), position) << typed;
    EXPECT_EQ(Transp().EditWinImgTransp->text(), QString::number(position)) << typed;
    EXPECT_EQ(image->BlendLevel(), position) << typed;
  }
  // At 100 only the picture beneath shows.
  EXPECT_EQ(image->Bitmap().GetPixel(10, 10), Doc->Bitmap().GetPixel(14, 14));
}

TEST_F(WinImageBars, SeeThroughButtonAndColourFollowTheCurrentObject) {
  TLUMWinImageEx *a = Doc->InsertWinImage(Picture(60, 40));
  // The see-through button and colour act on the current object, which here is the one just
  // inserted.
  Frame->WinImage().TBWinImgTranspClick();
  Transp().ClPickCBWinImgTransp->SetActiveColor(RGB(0, 255, 0));
  EXPECT_TRUE(a->Transparent());
  EXPECT_EQ(a->TransparentColor(), RGB(0, 255, 0));

  // A new object shows its own state; changing it leaves the first alone.
  TLUMWinImageEx *b = Doc->InsertWinImage(Picture(30, 30));
  EXPECT_FALSE(Transp().TBWinImgTransp->isChecked());
  EXPECT_EQ(Transp().ClPickCBWinImgTransp->ActiveColor(), clWhite);
  Transp().ClPickCBWinImgTransp->SetActiveColor(clRed);
  EXPECT_EQ(b->TransparentColor(), clRed);
  EXPECT_FALSE(b->Transparent());

  // A left click on a makes it current again, and the controls reload a's state. Neither object's
  // colour changes in the switch.
  Doc->WinImageMouseDown(a, mbLeft, 0, 10, 10);
  EXPECT_TRUE(Transp().TBWinImgTransp->isChecked());
  EXPECT_EQ(Transp().ClPickCBWinImgTransp->ActiveColor(), RGB(0, 255, 0));
  EXPECT_EQ(a->TransparentColor(), RGB(0, 255, 0));
  EXPECT_EQ(b->TransparentColor(), clRed);
  Frame->WinImage().TBWinImgTranspClick();
  EXPECT_FALSE(a->Transparent());
  EXPECT_EQ(BeepCount(), 0);
}

TEST_F(WinImageBars, TheCombineButtonUsesTheChosenCombineType) {
  // The white pixel at (5, 5) matches the default see-through colour, so combining skips it and
  // (55, 25) keeps the background.
  TBitmap picture = Picture(40, 30);
  picture.SetPixel(5, 5, clWhite);
  TLUMWinImageEx *image = Doc->InsertWinImage(picture);
  image->SetTransparent(true);
  Type(Bar().EditWinImgX, "50");
  Type(Bar().EditWinImgY, "20");
  const TBitmap before(Doc->Bitmap());
  // With this type, each combined pixel is the object colour XOR the background colour, compared
  // as whole TColor values.
  Bar().CBWinImagComineType->setCurrentIndex(3); // "XOR Invertierung"
  Bar().SpBtnWinImgCombine->click();
  Flush();
  // Combining removes the object, leaves none current and hides the bar.
  EXPECT_TRUE(Doc->WinImages().empty());
  EXPECT_EQ(Doc->ActiveWinImage(), nullptr);
  EXPECT_FALSE(Bar().Bar->isVisible());
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool inside = x >= 50 && x < 90 && y >= 20 && y < 50 && !(x == 55 && y == 25);
      const TColor expected =
          inside ? (picture.GetPixel(x - 50, y - 20) ^ before.GetPixel(x, y)) : before.GetPixel(x, y);
      ASSERT_EQ(Doc->Bitmap().GetPixel(x, y), expected) << x << "," << y;
    }
}

TEST_F(WinImageBars, WithoutACurrentObjectTheControlsBeep) {
  // Both bars are shown by hand so the controls are on screen while no object exists.
  Frame->WinImage().ToolBarWinImage.Bar->show();
  Frame->WinImage().ToolBarTransp.Bar->show();
  const TBitmap before(Doc->Bitmap());
  // The undo position is recorded to prove that no step gets added.
  const int steps = Doc->Undo().UndoIndex();
  auto everyControl = [this] {
    for (QLineEdit *edit :
         {Bar().EditWinImgX, Bar().EditWinImgY, Bar().EditWinImgWidth, Bar().EditWinImgHeight}) {
      QTest::keyClick(edit, Qt::Key_5);
      QTest::keyClick(edit, Qt::Key_Return);
    }
    for (TUpDown *upDown : {Bar().UpDownWinImgXPos, Bar().UpDownWinImgYPos, Bar().UpDownWinImgYWidth,
                            Bar().UpDownWinImgYHeigth})
      upDown->UpButton()->click();
    Frame->WinImage().TBWinImgTranspClick();
    // XOR with 0xFF flips the low byte, so the colour set always differs from the current one.
    Transp().ClPickCBWinImgTransp->SetActiveColor(Transp().ClPickCBWinImgTransp->ActiveColor() ^ 0xFF);
    Bar().SpBtnWinImgCombine->click();
    // The cross-fade has nothing to blend: it only shows the value.
    Type(Transp().EditWinImgTransp, "40");
  };
  // A document without object, then no document at all.
  everyControl();
  // The tally: eight beeps from the four edits (a digit and Enter each), four from the spinners,
  // and three from the see-through button, the colour and the combine button. The cross-fade edit
  // adds none.
  EXPECT_EQ(BeepCount(), 8 + 4 + 3);
  EXPECT_EQ(Transp().TrackBarWinImgTransp->value(), 40);
  EXPECT_TRUE(PixelsEqual(Doc->Bitmap(), before));
  EXPECT_EQ(Doc->Undo().UndoIndex(), steps);
  // The second round runs with no document at all: it gives the same beeps and still shows no
  // message.
  ASSERT_TRUE(CloseDocument(Doc));
  ASSERT_TRUE(Frame->DocumentList().Documents().empty());
  ResetBeepCount();
  everyControl();
  EXPECT_EQ(BeepCount(), 8 + 4 + 3);
  EXPECT_TRUE(ShownMessages().empty());
}

} // namespace
} // namespace tessaro::test
