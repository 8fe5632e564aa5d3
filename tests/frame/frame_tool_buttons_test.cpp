// The tool buttons of the frame: which tool each button and family picture
// chooses, the hint line, the option toolbars shown and hidden, and the
// point lists they empty; the family popups; "3D Verwenden"; the text
// button; Escape.
#include "frame/ToolPictures.h"
#include "frame_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace tessaro::test {
namespace {

// All option toolbars as one mask; SetBars(AllBars) shows every bar that the bit loops visit.
constexpr uint16_t AllBars = otbAll;
// The hint shown at start and for the pointer tool.
const char *const StartText = "Zeichnen: Beste Ergebnisse werden bei einer Zoomeinstellung von 100% erreicht";
// Shared by the rectangle row and the 3D test, because the 3D rectangle shows the same hint.
const char *const RectText =
    "Rechteck: 1. Maustaste drücken und gedrückt Rechteck aufziehen 2. Maustaste loslassen";

class FrameTools : public FrameTest {
protected:
  // Visible option toolbars as bits.
  uint16_t VisibleBars() const {
    uint16_t bits = 0;
    for (uint16_t bit = 1; bit < otbAll; bit <<= 1)
      if (!Frame->Options().OptionToolBar(TOptionToolBar(bit))->isHidden())
        bits |= bit;
    return bits;
  }
  // The reverse of VisibleBars: each bar is shown or hidden by its own bit, so bars outside the
  // mask get hidden.
  void SetBars(uint16_t bits) {
    for (uint16_t bit = 1; bit < otbAll; bit <<= 1)
      Frame->Options().OptionToolBar(TOptionToolBar(bit))->setVisible(bits & bit);
  }
  // The first document's point list, which the tests fill before a click to see whether the tool
  // empties it.
  std::vector<TPoint> &Points() { return First()->Engine().FPoints; }
  QString Info() const { return Frame->Tools().panInfo->text(); }
  // The buttons of the tool group that are down.
  std::vector<QToolButton *> DownButtons() const {
    std::vector<QToolButton *> down;
    for (QToolButton *b :
         {Frame->Tools().TBCursor, Frame->Tools().TBLine, Frame->Tools().TBRect, Frame->Tools().TBEllipse,
          Frame->Tools().TBMark, Frame->Tools().TBPipette, Frame->Tools().TBErase, Frame->Tools().TBFill,
          Frame->Tools().TBPen, Frame->Tools().TBClone, Frame->Tools().TBCutImage})
      if (b->isChecked())
        down.push_back(b);
    return down;
  }
};

// One button row: how to reach the button, which family picture to set first, and the tool, hint,
// bar mask and point clearing that must follow.
struct TButtonCase {
  const char *Name;
  std::function<QToolButton *(TfrmMain &)> Button;
  int Picture; // family picture, 0 for buttons of their own
  TDrawTool Tool;
  const char *Info;
  uint16_t Shown;
  bool ClearsPoints;
};

// Named getters let several rows of one family share the same button.
TPictureButton *LineButton(TfrmMain &f) {
  return f.Tools().TBLine;
}
TPictureButton *RectButton(TfrmMain &f) {
  return f.Tools().TBRect;
}
TPictureButton *EllipseButton(TfrmMain &f) {
  return f.Tools().TBEllipse;
}
TPictureButton *MarkButton(TfrmMain &f) {
  return f.Tools().TBMark;
}

const TButtonCase ButtonCases[] = {
    {"Cursor", [](TfrmMain &f) { return f.Tools().TBCursor; }, 0, dtCursor, StartText, 0, false},
    {"Line", LineButton, 1, dtLine,
     "Linie: 1. Maustaste drücken und gedrückt zum Endpunkt ziehen 2. Maustaste loslassen", otbLines, false},
    {"FreeLine", LineButton, 2, dtFreeLine,
     "Freihandlinie: Maustaste gedrückt halten und über die Zeichenfläche ziehen", otbLines, false},
    {"Bezier", LineButton, 3, dtBezier,
     "Bézier Kurve: 1. Anfangspunkt setzen 2. Steuerpunkt setzen 3. Endpunkt setzen. Doppelklicken, um die "
     "Kurve abzuschließen.",
     otbLines, true},
    {"DimVert", LineButton, 4, dtDimVert,
     "Vertikale Bemaßung: 1. Maustaste drücken und gedrückt zum Endpunkt ziehen 2. Maustaste loslassen (100% "
     "Zoom empfohlen",
     otbLines | otbDim, false},
    {"DimHor", LineButton, 5, dtDimHor,
     "Horizontale Bemaßung: 1. Maustaste drücken und gedrückt zum Endpunkt ziehen 2. Maustaste loslassen "
     "(100% "
     "Zoom empfohlen!)",
     otbLines | otbDim, false},
    {"PolyLine", LineButton, 24, dtPolyLine,
     "Polylinie: Die Linie wird durch Klicken gezeichnet. Doppelklicken, um die Linie abzuschließen.",
     otbLines, true},
    {"Rect", RectButton, 6, dtRoundRect, RectText, otbStdSize | otbRect | otb3D | otbLines, false},
    {"Polygon", RectButton, 7, dtPolygon,
     "Polygon: Wird durch klicken gezeichnet. Doppelklicken, um das Polygon abzuschließen.",
     otbStdSize | otbRect | otb3D | otbLines, true},
    {"Ellipse", EllipseButton, 8, dtEllipse,
     "Ellipse: 1. Maustaste drücken und gedrückt Ellipse aufziehen 2. Maustaste loslassen", otbLines, false},
    {"Arc", EllipseButton, 9, dtArc,
     "Kreisbogen: 1. Maustaste drücken und gedrückt Kreisbogen aufziehen 2. Maustaste loslassen",
     otbEllipse | otbLines, false},
    {"Pie", EllipseButton, 10, dtPie,
     "Kuchenstück: 1. Maustaste drücken und gedrückt Kuchenstück aufziehen 2. Maustaste loslassen",
     otbEllipse | otbLines, false},
    {"Chord", EllipseButton, 11, dtChord,
     "Gefüllter Kreisbogen: 1. Maustaste drücken und gedrückt Kreisbogen aufziehen 2. Maustaste loslassen",
     otbEllipse | otbLines, false},
    {"MarkRect", MarkButton, 13, dtMarkRect,
     "Markierung (Rechteck): 1. Maustaste drücken und gedrückt Markierungsrechteck aufziehen 2. Maustaste "
     "loslassen",
     0, false},
    {"MarkEllipse", MarkButton, 14, dtMarkEllipse,
     "Markierung (Ellipse): 1. Maustaste drücken und gedrückt Ellipse aufziehen 2. Maustaste loslassen", 0,
     false},
    {"MarkHand", MarkButton, 15, dtMarkHand,
     "Markierung (Freihand): Maustaste gedrückt über die Zeichenfläche ziehen und anschließend loslassen", 0,
     false},
    {"Pipette", [](TfrmMain &f) { return f.Tools().TBPipette; }, 0, dtPipette,
     "Pipette (Farbauswahl): Linke Maustaste = Füllfarbe, Rechte Maustaste = Linienfarbe, Strg - Taste + "
     "Maustaste = Papierfarbe",
     0, false},
    {"Erase", [](TfrmMain &f) { return f.Tools().TBErase; }, 0, dtErase,
     "Radierer: Maustaste gedrückt halten und über die Zeichenfläche ziehen. Oder punktweise korrigieren",
     otbStdSize, false},
    {"Fill", [](TfrmMain &f) { return f.Tools().TBFill; }, 0, dtFill,
     "Fülleimer: Mauszeiger über den zu füllenden Bereich platzieren und Maustaste drücken", otbLines, false},
    {"Pen", [](TfrmMain &f) { return f.Tools().TBPen; }, 0, dtPen,
     "Pinsel: Maustaste drücken und gedrückt über die Zeichenfläche ziehen", otbStdSize | otbLines, false},
    {"Clone", [](TfrmMain &f) { return f.Tools().TBClone; }, 0, dtClone,
     "Klonen: 1. Anfangspunkt durch Klicken setzen. 2. An einer anderen Stelle Maustaste gedrückt langsam "
     "ziehen 3. Doppelklicken, um den Klonvorgang abzuschließen",
     otbStdSize, true},
    {"CutImage", [](TfrmMain &f) { return f.Tools().TBCutImage; }, 0, dtCutImage,
     "Zuschneiden: 1. Maustaste drücken 2. Rechteck von links oben aufziehen 3. Maustaste loslassen - Bild "
     "wird "
     "beschnitten",
     0, true},
};

// Every row names all ten bars (shown or hidden), so the result does not
// depend on what was visible before: tried from all shown and from none.
TEST_F(FrameTools, EachButtonAndPictureSelectsItsRow) {
  for (const TButtonCase &c : ButtonCases) {
    // Starting once from all bars and once from none shows that the row's mask is set exactly, not
    // added to what was there.
    for (uint16_t before : {uint16_t(AllBars), uint16_t(0)}) {
      SCOPED_TRACE(std::string(c.Name) + (before ? " from all bars" : " from no bar"));
      // The pointer first, so every row starts from the same tool.
      Frame->Tools().TBCursorClick();
      SetBars(before);
      // Two points, so an emptied list can only come from the click.
      Points() = {TPoint(1, 1), TPoint(2, 2)};
      QToolButton *button = c.Button(*Frame);
      // The picture set on a family button decides which member its click chooses.
      if (c.Picture)
        static_cast<TPictureButton *>(button)->SetImageIndex(c.Picture);
      button->click(); // a real click on the button
      EXPECT_EQ(Frame->Tools().ActiveTool, c.Tool);
      EXPECT_EQ(Info(), QString::fromUtf8(c.Info));
      // For example the Bezier row must end with otbLines alone, whether all ten bars or none were
      // shown before the click.
      EXPECT_EQ(VisibleBars(), c.Shown);
      EXPECT_EQ(Points().empty(), c.ClearsPoints);
      // Only the clicked button may be down; the others in the group must be released.
      ASSERT_EQ(DownButtons().size(), 1u);
      EXPECT_EQ(DownButtons()[0], button);
    }
  }
}

TEST_F(FrameTools, StartsWithThePointerAndEveryOptionBarHidden) {
  EXPECT_EQ(Frame->Tools().ActiveTool, dtCursor);
  EXPECT_EQ(Info(), StartText);
  EXPECT_EQ(VisibleBars(), 0);
  EXPECT_EQ(DownButtons(), std::vector<QToolButton *>{Frame->Tools().TBCursor});
  // The family buttons show their first members.
  EXPECT_EQ(Frame->Tools().TBLine->ImageIndex(), 1);
  EXPECT_EQ(Frame->Tools().TBRect->ImageIndex(), 6);
  EXPECT_EQ(Frame->Tools().TBEllipse->ImageIndex(), 8);
  EXPECT_EQ(Frame->Tools().TBMark->ImageIndex(), 13);
}

// A second click on the down button must not release it or change the tool.
TEST_F(FrameTools, ClickingTheDownButtonAgainKeepsItDown) {
  Frame->Tools().TBLine->click();
  Frame->Tools().TBLine->click();
  EXPECT_TRUE(Frame->Tools().TBLine->isChecked());
  EXPECT_EQ(Frame->Tools().ActiveTool, dtLine);
}

TEST_F(FrameTools, ToolsThatClearPointsLeaveNoDocumentAlone) {
  // Without a document the clearing tools still select.
  CloseDocument(First());
  ASSERT_TRUE(Frame->DocumentList().Documents().empty());
  Frame->Tools().TBCloneClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtClone);
  Frame->Tools().ppMnuPolyLineClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtPolyLine);
}

