// The document's "Bild" menu: the one-click commands of the dispatcher, the
// items that open an operation dialog, and "Bildart ändern".
#include "document/UnChild.h"

#include "platform/Hints.h"

#include <QAction>
#include <QMenu>

namespace tessaro {

// Builds the Bild menu and stores every item in the Menus fields. It uses three local helpers:
// command for dispatcher commands run through ImageCommand, dialog for items that call a member
// handler, and type for the checkable items of Bildart ändern.
void TfrmChild::CreateImageMenu() {
  Menus.mnuMainImage = new QMenu("B&ild", this);
  // A dispatcher command; its hint is the caption of its undo step.
  auto command = [this](QMenu *menu, QAction *&item, const char *caption, TImageCommand code) {
    item = menu->addAction(caption);
    // FindImageCommand can return null. The hint is set only when an op is found and its undo
    // caption is not empty, so the item's hint matches the caption its undo step will carry.
    const TImageOp *op = FindImageCommand(code);
    if (op && *op->UndoCaption)
      SetHint(item, op->UndoCaption);
    // The code is captured by value, so each item dispatches its own command even though the
    // helper is reused for every item.
    connect(item, &QAction::triggered, this, [this, code] { ImageCommand(code); });
  };
  // The handler is a pointer to a member function and is called on this when the item is
  // triggered. This lets each dialog item run its own mnu...Click method, which in turn opens the
  // dialog.
  auto dialog = [this](QMenu *menu, QAction *&item, const char *caption, void (TfrmChild::*handler)()) {
    item = menu->addAction(caption);
    connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  QMenu *m = Menus.mnuMainImage;
  command(m, Menus.mnuInvert, "&Invertieren", icInvert);
  command(m, Menus.mnuGrayScale, "In Graustufen &umwandeln", icGrayScale);
  m->addSeparator();
  dialog(m, Menus.mnuSkew, "Bild &verzerren...", &TfrmChild::mnuSkewClick);
  dialog(m, Menus.mnuIntesity, "&Farbton...", &TfrmChild::mnuIntesityClick);
  dialog(m, Menus.mnuReplaceColors, "Farben e&rsetzen...", &TfrmChild::mnuReplaceColorsClick);
  m->addSeparator();
  dialog(m, Menus.mnuSizeImage, "&Größe ändern...", &TfrmChild::mnuSizeImageClick);
  dialog(m, Menus.mnuSizePaper, "&Papiergröße ändern...", &TfrmChild::mnuSizePaperClick);
  m->addSeparator();
  // The submenus made by addMenu belong to m. Only their items are kept in Menus, not the submenus
  // themselves.
  QMenu *light = m->addMenu("&Helligkeit");
  command(light, Menus.mnuLighter, "&Heller", icLighter);
  command(light, Menus.mnuDarker, "&Dunkler", icDarker);
  dialog(light, Menus.mnuSetLight, "Helligkeit &einstellen...", &TfrmChild::mnuSetLightClick);
  QMenu *contrast = m->addMenu("&Kontrast");
  command(contrast, Menus.mnuMoreContrast, "&Mehr Kontrast", icMoreContrast);
  command(contrast, Menus.mnuLessContrast, "&Weniger Kontrast", icLessContrast);
  dialog(contrast, Menus.mnuSetContrast, "Kontrast &einstellen...", &TfrmChild::mnuSetContrastClick);
  m->addSeparator();
  QMenu *rotate = m->addMenu("&Drehen");
  // These two items get a second triggered connection further down. Qt calls slots in the order
  // they were connected, so ReapplyZoom runs after ImageCommand has turned the raster.
  command(rotate, Menus.mnuRotateLeft, "90° &Links", icRotateLeft);
  command(rotate, Menus.mnuRotateRight, "90° &Rechts", icRotateRight);
  // A half turn keeps width and height, so unlike the two quarter turns it is not connected to
  // ReapplyZoom.
  command(rotate, Menus.mnuRotate180, "&180°", icRotate180);
  rotate->addSeparator();
  dialog(rotate, Menus.mnuRotateFree, "&Frei drehen...", &TfrmChild::mnuRotateFreeClick);
  // A quarter turn swaps width and height: the zoom is applied again.
  for (QAction *a : {Menus.mnuRotateLeft, Menus.mnuRotateRight})
    connect(a, &QAction::triggered, this, [this] { ReapplyZoom(); });
  QMenu *flip = m->addMenu("&Spiegeln");
  command(flip, Menus.mnuFlipHor, "&Horizontal spiegeln", icFlipHor);
  command(flip, Menus.mnuFlipVert, "&Vertikal spiegeln", icFlipVert);
  m->addSeparator();
  QMenu *effects = m->addMenu("&Effekte");
  dialog(effects, Menus.mnuSmoothColors, "&Farbverlauf...", &TfrmChild::mnuSmoothColorsClick);
  dialog(effects, Menus.mnuFrostedGlass, "&Milchglaseffekt...", &TfrmChild::mnuFrostedGlassClick);
  dialog(effects, Menus.mnuBlur, "&Unschärfe...", &TfrmChild::mnuBlurClick);
  dialog(effects, Menus.mnuChPalette, "&Palette ändern...", &TfrmChild::mnuChPaletteClick);
  QMenu *channels = m->addMenu("Ka&näle");
  command(channels, Menus.mnuDevLayers, "Kanäle &teilen", icSplitChannels);
  channels->addSeparator();
  command(channels, Menus.mnuGrayScaleRed, "&Roter Kanal in Grau umwandeln", icGrayRed);
  command(channels, Menus.mnuGrayScaleGreen, "&Grüner Kanal in Grau umwandeln", icGrayGreen);
  command(channels, Menus.mnuGrayScaleBlue, "&Blauer Kanal in Grau umwandeln", icGrayBlue);
  channels->addSeparator();
  command(channels, Menus.mnuOnlyRedLayer, "Roter Kanal &anzeigen", icOnlyRed);
  command(channels, Menus.mnuOnlyGreenLayer, "Grüner Kanal an&zeigen", icOnlyGreen);
  command(channels, Menus.mnuOnlyBlueLayer, "Blauer Kanal anzeig&en", icOnlyBlue);
  channels->addSeparator();
  command(channels, Menus.mnuWithoutRed, "Rot ent&fernen", icWithoutRed);
  command(channels, Menus.mnuWithoutGreen, "Grü&n entfernen", icWithoutGreen);
  command(channels, Menus.mnuWithoutBlue, "B&lau entfernen", icWithoutBlue);
  m->addSeparator();

  // This submenu is kept in Menus because its aboutToShow signal, connected below, refreshes the
  // ticks of its items.
  Menus.mnuChImageTypeDD = m->addMenu("&Bildart ändern");
  auto type = [this](QAction *&item, const char *caption, const char *hint, void (TfrmChild::*handler)()) {
    item = Menus.mnuChImageTypeDD->addAction(caption);
    // The checked state is not kept here. Each time the submenu opens, mnuChImageTypeDDClick
    // passes the raster's pixel format to ImageTypeMenuShown.
    item->setCheckable(true);
    // An empty hint, as for the 16-bit item, leaves the item without a hint.
    if (*hint)
      SetHint(item, hint);
    connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  type(Menus.mnu1bit, "  &1-bit (2 Farben)", "In Bild mit 2 Farben umwandeln", &TfrmChild::mnu1bitClick);
  type(Menus.mnu4bit, "  &4-bit (VGA)", "In Bild mit 16 Farben umwandeln", &TfrmChild::mnu4bitClick);
  type(Menus.mnu8bit, "  &8-bit (256 Farben)", "In Bild mit 256 Farben umwandeln", &TfrmChild::mnu8bitClick);
  type(Menus.mnu15bit, "1&5-bit", "In 15-bit Bild umwandeln", &TfrmChild::mnu15bitClick);
  type(Menus.mnu16bit, "1&6-bit", "", &TfrmChild::mnu16bitClick);
  type(Menus.mnu24bit, "&24-bit (RGB)", "In 24-bit Bild umwandeln", &TfrmChild::mnu24bitClick);
  type(Menus.mnu32bit, "&32-bit (CMYK)", "In 32-bit Bild umwandeln (Bei JPEG's nicht möglich)",
       &TfrmChild::mnu32bitClick);
  // aboutToShow fires on every opening, so the ticks follow format changes made through undo or
  // dialogs as well as through this menu.
  connect(Menus.mnuChImageTypeDD, &QMenu::aboutToShow, this, [this] { mnuChImageTypeDDClick(); });
}

// The format is read from FBitmap itself, not from FImageType, so the ticks show what the raster
// currently holds.
void TfrmChild::mnuChImageTypeDDClick() {
  Menus.ImageTypeMenuShown(FBitmap->PixelFormat());
}

} // namespace tessaro
