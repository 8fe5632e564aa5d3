// The frame's actions and menus, shared with the documents' menus.
#include "frame/FrameMenus.h"

#include "frame/FrameColors.h"
#include "frame/FrameWidgets.h"
#include "info/UnInfo.h"
#include "platform/ClipboardImage.h"
#include "platform/HelpJump.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <iterator>

namespace tessaro {

// The object is a child of the window, so the window deletes it. FWindow is a reference, so the
// window must outlive it.
TFrameMenus::TFrameMenus(QMainWindow &window) : QObject(&window), FWindow(window) {}

void TFrameMenus::CreateActions() {
  ActNew = MakeAction(this, "&Neu...", QKeySequence(Qt::CTRL | Qt::Key_N));
  ActNewFromClipboard = MakeAction(this, "Neu aus &Zwischenablage");
  // This starts disabled. Each time "Datei" opens, mnuFileClick sets it from the clipboard.
  ActNewFromClipboard->setEnabled(false);
  ActOpen = MakeAction(this, "Ö&ffnen...", QKeySequence(Qt::CTRL | Qt::Key_O), "Öffnet eine Datei");
  ActEnd = MakeAction(this, "&Beenden", QKeySequence(Qt::ALT | Qt::Key_F4), "Beendet das Programm");
  ActWndCascade = MakeAction(this, "Ü&berlappend");
  ActWndTileHor = MakeAction(this, "Überein&ander");
  ActWndTileVert = MakeAction(this, "Neben&einander");
  ActHelpContents = MakeAction(this, "I&nhalt", QKeySequence(Qt::Key_F1));
  ActHelpSearch = MakeAction(this, "Suche über Schlüssel&wort");
  ActHelpHelp = MakeAction(this, "&Benutzung der Hilfe");
  ActOptions = MakeAction(this, "&Optionen");
  ActInfo = MakeAction(this, "&Info...");
  // Only help and info get handlers here. The header leaves the other commands for the frame to
  // connect.
  connect(ActHelpContents, &QAction::triggered, this, [] { HelpContents(); });
  connect(ActHelpSearch, &QAction::triggered, this, [] { HelpSearch(); });
  connect(ActHelpHelp, &QAction::triggered, this, [] { HelpOnHelp(); });
  connect(ActInfo, &QAction::triggered, this, [this] { TfrmInfo::Execute(&FWindow); });
}

// CreateActions must have run first, since the actions are added to the menus here. bars.at throws
// std::out_of_range if fewer than five bars are given. This must also run before
// ColorPaletteMenuShown and BitmapColorsMenuShown, because they use the FColors stored here.
void TFrameMenus::CreateMenus(TFrameColors &colors, const std::vector<QToolBar *> &bars) {
  FBars = bars;
  FColors = &colors;
  mnuMainFile = new QMenu("&Datei", &FWindow);
  mnuMainFile->addAction(ActNew);
  mnuMainFile->addAction(ActNewFromClipboard);
  mnuMainFile->addAction(ActOpen);
  mnuMainFile->addSeparator();
  mnuMainFile->addAction(ActEnd);
  connect(mnuMainFile, &QMenu::aboutToShow, this, [this] { mnuFileClick(); });

  mnuMainView = new QMenu("&Ansicht", &FWindow);
  // The colour palette entries go into "Ansicht" before "Symbolleisten", so they come first in
  // that menu.
  colors.CreateMenu(*mnuMainView);
  mnuToolBars = mnuMainView->addMenu("&Symbolleisten");
  // Each item is checkable and shows or hides its bar when triggered. Its tick is not tracked
  // here: mnuToolBarsClick resets it from the bar's visibility whenever the menu opens.
  auto toggle = [this](const QString &caption, QToolBar *bar) {
    QAction *a = mnuToolBars->addAction(caption);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [bar](bool checked) { bar->setVisible(checked); });
    return a;
  };
  mnuShowTBStandard = toggle("&Standard", bars.at(0));
  mnuShowTBEdit = toggle("&Bearbeiten", bars.at(1));
  mnuShowTBDraw = toggle("&Zeichnen", bars.at(2));
  mnuShowTBEffects = toggle("&Effekte", bars.at(3));
  mnuShowTBLayers = toggle("&Farbkanäle", bars.at(4));
  connect(mnuToolBars, &QMenu::aboutToShow, this, [this] { mnuToolBarsClick(); });
  PopupMenuToolBars = new QMenu(&FWindow);
  // The popup holds the same QAction objects as "Symbolleisten", so a tick or trigger in one shows
  // in the other.
  for (QAction *a : {mnuShowTBStandard, mnuShowTBEdit, mnuShowTBDraw, mnuShowTBEffects, mnuShowTBLayers})
    PopupMenuToolBars->addAction(a);
  connect(PopupMenuToolBars, &QMenu::aboutToShow, this, [this] { PopupMenuToolBarsPopup(); });

