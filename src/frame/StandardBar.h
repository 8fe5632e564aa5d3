// The toolbar "Standard": new, open, save, print and preview, the clipboard
// buttons, undo and redo, the zoom list, the window arrangement and help
// with its popup of help topics. Its buttons act on the active document.
#pragma once

#include "document/DocumentHost.h"

#include <QObject>

class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace tessaro {

class TDocumentList;
class TFileCommands;
class TFrameColors;
class TLUMHelpPopupMenu;
class TZoomBox;

class TStandardBar : public QObject, public TUndoButtons {
  Q_OBJECT
public:
  TStandardBar(QMainWindow &window, TDocumentHost &host, TDocumentList &documents, TFileCommands &files,
               const TFrameColors &colors);
  void Create(TZoomBox &zoom);
  // The help button's popup, built from the help contents at the first show.
  void BuildHelpMenu();
  // The display timer: the clipboard buttons follow the clipboard and the
  // active document.
  void UpdateClipboardButtons();
  void SetUndoHint(const QString &hint) override;
  void SetRedoHint(const QString &hint) override;

  // Handlers.
  void TBNewClick();
  void TBSaveClick();
  void TBUndoClick();
  void TBReUndoClick();
  void TBPrintClick();
  void TBPreviewClick();
  void TBCutClick();
  void TBCopyClick();
  void TBPasteClick();
  // A new document from the clipboard's picture.
  void mnuNewFromClipboardClick();

  QToolBar *ToolBarStandard = nullptr;
  QToolButton *TBNew = nullptr;
  QToolButton *TBOpen = nullptr;
  QToolButton *TBSave = nullptr;
  QToolButton *TBPrint = nullptr;
  QToolButton *TBPreview = nullptr;
  QToolButton *TBCut = nullptr;
  QToolButton *TBCopy = nullptr;
  QToolButton *TBPaste = nullptr;
  QToolButton *TBUndo = nullptr;
  QToolButton *TBReUndo = nullptr;
  QToolButton *TBWndCascade = nullptr;
  QToolButton *TBWndTileVert = nullptr;
  QToolButton *TBWndTileHor = nullptr;
  QToolButton *TBHelp = nullptr;
  QMenu *PopupMenuHelp = nullptr;
  TLUMHelpPopupMenu *HelpPopupMenu = nullptr;

private:
  QMainWindow &FWindow;
  TDocumentHost &FHost;
  TDocumentList &FDocuments;
  TFileCommands &FFiles;
  const TFrameColors &FColors;
};

} // namespace tessaro
