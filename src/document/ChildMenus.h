// A document window's menus: the menu bar it brings into the frame
// (MainMenuChild), the popup of its picture and the two popups of its text
// objects, with the rules that enable, tick and list their items when they
// open. The document builds them and keeps what the items do (its handlers
// such as mnuSaveClick); the menus own nothing (Qt parents the items).
#pragma once

#include "core/Bitmap.h"

#include <QString>

#include <vector>

class QAction;
class QMenu;

namespace tessaro {

struct TChildMenus {
  // The menu bar, in its order.
  std::vector<QMenu *> MainMenuChild;
  QMenu *mnuMainFile = nullptr;
  QMenu *mnuMainEdit = nullptr;
  QMenu *mnuMainImage = nullptr;
  QMenu *mnuMainView = nullptr;
  QMenu *mnuMainWindow = nullptr;
  QMenu *mnuMainExtras = nullptr;
  QMenu *mnuMainHelp = nullptr;

  // "Datei" (mnuNew, mnuNewFromClipboard, mnuOpen and mnuEnd are the
  // frame's shared items).
  QAction *mnuNew = nullptr;
  QAction *mnuNewFromClipboard = nullptr;
  QAction *mnuOpen = nullptr;
  QAction *mnuSave = nullptr;
  QAction *mnuSaveAs = nullptr;
  QAction *mnuRestore = nullptr;
  QAction *mnuPreview = nullptr;
  QAction *mnuPageSetup = nullptr;
  QAction *mnuPrint = nullptr;
  QAction *mnuPrinterSetup = nullptr;
  QAction *mnuProperties = nullptr;
  QAction *mnuEnd = nullptr;

  // "Bearbeiten"
  QAction *mnuUndo = nullptr;
  QAction *mnuReUndo = nullptr;
  QAction *mnuCut = nullptr;
  QAction *mnuCopy = nullptr;
  QAction *mnuPaste = nullptr;
  QAction *mnuClearClipBrd = nullptr;

  // "Bild". One-click commands go through the dispatcher; the items with
  // "..." open an operation dialog.
  QAction *mnuInvert = nullptr;
  QAction *mnuGrayScale = nullptr;
  QAction *mnuSkew = nullptr;
  QAction *mnuIntesity = nullptr;
  QAction *mnuReplaceColors = nullptr;
  QAction *mnuSizeImage = nullptr;
  QAction *mnuSizePaper = nullptr;
  QAction *mnuLighter = nullptr;
  QAction *mnuDarker = nullptr;
  QAction *mnuSetLight = nullptr;
  QAction *mnuMoreContrast = nullptr;
  QAction *mnuLessContrast = nullptr;
  QAction *mnuSetContrast = nullptr;
  QAction *mnuRotateLeft = nullptr;
  QAction *mnuRotateRight = nullptr;
  QAction *mnuRotate180 = nullptr;
  QAction *mnuRotateFree = nullptr;
  QAction *mnuFlipHor = nullptr;
  QAction *mnuFlipVert = nullptr;
  QAction *mnuSmoothColors = nullptr;
  QAction *mnuFrostedGlass = nullptr;
  QAction *mnuBlur = nullptr;
  QAction *mnuChPalette = nullptr;
  QAction *mnuDevLayers = nullptr;
  QAction *mnuGrayScaleRed = nullptr;
  QAction *mnuGrayScaleGreen = nullptr;
  QAction *mnuGrayScaleBlue = nullptr;
  QAction *mnuOnlyRedLayer = nullptr;
  QAction *mnuOnlyGreenLayer = nullptr;
  QAction *mnuOnlyBlueLayer = nullptr;
  QAction *mnuWithoutRed = nullptr;
  QAction *mnuWithoutGreen = nullptr;
  QAction *mnuWithoutBlue = nullptr;
  // "Bildart ändern"
  QMenu *mnuChImageTypeDD = nullptr;
  QAction *mnu1bit = nullptr;
  QAction *mnu4bit = nullptr;
  QAction *mnu8bit = nullptr;
  QAction *mnu15bit = nullptr;
  QAction *mnu16bit = nullptr;
  QAction *mnu24bit = nullptr;
  QAction *mnu32bit = nullptr;

  // "Ansicht": the zoom of the picture.
  QAction *mnuZoomIn = nullptr;
  QAction *mnuZoomOut = nullptr;
  QAction *mnuZoom100 = nullptr;
  QAction *mnuZoomFit = nullptr;

  // "Fenster" (the arrangements are the frame's shared items); the list of
  // documents follows mnuSpaceWnd.
  QAction *mnuWndCascade = nullptr;
  QAction *mnuWndTileHor = nullptr;
  QAction *mnuWndTileVert = nullptr;
  QAction *mnuMinimize = nullptr;
  QAction *mnuMinimizeAll = nullptr;
  QAction *mnuClose = nullptr;
  QAction *mnuCloseAll = nullptr;
  QAction *mnuNextWnd = nullptr;
  QAction *mnuPrevWnd = nullptr;
  QAction *mnuSpaceWnd = nullptr;

  // The popup of the picture.
  QMenu *PopupMenuChild = nullptr;
  QAction *ppMnuUndo = nullptr;
  QAction *ppMnuRedo = nullptr;
  QAction *ppMnuCut = nullptr;
  QAction *ppMnuCopy = nullptr;
  QAction *ppMnuPaste = nullptr;

  // The popups of a text object: its frame and its text.
  QMenu *PopupMenuWinRTF = nullptr;
  QAction *ppMnuWinRTFCombine = nullptr;
  QAction *ppMnuDelWinRTF = nullptr;
  QMenu *PopupMenuWinRTFText = nullptr;

  // "Datei" opens: "Speichern" unless the document is read-only; "Speichern
  // unter..." and "Wiederherstellen" only for a file that exists.
  void FileMenuShown(bool readOnly, bool fileExists);
  // The paste items and "Zwischenablage leeren" follow whether the
  // clipboard holds a picture.
  void ClipboardShown(bool hasPicture);
  // "Bildart ändern" opens: the item of the raster's own format is ticked.
  void ImageTypeMenuShown(TPixelFormat pf);
  // The hints of the undo and redo items of the menu bar and the popup.
  void SetUndoHint(const QString &hint);
  void SetRedoHint(const QString &hint);
  // "Fenster" opens: after mnuSpaceWnd one item per caption (a caption that
  // is already listed is skipped), only own's item ticked. Returns the new
  // items, for the document to connect.
  std::vector<QAction *> ListWindows(const std::vector<QString> &captions, const QString &own);
};

} // namespace tessaro
