// The tool state: the tool buttons and family popups, the option toolbars
// they show, the marking button and Escape.
#include "frame/DrawToolBar.h"

#include "document/UnChild.h"
#include "frame/ActiveDocument.h"
#include "frame/OptionBars.h"
#include "frame/ToolPictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

// With no active document this does nothing; otherwise it hands the clear to the active child's
// ClearPoints.
void TDrawToolBar::ClearDocumentPoints() {
  if (TfrmChild *doc = FDocuments.ActiveChild())
    doc->ClearPoints();
}

// The button goes down first, and then every other member of the eleven-button group is released,
// so the group ends with exactly one button down. TBFont and TBUndoMark are never touched here.
// The hint text, the option toolbars and the point clearing all come from the same ToolInfo entry
// of the tool.
void TDrawToolBar::SelectTool(TPictureButton *button, TDrawTool tool) {
  button->setChecked(true);
  ActiveTool = tool;
  const TToolInfo &info = ToolInfo(tool);
  panInfo->setText(QString::fromUtf8(info.Info));
  // A group button left out of this list would stay down next to the newly chosen one.
  for (TPictureButton *b : {TBCursor, TBLine, TBRect, TBEllipse, TBMark, TBPipette, TBErase, TBFill, TBPen,
                            TBClone, TBCutImage}) {
    if (b != button)
      b->setChecked(false);
  }
  FOptions.ShowOptionToolBars(info.Shown, info.Hidden);
  // Points are cleared only for tools whose ToolInfo sets ClearsPoints.
  if (info.ClearsPoints)
    ClearDocumentPoints();
}

TDrawTool TDrawToolBar::RectangleTool() const {
  // TBRectClick, ppMnuRectClick and TBUse3DToggled all call this, so the rectangle tool follows
  // the 3D toggle wherever it is chosen.
  return FOptions.Use3D() ? dtRect3D : dtRoundRect;
}

void TDrawToolBar::TBCursorClick() {
  SelectTool(TBCursor, dtCursor);
}

void TDrawToolBar::TBLineClick() {
  // The family button's current picture decides the tool, so a click repeats the member last
  // picked from the popup. For example, after ppMnuPolyLineClick set picture 24, the click passes
  // 24 to ToolOfPicture.
  SelectTool(TBLine, ToolOfPicture(TBLine->ImageIndex()));
}

void TDrawToolBar::TBRectClick() {
  const TDrawTool tool = ToolOfPicture(TBRect->ImageIndex());
  // A dtRoundRect from the picture is replaced by RectangleTool(), so with 3D down the button
  // yields dtRect3D. Any other tool, such as the one of picture 7, passes unchanged.
  SelectTool(TBRect, tool == dtRoundRect ? RectangleTool() : tool);
}

void TDrawToolBar::TBEllipseClick() {
  SelectTool(TBEllipse, ToolOfPicture(TBEllipse->ImageIndex()));
}

void TDrawToolBar::TBMarkClick() {
  SelectTool(TBMark, ToolOfPicture(TBMark->ImageIndex()));
}

void TDrawToolBar::TBPipetteClick() {
  SelectTool(TBPipette, dtPipette);
}

void TDrawToolBar::TBEraseClick() {
  SelectTool(TBErase, dtErase);
}

void TDrawToolBar::TBFillClick() {
  SelectTool(TBFill, dtFill);
}

void TDrawToolBar::TBPenClick() {
  SelectTool(TBPen, dtPen);
}

void TDrawToolBar::TBCloneClick() {
  SelectTool(TBClone, dtClone);
}

void TDrawToolBar::TBCutImageClick() {
  SelectTool(TBCutImage, dtCutImage);
}

void TDrawToolBar::TBFontClick() {
  // Without an active document nothing changes, not even the cursor tool.
  if (!FDocuments.ActiveChild())
    return;
  TBCursorClick();
  // This comes after TBCursorClick so that the text toolbars replace the option bars the cursor
  // tool just chose; in the other order the cursor's choice would win.
  FOptions.ShowOptionToolBars(otbText | otbRenderText, otbRect | otbEllipse | otbStdSize | otb3D | otbLines |
                                                           otbWinImage | otbTransp | otbDim);
  FDocuments.ActiveChild()->InsertRichEdit();
}

// --- the family popups -------------------------------------------------------

namespace {

void PopupBelow(QMenu *menu, QToolButton *familyButton) {
  // Opens the menu at the bottom-left corner of the family button, mapped to global coordinates.
  // popup returns at once, without waiting for a pick.
  menu->popup(familyButton->mapToGlobal(QPoint(0, familyButton->height())));
}

} // namespace

void TDrawToolBar::SpBtnMoreLinesClick() {
  // The family's current tool is selected before the menu opens, so closing the menu without a
  // pick leaves that tool active and its button down.
  TBLineClick();
  PopupBelow(PopupMenuLines, TBLine);
}

void TDrawToolBar::SpBtnMoreRectsClick() {
  TBRectClick();
  PopupBelow(PopupMenuRect, TBRect);
}

void TDrawToolBar::SpBtnMoreEllipsesClick() {
  TBEllipseClick();
  PopupBelow(PopupMenuEllipse, TBEllipse);
}

void TDrawToolBar::TBMarkMoreClick() {
  TBMarkClick();
  PopupBelow(PopupMenuMark, TBMark);
}

