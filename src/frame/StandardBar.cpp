// The toolbar "Standard" and what its buttons do.
#include "frame/StandardBar.h"

#include "controls/LUMHelpPopupMenu.h"
#include "document/UnChild.h"
#include "document/UnNewImage.h"
#include "document/UndoCache.h"
#include "frame/DocumentList.h"
#include "frame/FileCommands.h"
#include "frame/FrameColors.h"
#include "frame/FrameWidgets.h"
#include "frame/ZoomBox.h"
#include "platform/Beep.h"
#include "platform/ClipboardImage.h"
#include "platform/HelpJump.h"
#include "platform/Hints.h"
#include "platform/StandardGlyphs.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

TStandardBar::TStandardBar(QMainWindow &window, TDocumentHost &host, TDocumentList &documents,
                           TFileCommands &files, const TFrameColors &colors)
    : QObject(&window), FWindow(window), FHost(host), FDocuments(documents), FFiles(files), FColors(colors) {}

// Buttons land in the bar in the order they are made, so moving a call moves the button; the zoom
// box puts its own widgets between the undo group and the window arrangement group.
void TStandardBar::Create(TZoomBox &zoom) {
  // The icon theme's pictures where the desktop has them, else the
  // program's own, inked for the palette of the moment they show.
  auto icon = [](TStandardGlyph glyph) { return StandardIcon(glyph); };
  QToolBar *bar = ToolBarStandard = FWindow.addToolBar("Standard    ");
  bar->setObjectName("ToolBarStandard");
  // Each button is wired with this as the context object, so Qt drops the connection when this
  // object is destroyed.
  auto button = [this, bar](const QString &hint, const QIcon &icon, auto handler) {
    QToolButton *b = MakeButton(bar, hint, icon);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  TBNew = button("Neu", icon(TStandardGlyph::New), [this] { TBNewClick(); });
  // Open goes straight to the file commands, and the window arrangement buttons below go straight
  // to the document list, with no handler of their own.
  TBOpen = button("Öffnen", icon(TStandardGlyph::Open), [this] { FFiles.mnuOpenClick(); });
  TBSave = button("Speichern", icon(TStandardGlyph::Save), [this] { TBSaveClick(); });
  bar->addSeparator();
  TBPrint = button("Drucken", icon(TStandardGlyph::Print), [this] { TBPrintClick(); });
  TBPreview = button("Seitenansicht", icon(TStandardGlyph::PrintPreview), [this] { TBPreviewClick(); });
  bar->addSeparator();
  TBCut = button("Ausschneiden", icon(TStandardGlyph::Cut), [this] { TBCutClick(); });
  TBCopy = button("Kopieren", icon(TStandardGlyph::Copy), [this] { TBCopyClick(); });
  TBPaste = button("Einfügen", icon(TStandardGlyph::Paste), [this] { TBPasteClick(); });
  bar->addSeparator();
  // Only these five are set to auto-raise here; the other buttons keep whatever MakeButton gives
  // them.
  for (QToolButton *b : {TBPrint, TBPreview, TBCut, TBCopy, TBPaste})
    b->setAutoRaise(true);
  // Cut, copy and paste start disabled until UpdateClipboardButtons runs for the first time.
  for (QToolButton *b : {TBCut, TBCopy, TBPaste})
    b->setEnabled(false);
  // The plain hints are only the start; SetUndoHint and SetRedoHint replace them as the active
  // document's undo steps change.
  TBUndo = button(UndoHintPlain, icon(TStandardGlyph::Undo), [this] { TBUndoClick(); });
  TBReUndo = button(RedoHintPlain, icon(TStandardGlyph::Redo), [this] { TBReUndoClick(); });
  bar->addSeparator();
  zoom.Create(bar);
  bar->addSeparator();
  TBWndCascade =
      button("Überlappend", icon(TStandardGlyph::Cascade), [this] { FDocuments.CascadeDocuments(); });
  TBWndTileVert = button("Nebeneinander", icon(TStandardGlyph::TileVertically),
                         [this] { FDocuments.TileDocumentsVertically(); });
  TBWndTileHor = button("Übereinander", icon(TStandardGlyph::TileHorizontally),
                        [this] { FDocuments.TileDocumentsHorizontally(); });
  bar->addSeparator();
  // The help button is a menu button from the start (its menu is filled at
  // the first show): screen readers reach the menu through the button.
  TBHelp = new QToolButton;
  TBHelp->setPopupMode(QToolButton::MenuButtonPopup);
  // Parented to the window, not to the button, so the menu lives as long as the window does.
  PopupMenuHelp = new QMenu(&FWindow);
  TBHelp->setMenu(PopupMenuHelp);
  TBHelp->setIcon(icon(TStandardGlyph::Help));
  SetHint(TBHelp, "Hilfe");
  bar->addWidget(TBHelp);
  connect(TBHelp, &QToolButton::clicked, this, [] { HelpContents(); });
}

// Needs Create to have run first, because PopupMenuHelp is the menu handed to the builder here.
void TStandardBar::BuildHelpMenu() {
  // One item per book and topic of the help contents.
  HelpPopupMenu = new TLUMHelpPopupMenu(&FWindow);
  HelpPopupMenu->SetTopicWord("Übersicht");
  HelpPopupMenu->SetShowErrors(false);
  HelpPopupMenu->SetPopupMenu(PopupMenuHelp);
  HelpPopupMenu->BuildMenu();
}

// Paste depends on the clipboard alone because TBPasteClick without a document makes a new one
// from the clipboard; cut and copy need an active document.
void TStandardBar::UpdateClipboardButtons() {
  TBPaste->setEnabled(ClipboardHasBitmap());
  const bool document = FDocuments.ActiveChild() != nullptr;
  TBCut->setEnabled(document);
  TBCopy->setEnabled(document);
}

void TStandardBar::SetUndoHint(const QString &hint) {
  SetHint(TBUndo, hint);
}

void TStandardBar::SetRedoHint(const QString &hint) {
  SetHint(TBReUndo, hint);
}

// Runs the new-image dialog modally with the document host; the dialog is destroyed when the
// handler returns.
void TStandardBar::TBNewClick() {
  TfrmNewImage dialog(FHost, &FWindow);
  dialog.exec();
}

// Save beeps when no document is active, as undo and redo do, while print, preview, cut and copy
// then do nothing at all.
void TStandardBar::TBSaveClick() {
  TfrmChild *child = FDocuments.ActiveChild();
  if (!child) {
    Beep();
    return;
  }
  child->mnuSaveClick();
}

void TStandardBar::TBUndoClick() {
  if (TfrmChild *child = FDocuments.ActiveChild())
    child->UndoStep();
  else
    Beep();
}

void TStandardBar::TBReUndoClick() {
  if (TfrmChild *child = FDocuments.ActiveChild())
    child->RedoStep();
  else
    Beep();
}

// Passes the frame's current paper colour along with the clipboard picture to the document list.
void TStandardBar::mnuNewFromClipboardClick() {
  FDocuments.CreateFromClipboard(FColors.PaperColor());
}

// With a document, the paste runs through that document's own menu action, so toolbar and menu
// share one path; without one, the clipboard picture becomes a new document.
void TStandardBar::TBPasteClick() {
  if (TfrmChild *child = FDocuments.ActiveChild())
    child->Menus.mnuPaste->trigger();
  else
    mnuNewFromClipboardClick();
}

// Cut, copy, print and preview go through the active document's own commands and silently do
// nothing without one.
void TStandardBar::TBCutClick() {
  if (TfrmChild *child = FDocuments.ActiveChild())
    child->Menus.mnuCut->trigger();
}

void TStandardBar::TBCopyClick() {
  if (TfrmChild *child = FDocuments.ActiveChild())
    child->Menus.mnuCopy->trigger();
}

void TStandardBar::TBPrintClick() {
  if (TfrmChild *child = FDocuments.ActiveChild())
    child->mnuPrintClick();
}

void TStandardBar::TBPreviewClick() {
  if (TfrmChild *child = FDocuments.ActiveChild())
    child->mnuPreviewClick();
}

} // namespace tessaro
