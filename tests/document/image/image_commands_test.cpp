// The one-click commands of the "Bild" menu and the frame's buttons: each
// command on each pixel format with its undo caption and the dispatcher's
// order (a 24-bit snapshot, the raster back in its own format), the channel
// split into three documents, and a document that stays whole while an
// operation runs.
#include "image_fixture.h"

#include "../../common/MenuText.h"

#include "core/Hooks.h"
#include "ops/LUMGraphics.h"
#include "platform/HelpJump.h"

#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <map>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// One row per one-click command. The item and button are pointers to members, so one row reaches
// the menu of whichever document is active and the frame's button. Caption is the expected hint
// and undo caption. Reference is run by the test itself to get the expected pixels, and its false
// result fails the case.
struct TCommandCase {
  QAction *TChildMenus::*Item;
  QToolButton *TImageToolButtons::*Button; // null where only the menu has it
  const char *Caption;
  bool (*Reference)(TBitmap *);
};

// Twenty commands, each with the fixed arguments the dispatcher is expected to pass. Only the 180°
// turn has no button. The left turn's reference is a half turn followed by a right quarter turn,
// which gives the same pixels.
const TCommandCase Commands[] = {
    {&TChildMenus::mnuInvert, &TImageToolButtons::TBInvert, "Invertieren", InvertBitmap},
    {&TChildMenus::mnuGrayScale, &TImageToolButtons::TBGrayScale, "In Graustufen umwandeln",
     [](TBitmap *b) { return GrayScaleBitmap(b, 7); }},
    {&TChildMenus::mnuLighter, &TImageToolButtons::TBLightLighter, "Bild heller machen",
     [](TBitmap *b) { return LightenBitmap(b, 5); }},
    {&TChildMenus::mnuDarker, &TImageToolButtons::TBLightDarker, "Bild dunkler machen",
     [](TBitmap *b) { return DarkenBitmap(b, 5); }},
    {&TChildMenus::mnuMoreContrast, &TImageToolButtons::TBContrastMore, "Mehr Kontrast",
     [](TBitmap *b) { return ContrastBitmap(b, 5); }},
    {&TChildMenus::mnuLessContrast, &TImageToolButtons::TBContrastLess, "Weniger Kontrast",
     [](TBitmap *b) { return ContrastBitmap(b, -5); }},
    {&TChildMenus::mnuRotateLeft, &TImageToolButtons::TBRotateLeft, "270° drehen",
     [](TBitmap *b) { return Rotate180(b) && Rotate90(b); }},
    {&TChildMenus::mnuRotateRight, &TImageToolButtons::TBRotateRight, "90° drehen", Rotate90},
    {&TChildMenus::mnuRotate180, nullptr, "180° drehen", Rotate180},
    {&TChildMenus::mnuFlipHor, &TImageToolButtons::TBReflectHor, "Horizontal spiegeln", FlipHorizontal},
    {&TChildMenus::mnuFlipVert, &TImageToolButtons::TBReflectVert, "Vertikal spiegeln", FlipVertical},
    {&TChildMenus::mnuGrayScaleRed, &TImageToolButtons::TBGrayscaleRed, "Rot in Graustufen umwandeln",
     [](TBitmap *b) { return GrayScaleBitmap(b, 1); }},
    {&TChildMenus::mnuGrayScaleBlue, &TImageToolButtons::TBGrayScaleBlue, "Blau in Graustufen umwandeln",
     [](TBitmap *b) { return GrayScaleBitmap(b, 2); }},
    {&TChildMenus::mnuGrayScaleGreen, &TImageToolButtons::TBGrayscaleGreen, "Grün in Graustufen umwandeln",
     [](TBitmap *b) { return GrayScaleBitmap(b, 4); }},
    {&TChildMenus::mnuOnlyRedLayer, &TImageToolButtons::TBRedLayer, "Nur roten Kanal anzeigen", KeepRedOnly},
    {&TChildMenus::mnuOnlyBlueLayer, &TImageToolButtons::TBBlueLayer, "Nur blauen Kanal anzeigen",
     KeepBlueOnly},
    {&TChildMenus::mnuOnlyGreenLayer, &TImageToolButtons::TBGreenLayer, "Nur Grünen Kanal anzeigen",
     KeepGreenOnly},
    {&TChildMenus::mnuWithoutRed, &TImageToolButtons::TBWithoutRed, "Roten Kanal entfernen", RemoveRed},
    {&TChildMenus::mnuWithoutBlue, &TImageToolButtons::TBWithoutBlue, "Blauen Kanal entfernen", RemoveBlue},
    {&TChildMenus::mnuWithoutGreen, &TImageToolButtons::TBWithoutGreen, "Grünen Kanal entfernen",
     RemoveGreen},
};

