// The frame's colours: the three colour panels are the authority, the
// palette grid and (through the signals) the pickers and the dimension label
// follow them.
#include "frame/FrameColors.h"

#include "controls/LUMColorPalette.h"
#include "document/DocumentHost.h"
#include "document/UnChild.h"
#include "frame/ActiveDocument.h"
#include "frame/FrameWidgets.h"
#include "platform/Hints.h"
#include "platform/QtColor.h"

#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>

namespace tessaro {

TFrameColors::TFrameColors(QWidget &window, const TActiveDocument &documents)
    : QObject(&window), FWindow(window), FDocuments(documents) {}

void TFrameColors::CreatePanels(TStatusPanels &statusBar) {
  // Covers status panel i with a colour panel. The panel's labels are hidden, not deleted, and the
  // new TColorPanel is parented to the status panel and added to its layout.
  auto over = [&statusBar](int i, TColor c, const QString &hint) {
    QFrame *panel = statusBar.Panel(i);
    for (QLabel *l : panel->findChildren<QLabel *>())
      l->hide();
    auto *p = new TColorPanel(c, hint, panel);
    panel->layout()->addWidget(p);
    return p;
  };
  // Status panels 4, 5 and 6 hold fill, line and paper, starting as white, black and white.
  panFillColor = over(4, clWhite, "Füllfarbe");
  panLineColor = over(5, clBlack, "Linienfarbe");
  panPaperColor = over(6, clWhite, "Papierfarbe");
  // One handler serves all three panels; it tells them apart by the panel pointer captured here.
  for (TColorPanel *panel : {panFillColor, panLineColor, panPaperColor})
    connect(panel, &TColorPanel::DoubleClicked, this, [this, panel] { panFillColorDblClick(panel); });
}

QSplitter *TFrameColors::CreatePalette(QWidget *documentArea, QProgressBar *progress) {
  // The splitter places the document area above the palette's scroll box; addWidget reparents the
  // document area into the splitter.
  SplitterPalette = new QSplitter(Qt::Vertical, &FWindow);
  SplitterPalette->setObjectName("SplitterPalette");
  SplitterPalette->setChildrenCollapsible(false);
  SplitterPalette->addWidget(documentArea);
  ScrollBoxPalette = new QScrollArea(SplitterPalette);
  ScrollBoxPalette->setObjectName("ScrollBoxPalette");
  ScrollBoxPalette->setWidgetResizable(false);
  ScrollBoxPalette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SplitterPalette->addWidget(ScrollBoxPalette);
  // With stretch factors 1 and 0, any extra height on resize goes to the document area and the
  // palette keeps its size.
  SplitterPalette->setStretchFactor(0, 1);
  SplitterPalette->setStretchFactor(1, 0);

  LUMColorPalette = new TLUMColorPalette;
  LUMColorPalette->setObjectName("LUMColorPalette");
  SetHint(LUMColorPalette,
          "Linke Maustaste = Füllfarbe\nRechte Maustaste = Linienfarbe\nStrg. Taste = Papierfarbe");
  // Every setting at once, one rebuild at the end.
  LUMColorPalette->SetUpdating(false);
  LUMColorPalette->SetBitmapClLayers(AllColorLayers);
  LUMColorPalette->SetPaletteEntrySize(15);
  LUMColorPalette->SetPaletteBgColor(clBtnFace);
  LUMColorPalette->SetFrameColor(clBlue);
  LUMColorPalette->SetColorsPerLine(-1);
  LUMColorPalette->SetProgressBar(progress);
  LUMColorPalette->SetMaxColors(1000);
  LUMColorPalette->SetUpdating(true);
  LUMColorPalette->SetPaletteType(pltStandard);
  // The palette starts from the frame's colours, so that a pick of one
  // colour reports the others as they are.
  LUMColorPalette->SetFillColor(panFillColor->Color());
  LUMColorPalette->SetLineColor(panLineColor->Color());
  LUMColorPalette->SetPaperColor(panPaperColor->Color());
  ScrollBoxPalette->setWidget(LUMColorPalette); // owned by the scroll box from here
  ScrollBoxPalette->setMinimumHeight(24);
  connect(
      LUMColorPalette, &TLUMColorPalette::SelectionChange, this,
      [this](TColor fill, TColor line, TColor paper) { LUMColorPaletteSelectionChange(fill, line, paper); });
  // The document area gets 600 and the palette gets its own height plus both scroll-box frames
  // plus 2. For example, a palette 100 high with frame width 1 gives 104.
  SplitterPalette->setSizes({600, LUMColorPalette->height() + 2 * ScrollBoxPalette->frameWidth() + 2});
  return SplitterPalette;
}

void TFrameColors::CreateMenu(QMenu &view) {
  mnuColorPalette = view.addMenu("&Farbpalette");
  // Every item is checkable, and its triggered signal calls the given handler through the member
  // pointer.
  auto item = [this](QMenu *menu, const QString &caption, void (TFrameColors::*handler)()) {
    QAction *a = menu->addAction(caption);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };
  mnuStdColors = item(mnuColorPalette, "&Standard Farben", &TFrameColors::mnuStdColorsClick);
  mnuHTMLColors = item(mnuColorPalette, "&HTML Farben", &TFrameColors::mnuHTMLColorsClick);
  mnuSystemColors = item(mnuColorPalette, "S&ystemfarben", &TFrameColors::mnuSystemColorsClick);
  mnuVGAColors = item(mnuColorPalette, "&VGA Farben", &TFrameColors::mnuVGAColorsClick);
  mnuBitmapColors = mnuColorPalette->addMenu("&Bildfarben");
  mnuUseBitmapColors = item(mnuBitmapColors, "Bildfarben &verwenden", &TFrameColors::mnuUseBitmapColorsClick);
  mnuBitmapColors->addSeparator();
  mnuBmpClRed = item(mnuBitmapColors, "&Roter Kanal", &TFrameColors::mnuBmpClRedClick);
  mnuBmpClGreen = item(mnuBitmapColors, "&Grüner Kanal", &TFrameColors::mnuBmpClGreenClick);
  mnuBmpClBlue = item(mnuBitmapColors, "B&lauer Kanal", &TFrameColors::mnuBmpClBlueClick);
  // The check marks are set each time a menu opens, never by the items.
  connect(mnuColorPalette, &QMenu::aboutToShow, this, [this] { mnuColorPaletteClick(); });
  connect(mnuBitmapColors, &QMenu::aboutToShow, this, [this] { mnuBitmapColorsClick(); });
}

void TFrameColors::ShareActions(TSharedActions &actions) const {
  // Hands out the same QAction pointers; the menus still own the actions.
  actions.StdColors = mnuStdColors;
  actions.HTMLColors = mnuHTMLColors;
  actions.SystemColors = mnuSystemColors;
  actions.VGAColors = mnuVGAColors;
  actions.UseBitmapColors = mnuUseBitmapColors;
  actions.BmpClRed = mnuBmpClRed;
  actions.BmpClGreen = mnuBmpClGreen;
  actions.BmpClBlue = mnuBmpClBlue;
}

TColor TFrameColors::FillColor() const {
  // The panels are the source of truth for all three colours; the palette is never asked.
  return panFillColor->Color();
}

TColor TFrameColors::LineColor() const {
  return panLineColor->Color();
}

TColor TFrameColors::PaperColor() const {
  return panPaperColor->Color();
}

bool TFrameColors::ChooseColor(TColor &color) {
  // When a hook is set it replaces the dialog; a false result means cancelled, and the colour is
  // then left unchanged.
  if (ColorDialogHook)
    return ColorDialogHook(color);
  const QColor chosen = QColorDialog::getColor(ToQColor(color), &FWindow, "Farbe");
  // A cancelled dialog gives an invalid colour, so color is left untouched and false is returned.
  if (!chosen.isValid())
    return false;
  color = FromQColor(chosen);
  return true;
}

void TFrameColors::LUMColorPaletteSelectionChange(TColor FillColor, TColor LineColor, TColor PaperColor) {
  // A palette pick sets all three panels, but only fill and line are signalled. Paper goes
  // straight to the active document; with no document, only the panel shows it.
  panFillColor->SetColor(FillColor);
  panLineColor->SetColor(LineColor);
  panPaperColor->SetColor(PaperColor);
  emit PaletteColorsPicked(FillColor, LineColor);
  if (TfrmChild *doc = FDocuments.ActiveChild())
    doc->SetPaperColor(PaperColor);
}

// Updates the panel and the palette without emitting any signal, unlike the double-click and
// pipette paths.
void TFrameColors::SetFillColor(TColor color) {
  panFillColor->SetColor(color);
  LUMColorPalette->SetFillColor(color);
}

void TFrameColors::SetLineColor(TColor color) {
  panLineColor->SetColor(color);
  LUMColorPalette->SetLineColor(color);
}

void TFrameColors::ShowPaperColor(TColor color) {
  panPaperColor->SetColor(color);
  // The palette reports its paper colour with every pick: it is the active
  // document's.
  LUMColorPalette->SetPaperColor(color);
}

// After the dialog, the chosen colour goes into the panel and the palette. Fill and line are then
// signalled, while paper goes to the active document, if there is one.
void TFrameColors::panFillColorDblClick(TColorPanel *panel) {
  TColor c = panel->Color();
  if (!ChooseColor(c))
    return;
  panel->SetColor(c);
  if (panel == panFillColor) {
    LUMColorPalette->SetFillColor(c);
    emit FillColorChanged(c);
  } else if (panel == panLineColor) {
    LUMColorPalette->SetLineColor(c);
    emit LineColorChanged(c);
  } else if (panel == panPaperColor) {
    LUMColorPalette->SetPaperColor(c);
    if (TfrmChild *doc = FDocuments.ActiveChild())
      doc->SetPaperColor(c);
  }
}

void TFrameColors::PipetteColor(unsigned targets, TColor color) {
  if (targets & ptFill)
    panFillColor->SetColor(color);
  if (targets & ptLine)
    panLineColor->SetColor(color);
  // Only the frame's paper panel: the document keeps its own paper colour,
  // which it shows again the next time it becomes active.
  if (targets & ptPaper)
    panPaperColor->SetColor(color);
  // All three palette colours are resynced from the panels, including the ones this pick did not
  // change.
  LUMColorPalette->SetFillColor(panFillColor->Color());
  LUMColorPalette->SetLineColor(panLineColor->Color());
  LUMColorPalette->SetPaperColor(panPaperColor->Color());
  LUMColorPalette->update();
  // Both signals fire even when targets had only one bit set; paper is never signalled.
  emit FillColorChanged(panFillColor->Color());
  emit LineColorChanged(panLineColor->Color());
}

// --- "Ansicht > Farbpalette" ---------------------------------------------------

void TFrameColors::mnuColorPaletteClick() {
  const TPaletteType type = LUMColorPalette->PaletteType();
  // Each item is checked by its own bit, because the palette type can combine several sources at
  // once.
  mnuStdColors->setChecked(type & pltStandard);
  mnuHTMLColors->setChecked(type & pltHTML);
  mnuSystemColors->setChecked(type & pltSystem);
  mnuVGAColors->setChecked(type & pltVGA);
}

void TFrameColors::mnuBitmapColorsClick() {
  mnuUseBitmapColors->setChecked(LUMColorPalette->PaletteType() & pltBitmap);
  const TColorLayer layers = LUMColorPalette->BitmapClLayers();
  mnuBmpClRed->setChecked(layers & clyRed);
  mnuBmpClGreen->setChecked(layers & clyGreen);
  mnuBmpClBlue->setChecked(layers & clyBlue);
}

void TFrameColors::TogglePaletteType(uint8_t item) {
  // Before every toggle, the colour limit is set back to 1000 inside an updating bracket, the same
  // value CreatePalette uses.
  LUMColorPalette->SetUpdating(false);
  LUMColorPalette->SetMaxColors(1000);
  LUMColorPalette->SetUpdating(true);
  const TPaletteType type = LUMColorPalette->PaletteType();
  // A source that is already on is switched off and the function returns; turning off never
  // touches the bitmap colour source.
  if (type & item) {
    LUMColorPalette->SetPaletteType(TPaletteType(type & ~item));
    return;
  }
  if (item == pltBitmap) {
    // The colours of the picture as it is now; the setter below rebuilds.
    if (TfrmChild *doc = FDocuments.ActiveChild())
      LUMColorPalette->BitmapColorSource() = doc->Bitmap();
  }
  LUMColorPalette->SetPaletteType(TPaletteType(type | item));
}

void TFrameColors::ToggleBitmapLayer(uint8_t layer) {
  LUMColorPalette->SetUpdating(false);
  LUMColorPalette->SetMaxColors(1000);
  LUMColorPalette->SetUpdating(true);
  const TColorLayer layers = LUMColorPalette->BitmapClLayers();
  // Flips one layer bit. For example, with red and green on, toggling red leaves green only, and
  // toggling blue adds it to both.
  LUMColorPalette->SetBitmapClLayers(TColorLayer(layers & layer ? layers & ~layer : layers | layer));
}

void TFrameColors::mnuStdColorsClick() {
  // Each menu handler only names its flag; TogglePaletteType does the work.
  TogglePaletteType(pltStandard);
}

void TFrameColors::mnuHTMLColorsClick() {
  TogglePaletteType(pltHTML);
}

void TFrameColors::mnuSystemColorsClick() {
  TogglePaletteType(pltSystem);
}

void TFrameColors::mnuVGAColorsClick() {
  TogglePaletteType(pltVGA);
}

void TFrameColors::mnuUseBitmapColorsClick() {
  TogglePaletteType(pltBitmap);
}

void TFrameColors::mnuBmpClRedClick() {
  ToggleBitmapLayer(clyRed);
}

void TFrameColors::mnuBmpClGreenClick() {
  ToggleBitmapLayer(clyGreen);
}

void TFrameColors::mnuBmpClBlueClick() {
  ToggleBitmapLayer(clyBlue);
}

} // namespace tessaro