// One popup item: Arrow opens the popup, Item is its action, Family the button whose picture
// changes; Shows and Hides are bar masks applied over what is already visible.
struct TPopupCase {
  const char *Name;
  std::function<void(TfrmMain &)> Arrow;
  std::function<QAction *(TfrmMain &)> Item;
  std::function<TPictureButton *(TfrmMain &)> Family;
  const char *Caption;
  int Picture;
  TDrawTool Tool;
  uint16_t Shows; // bars the item shows
  uint16_t Hides; // bars the item hides
  bool ClearsPoints;
};

// Only the dimension and ellipse bars move: the dimension items show otbDim, the other line items
// hide it; arc, chord and pie show otbEllipse, the ellipse item hides it.
const TPopupCase PopupCases[] = {
    {"Line", [](TfrmMain &f) { f.Tools().SpBtnMoreLinesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuLine; }, LineButton, "Linie", 1, dtLine, 0, otbDim, false},
    {"PolyLine", [](TfrmMain &f) { f.Tools().SpBtnMoreLinesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuPolyLine; }, LineButton, "Polylinie", 24, dtPolyLine, 0, otbDim,
     true},
    {"FreeLine", [](TfrmMain &f) { f.Tools().SpBtnMoreLinesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuFreeLine; }, LineButton, "Freihand Linie", 2, dtFreeLine, 0,
     otbDim, false},
    {"Bezier", [](TfrmMain &f) { f.Tools().SpBtnMoreLinesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuBezier; }, LineButton, "Bézier Kurve", 3, dtBezier, 0, otbDim,
     true},
    {"DimHor", [](TfrmMain &f) { f.Tools().SpBtnMoreLinesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuDimHor; }, LineButton, "Horizontale Bemaßung", 5, dtDimHor,
     otbDim, 0, false},
    {"DimVert", [](TfrmMain &f) { f.Tools().SpBtnMoreLinesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuDimVert; }, LineButton, "Vertikale Bemaßung", 4, dtDimVert,
     otbDim, 0, false},
    {"Rect", [](TfrmMain &f) { f.Tools().SpBtnMoreRectsClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuRect; }, RectButton, "Rechteck", 6, dtRoundRect, 0, 0, false},
    {"Polygon", [](TfrmMain &f) { f.Tools().SpBtnMoreRectsClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuPolygon; }, RectButton, "Polygon", 7, dtPolygon, 0, 0, true},
    {"Ellipse", [](TfrmMain &f) { f.Tools().SpBtnMoreEllipsesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuEllipse; }, EllipseButton, "Ellipse", 8, dtEllipse, 0,
     otbEllipse, false},
    {"Arc", [](TfrmMain &f) { f.Tools().SpBtnMoreEllipsesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuArc; }, EllipseButton, "Kreisbogen", 9, dtArc, otbEllipse, 0,
     false},
    {"Chord", [](TfrmMain &f) { f.Tools().SpBtnMoreEllipsesClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuChord; }, EllipseButton, "Gefüllter Kreisbogen", 11, dtChord,
     otbEllipse, 0, false},
    {"Pie", [](TfrmMain &f) { f.Tools().SpBtnMoreEllipsesClick(); },
     [](TfrmMain &f) { return f.Tools().ppmnuPie; }, EllipseButton, "Kuchenstück", 10, dtPie, otbEllipse, 0,
     false},
    {"MarkRect", [](TfrmMain &f) { f.Tools().TBMarkMoreClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuMarkRect; }, MarkButton, "Rechteckige Markierung", 13,
     dtMarkRect, 0, 0, false},
    {"MarkEllipse", [](TfrmMain &f) { f.Tools().TBMarkMoreClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuMarkEllipse; }, MarkButton, "Elliptische Markierung", 14,
     dtMarkEllipse, 0, 0, false},
    {"MarkHand", [](TfrmMain &f) { f.Tools().TBMarkMoreClick(); },
     [](TfrmMain &f) { return f.Tools().ppMnuMarkHand; }, MarkButton, "Freihand Markierung", 15, dtMarkHand,
     0, 0, false},
};

