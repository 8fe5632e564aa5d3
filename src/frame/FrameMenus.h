// The frame's commands and menus: the actions that the frame's menus and
// every document's menus share, the frame's own menu bar (shown while no
// document is active), "Symbolleisten" and the toolbars' popup menu.
#pragma once

#include "document/DocumentHost.h"

#include <QObject>

#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace tessaro {

class TFrameColors;

class TFrameMenus : public QObject, public TMenuHost {
  Q_OBJECT
public:
  explicit TFrameMenus(QMainWindow &window);

  // The shared commands (the frame connects them to the parts).
  void CreateActions();
  // The menus; bars are the five of "Symbolleisten" in its order.
  void CreateMenus(TFrameColors &colors, const std::vector<QToolBar *> &bars);
  const TSharedActions &SharedActions() const override { return FSharedActions; }
  TSharedActions &SharedActions() { return FSharedActions; }

  // The menu bar: the active document's menus, or the frame's own.
  void ShowMenus(const std::vector<QMenu *> &menus);
  void ShowFrameMenus();
  // "Datei" opens: "Neu aus Zwischenablage" follows the clipboard.
  void mnuFileClick();
  // "Symbolleisten" opens: tick the visible bars.
  void mnuToolBarsClick();
  void ToolBarsMenuShown() override { mnuToolBarsClick(); }
  // "Farbpalette" or "Bildfarben" opens: tick the colour sets shown.
  void ColorPaletteMenuShown() override;
  void BitmapColorsMenuShown() override;
  void PopupMenuToolBarsPopup();
  // A fresh popup with the toolbar items (the caller deletes it).
  QMenu *CreateToolBarsPopup();

  QAction *ActNew;              // "Neu..." Ctrl+N
  QAction *ActNewFromClipboard; // "Neu aus Zwischenablage"
  QAction *ActOpen;             // "Öffnen..." Ctrl+O
  QAction *ActEnd;              // "Beenden" Alt+F4
  QAction *ActWndCascade;
  QAction *ActWndTileHor;
  QAction *ActWndTileVert;
  QAction *ActHelpContents;
  QAction *ActHelpSearch;
  QAction *ActHelpHelp;
  QAction *ActOptions;
  QAction *ActInfo;

  QMenu *mnuMainFile;
  QMenu *mnuMainView;
  QMenu *mnuToolBars;
  QMenu *mnuMainExtras;
  QMenu *mnuMainHelp;
  QAction *mnuShowTBStandard;
  QAction *mnuShowTBEdit;
  QAction *mnuShowTBDraw;
  QAction *mnuShowTBEffects;
  QAction *mnuShowTBLayers;
  // The toolbars' popup menu (right click on a toolbar): the same five
  // items as "Symbolleisten", ticked from the bars' visibility.
  QMenu *PopupMenuToolBars;

private:
  QMainWindow &FWindow;
  std::vector<QToolBar *> FBars;
  TFrameColors *FColors = nullptr;
  TSharedActions FSharedActions;
  std::vector<QMenu *> FFrameMenus;
};

} // namespace tessaro