  mnuMainExtras = new QMenu("E&xtras", &FWindow);
  mnuMainExtras->addAction(ActOptions);
  mnuMainHelp = new QMenu("&Hilfe", &FWindow);
  mnuMainHelp->addAction(ActHelpContents);
  mnuMainHelp->addAction(ActHelpSearch);
  mnuMainHelp->addAction(ActHelpHelp);
  mnuMainHelp->addSeparator();
  mnuMainHelp->addAction(ActInfo);
  // This order becomes the menu bar's order in ShowFrameMenus.
  FFrameMenus = {mnuMainFile, mnuMainView, mnuMainExtras, mnuMainHelp};

  // The documents reach these actions through SharedActions(). ToolBarItems keeps the bars' order,
  // the same as the "Symbolleisten" items.
  FSharedActions.New = ActNew;
  FSharedActions.NewFromClipboard = ActNewFromClipboard;
  FSharedActions.Open = ActOpen;
  FSharedActions.End = ActEnd;
  FSharedActions.WndCascade = ActWndCascade;
  FSharedActions.WndTileHor = ActWndTileHor;
  FSharedActions.WndTileVert = ActWndTileVert;
  FSharedActions.HelpContents = ActHelpContents;
  FSharedActions.HelpSearch = ActHelpSearch;
  FSharedActions.HelpHelp = ActHelpHelp;
  FSharedActions.Options = ActOptions;
  FSharedActions.Info = ActInfo;
  FSharedActions.ToolBarItems = {mnuShowTBStandard, mnuShowTBEdit, mnuShowTBDraw, mnuShowTBEffects,
                                 mnuShowTBLayers};
  // This is called only once FSharedActions is fully filled, so the colour part sees every action.
  colors.ShareActions(FSharedActions);
}

void TFrameMenus::ColorPaletteMenuShown() {
  FColors->mnuColorPaletteClick();
}

void TFrameMenus::BitmapColorsMenuShown() {
  FColors->mnuBitmapColorsClick();
}

void TFrameMenus::mnuFileClick() {
  ActNewFromClipboard->setEnabled(ClipboardHasBitmap());
}

void TFrameMenus::mnuToolBarsClick() {
  QAction *const items[] = {mnuShowTBStandard, mnuShowTBEdit, mnuShowTBDraw, mnuShowTBEffects,
                            mnuShowTBLayers};
  // The loop stops at whichever is shorter, the stored bars or the five items.
  // isVisibleTo(&FWindow) judges visibility relative to the window, so a bar still counts as shown
  // while the window itself is hidden.
  for (size_t i = 0; i < FBars.size() && i < std::size(items); ++i)
    items[i]->setChecked(FBars[i]->isVisibleTo(&FWindow));
}

void TFrameMenus::PopupMenuToolBarsPopup() {
  mnuToolBarsClick();
}

QMenu *TFrameMenus::CreateToolBarsPopup() {
  // The caller deletes the menu it gets: hand out a fresh one that carries
  // the shared items, never PopupMenuToolBars itself.
  auto *menu = new QMenu(&FWindow);
  menu->addActions(PopupMenuToolBars->actions());
  // A fresh menu gets its own connection, because PopupMenuToolBars' aboutToShow does not fire for
  // it. Without it, the ticks would be stale.
  connect(menu, &QMenu::aboutToShow, this, [this] { PopupMenuToolBarsPopup(); });
  return menu;
}

void TFrameMenus::ShowMenus(const std::vector<QMenu *> &menus) {
  QMenuBar *bar = FWindow.menuBar();
  // Clearing first makes the bar show exactly the given menus, in the given order. An empty vector
  // leaves it blank.
  bar->clear();
  for (QMenu *m : menus)
    bar->addMenu(m);
}

void TFrameMenus::ShowFrameMenus() {
  ShowMenus(FFrameMenus);
}

} // namespace tessaro