// The arrow runs its family button's row, opens the popup below the family
// button; the item sets picture, tool and hint and does only its own step.
TEST_F(FrameTools, FamilyPopupItemsSetPictureToolAndHintOnly) {
  for (const TPopupCase &c : PopupCases) {
    SCOPED_TRACE(c.Name);
    TPictureButton *family = c.Family(*Frame);
    QAction *item = c.Item(*Frame);
    // The item's caption is checked against the table before it is used.
    EXPECT_EQ(item->text(), QString::fromUtf8(c.Caption));
    Frame->Tools().TBCursorClick();
    // The arrow first runs the family button's row, so the family button must be down afterwards.
    c.Arrow(*Frame);
    Flush();
    EXPECT_TRUE(family->isChecked());
    // The item's parent must be the popup menu, which the arrow has to have opened.
    auto *menu = qobject_cast<QMenu *>(item->parent());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    // Below the family button (moved left only where the screen ends).
    const QPoint corner = family->mapToGlobal(QPoint(0, family->height()));
    EXPECT_EQ(menu->geometry().top(), corner.y());
    // Left is checked only when the popup fits to the screen's right edge, since elsewhere it may
    // move left.
    if (corner.x() + menu->width() <= menu->screen()->geometry().right()) {
      EXPECT_EQ(menu->geometry().left(), corner.x());
    }
    // What the family's row left, plus bars the row does not touch: the item
    // keeps them except for its own step.
    const uint16_t rowBars = VisibleBars();
    // otbWinImage is shown and otherwise left alone by every popup item, so it shows whether
    // untouched bars are kept.
    SetBars(rowBars | otbWinImage);
    Points() = {TPoint(3, 3)};
    item->trigger();
    // Closed so the next case opens its popup afresh.
    menu->close();
    EXPECT_EQ(family->ImageIndex(), c.Picture);
    EXPECT_EQ(Frame->Tools().ActiveTool, c.Tool);
    // The expected hint comes from the tool's own info entry, not from the table.
    EXPECT_EQ(Info(), QString::fromUtf8(ToolInfo(c.Tool).Info));
    // If the Line family's row left otbLines, the Line item expects (otbLines | otbWinImage | 0)
    // with otbDim removed, which is otbLines | otbWinImage.
    EXPECT_EQ(VisibleBars(), ((rowBars | otbWinImage) | c.Shows) & ~c.Hides);
    EXPECT_EQ(Points().empty(), c.ClearsPoints);
  }
}

