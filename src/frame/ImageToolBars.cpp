// The bars of the image commands: buttons that forward to the active
// document's "Bild" menu.
#include "frame/ImageToolBars.h"

#include "document/UnChild.h"
#include "frame/ActiveDocument.h"
#include "frame/FrameWidgets.h"
#include "frame/ImageToolGlyphs.h"
#include "platform/Beep.h"
#include "platform/Hints.h"

#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

// The window becomes the QObject parent, so Qt deletes this object along with it; window and
// documents are held by reference and must outlive it.
TImageBars::TImageBars(QMainWindow &window, const TActiveDocument &documents)
    : QObject(&window), FWindow(window), FDocuments(documents) {}

// Must run before CreateButtons, which reads these three pointers. Each bar is appended to the
// window in call order, and QMainWindow::saveState and restoreState tell the bars apart by the
// object names set here.
void TImageBars::CreateBars() {
  ToolBarEdit = FWindow.addToolBar("Bearbeiten ");
  ToolBarEdit->setObjectName("ToolBarEdit");
  ToolBarEffects = FWindow.addToolBar("Effekte");
  ToolBarEffects->setObjectName("ToolBarEffects");
  ToolBarLayers = FWindow.addToolBar("Farbkanäle");
  ToolBarLayers->setObjectName("ToolBarLayers");
}