using ImageCommands = ImageTest;

// Every command on every format: the dispatcher's result is the routine run
// on the 24-bit raster and converted back; undo restores the 24-bit
// snapshot with the colours the picture had.
TEST_F(ImageCommands, EveryCommandOnEveryPixelFormat) {
  const TBitmap picture = Pattern(7, 5);
  for (const TPixelFormat pf : AllFormats) {
    for (const TCommandCase &c : Commands) {
      SCOPED_TRACE(std::string(c.Caption) + " on " + PixelFormatName(pf));
      // Show assigns the pattern afresh in format pf, so each command starts from the same pixels
      // whatever the previous pass left.
      Show(picture, pf);
      const TBitmap before = Doc->Bitmap();
      // The expected result copies the dispatcher's order: convert to 24 bits, run the routine,
      // convert back to pf. On pf8bit, for example, the inverted 24-bit colours are quantised back
      // into 8 bits.
      TBitmap expected = InFormat(before, pf24bit);
      ASSERT_TRUE(c.Reference(&expected));
      expected.SetPixelFormat(pf);

      (Doc->Menus.*c.Item)->trigger();
      // Both the raster's format and the document's recorded type must come back as pf, not as the
      // 24 bits the routine worked in.
      EXPECT_EQ(Doc->Bitmap().PixelFormat(), pf);
      EXPECT_EQ(Doc->ImageType(), pf);
      EXPECT_TRUE(SameColors(Doc->Bitmap(), expected));
      // The caption is wrapped into the undo hint, e.g. "Rückgängig (Invertieren)". The toolbar
      // button and the menu item must carry the same hint.
      EXPECT_EQ(UndoHint(), QString("Rückgängig (") + QString::fromUtf8(c.Caption) + ")");
      EXPECT_EQ(Hint(Doc->Menus.mnuUndo), UndoHint());
      EXPECT_TRUE(Doc->Modified());

      // The snapshot was taken in 24 bits, so undo leaves a 24-bit raster even for a 1-bit
      // picture. That is why the check compares colours against before rather than stored values.
      ASSERT_TRUE(Doc->UndoStep());
      EXPECT_EQ(Doc->Bitmap().PixelFormat(), pf24bit);
      EXPECT_EQ(Doc->ImageType(), pf24bit);
      EXPECT_TRUE(SameColors(Doc->Bitmap(), before));
    }
  }
}