TEST_F(FrameTools, ChosenFamilyMemberComesBackWithItsButton) {
  // Pie and chord have pictures 10 and 11 and both show the ellipse bar.
  const std::pair<QAction *, TDrawTool> members[] = {{Frame->Tools().ppmnuPie, dtPie},
                                                     {Frame->Tools().ppMnuChord, dtChord}};
  for (const auto &[item, tool] : members) {
    Frame->Tools().SpBtnMoreEllipsesClick();
    item->trigger();
    Frame->Tools().PopupMenuEllipse->close();
    // The fill tool hides the ellipse bar, so its return below comes from the ellipse button.
    Frame->Tools().TBFillClick();
    EXPECT_EQ(Frame->Tools().ActiveTool, dtFill);
    EXPECT_TRUE(Frame->Options().OptionToolBar(otbEllipse)->isHidden());
    // The ellipse button brings back the member last chosen from the popup, with its picture and
    // the ellipse bar.
    Frame->Tools().TBEllipseClick();
    EXPECT_EQ(Frame->Tools().ActiveTool, tool);
    EXPECT_EQ(Frame->Tools().TBEllipse->ImageIndex(), tool == dtPie ? 10 : 11);
    EXPECT_FALSE(Frame->Options().OptionToolBar(otbEllipse)->isHidden());
  }
}

