// What a document window needs from the window that holds it, as one small
// interface per part of the frame that answers it: the document asks the
// part it needs. The frame implements them; the document never sees the
// frame itself, so documents can be built and tested on a bare host.
#pragma once

#include "core/Types.h"
#include "document/tools/ToolAttributes.h"

#include <QString>

#include <string>
#include <vector>

class QAction;
class QProgressBar;

namespace tessaro {

class TfrmChild;
class TBitmap;
class TLUMColorPalette;
struct TTextAttributes;

// Commands that the frame's menus and every document's menus share.
struct TSharedActions {
  QAction *New = nullptr;              // "Neu..."
  QAction *NewFromClipboard = nullptr; // "Neu aus Zwischenablage"
  QAction *Open = nullptr;             // "Öffnen..."
  QAction *End = nullptr;              // "Beenden"
  QAction *WndCascade = nullptr;
  QAction *WndTileHor = nullptr;
  QAction *WndTileVert = nullptr;
  QAction *HelpContents = nullptr;
  QAction *HelpSearch = nullptr;
  QAction *HelpHelp = nullptr;
  QAction *Options = nullptr;
  QAction *Info = nullptr;
  // The items of "Symbolleisten" (ticked by ToolBarsMenuShown).
  std::vector<QAction *> ToolBarItems;
  // "Farbpalette" (ticked by ColorPaletteMenuShown) and its submenu
  // "Bildfarben" (ticked by BitmapColorsMenuShown).
  QAction *StdColors = nullptr;
  QAction *HTMLColors = nullptr;
  QAction *SystemColors = nullptr;
  QAction *VGAColors = nullptr;
  QAction *UseBitmapColors = nullptr;
  QAction *BmpClRed = nullptr;
  QAction *BmpClGreen = nullptr;
  QAction *BmpClBlue = nullptr;
  // The edit commands of the focused text editor (the text objects' menu).
  QAction *EditTextUndo = nullptr;
  QAction *EditTextCopy = nullptr;
  QAction *EditTextCut = nullptr;
  QAction *EditTextPaste = nullptr;
  QAction *EditTextSelAll = nullptr;
};

// The open documents (the frame's document list).
class TDocumentWindows {
public:
  virtual ~TDocumentWindows() = default;
  // Number of the next document's cache folder.
  virtual int DocumentNo() const = 0;
  // Open documents in the order they were created, and the active one.
  virtual std::vector<TfrmChild *> Documents() const = 0;
  virtual TfrmChild *ActiveChild() const = 0;
  // Brings a document's window to the front (restoring it when minimized).
  virtual void ShowDocument(TfrmChild &doc) = 0;
  virtual void MinimizeDocument(TfrmChild &doc) = 0;
  virtual void CloseDocument(TfrmChild &doc) = 0;
  // Brings the document after (direction > 0) or before from in the order
  // of creation to the front, wrapping at the ends.
  virtual void ShowNextDocument(TfrmChild &from, int direction) = 0;
  // A document is about to go away.
  virtual void DocumentClosing(TfrmChild *doc) = 0;
  // Creates a new untitled document (the new-image dialog's OK); null after a
  // German message when the raster is too big.
  virtual TfrmChild *CreateNewImage(int width, int height, TPixelFormat pf, TColor paper) = 0;
  // A new document showing a copy of bitmap, captioned caption (also its
  // file name), not modified, its image type the bitmap's format; raises
  // DocumentNo. Null after a German message when it cannot be made.
  virtual TfrmChild *CreateDocumentFromBitmap(const QString &caption, const TBitmap &bitmap) = 0;
};

// Saving (the frame's file commands).
class TDocumentFiles {
public:
  virtual ~TDocumentFiles() = default;
  // Saves a document; askName asks for a file name first. True when the
  // file was written.
  virtual bool SaveDocument(TfrmChild &doc, const std::string &fileName, bool askName) = 0;
};

// The commands and menus the documents share with the frame.
class TMenuHost {
public:
  virtual ~TMenuHost() = default;
  virtual const TSharedActions &SharedActions() const = 0;
  // "Symbolleisten" opens: tick the visible bars.
  virtual void ToolBarsMenuShown() = 0;
  // "Farbpalette" or "Bildfarben" opens: tick the colour sets shown.
  virtual void ColorPaletteMenuShown() = 0;
  virtual void BitmapColorsMenuShown() = 0;
};

// The hints of the frame's undo and redo buttons.
class TUndoButtons {
public:
  virtual ~TUndoButtons() = default;
  virtual void SetUndoHint(const QString &hint) = 0;
  virtual void SetRedoHint(const QString &hint) = 0;
};

// The zoom list.
class TZoomHost {
public:
  virtual ~TZoomHost() = default;
  // Shows a document's zoom in the zoom list and the status bar, or applies
  // the zoom list's value to the active document.
  virtual void ShowZoom(int zoom) = 0;
  virtual void ApplyZoom() = 0;
  // Ctrl + mouse wheel over a document: its zoom one entry of the zoom list
  // up (direction > 0) or down.
  virtual void StepZoom(TfrmChild &doc, int direction) = 0;
  // A document at a zoom of its own choosing (percent), shown in the list.
  virtual void ZoomTo(TfrmChild &doc, int zoom) = 0;
  // A document at the largest entry of the zoom list at which the whole
  // picture fits its window.
  virtual void FitToWindow(TfrmChild &doc) = 0;
};

// The document's status bar.
class TStatusHost {
public:
  virtual ~TStatusHost() = default;
  // Panels 0 to 9.
  virtual void SetStatusText(int panel, const QString &text) = 0;
  // How far a running operation has come, 0..100; -1 hides the figure.
  virtual void ShowProgress(int percent) = 0;
  // The progress bar of long object work (the see-through region); null
  // when there is none.
  virtual QProgressBar *ProgressBar() const = 0;
};

// The drawing state: the active tool, the option toolbars and the colours.
class TDrawingHost {
public:
  virtual ~TDrawingHost() = default;
  // Read live at every mouse event (never copied).
  virtual TToolAttributes DrawAttributes() const = 0;
  // The pipette picked a colour for the frame's fill, line or paper colour
  // (targets: TPipetteTarget bits); the document's own paper colour stays.
  virtual void PipetteColor(unsigned targets, TColor color) = 0;
  // The paper colour the frame shows: the fill of previews and of the
  // geometric operations; and the active document's, shown by the frame.
  virtual TColor PaperColor() const = 0;
  virtual void ShowPaperColor(TColor color) = 0;
  // The shared colour dialog preset with color; false when cancelled.
  virtual bool ChooseColor(TColor &color);
  // The colour palette grid the image-type change fits; null while the
  // frame shows none.
  virtual TLUMColorPalette *ColorPalette() const = 0;
  // "Markierung löschen" goes off when the marking goes; the display timer
  // turns it on while a marking exists.
  virtual void DisableUndoMark() = 0;
};

// The floating-image toolbars ("Bewegliche Objekte", "Transparenz"): they
// appear when an image object becomes current, their values follow it.
class TFloatingImageHost {
public:
  virtual ~TFloatingImageHost() = default;
  // They go away with the object they showed.
  virtual void HideObjectToolBars() = 0;
  virtual void ShowObjectToolBars() = 0;
  // The picture's position (pixels of the zoomed image) and size, its
  // see-through state and colour.
  virtual void ShowWinImagePosition(int x, int y) = 0;
  virtual void ShowWinImageSize(int width, int height) = 0;
  virtual void ShowWinImageTransparency(bool transparent, TColor color) = 0;
  // The cross-fade position (0 to 100) that all floating images share.
  // Setting another position runs the cross-fade of the active document's
  // current floating image.
  virtual int BlendPosition() const = 0;
  virtual void SetBlendPosition(int position) = 0;
  // The four status texts (position and size) of the active document's
  // current floating image.
  virtual void ShowObjectStatus() = 0;
  // The raster operation (ROP3 code) with which a floating image is laid
  // into the picture when it is combined.
  virtual uint32_t WinImageCopyMode() const = 0;
};

// The text toolbars ("Text", "Text Renderen"): they appear when a text
// object becomes current and go with it; they show the attributes of the
// current object's selection (showing them changes no text).
class TTextHost {
public:
  virtual ~TTextHost() = default;
  virtual void ShowTextToolBars() = 0;
  virtual void HideTextToolBars() = 0;
  virtual void ShowTextAttributes(const TTextAttributes &attributes) = 0;
  // Combines the document's current text object with the raster as the
  // text toolbars say (plain or drawn again).
  virtual void CombineTextObject(TfrmChild &doc) = 0;
};

// The window that holds the documents: each part a document asks.
class TDocumentHost {
public:
  virtual ~TDocumentHost() = default;
  virtual TDocumentWindows &DocumentList() const = 0;
  virtual TDocumentFiles &Files() const = 0;
  virtual TMenuHost &Menus() const = 0;
  virtual TUndoButtons &Standard() const = 0;
  virtual TZoomHost &Zoom() const = 0;
  virtual TStatusHost &StatusBars() const = 0;
  virtual TDrawingHost &Drawing() const = 0;
  virtual TFloatingImageHost &WinImage() const = 0;
  virtual TTextHost &Text() const = 0;
};

} // namespace tessaro