// Checks the "Bild" menu's order, including separators and submenu entries, that every plain item
// starts enabled, and each command's hint.
TEST_F(ImageCommands, MenuCaptionsAndHints) {
  // Separators become "-", so their positions are compared along with the captions.
  auto captions = [](const QMenu *m) {
    QStringList l;
    for (QAction *a : m->actions())
      l << (a->isSeparator() ? "-" : Plain(a->text()));
    return l;
  };
  EXPECT_EQ(captions(Doc->Menus.mnuMainImage), (QStringList{"Invertieren",
                                                            "In Graustufen umwandeln",
                                                            "-",
                                                            "Bild verzerren...",
                                                            "Farbton...",
                                                            "Farben ersetzen...",
                                                            "-",
                                                            "Größe ändern...",
                                                            "Papiergröße ändern...",
                                                            "-",
                                                            "Helligkeit",
                                                            "Kontrast",
                                                            "-",
                                                            "Drehen",
                                                            "Spiegeln",
                                                            "-",
                                                            "Effekte",
                                                            "Kanäle",
                                                            "-",
                                                            "Bildart ändern"}));
  // Submenus are keyed by their plain caption. A missing submenu gives an empty list through
  // operator[], so the comparison fails instead of crashing.
  std::map<QString, QStringList> sub;
  for (QAction *a : Doc->Menus.mnuMainImage->actions()) {
    if (a->menu()) {
      sub[Plain(a->text())] = captions(a->menu());
    } else if (!a->isSeparator()) {
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
  }
  EXPECT_EQ(sub["Helligkeit"], (QStringList{"Heller", "Dunkler", "Helligkeit einstellen..."}));
  EXPECT_EQ(sub["Kontrast"], (QStringList{"Mehr Kontrast", "Weniger Kontrast", "Kontrast einstellen..."}));
  EXPECT_EQ(sub["Drehen"], (QStringList{"90° Links", "90° Rechts", "180°", "-", "Frei drehen..."}));
  EXPECT_EQ(sub["Spiegeln"], (QStringList{"Horizontal spiegeln", "Vertikal spiegeln"}));
  EXPECT_EQ(sub["Effekte"],
            (QStringList{"Farbverlauf...", "Milchglaseffekt...", "Unschärfe...", "Palette ändern..."}));
  EXPECT_EQ(
      sub["Kanäle"],
      (QStringList{"Kanäle teilen", "-", "Roter Kanal in Grau umwandeln", "Grüner Kanal in Grau umwandeln",
                   "Blauer Kanal in Grau umwandeln", "-", "Roter Kanal anzeigen", "Grüner Kanal anzeigen",
                   "Blauer Kanal anzeigen", "-", "Rot entfernen", "Grün entfernen", "Blau entfernen"}));
  // The item hint is the bare caption, without the "Rückgängig" wrapper.
  for (const TCommandCase &c : Commands)
    EXPECT_EQ(Hint(Doc->Menus.*c.Item), QString::fromUtf8(c.Caption));
}

// The frame's buttons run the active document's items; without a document
// they beep.
TEST_F(ImageCommands, ToolbarButtonsForwardToTheActiveDocument) {
  const TBitmap picture = Pattern(6, 4);
  for (const TCommandCase &c : Commands) {
    // Rows whose command has no button (the 180° turn) are skipped.
    if (!c.Button)
      continue;
    SCOPED_TRACE(c.Caption);
    // Show defaults to 24 bits, so the reference can run straight on the picture with no
    // conversion, and pixels are compared exactly.
    Show(picture);
    TBitmap expected = picture;
    ASSERT_TRUE(c.Reference(&expected));
    (Frame->ImageBars().Buttons.*c.Button)->click();
    EXPECT_TRUE(SamePixels(Doc->Bitmap(), expected));
    EXPECT_EQ(UndoHint(), QString("Rückgängig (") + QString::fromUtf8(c.Caption) + ")");
    EXPECT_FALSE(Hint(Frame->ImageBars().Buttons.*c.Button).isEmpty());
  }
  // The dialog buttons open the document's dialogs.
  const std::pair<QToolButton * TImageToolButtons::*, QAction * TChildMenus::*> dialogs[] = {
      {&TImageToolButtons::TBResizeImage, &TChildMenus::mnuSizeImage},
      {&TImageToolButtons::TBResizePaper, &TChildMenus::mnuSizePaper},
      {&TImageToolButtons::TBRotateFree, &TChildMenus::mnuRotateFree},
      {&TImageToolButtons::TBSkew, &TChildMenus::mnuSkew},
      {&TImageToolButtons::TBReplaceColors, &TChildMenus::mnuReplaceColors},
      {&TImageToolButtons::TBIntensity, &TChildMenus::mnuIntesity},
      {&TImageToolButtons::TBLight, &TChildMenus::mnuSetLight},
      {&TImageToolButtons::TBContrast, &TChildMenus::mnuSetContrast},
      {&TImageToolButtons::TBSmootColors, &TChildMenus::mnuSmoothColors},
      {&TImageToolButtons::TBFrostedGlass, &TChildMenus::mnuFrostedGlass},
      {&TImageToolButtons::TBBlur, &TChildMenus::mnuBlur},
      {&TImageToolButtons::TBChPalette, &TChildMenus::mnuChPalette},
  };
  for (const auto &[button, item] : dialogs) {
    QString opened;
    // The runner replaces the dialog's modal run and only records the title, so a non-empty title
    // proves a dialog was opened.
    TOpDialog::SetRunner([&](TOpDialog &d) { opened = d.windowTitle(); });
    (Frame->ImageBars().Buttons.*button)->click();
    // The runner is cleared right after the click because it captures the loop-local opened by
    // reference, which dies at the end of the iteration.
    TOpDialog::SetRunner(nullptr);
    Flush();
    const QString menuText = (Doc->Menus.*item)->text();
    EXPECT_FALSE(opened.isEmpty()) << menuText.toStdString();
  }
  // Placement checks: one button each on the effects, layers and edit toolbars.
  EXPECT_EQ(Frame->ImageBars().Buttons.TBBlur->toolTip(), "Blur (Bild unscharf machen)");
  EXPECT_EQ(Frame->ImageBars().Buttons.TBGrayScale->parentWidget(), Frame->ImageBars().ToolBarEffects);
  EXPECT_EQ(Frame->ImageBars().Buttons.TBWithoutBlue->parentWidget(), Frame->ImageBars().ToolBarLayers);
  EXPECT_EQ(Frame->ImageBars().Buttons.TBSkew->parentWidget(), Frame->ImageBars().ToolBarEdit);

  // The document is closed so that no document remains for the buttons to forward to.
  Doc->SetModified(false);
  ASSERT_TRUE(CloseDocument(Doc));
  ASSERT_TRUE(Frame->DocumentList().Documents().empty());
  ResetBeepCount();
  Frame->ImageBars().Buttons.TBInvert->click();
  Frame->ImageBars().Buttons.TBBlur->click();
  // With no active document, a one-click button and a dialog button each beep once, giving two
  // beeps.
  EXPECT_EQ(BeepCount(), 2);
}

// A quarter turn swaps width and height; the zoom is applied again.
TEST_F(ImageCommands, QuarterTurnsKeepTheZoom) {
  // A 30 x 20 picture at 200 % shows as a 60 x 40 widget.
  Show(Pattern(30, 20));
  Frame->Zoom().CBZoom->setEditText("200 %");
  // After a right turn the raster is 20 wide and the widget 40 x 60. Turning left brings back 60 x
  // 40, and the zoom is still 200.
  Doc->Menus.mnuRotateRight->trigger();
  EXPECT_EQ(Doc->Bitmap().Width(), 20);
  EXPECT_EQ(Doc->Image->size(), QSize(40, 60));
  Doc->Menus.mnuRotateLeft->trigger();
  EXPECT_EQ(Doc->Image->size(), QSize(60, 40));
  EXPECT_EQ(Doc->Zoom(), 200);
}

TEST_F(ImageCommands, SplitIntoThreeChannelDocuments) {
  TTempDir dir;
  const TBitmap picture = Pattern(9, 6);
  Show(picture, pf8bit);
  // The source lives in a subfolder named "Bilder". The channel documents' names keep only the
  // base name "Haus" and end in ".bmp".
  Doc->SetFileName((dir.Path() / "Bilder" / "Haus.jpg").string());
  const TBitmap before = Doc->Bitmap();
  // The counter is read before the split so each new document's cache folder number can be checked
  // against it.
  const int documentNo = Frame->DocumentList().DocumentNo();
  Doc->Menus.mnuDevLayers->trigger();
  Flush();

  const std::vector<TfrmChild *> docs = Frame->DocumentList().Documents();
  // The source comes first, then red, green and blue, hence docs[i + 1].
  ASSERT_EQ(docs.size(), 4u);
  const struct {
    const char *Caption;
    bool (*Keep)(TBitmap *);
  } parts[] = {{"Haus [Roter Kanal].bmp", KeepRedOnly},
               {"Haus [Grüner Kanal].bmp", KeepGreenOnly},
               {"Haus [Blauer Kanal].bmp", KeepBlueOnly}};
  for (int i = 0; i < 3; ++i) {
    TfrmChild *d = docs[size_t(i + 1)];
    EXPECT_EQ(d->Caption(), QString::fromUtf8(parts[i].Caption));
    EXPECT_EQ(d->FileName(), parts[i].Caption);
    EXPECT_EQ(d->ImageType(), pf24bit);
    EXPECT_FALSE(d->Modified());
    EXPECT_FALSE(d->ReadOnly());
    EXPECT_EQ(d->Undo().UndoIndex(), -1);
    // The last component of the cache folder is the counter value at creation. Red gets
    // documentNo, green documentNo + 1, blue documentNo + 2.
    EXPECT_EQ(d->CacheDir().substr(d->CacheDir().rfind('/') + 1), std::to_string(documentNo + i));
    // The 8-bit source is widened to 24 bits before its channel is kept, matching the new
    // documents' pf24bit type.
    TBitmap expected = InFormat(before, pf24bit);
    parts[i].Keep(&expected);
    EXPECT_TRUE(SamePixels(d->Bitmap(), expected)) << parts[i].Caption;
  }
  // The split takes three numbers from the counter.
  EXPECT_EQ(Frame->DocumentList().DocumentNo(), documentNo + 3);
  // The source keeps its pixels and format and records nothing.
  EXPECT_TRUE(SamePixels(Doc->Bitmap(), before));
  // Equal palettes show the 8-bit source was never rewritten through 24 bits.
  EXPECT_EQ(Doc->Bitmap().Palette(), before.Palette());
  EXPECT_EQ(Doc->Undo().UndoIndex(), -1);
  EXPECT_EQ(Hint(Doc->Menus.mnuUndo), "Rückgängig");
}

// While an operation lets events in, nothing may change the raster under
// it or take the document away; the progress shows in the status bar.
TEST_F(ImageCommands, TheDocumentWaitsWhileAnOperationRuns) {
  Show(Pattern(50, 250));
  const TCoreHooks saved = CoreHooks();
  // Each flag starts at the value the test must not see, so the later checks prove the hook
  // actually ran and set them.
  bool tried = false, commandRan = true, undone = true, closable = true, progressShown = false;
  int dialogs = 0;
  TCoreHooks hooks = saved;
  // The hook stands in for event processing during the operation. The tried guard makes it act
  // only on the first call, since its own triggers may pump events again.
  hooks.ProcessMessages = [&] {
    if (tried)
      return;
    tried = true;
    progressShown = Frame->StatusBars().PBarStatus->isVisibleTo(Frame.get());
    const int steps = Doc->Undo().UndoIndex();
    // Five attempts follow: a command, undo, close query, a dialog by menu and a dialog by button.
    // Each is expected to be refused while the inversion runs.
    Doc->Menus.mnuRotateRight->trigger();
    commandRan = Doc->Undo().UndoIndex() != steps;
    undone = Doc->UndoStep();
    closable = Doc->FormCloseQuery();
    TOpDialog::SetRunner([&](TOpDialog &) { ++dialogs; });
    Doc->Menus.mnuBlur->trigger();
    Frame->ImageBars().Buttons.TBSkew->click();
    TOpDialog::SetRunner(nullptr);
    EXPECT_FALSE(Doc->Image->isEnabled());
  };
  SetCoreHooks(hooks);
  ResetBeepCount();
  // A zero delay shows the progress bar from the first row, so the hook can see it. The default of
  // 250 is put back afterwards.
  TfrmChild::ProgressDelayMs = 0; // shown from the first row on
  Doc->Menus.mnuInvert->trigger();
  TfrmChild::ProgressDelayMs = 250;
  SetCoreHooks(saved);
  EXPECT_TRUE(tried);
  EXPECT_FALSE(commandRan);
  EXPECT_FALSE(undone);
  EXPECT_FALSE(closable);
  EXPECT_EQ(dialogs, 0);
  // At least one beep for each of the five refused attempts.
  EXPECT_GE(BeepCount(), 5);
  EXPECT_TRUE(progressShown);
  // Once the operation ends, the bar is hidden, the image widget is enabled again, and the busy
  // flag is cleared.
  EXPECT_FALSE(Frame->StatusBars().PBarStatus->isVisibleTo(Frame.get()));
  EXPECT_TRUE(Doc->Image->isEnabled());
  EXPECT_FALSE(Doc->ImageBusy());
  // Only the inversion left a step; the rotation tried inside the hook recorded nothing.
  EXPECT_EQ(UndoHint(), "Rückgängig (Invertieren)");
}

// A short operation ends before its progress would show.
TEST_F(ImageCommands, AShortOperationShowsNoProgress) {
  Show(Pattern(50, 250));
  const TCoreHooks saved = CoreHooks();
  TCoreHooks hooks = saved;
  bool shown = false;
  // Records whether the bar was ever visible at any event pump during the run.
  hooks.ProcessMessages = [&] { shown = shown || Frame->StatusBars().PBarStatus->isVisibleTo(Frame.get()); };
  SetCoreHooks(hooks);
  // With the 250 ms delay restored, inverting 50 x 250 pixels ends before the bar would be shown.
  Doc->Menus.mnuInvert->trigger();
  SetCoreHooks(saved);
  EXPECT_FALSE(shown);
}

// An undo step that cannot be written stops the command before anything
// changes, also for a palette picture that went through 24 bits.
TEST_F(ImageCommands, ACommandWhoseUndoStepFailsChangesNothing) {
  // An 8-bit picture with its own palette, so a trip through 24 bits would change the palette and
  // be detectable.
  Doc->Bitmap().Assign(OwnPaletteImage());
  Doc->SetImageType(pf8bit);
  const TBitmap before = Doc->Bitmap();
  // A file where the cache folder should be: no snapshot can be written.
  fs::remove_all(Doc->CacheDir());
  std::ofstream(Doc->CacheDir()) << "x";
  ClearShownMessages();
  // Both a colour command and a geometric command are tried; each must stop before touching the
  // raster.
  Doc->Menus.mnuInvert->trigger();
  Doc->Menus.mnuRotateRight->trigger();
  // The blocking file is removed before the checks, so the cache path is free again whatever they
  // report.
  fs::remove(Doc->CacheDir());
  EXPECT_TRUE(SamePixels(Doc->Bitmap(), before));
  EXPECT_EQ(Doc->Bitmap().Palette(), before.Palette());
  EXPECT_EQ(Doc->Undo().UndoIndex(), -1);
  // The failure is reported to the user as a shown message rather than silently ignored.
  EXPECT_FALSE(ShownMessages().empty());
}

} // namespace
} // namespace tessaro::test