TEST_F(FrameTools, MarkingArrowStaysHiddenAndMarkingIsRectangular) {
  // The marking arrow stays hidden while the marking button shows; at start it holds picture 13.
  EXPECT_FALSE(Frame->Tools().TBMarkMore->isVisibleTo(Frame.get()));
  EXPECT_TRUE(Frame->Tools().TBMark->isVisibleTo(Frame.get()));
  Frame->Tools().TBMarkClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtMarkRect);
}

TEST_F(FrameTools, Use3DSwitchesOnlyTheRectangle) {
  QToolButton *use3D = Frame->Options().ToolBar3D.TBUse3D;
  // The ellipse keeps its tool.
  Frame->Tools().TBEllipseClick();
  Frame->Options().TBUse3DClick();
  EXPECT_TRUE(use3D->isChecked());
  EXPECT_EQ(Frame->Tools().ActiveTool, dtEllipse);
  // The rectangle follows the button at once, both ways, and the button
  // chooses the tool of the next rectangle click and popup item.
  Frame->Tools().TBRectClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtRect3D);
  EXPECT_EQ(Info(), RectText);
  // 3D goes off, and the active rectangle goes back to dtRoundRect at once.
  use3D->click(); // a real click on the button
  EXPECT_FALSE(use3D->isChecked());
  EXPECT_EQ(Frame->Tools().ActiveTool, dtRoundRect);
  Frame->Options().TBUse3DClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtRect3D);
  // With 3D on, the polygon stays the polygon when 3D is switched off again.
  Frame->Tools().ppMnuPolygonClick();
  Frame->Options().TBUse3DClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtPolygon);
  // 3D is off now, so the rectangle item chooses dtRoundRect; switched on again it chooses
  // dtRect3D.
  Frame->Tools().ppMnuRectClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtRoundRect);
  Frame->Options().TBUse3DClick();
  Frame->Tools().ppMnuRectClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtRect3D);
  // The 3D state reaches the draw attributes as well.
  EXPECT_TRUE(Frame->Drawing().DrawAttributes().Use3D);
}