void TDrawToolBar::SelectFamilyMember(TPictureButton *button, int picture, TDrawTool tool) {
  // Unlike SelectTool, this leaves the group's down states, the option toolbars and the points
  // alone. The arrow click has already put the family button down, and each caller adds its own
  // option-bar and point steps.
  button->SetImageIndex(picture);
  ActiveTool = tool;
  panInfo->setText(QString::fromUtf8(ToolInfo(tool).Info));
}

void TDrawToolBar::ppMnuLineClick() {
  SelectFamilyMember(TBLine, 1, dtLine);
  // A plain line hides the dimension toolbar; only the two dimension tools show it.
  FOptions.ShowOptionToolBars(0, otbDim);
}

void TDrawToolBar::ppMnuPolyLineClick() {
  SelectFamilyMember(TBLine, 24, dtPolyLine);
  FOptions.ShowOptionToolBars(0, otbDim);
  // Polyline, Bezier and polygon also clear the document's points, as SelectTool does for tools
  // whose info asks for it.
  ClearDocumentPoints();
}

void TDrawToolBar::ppMnuFreeLineClick() {
  SelectFamilyMember(TBLine, 2, dtFreeLine);
  FOptions.ShowOptionToolBars(0, otbDim);
}

void TDrawToolBar::ppMnuBezierClick() {
  SelectFamilyMember(TBLine, 3, dtBezier);
  FOptions.ShowOptionToolBars(0, otbDim);
  ClearDocumentPoints();
}

void TDrawToolBar::ppMnuDimHorClick() {
  SelectFamilyMember(TBLine, 5, dtDimHor);
  FOptions.ShowOptionToolBars(otbDim, 0);
}

void TDrawToolBar::ppMnuDimVertClick() {
  SelectFamilyMember(TBLine, 4, dtDimVert);
  FOptions.ShowOptionToolBars(otbDim, 0);
}

void TDrawToolBar::ppMnuRectClick() {
  // The 3D state is read at the moment of the pick; TBUse3DToggled keeps it current afterwards.
  SelectFamilyMember(TBRect, 6, RectangleTool());
}

void TDrawToolBar::ppMnuPolygonClick() {
  SelectFamilyMember(TBRect, 7, dtPolygon);
  ClearDocumentPoints();
}

void TDrawToolBar::ppMnuEllipseClick() {
  SelectFamilyMember(TBEllipse, 8, dtEllipse);
  // Only the plain ellipse hides the ellipse toolbar; arc, chord and pie show it.
  FOptions.ShowOptionToolBars(0, otbEllipse);
}

void TDrawToolBar::ppMnuArcClick() {
  SelectFamilyMember(TBEllipse, 9, dtArc);
  FOptions.ShowOptionToolBars(otbEllipse, 0);
}

void TDrawToolBar::ppMnuChordClick() {
  SelectFamilyMember(TBEllipse, 11, dtChord);
  FOptions.ShowOptionToolBars(otbEllipse, 0);
}

void TDrawToolBar::ppmnuPieClick() {
  SelectFamilyMember(TBEllipse, 10, dtPie);
  FOptions.ShowOptionToolBars(otbEllipse, 0);
}

void TDrawToolBar::ppMnuMarkRectClick() {
  // The mark family changes neither the option toolbars nor the points.
  SelectFamilyMember(TBMark, 13, dtMarkRect);
}

void TDrawToolBar::ppMnuMarkEllipseClick() {
  SelectFamilyMember(TBMark, 14, dtMarkEllipse);
}

void TDrawToolBar::ppMnuMarkHandClick() {
  SelectFamilyMember(TBMark, 15, dtMarkHand);
}

// --- 3D, marking, Escape -------------------------------------------------------

void TDrawToolBar::TBUse3DToggled() {
  // Only a rectangle tool is switched. With dtPen active, toggling 3D leaves it as it is, while
  // dtRoundRect becomes dtRect3D once 3D is down.
  if (ActiveTool == dtRoundRect || ActiveTool == dtRect3D)
    ActiveTool = RectangleTool();
}

void TDrawToolBar::TBUndoMarkClick() {
  if (TfrmChild *doc = FDocuments.ActiveChild())
    doc->RemoveMarking();
  // The button is disabled even when no document is active; only EnableUndoMark turns it back on.
  TBUndoMark->setEnabled(false);
}

void TDrawToolBar::EnableUndoMark(bool enabled) {
  TBUndoMark->setEnabled(enabled);
}

void TDrawToolBar::LMDGlobalHotKeyKeyDown() {
  // The active document's drag is cancelled first, and then Escape is passed on to whichever other
  // window has the focus.
  if (TfrmChild *doc = FDocuments.ActiveChild())
    doc->CancelDrawing();
  // Another window of the program that has the focus (the colour picker's
  // drop-down, a tool window) gets Escape as well, as if the key had gone
  // to it alone.
  QWidget *other = QApplication::activePopupWidget();
  // An open popup takes precedence over another active window. The main window itself is never a
  // target, because its document was handled above.
  if (!other && QApplication::activeWindow() != &FWindow)
    other = QApplication::activeWindow();
  if (!other)
    return;
  // The key goes to the focused widget inside that window, or to the window itself when nothing in
  // it has the focus.
  QWidget *target = other->focusWidget() ? other->focusWidget() : other;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The shortcut steps aside, or the key would come straight back here.
  LMDGlobalHotKey->setEnabled(false);
  // sendEvent delivers the event synchronously, so the shortcut is switched back on only after the
  // target has handled the key.
  QApplication::sendEvent(target, &press);
  LMDGlobalHotKey->setEnabled(true);
}

} // namespace tessaro
