// The new-image dialog: its items, the DIN sizes, the lenient reading of the
// edits and the document it creates.
#include "controls/ColorPickCombo.h"
#include "document/UnNewImage.h"
#include "frame_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace tessaro::test {
namespace {

using NewImageTest = FrameTest;

// The dialog opens with no paper size chosen (index -1), so the edits keep 400 x 300 until an item
// is picked, and each edit takes at most five characters, as "99999" in the size test below.
TEST_F(NewImageTest, ControlsStartAsDesigned) {
  TfrmNewImage dlg(*Frame);
  EXPECT_EQ(dlg.windowTitle(), "Neues Bild");
  EXPECT_EQ(dlg.CBSize->currentIndex(), -1);
  ASSERT_EQ(dlg.CBSize->count(), 6);
  EXPECT_EQ(dlg.CBSize->itemText(3), "DIN A4 Querformat");
  EXPECT_EQ(dlg.EditWidth->text(), "400");
  EXPECT_EQ(dlg.EditHeight->text(), "300");
  EXPECT_EQ(dlg.EditWidth->maxLength(), 5);
  EXPECT_EQ(dlg.EditHeight->maxLength(), 5);
  const QStringList formats = {"  1-bit (    2 Farben)",
                               "  4-bit (  16 Farben)",
                               "  8-bit (256 Farben)",
                               "15-bit",
                               "24-bit",
                               "32-bit"};
  ASSERT_EQ(dlg.CBPixelFormat->count(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(dlg.CBPixelFormat->itemText(i), formats[i]);
  // Index 4 is the "24-bit" item, so a dialog left alone creates 24-bit pictures.
  EXPECT_EQ(dlg.CBPixelFormat->currentIndex(), 4);
  EXPECT_EQ(dlg.ClPickCBPaperColor->ActiveColor(), clWhite);
  EXPECT_EQ(dlg.BitBtnOK->text(), "&OK");
  EXPECT_TRUE(dlg.BitBtnOK->isDefault());
  EXPECT_EQ(dlg.BitBtnCancel->text(), "&Abbrechen");
  EXPECT_EQ(dlg.BitBtnHelp->text(), "&Hilfe");
}

TEST_F(NewImageTest, PaperSizesFillTheEdits) {
  // Row i holds the width and height that CBSize item i writes into the edits. The rows come in
  // pairs with width and height swapped: item 3, "DIN A4 Querformat", gives 842 wide by 595 tall,
  // and item 2 gives the upright 595 by 842.
  const int sizes[6][2] = {{842, 1191}, {1191, 842}, {595, 842}, {842, 595}, {420, 595}, {595, 420}};
  TfrmNewImage dlg(*Frame);
  for (int i = 0; i < 6; ++i) {
    // Choosing an item is enough to refill both edits; no OK is pressed here.
    dlg.CBSize->setCurrentIndex(i);
    EXPECT_EQ(dlg.EditWidth->text(), QString::number(sizes[i][0])) << i;
    EXPECT_EQ(dlg.EditHeight->text(), QString::number(sizes[i][1])) << i;
  }
}

TEST_F(NewImageTest, OkCreatesTheDocumentInEveryFormat) {
  // Same order as the items of CBPixelFormat, so combo index i must give formats[i] both in the
  // bitmap and in ImageType.
  const TPixelFormat formats[6] = {pf1bit, pf4bit, pf8bit, pf15bit, pf24bit, pf32bit};
  for (int i = 0; i < 6; ++i) {
    // Both counters are read afresh in each round, because every accepted dialog raises each of
    // them by one.
    const int no = Frame->DocumentList().NewImageNo, doc = Frame->DocumentList().DocumentNo();
    TfrmNewImage dlg(*Frame);
    dlg.EditWidth->setText("31");
    dlg.EditHeight->setText("17");
    dlg.CBPixelFormat->setCurrentIndex(i);
    dlg.ClPickCBPaperColor->SetActiveColor(clBlack);
    // BitBtnOKClick returns the created child, or nullptr when it refuses; the test calls it
    // directly instead of clicking the button.
    TfrmChild *child = dlg.BitBtnOKClick();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The caption and the file name are both built from the value NewImageNo had before OK; with 3
    // it is "Neu 3.bmp".
    const QString caption = QString("Neu %1.bmp").arg(no);
    EXPECT_EQ(child->Caption(), caption);
    EXPECT_EQ(child->FileName(), caption.toStdString());
    EXPECT_FALSE(child->ReadOnly());
    EXPECT_FALSE(child->Modified());
    EXPECT_EQ(child->Bitmap().Width(), 31);
    EXPECT_EQ(child->Bitmap().Height(), 17);
    EXPECT_EQ(child->Bitmap().PixelFormat(), formats[i]);
    EXPECT_EQ(child->ImageType(), formats[i]);
    EXPECT_EQ(child->PaperColor(), clBlack);
    // Two corners and the centre of the 31 x 17 raster must show the black paper colour, in every
    // format including 1-bit.
    for (auto [x, y] : {std::pair{0, 0}, {30, 16}, {15, 8}})
      EXPECT_EQ(child->Bitmap().GetPixel(x, y), clBlack) << i;
    EXPECT_EQ(Frame->DocumentList().NewImageNo, no + 1);
    EXPECT_EQ(Frame->DocumentList().DocumentNo(), doc + 1);
    // Panel 8 of the child status bar must name the type of the new picture.
    EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), ImageTypeText(formats[i]));
  }
}

TEST_F(NewImageTest, SizesAreReadLenientlyAndRaisedToTen) {
  const struct {
    const char *Width, *Height;
    int W, H;
  } cases[] = {{"12a", "300", 12, 300}, {"abc", "", 10, 10}, {"5", "9", 10, 10}, {"1 0 0", "-50", 100, 10}};
  for (const auto &c : cases) {
    TfrmNewImage dlg(*Frame);
    dlg.EditWidth->setText(c.Width);
    dlg.EditHeight->setText(c.Height);
    TfrmChild *child = dlg.BitBtnOKClick();
    ASSERT_NE(child, nullptr) << c.Width;
    EXPECT_EQ(child->Bitmap().Width(), c.W) << c.Width;
    EXPECT_EQ(child->Bitmap().Height(), c.H) << c.Height;
    // Reading the pixel at W-1, H-1 shows the raster really has the raised size; the untouched
    // paper colour is white.
    EXPECT_EQ(child->Bitmap().GetPixel(c.W - 1, c.H - 1), clWhite);
  }
}

TEST_F(NewImageTest, MalformedNumberKeepsTheDialogOpen) {
  const size_t docs = Frame->DocumentList().Documents().size();
  const int no = Frame->DocumentList().NewImageNo, doc = Frame->DocumentList().DocumentNo();
  TfrmNewImage dlg(*Frame);
  // Unlike "12a", this text is refused with an error message instead of being read leniently.
  dlg.EditWidth->setText("1-2");
  EXPECT_EQ(dlg.BitBtnOKClick(), nullptr);
  // Not accepted, so the dialog stays open for a correction, no document is made and neither
  // counter moves.
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Text, "'1-2' ist kein gültiger Integerwert");
  EXPECT_EQ(ShownMessages()[0].Type, mtError);
  EXPECT_EQ(Frame->DocumentList().Documents().size(), docs);
  EXPECT_EQ(Frame->DocumentList().NewImageNo, no);
  EXPECT_EQ(Frame->DocumentList().DocumentNo(), doc);
}

