// The frame with text objects: the text tool creating them, the text
// toolbar formatting the current object's selection and showing it back,
// the combine button (as the editor shows it, or drawn again), the save's
// merge, and switching documents.
#include "core/BmpFile.h"
#include "frame/ToolPictures.h"
#include "frame_fixture.h"

#include "../common/RichEditTestUtil.h"
#include "../common/TestUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

namespace tessaro::test {
namespace {

class FrameText : public FrameTest {
protected:
  // Creates a text object by clicking the text button, takes the first document's active editor,
  // sizes it 260×70 and types the text into it.
  TLUMWinRichEdit *NewText(const QString &text) {
    Frame->Tools().TBFont->click();
    TLUMWinRichEdit *object = First()->ActiveRichEdit();
    EXPECT_NE(object, nullptr);
    object->resize(260, 70);
    QTest::keyClicks(object->RichEdit(), text);
    Flush();
    return object;
  }
  // Sets the anchor at from and moves to to while keeping it, so from equal to to leaves a bare
  // caret with no selection.
  static void Select(TLUMWinRichEdit *object, int from, int to) {
    QTextCursor c = object->RichEdit()->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    object->RichEdit()->setTextCursor(c);
  }
  // A cursor's charFormat is that of the character before it, so reading at position + 1 gives the
  // format of the character at position.
  static QTextCharFormat FormatAt(TLUMWinRichEdit *object, int position) {
    QTextCursor c(object->RichEdit()->document());
    c.setPosition(position + 1);
    return c.charFormat();
  }
  // Both text bars must be shown; one without the other counts as hidden.
  bool TextBarsVisible() const {
    return Frame->Text().ToolBarText.Bar->isVisible() && Frame->Text().ToolBarRenderText.Bar->isVisible();
  }
};

TEST_F(FrameText, TheTextToolInsertsAnObjectIntoTheActiveDocument) {
  TfrmChild *doc = First();
  // The image object makes the image toolbar visible first, so the test can see the text object
  // hide it.
  TLUMWinImageEx *image = doc->InsertWinImage(TBitmap(20, 20, pf24bit));
  ASSERT_NE(image, nullptr);
  Flush();
  ASSERT_TRUE(Frame->WinImage().ToolBarWinImage.Bar->isVisible());
  // Two clicks make two text objects; the later one must become the active one.
  Frame->Tools().TBFont->click();
  Frame->Tools().TBFont->click();
  Flush();
  EXPECT_EQ(doc->RichEdits().size(), 2u);
  EXPECT_EQ(doc->ActiveRichEdit(), doc->RichEdits().back());
  EXPECT_TRUE(TextBarsVisible());
  EXPECT_FALSE(Frame->WinImage().ToolBarWinImage.Bar->isVisible());
  // The text button creates the object but leaves the pointer tool active.
  EXPECT_EQ(Frame->Tools().ActiveTool, dtCursor);
  ASSERT_NE(Frame->Text().ToolBarRenderText.SpBtnTextCombine, nullptr);
  EXPECT_EQ(Frame->Text().ToolBarRenderText.SpBtnTextCombine->text(), "Mit Hintergrund kombinieren");
}

TEST_F(FrameText, ToolbarFormatsTheSelectionAndShowsItBack) {
  TLUMWinRichEdit *object = NewText("normal fett");
  TToolBarText &t = Frame->Text().ToolBarText;
  // In "normal fett" positions 7 to 11 select "fett", while position 2 lies inside "normal".
  Select(object, 7, 11);
  EXPECT_FALSE(t.TBBold->isChecked());
  Frame->Text().TBBoldClick();
  EXPECT_EQ(FormatAt(object, 8).fontWeight(), QFont::Bold);
  EXPECT_NE(FormatAt(object, 2).fontWeight(), QFont::Bold);
  // Size, colour, underline, centring and numbering are all applied while "fett" is still
  // selected.
  t.LMDFontSizeCBText->setEditText("16");
  t.ClPickCBTextColor->SetActiveColor(clRed);
  Frame->Text().TBUnderlineClick();
  Frame->Text().TBFontCenterClick();
  Frame->Text().TBNumberingClick();
  EXPECT_EQ(FormatAt(object, 8).fontPointSize(), 16);
  EXPECT_EQ(FormatAt(object, 8).foreground().color(), QColor(Qt::red));
  EXPECT_TRUE(FormatAt(object, 8).fontUnderline());
  EXPECT_FALSE(FormatAt(object, 2).fontUnderline());
  // The horizontal mask drops any vertical alignment flags before comparing with centred.
  EXPECT_EQ(object->RichEdit()->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_NE(object->RichEdit()->textCursor().currentList(), nullptr);

  // The caret in plain text releases the buttons; back in the formatted
  // word they go down again, and the font list and colour follow.
  const QString html = object->RichEdit()->toHtml();
  // A caret at 2 sits in plain text: character buttons come up and size and colour show 8 and
  // black, while centring and numbering belong to the one paragraph and stay down.
  Select(object, 2, 2);
  EXPECT_FALSE(t.TBBold->isChecked());
  EXPECT_FALSE(t.TBUnderline->isChecked());
  EXPECT_EQ(t.LMDFontSizeCBText->currentText(), "8");
  EXPECT_EQ(t.ClPickCBTextColor->ActiveColor(), clBlack);
  EXPECT_TRUE(t.TBFontCenter->isChecked()); // one paragraph
  EXPECT_TRUE(t.TBNumbering->isChecked());
  // Positions 8 to 10 lie inside "fett", so the buttons and lists show its formats again.
  Select(object, 8, 10);
  EXPECT_TRUE(t.TBBold->isChecked());
  EXPECT_TRUE(t.TBUnderline->isChecked());
  EXPECT_EQ(t.LMDFontSizeCBText->currentText(), "16");
  EXPECT_EQ(t.ClPickCBTextColor->ActiveColor(), clRed);
  // Showing the selection changed nothing in the text.
  EXPECT_EQ(object->RichEdit()->toHtml(), html);

  // A second numbering click takes the list away again.
  Frame->Text().TBNumberingClick();
  EXPECT_EQ(object->RichEdit()->textCursor().currentList(), nullptr);
  t.SelectFontName("Courier New");
  // Both sides go through QFontInfo, so the check compares the family actually resolved on this
  // system, not the requested name.
  EXPECT_EQ(QFontInfo(FormatAt(object, 8).font()).family(), QFontInfo(QFont("Courier New")).family());
}

TEST_F(FrameText, CombineButtonPastesTheEditorAndHidesTheBars) {
  TfrmChild *doc = First();
  TLUMWinRichEdit *object = NewText("Hallo");
  // The object is placed at (50, 60) so the pasted result can be checked at a known spot.
  object->move(50, 60);
  Select(object, 0, 5);
  Frame->Text().TBItalicClick();
  // The selection is collapsed before the editor's picture is captured; that capture is the
  // reference for the pasted pixels.
  Select(object, 1, 1);
  Flush();
  const QImage shown = ShownByEditor(object->RichEdit());
  const TBitmap before(doc->Bitmap());
  Frame->Text().ToolBarRenderText.SpBtnTextCombine->click();
  Flush();
  EXPECT_TRUE(doc->RichEdits().empty());
  EXPECT_FALSE(TextBarsVisible());
  // The undo button's hint names the combine step, so the paste is recorded as one undoable step.
  EXPECT_EQ(Hint(Frame->Standard().TBUndo), "Rückgängig (Text mit Hintergrund kombinieren)");
  // The expected bitmap has the captured editor picture pasted at (60, 70), ten pixels right of
  // and below the object's position.
  const TBitmap expected = PastedOver(before, shown, 60, 70);
  EXPECT_TRUE(PixelsEqual(doc->Bitmap(), expected));
  // Without a text object the button does nothing.
  Frame->Text().ToolBarRenderText.SpBtnTextCombine->click();
  EXPECT_TRUE(PixelsEqual(doc->Bitmap(), expected));
}

TEST_F(FrameText, DrawnAgainWithTheToolbarsFontIntoAOneBitDocument) {
  TfrmChild *doc = First();
  // Converted to 1-bit first, so the redrawn text must fit a document that has only two colours.
  doc->ChangeImageType(pf1bit);
  ASSERT_EQ(doc->ImageType(), pf1bit);
  const TBitmap before(doc->Bitmap());
  NewText("Einfarbig");
  Frame->Text().ToolBarText.LMDFontSizeCBText->setEditText("20");
  // Checking this box makes the combine draw the text again with the toolbar's font at size 20
  // instead of pasting the editor's picture.
  Frame->Text().ToolBarRenderText.ChBRenderText->setChecked(true);
  Frame->Text().ToolBarRenderText.CBRendereQuality->setCurrentIndex(4);
  Frame->Text().SpBtnTextCombineClick();
  // Both the bitmap and the document's type stay 1-bit after the text is drawn in.
  EXPECT_EQ(doc->Bitmap().PixelFormat(), pf1bit);
  EXPECT_EQ(doc->ImageType(), pf1bit);
  EXPECT_FALSE(PixelsEqual(doc->Bitmap(), before));
  EXPECT_EQ(doc->ActiveRichEdit(), nullptr);
}

TEST_F(FrameText, SavingMergesTheTextObjectsIntoTheFile) {
  TfrmChild *doc = First();
  TLUMWinRichEdit *a = NewText("Erstes");
  a->move(10, 10);
  TLUMWinRichEdit *b = NewText("Zweites");
  b->move(10, 150);
  TTempDir dir;
  const std::string file = dir.File("text.bmp");
  // Answers yes ahead of time to the question the save asks, so no dialog waits for input.
  QueueAnswer(mrYes);
  ASSERT_TRUE(Frame->Files().SaveDocument(*doc, file, false));
  Flush();
  EXPECT_TRUE(doc->RichEdits().empty());
  TBitmap saved;
  ASSERT_TRUE(LoadBmpFile(file, saved));
  // Counts the non-white pixels in rows top to bottom - 1 across the full width of the saved file.
  auto inked = [&saved](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < saved.Width(); ++x)
        n += saved.GetPixel(x, y) != clWhite;
    return n;
  };
  // The objects sit at y 10 and y 150: rows 20 to 79 and 160 to 219 must hold text, while the rows
  // between them stay white.
  EXPECT_GT(inked(20, 80), 20);
  EXPECT_GT(inked(160, 220), 20);
  EXPECT_EQ(inked(90, 150), 0);
}

TEST_F(FrameText, MixedFormattingSurvivesSwitchingDocuments) {
  TfrmChild *first = First();
  TLUMWinRichEdit *object = NewText("klein GROSS");
  // In "klein GROSS" positions 6 to 11 select "GROSS", which gets size 20, strike-out and right
  // alignment.
  Select(object, 6, 11);
  Frame->Text().ToolBarText.LMDFontSizeCBText->setEditText("20");
  Frame->Text().TBStrikeOutClick();
  Frame->Text().TBFontRightClick();
  // A selection across both formats shows the first one's attributes; the
  // toolbar taking them must not write them over the rest.
  const QString html = object->RichEdit()->toHtml();
  // Positions 3 to 9 span "in G", across both formats; the size list shows the first part's 8.
  Select(object, 3, 9);
  EXPECT_EQ(Frame->Text().ToolBarText.LMDFontSizeCBText->currentText(), "8");

  // The new document becomes active; activating the first one again makes the toolbar read its
  // object's selection once more.
  TfrmChild *second = Frame->DocumentList().CreateNewImage(100, 100, pf24bit, clWhite);
  ASSERT_NE(second, nullptr);
  Flush();
  Activate(first);
  // Showing the mixed selection in the toolbar did not write size 8 over "GROSS".
  EXPECT_EQ(object->RichEdit()->toHtml(), html);
  // The toolbar shows the selection of the document's current object.
  EXPECT_TRUE(TextBarsVisible());
  // Strike-out is up because the selection starts in the plain part; right alignment covers the
  // paragraph, so it is down.
  EXPECT_FALSE(Frame->Text().ToolBarText.TBStrikeOut->isChecked());
  EXPECT_TRUE(Frame->Text().ToolBarText.TBFontRight->isChecked());
  EXPECT_EQ(Frame->Text().ToolBarText.LMDFontSizeCBText->currentText(), "8");
}

TEST_F(FrameText, DeletingTheObjectHidesTheTextBars) {
  TfrmChild *doc = First();
  NewText("weg");
  ASSERT_TRUE(TextBarsVisible());
  // Deleting through the document's context menu action must also hide both text bars.
  doc->Menus.ppMnuDelWinRTF->trigger();
  Flush();
  EXPECT_FALSE(TextBarsVisible());
  EXPECT_TRUE(doc->RichEdits().empty());
}

} // namespace
} // namespace tessaro::test