// Fills each pointer in Buttons through the reference the helper takes, and puts the buttons on
// their bar in call order; separators split each bar into groups.
void TImageBars::CreateButtons() {
  TImageToolButtons &b = Buttons;
  // A button that runs the active document's menu item.
  auto button = [this](QToolBar *bar, QToolButton *&tb, const char *name, const char *hint, TImageGlyph glyph,
                       QAction *TChildMenus::*item) {
    // The hints hold umlauts and the degree sign, so they are decoded as UTF-8.
    tb = MakeButton(bar, QString::fromUtf8(hint), ImageGlyphIcon(glyph));
    tb->setObjectName(name);
    // With this as the context object, Qt drops the connection when this object is deleted.
    connect(tb, &QToolButton::clicked, this, [this, item] {
      // The active document is looked up at each click, not when the button is made, so the button
      // acts on whichever document is active at that moment. item points to a QAction member of
      // TChildMenus, and going through it triggers that document's own menu action.
      if (TfrmChild *doc = FDocuments.ActiveChild())
        (doc->Menus.*item)->trigger();
      else
        Beep();
    });
  };
  using G = TImageGlyph;
  QToolBar *edit = ToolBarEdit;
  // Each call names the field to fill, the object name, the hint, the picture and the menu item to
  // fire; this one stores its button in TBResizeImage and on a click triggers the active
  // document's mnuSizeImage.
  button(edit, b.TBResizeImage, "TBResizeImage", "Bildgröße ändern", G::ResizeImage,
         &TChildMenus::mnuSizeImage);
  button(edit, b.TBResizePaper, "TBResizePaper", "Papiergröße ändern", G::ResizePaper,
         &TChildMenus::mnuSizePaper);
  edit->addSeparator();
  button(edit, b.TBRotateLeft, "TBRotateLeft", "Links drehen (90°)", G::RotateLeft,
         &TChildMenus::mnuRotateLeft);
  button(edit, b.TBRotateRight, "TBRotateRight", "Rechts drehen (90°)", G::RotateRight,
         &TChildMenus::mnuRotateRight);
  button(edit, b.TBRotateFree, "TBRotateFree", "Frei drehen", G::RotateFree, &TChildMenus::mnuRotateFree);
  edit->addSeparator();
  button(edit, b.TBReflectHor, "TBReflectHor", "Horizontal spiegeln", G::ReflectHor,
         &TChildMenus::mnuFlipHor);
  button(edit, b.TBReflectVert, "TBReflectVert", "Vertikal spiegeln", G::ReflectVert,
         &TChildMenus::mnuFlipVert);
  button(edit, b.TBSkew, "TBSkew", "Verzerren", G::Skew, &TChildMenus::mnuSkew);

  // The effects bar uses the same pattern: the field, hint, glyph and menu item in each call
  // belong together, so a new button needs all four changed in step.
  QToolBar *fx = ToolBarEffects;
  button(fx, b.TBGrayScale, "TBGrayScale", "In Gaustufen umwandeln", G::GrayScale,
         &TChildMenus::mnuGrayScale);
  button(fx, b.TBInvert, "TBInvert", "Invertieren", G::Invert, &TChildMenus::mnuInvert);
  fx->addSeparator();
  button(fx, b.TBReplaceColors, "TBReplaceColors", "Farben ersetzen", G::ReplaceColors,
         &TChildMenus::mnuReplaceColors);
  button(fx, b.TBIntensity, "TBIntensity", "Farbton", G::Intensity, &TChildMenus::mnuIntesity);
  fx->addSeparator();
  button(fx, b.TBLightLighter, "TBLightLighter", "Eine Stufe heller", G::Lighter, &TChildMenus::mnuLighter);
  button(fx, b.TBLightDarker, "TBLightDarker", "Eine Stufe dunkler", G::Darker, &TChildMenus::mnuDarker);
  button(fx, b.TBLight, "TBLight", "Helligkeit", G::Light, &TChildMenus::mnuSetLight);
  fx->addSeparator();
  button(fx, b.TBContrastMore, "TBContrastMore", "Mehr Kontrast", G::ContrastMore,
         &TChildMenus::mnuMoreContrast);
  button(fx, b.TBContrastLess, "TBContrastLess", "Weniger Kontrast", G::ContrastLess,
         &TChildMenus::mnuLessContrast);
  button(fx, b.TBContrast, "TBContrast", "Kontrast", G::Contrast, &TChildMenus::mnuSetContrast);
  fx->addSeparator();
  button(fx, b.TBSmootColors, "TBSmootColors", "Farverlauf", G::SmoothColors, &TChildMenus::mnuSmoothColors);
  button(fx, b.TBFrostedGlass, "TBFrostedGlass", "Milchglas Effekt", G::FrostedGlass,
         &TChildMenus::mnuFrostedGlass);
  button(fx, b.TBBlur, "TBBlur", "Blur (Bild unscharf machen)", G::Blur, &TChildMenus::mnuBlur);
  button(fx, b.TBChPalette, "TBChPalette", "Palette ändern (Ermöglicht unbegrenzte Spezialeffekte)",
         G::ChPalette, &TChildMenus::mnuChPalette);

  // Going by the hints, the separators group this bar into turning one channel grey, keeping only
  // one channel, and dropping one channel.
  QToolBar *ch = ToolBarLayers;
  button(ch, b.TBGrayscaleRed, "TBGrayscaleRed", "Rot in Grau umwandeln", G::GrayRed,
         &TChildMenus::mnuGrayScaleRed);
  button(ch, b.TBGrayscaleGreen, "TBGrayscaleGreen", "Grün in Grau umwandeln", G::GrayGreen,
         &TChildMenus::mnuGrayScaleGreen);
  button(ch, b.TBGrayScaleBlue, "TBGrayScaleBlue", "Blau in Grau umwandeln", G::GrayBlue,
         &TChildMenus::mnuGrayScaleBlue);
  ch->addSeparator();
  button(ch, b.TBRedLayer, "TBRedLayer", "Roter Farbkanal", G::OnlyRed, &TChildMenus::mnuOnlyRedLayer);
  button(ch, b.TBGreenLayer, "TBGreenLayer", "Grüner Farbkanal", G::OnlyGreen,
         &TChildMenus::mnuOnlyGreenLayer);
  button(ch, b.TBBlueLayer, "TBBlueLayer", "Blauer Farbkanal", G::OnlyBlue, &TChildMenus::mnuOnlyBlueLayer);
  ch->addSeparator();
  button(ch, b.TBWithoutRed, "TBWithoutRed", "Ohne Rot", G::WithoutRed, &TChildMenus::mnuWithoutRed);
  button(ch, b.TBWithoutGreen, "TBWithoutGreen", "Ohne Grün", G::WithoutGreen, &TChildMenus::mnuWithoutGreen);
  button(ch, b.TBWithoutBlue, "TBWithoutBlue", "Ohne Blau", G::WithoutBlue, &TChildMenus::mnuWithoutBlue);
}

} // namespace tessaro