TEST_F(NewImageTest, TooLargeImageIsRefusedWithAMessage) {
  const size_t docs = Frame->DocumentList().Documents().size();
  const int no = Frame->DocumentList().NewImageNo;
  TfrmNewImage dlg(*Frame);
  // A refused size also leaves NewImageNo unspent. Flush delivers pending events before the shown
  // messages are counted.
  dlg.EditWidth->setText("99999");
  dlg.EditHeight->setText("99999");
  EXPECT_EQ(dlg.BitBtnOKClick(), nullptr);
  Flush();
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_TRUE(ShownMessages()[0].Text.contains("zu groß"));
  EXPECT_EQ(Frame->DocumentList().Documents().size(), docs);
  EXPECT_EQ(Frame->DocumentList().NewImageNo, no);

  // The same size in 1 bit fits.
  dlg.CBPixelFormat->setCurrentIndex(0);
  // The same dialog object is used again after the refusal; a 20000 x 20000 picture in 1-bit is
  // accepted and its far corner reads white.
  dlg.EditWidth->setText("20000");
  dlg.EditHeight->setText("20000");
  TfrmChild *big = dlg.BitBtnOKClick();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Bitmap().PixelFormat(), pf1bit);
  EXPECT_EQ(big->Bitmap().GetPixel(19999, 19999), clWhite);
}

} // namespace
} // namespace tessaro::test
