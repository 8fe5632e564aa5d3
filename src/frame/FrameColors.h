// The frame's colours: the fill, line and paper colour panels on the status
// bar (the authority), the colour palette grid along the bottom edge and its
// menu "Ansicht > Farbpalette". Other parts follow the colours through the
// signals; the pickers of the option toolbars set them through the setters.
#pragma once

#include "core/Types.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSplitter;
class QWidget;

namespace tessaro {

class TActiveDocument;
class TColorPanel;
class TLUMColorPalette;
class TStatusPanels;
struct TSharedActions;

class TFrameColors : public QObject {
  Q_OBJECT
public:
  TFrameColors(QWidget &window, const TActiveDocument &documents);

  // The three colour panels over panels 4 to 6 of the document status bar.
  void CreatePanels(TStatusPanels &statusBar);
  // The palette grid in a scroll box below the document area, with a
  // splitter between them; the splitter holds both.
  QSplitter *CreatePalette(QWidget *documentArea, QProgressBar *progress);
  // "Farbpalette" with its submenu "Bildfarben", added to a menu.
  void CreateMenu(QMenu &view);
  void ShareActions(TSharedActions &actions) const;

  TColor FillColor() const;
  TColor LineColor() const;
  TColor PaperColor() const;
  // A picker chose the fill or line colour: the panel and the palette follow.
  void SetFillColor(TColor color);
  void SetLineColor(TColor color);
  // The active document's paper colour.
  void ShowPaperColor(TColor color);
  // The pipette's pick for the fill, line or paper panel (TPipetteTarget bits).
  void PipetteColor(unsigned targets, TColor color);
  // The shared colour dialog preset with color; false when cancelled.
  bool ChooseColor(TColor &color);
  // The colour dialog; tests replace it. False when cancelled.
  std::function<bool(TColor &color)> ColorDialogHook;

  // Handlers of the palette, the panels and the menu items.
  void LUMColorPaletteSelectionChange(TColor FillColor, TColor LineColor, TColor PaperColor);
  void panFillColorDblClick(TColorPanel *panel);
  void mnuColorPaletteClick();
  void mnuBitmapColorsClick();
  void mnuStdColorsClick();
  void mnuHTMLColorsClick();
  void mnuSystemColorsClick();
  void mnuVGAColorsClick();
  void mnuUseBitmapColorsClick();
  void mnuBmpClRedClick();
  void mnuBmpClGreenClick();
  void mnuBmpClBlueClick();

  TColorPanel *panFillColor = nullptr;
  TColorPanel *panLineColor = nullptr;
  TColorPanel *panPaperColor = nullptr;
  QSplitter *SplitterPalette = nullptr;
  QScrollArea *ScrollBoxPalette = nullptr;
  TLUMColorPalette *LUMColorPalette = nullptr;
  QMenu *mnuColorPalette = nullptr;
  QMenu *mnuBitmapColors = nullptr;
  QAction *mnuStdColors = nullptr;
  QAction *mnuHTMLColors = nullptr;
  QAction *mnuSystemColors = nullptr;
  QAction *mnuVGAColors = nullptr;
  QAction *mnuUseBitmapColors = nullptr;
  QAction *mnuBmpClRed = nullptr;
  QAction *mnuBmpClGreen = nullptr;
  QAction *mnuBmpClBlue = nullptr;

signals:
  // A pick on the palette: the pickers follow (each reports only a real
  // change).
  void PaletteColorsPicked(TColor fill, TColor line);
  // The fill or line colour changed by a colour dialog or the pipette (not
  // by SetFillColor and SetLineColor).
  void FillColorChanged(TColor color);
  void LineColorChanged(TColor color);

private:
  // Adds or removes a colour set of the palette (the item's tick as the
  // menu showed it says which).
  void TogglePaletteType(uint8_t item);
  void ToggleBitmapLayer(uint8_t layer);

  QWidget &FWindow;
  const TActiveDocument &FDocuments;
};

} // namespace tessaro