TEST_F(FrameTools, TextButtonShowsTheTextBarsOnlyWithADocument) {
  Frame->Tools().TBLineClick();
  // With a document, the text button chooses the pointer and shows just the two text bars.
  Frame->Tools().TBFontClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtCursor);
  EXPECT_TRUE(Frame->Tools().TBCursor->isChecked());
  EXPECT_EQ(VisibleBars(), otbText | otbRenderText);
  // The text button cannot be checked, so it never stays down in the group.
  EXPECT_FALSE(Frame->Tools().TBFont->isCheckable());

  // Without a document the text click does nothing: the line tool and its bar remain.
  CloseDocument(First());
  Frame->Tools().TBLineClick();
  Frame->Tools().TBFontClick();
  EXPECT_EQ(Frame->Tools().ActiveTool, dtLine);
  EXPECT_EQ(VisibleBars(), otbLines);
}

TEST_F(FrameTools, RemoveMarkingButtonStartsAndEndsDisabled) {
  EXPECT_FALSE(Frame->Tools().TBUndoMark->isEnabled());
  // Enabled by hand; the click must disable it again.
  Frame->Tools().TBUndoMark->setEnabled(true);
  Frame->Tools().TBUndoMarkClick();
  EXPECT_FALSE(Frame->Tools().TBUndoMark->isEnabled());
}

// Escape reaches the frame from any of its windows and ends the drag of the
// active document, taking its rubber band away.
TEST_F(FrameTools, EscapeCancelsTheDragOfTheActiveDocument) {
  // The frame is made the active window so the Escape sent to the document reaches the frame.
  Frame->activateWindow();
  QApplication::setActiveWindow(Frame.get());
  Flush();
  TfrmChild *doc = First();
  const TBitmap before = doc->Bitmap();
  Frame->Tools().TBLineClick();
  TToolEngine &e = doc->Engine();
  // A press at (10, 10) and a drag to (60, 40) draw a rubber-band line through its midpoint (35,
  // 25).
  e.ImageMouseDown(mbLeft, ssLeft, 10, 10);
  e.ImageMouseMove(ssLeft, 60, 40);
  ASSERT_TRUE(e.FDrawing);
  ASSERT_NE(doc->Bitmap().GetPixel(35, 25), before.GetPixel(35, 25)); // the rubber band
  // Escape is sent to the document's image widget, not to the frame itself.
  QTest::keyClick(doc->Image, Qt::Key_Escape);
  Flush();
  EXPECT_FALSE(e.FDrawing);
  // The 80×60 area covering the drag must be back to its pixels from before the press.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(doc->Bitmap().GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
  // Without a drag Escape changes nothing.
  const int steps = doc->Undo().UndoIndex();
  // Sent to the zoom box, another window of the frame, with no drag going on.
  QTest::keyClick(Frame->Zoom().CBZoom, Qt::Key_Escape);
  Flush();
  EXPECT_EQ(doc->Undo().UndoIndex(), steps);
  EXPECT_FALSE(e.FDrawing);
}

} // namespace
} // namespace tessaro::test
