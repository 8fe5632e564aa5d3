// The document's menu bar and popup menu.
#include "document/UnChild.h"

#include "platform/Hints.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace tessaro {

namespace {

// An item whose command joins the program with a later part: it is shown
// with its caption and shortcut but stays disabled until then.
QAction *Later(QMenu *menu, const QString &caption, const QString &hint = QString(),
               const QKeySequence &key = QKeySequence()) {
  // The shortcut and hint are set only when they are given. For example, Druc&ker einrichten is
  // passed neither, so it gets only its caption.
  QAction *a = menu->addAction(caption);
  if (!key.isEmpty())
    a->setShortcut(key);
  if (!hint.isEmpty())
    SetHint(a, hint);
  // A disabled action is not triggered by its shortcut either, so a key shown here does nothing
  // until the action is enabled.
  a->setEnabled(false);
  return a;
}

} // namespace

// Builds all top-level menus and the image popup. Actions taken from the frame's shared set are
// added to these menus as they are, not created here. The document-specific items are created by
// their menus' addAction and wired to this document's handlers.
void TfrmChild::CreateMenus() {
  // f is a reference to the frame's shared actions. The pointers copied from it into Menus refer
  // to the frame's actions.
  const TSharedActions &f = FHost.Menus().SharedActions();

  // Datei
  Menus.mnuMainFile = new QMenu("&Datei", this);
  // The shared Datei actions are copied into Menus so that the rest of the document reaches them
  // through the same fields as its own items.
  Menus.mnuNew = f.New;
  Menus.mnuNewFromClipboard = f.NewFromClipboard;
  Menus.mnuOpen = f.Open;
  Menus.mnuEnd = f.End;
  Menus.mnuMainFile->addAction(Menus.mnuNew);
  Menus.mnuMainFile->addAction(Menus.mnuNewFromClipboard);
  Menus.mnuMainFile->addAction(Menus.mnuOpen);
  Menus.mnuMainFile->addSeparator();
  // From here on, the Datei items are created by this document and connected to its own handlers
  // below.
  Menus.mnuSave = Menus.mnuMainFile->addAction("&Speichern");
  Menus.mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Menus.mnuSaveAs = Menus.mnuMainFile->addAction("Speichern &unter...");
  Menus.mnuRestore = Menus.mnuMainFile->addAction("&Wiederherstellen");
  Menus.mnuMainFile->addSeparator();
  Menus.mnuPreview = Menus.mnuMainFile->addAction("Seiten&ansicht...");
  Menus.mnuPageSetup = Menus.mnuMainFile->addAction("Seite ein&richten...");
  Menus.mnuPrint = Menus.mnuMainFile->addAction("&Drucken...");
  Menus.mnuPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  // Drucker einrichten is a disabled placeholder made by Later, with no handler connected.
  Menus.mnuPrinterSetup = Later(Menus.mnuMainFile, "Druc&ker einrichten...");
  Menus.mnuMainFile->addSeparator();
  Menus.mnuProperties = Menus.mnuMainFile->addAction("&Eigenschaften...");
  Menus.mnuProperties->setShortcut(QKeySequence(Qt::Key_F11));
  connect(Menus.mnuPreview, &QAction::triggered, this, [this] { mnuPreviewClick(); });
  connect(Menus.mnuPageSetup, &QAction::triggered, this, [this] { mnuPageSetupClick(); });
  connect(Menus.mnuPrint, &QAction::triggered, this, [this] { mnuPrintClick(); });
  connect(Menus.mnuProperties, &QAction::triggered, this, [this] { mnuPropertiesClick(); });
  Menus.mnuMainFile->addSeparator();
  Menus.mnuMainFile->addAction(Menus.mnuEnd);
  // Runs mnuMainFileClick just before the Datei menu appears, each time it opens.
  connect(Menus.mnuMainFile, &QMenu::aboutToShow, this, [this] { mnuMainFileClick(); });
  connect(Menus.mnuSave, &QAction::triggered, this, [this] { mnuSaveClick(); });
  connect(Menus.mnuSaveAs, &QAction::triggered, this, [this] { mnuSaveAsClick(); });
  connect(Menus.mnuRestore, &QAction::triggered, this, [this] { mnuRestoreClick(); });

  // Bearbeiten
  Menus.mnuMainEdit = new QMenu("&Bearbeiten", this);
  Menus.mnuUndo = Menus.mnuMainEdit->addAction("&Rückgängig");
  Menus.mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // The undo and redo items start with the plain hints.
  SetHint(Menus.mnuUndo, UndoHintPlain);
  Menus.mnuReUndo = Menus.mnuMainEdit->addAction("&Wiederherstellen");
  // Besides Alt+Z, the redo keys other programs on the desktop use.
  Menus.mnuReUndo->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  SetHint(Menus.mnuReUndo, RedoHintPlain);
  Menus.mnuMainEdit->addSeparator();
  Menus.mnuCut = Menus.mnuMainEdit->addAction("&Ausschneiden");
  Menus.mnuCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  Menus.mnuCopy = Menus.mnuMainEdit->addAction("&Kopieren");
  Menus.mnuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Menus.mnuPaste = Menus.mnuMainEdit->addAction("&Einfügen");
  Menus.mnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  // Zwischenablage leeren has no shortcut, unlike the other clipboard items.
  Menus.mnuClearClipBrd = Menus.mnuMainEdit->addAction("&Zwischenablage leeren");
  // mnuMainEditClick runs before the Bearbeiten menu is shown, each time it opens.
  connect(Menus.mnuMainEdit, &QMenu::aboutToShow, this, [this] { mnuMainEditClick(); });
  connect(Menus.mnuCut, &QAction::triggered, this, [this] { mnuCutClick(); });
  connect(Menus.mnuCopy, &QAction::triggered, this, [this] { mnuCopyClick(); });
  connect(Menus.mnuPaste, &QAction::triggered, this, [this] { mnuPasteClick(); });
  connect(Menus.mnuClearClipBrd, &QAction::triggered, this, [this] { mnuClearClipBrdClick(); });
  connect(Menus.mnuUndo, &QAction::triggered, this, [this] { mnuUndoClick(); });
  connect(Menus.mnuReUndo, &QAction::triggered, this, [this] { mnuReUndoClick(); });

  // Bild (UnChildImageMenu.cpp)
  CreateImageMenu();

  // Ansicht
  Menus.mnuMainView = new QMenu("&Ansicht", this);
  // The palette items are the frame's; the frame ticks them when they open.
  QMenu *palette = Menus.mnuMainView->addMenu("&Farbpalette");
  // Any palette action the frame does not provide is null and is left out, so the submenu lists
  // only those that exist.
  for (QAction *a : {f.StdColors, f.HTMLColors, f.SystemColors, f.VGAColors})
    if (a)
      palette->addAction(a);
  // The Bildfarben submenu and its separator are created even when none of its actions exist.
  QMenu *bmpColors = palette->addMenu("&Bildfarben");
  if (f.UseBitmapColors)
    bmpColors->addAction(f.UseBitmapColors);
  bmpColors->addSeparator();
  for (QAction *a : {f.BmpClRed, f.BmpClGreen, f.BmpClBlue})
    if (a)
      bmpColors->addAction(a);
  // The host's menu object updates the ticks of the frame's palette and bitmap-colour actions
  // whenever one of these submenus opens.
  connect(palette, &QMenu::aboutToShow, this, [this] { FHost.Menus().ColorPaletteMenuShown(); });
  connect(bmpColors, &QMenu::aboutToShow, this, [this] { FHost.Menus().BitmapColorsMenuShown(); });
  QMenu *toolbars = Menus.mnuMainView->addMenu("&Symbolleisten");
  // Every toolbar item of the frame is added to the Symbolleisten submenu.
  for (QAction *a : f.ToolBarItems)
    toolbars->addAction(a);
  connect(toolbars, &QMenu::aboutToShow, this, [this] { FHost.Menus().ToolBarsMenuShown(); });
  Menus.mnuMainView->addSeparator();
  // Ctrl+= too, for keyboards where "+" needs Shift.
  Menus.mnuZoomIn = Menus.mnuMainView->addAction("&Vergrößern");
  Menus.mnuZoomIn->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  Menus.mnuZoomOut = Menus.mnuMainView->addAction("Ver&kleinern");
  Menus.mnuZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  Menus.mnuZoom100 = Menus.mnuMainView->addAction("&Originalgröße");
  Menus.mnuZoom100->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
  Menus.mnuZoomFit = Menus.mnuMainView->addAction("An Fenster &anpassen");
  Menus.mnuZoomFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  // Each zoom call passes *this, so the frame's zoom acts on this document. The zoom steps by +1
  // or -1, goes to 100, or fits the picture to the window.
  connect(Menus.mnuZoomIn, &QAction::triggered, this, [this] { FHost.Zoom().StepZoom(*this, 1); });
  connect(Menus.mnuZoomOut, &QAction::triggered, this, [this] { FHost.Zoom().StepZoom(*this, -1); });
  connect(Menus.mnuZoom100, &QAction::triggered, this, [this] { FHost.Zoom().ZoomTo(*this, 100); });
  connect(Menus.mnuZoomFit, &QAction::triggered, this, [this] { FHost.Zoom().FitToWindow(*this); });

  // Fenster
  Menus.mnuMainWindow = new QMenu("&Fenster", this);
  Menus.mnuWndCascade = f.WndCascade;
  Menus.mnuWndTileHor = f.WndTileHor;
  Menus.mnuWndTileVert = f.WndTileVert;
  Menus.mnuMainWindow->addAction(Menus.mnuWndCascade);
  Menus.mnuMainWindow->addAction(Menus.mnuWndTileHor);
  Menus.mnuMainWindow->addAction(Menus.mnuWndTileVert);
  Menus.mnuMinimize = Menus.mnuMainWindow->addAction("&Minimieren");
  Menus.mnuMinimizeAll = Menus.mnuMainWindow->addAction("A&lle Minimieren");
  Menus.mnuClose = Menus.mnuMainWindow->addAction("&Schließen");
  Menus.mnuCloseAll = Menus.mnuMainWindow->addAction("Alle Schl&ießen");
  Menus.mnuMainWindow->addSeparator();
  // Ctrl+Tab walks the documents here, not through the area's own history.
  Menus.mnuNextWnd = Menus.mnuMainWindow->addAction("&Nächstes Fenster");
  // With Ctrl+Tab registered as the action's shortcut, the key goes to this action.
  Menus.mnuNextWnd->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
  Menus.mnuPrevWnd = Menus.mnuMainWindow->addAction("&Vorheriges Fenster");
  // Both Ctrl+Shift+Tab and Ctrl+Shift+Backtab are registered, because with Shift held Qt often
  // reports Tab as Key_Backtab. Without the Backtab entry, the reverse walk would fail on those
  // systems.
  Menus.mnuPrevWnd->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
  // ShowNextDocument is given this document and a direction, +1 for the next document and -1 for
  // the previous one.
  connect(Menus.mnuNextWnd, &QAction::triggered, this,
          [this] { FHost.DocumentList().ShowNextDocument(*this, 1); });
  connect(Menus.mnuPrevWnd, &QAction::triggered, this,
          [this] { FHost.DocumentList().ShowNextDocument(*this, -1); });
  // The separator's action is kept in Menus.mnuSpaceWnd as a reference point at the end of the
  // Fenster menu.
  Menus.mnuSpaceWnd = Menus.mnuMainWindow->addSeparator();
  // mnuMainWindowClick runs before the Fenster menu is shown, each time it opens.
  connect(Menus.mnuMainWindow, &QMenu::aboutToShow, this, [this] { mnuMainWindowClick(); });
  connect(Menus.mnuMinimize, &QAction::triggered, this, [this] { mnuMinimizeClick(); });
  connect(Menus.mnuMinimizeAll, &QAction::triggered, this, [this] { mnuMinimizeAllClick(); });
  connect(Menus.mnuClose, &QAction::triggered, this, [this] { mnuCloseClick(); });
  connect(Menus.mnuCloseAll, &QAction::triggered, this, [this] { mnuCloseAllClick(); });

  // Extras, Hilfe
  Menus.mnuMainExtras = new QMenu("E&xtras", this);
  // The Extras and Hilfe menus hold only the frame's shared actions.
  Menus.mnuMainExtras->addAction(f.Options);
  Menus.mnuMainHelp = new QMenu("&Hilfe", this);
  Menus.mnuMainHelp->addAction(f.HelpContents);
  Menus.mnuMainHelp->addAction(f.HelpSearch);
  Menus.mnuMainHelp->addAction(f.HelpHelp);
  Menus.mnuMainHelp->addSeparator();
  Menus.mnuMainHelp->addAction(f.Info);

  // The top-level menus are listed in menu-bar order: Datei, Bearbeiten, Bild, Ansicht, Fenster,
  // Extras, Hilfe.
  Menus.MainMenuChild = {Menus.mnuMainFile,   Menus.mnuMainEdit,   Menus.mnuMainImage, Menus.mnuMainView,
                         Menus.mnuMainWindow, Menus.mnuMainExtras, Menus.mnuMainHelp};

  // Popup of the image.
  Menus.PopupMenuChild = new QMenu(this);
  // The popup's undo and redo items start with the same plain hints as the menu items.
  Menus.ppMnuUndo = Menus.PopupMenuChild->addAction("&Rückgängig");
  SetHint(Menus.ppMnuUndo, UndoHintPlain);
  Menus.ppMnuRedo = Menus.PopupMenuChild->addAction("&Wiederhertellen");
  SetHint(Menus.ppMnuRedo, RedoHintPlain);
  Menus.PopupMenuChild->addSeparator();
  Menus.ppMnuCut = Menus.PopupMenuChild->addAction("&Ausschneiden");
  Menus.ppMnuCopy = Menus.PopupMenuChild->addAction("&Kopieren");
  Menus.ppMnuPaste = Menus.PopupMenuChild->addAction("&Einfügen");
  // Before the popup appears, ClipboardChanged runs to refresh the popup's items.
  connect(Menus.PopupMenuChild, &QMenu::aboutToShow, this, [this] { ClipboardChanged(); });
  connect(Menus.ppMnuCut, &QAction::triggered, this, [this] { mnuCutClick(); });
  connect(Menus.ppMnuCopy, &QAction::triggered, this, [this] { mnuCopyClick(); });
  connect(Menus.ppMnuPaste, &QAction::triggered, this, [this] { mnuPasteClick(); });
  // Undo and redo in the popup call the same handlers as the Bearbeiten items, so both paths
  // behave alike.
  connect(Menus.ppMnuUndo, &QAction::triggered, this, [this] { mnuUndoClick(); });
  connect(Menus.ppMnuRedo, &QAction::triggered, this, [this] { mnuReUndoClick(); });
}

} // namespace tessaro
