// The toolbar "Zeichnen" with the active tool: the tool buttons, the arrows
// of the tool families with their popup menus, the hint line of the chosen
// tool above the toolbars, and Escape, which cancels a drag anywhere in the
// program. A tool shows and hides its option toolbars.
#pragma once

#include "document/tools/DrawTool.h"

#include <QObject>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QShortcut;
class QToolBar;
class QToolButton;

namespace tessaro {

class TActiveDocument;
class TOptionBars;
class TPictureButton;

class TDrawToolBar : public QObject {
  Q_OBJECT
public:
  TDrawToolBar(QMainWindow &window, TOptionBars &options, const TActiveDocument &documents);

  // The hint line, a band of its own above the others.
  void CreateInfoBar();
  void CreateDrawBar();

  // The active drawing tool; written only by the tool buttons and popup items.
  TDrawTool ActiveTool = dtCursor;
  // "Markierung löschen" follows whether the active document has a marking.
  void EnableUndoMark(bool enabled);

  // Tool selection.
  void TBCursorClick();
  void TBLineClick();
  void TBRectClick();
  void TBEllipseClick();
  void TBMarkClick();
  void TBPipetteClick();
  void TBEraseClick();
  void TBFillClick();
  void TBPenClick();
  void TBCloneClick();
  void TBCutImageClick();
  void TBFontClick();
  void SpBtnMoreLinesClick();
  void SpBtnMoreRectsClick();
  void SpBtnMoreEllipsesClick();
  void TBMarkMoreClick();
  void ppMnuLineClick();
  void ppMnuPolyLineClick();
  void ppMnuFreeLineClick();
  void ppMnuBezierClick();
  void ppMnuDimHorClick();
  void ppMnuDimVertClick();
  void ppMnuRectClick();
  void ppMnuPolygonClick();
  void ppMnuEllipseClick();
  void ppMnuArcClick();
  void ppMnuChordClick();
  void ppmnuPieClick();
  void ppMnuMarkRectClick();
  void ppMnuMarkEllipseClick();
  void ppMnuMarkHandClick();
  void TBUndoMarkClick();
  void LMDGlobalHotKeyKeyDown();

  QToolBar *ToolBarInfo = nullptr;
  QLabel *panInfo = nullptr;
  QToolBar *ToolBarDraw = nullptr;
  // TBCursor to TBCutImage without TBFont and TBUndoMark form the tool
  // group: exactly one of them is down.
  TPictureButton *TBCursor = nullptr;
  TPictureButton *TBLine = nullptr; // family button: its picture says which tool
  QToolButton *SpBtnMoreLines = nullptr;
  TPictureButton *TBRect = nullptr;
  QToolButton *SpBtnMoreRects = nullptr;
  TPictureButton *TBEllipse = nullptr;
  QToolButton *SpBtnMoreEllipses = nullptr;
  TPictureButton *TBFont = nullptr;
  TPictureButton *TBMark = nullptr;
  QToolButton *TBMarkMore = nullptr; // created hidden
  TPictureButton *TBUndoMark = nullptr;
  TPictureButton *TBPipette = nullptr;
  TPictureButton *TBErase = nullptr;
  TPictureButton *TBFill = nullptr;
  TPictureButton *TBPen = nullptr;
  TPictureButton *TBClone = nullptr;
  TPictureButton *TBCutImage = nullptr;
  QMenu *PopupMenuLines = nullptr;
  QMenu *PopupMenuRect = nullptr;
  QMenu *PopupMenuEllipse = nullptr;
  QMenu *PopupMenuMark = nullptr;
  QAction *ppMnuLine = nullptr;
  QAction *ppMnuPolyLine = nullptr;
  QAction *ppMnuFreeLine = nullptr;
  QAction *ppMnuBezier = nullptr;
  QAction *ppMnuDimHor = nullptr;
  QAction *ppMnuDimVert = nullptr;
  QAction *ppMnuRect = nullptr;
  QAction *ppMnuPolygon = nullptr;
  QAction *ppMnuEllipse = nullptr;
  QAction *ppMnuArc = nullptr;
  QAction *ppMnuChord = nullptr;
  QAction *ppmnuPie = nullptr;
  QAction *ppMnuMarkRect = nullptr;
  QAction *ppMnuMarkEllipse = nullptr;
  QAction *ppMnuMarkHand = nullptr;
  // Escape cancels a drag; it works while any window of the program has
  // the focus.
  QShortcut *LMDGlobalHotKey = nullptr;

private:
  // The common steps of a tool button: the button down and the others of
  // the group up, the tool, the hint line, the option toolbars, the points.
  void SelectTool(TPictureButton *button, TDrawTool tool);
  // A popup item: the family button's picture, the tool and the hint line.
  void SelectFamilyMember(TPictureButton *button, int picture, TDrawTool tool);
  void ClearDocumentPoints();
  // The rectangle as the tool of the picture 6 (3D while "3D" is down).
  TDrawTool RectangleTool() const;
  void TBUse3DToggled();

  QMainWindow &FWindow;
  TOptionBars &FOptions;
  const TActiveDocument &FDocuments;
};

} // namespace tessaro
