// The document window: hints across activation, undo and redo of canvas
// changes, the close query, restore from the file, the size warning and the
// Datei menu states.
#include "core/BmpFile.h"
#include "core/Canvas.h"
#include "document/UnNewImage.h"
#include "files/dialogs/UnJPEGCompression.h"
#include "frame_fixture.h"

#include "../common/MenuText.h"
#include "../common/TestUtil.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <filesystem>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// Creates a document the way the new-image dialog's OK button does, with the dialog's preset
// values, then flushes so that checks made right after it, such as which document is active, see
// the state after the dialog's work has settled.
TfrmChild *NewImage(TfrmMain &frame) {
  TfrmNewImage dlg(frame);
  TfrmChild *child = dlg.BitBtnOKClick();
  Flush();
  return child;
}

// A change through the canvas, preceded by its undo step.
void DrawBox(TfrmChild *doc, const std::string &caption, TColor color, int x) {
  // The undo step comes before the drawing, so its snapshot holds the picture without the box and
  // undoing brings back the pixels under it. If the step fails, the ASSERT returns from DrawBox
  // before anything is drawn.
  ASSERT_TRUE(doc->AddUndoStep(caption));
  TCanvas &c = doc->Bitmap().Canvas();
  c.Pen.Color = color;
  c.Brush.Color = color;
  // Pen and brush share the colour, so the box is solid. With x = 0 it covers 0..20 by 10..30,
  // which includes the pixel (5, 15) the tests read. With x = 50 it covers (55, 15).
  c.Rectangle(x, 10, x + 20, 30);
}

// The hint of the frame's shared undo button, which names the active document's next undo step in
// brackets and is plain when there is none.
QString UndoHint(TfrmMain &f) {
  return Hint(f.Standard().TBUndo);
}
QString RedoHint(TfrmMain &f) {
  return Hint(f.Standard().TBReUndo);
}

using ChildDocument = FrameTest;

// One history per document: the frame's buttons show the hints of whichever document is active,
// and each document's own menu and popup items agree with them.
TEST_F(ChildDocument, EachDocumentKeepsItsOwnHints) {
  TfrmChild *a = First();
  DrawBox(a, "Linie", clRed, 5);
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig (Linie)");
  EXPECT_EQ(Hint(a->Menus.mnuUndo), "Rückgängig (Linie)");
  EXPECT_EQ(Hint(a->Menus.ppMnuUndo), "Rückgängig (Linie)");
  EXPECT_TRUE(a->Modified());

  // The new document becomes active and has no steps, so both frame hints fall back to their plain
  // texts although the first document still has "Linie".
  TfrmChild *b = NewImage(*Frame);
  ASSERT_EQ(Frame->DocumentList().ActiveChild(), b);
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig");
  EXPECT_EQ(RedoHint(*Frame), "Wiederherstellen");
  DrawBox(b, "Rechteck", clBlue, 5);
  // Undoing moves "Rechteck" to the redo side, so the redo hint names it and the undo hint is
  // plain again.
  ASSERT_TRUE(b->UndoStep());
  EXPECT_EQ(RedoHint(*Frame), "Wiederherstellen (Rechteck)");

  // Activating a document refreshes the frame's hints from that document's own history, not from
  // the one shown before.
  Activate(a);
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig (Linie)");
  EXPECT_EQ(RedoHint(*Frame), "Wiederherstellen");
  Activate(b);
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig");
  EXPECT_EQ(RedoHint(*Frame), "Wiederherstellen (Rechteck)");
  EXPECT_EQ(Hint(b->Menus.mnuReUndo), "Wiederherstellen (Rechteck)");
  EXPECT_EQ(Hint(b->Menus.ppMnuRedo), "Wiederherstellen (Rechteck)");
}

TEST_F(ChildDocument, UndoAndRedoOfCanvasChangesThroughTheButtons) {
  TfrmChild *doc = First();
  ResetBeepCount();
  // With an empty history each button only beeps. Two clicks give a count of 2, and the document
  // stays unmodified.
  Frame->Standard().TBUndo->click(); // nothing to undo yet
  Frame->Standard().TBReUndo->click();
  EXPECT_EQ(BeepCount(), 2);
  EXPECT_FALSE(doc->Modified());

  DrawBox(doc, "A", clRed, 0);
  DrawBox(doc, "B", clBlue, 50);
  EXPECT_EQ(doc->Bitmap().GetPixel(55, 15), clBlue);
  // Undoing B brings back the white paper under its box at x 50, while A's red box at x 0 stays.
  Frame->Standard().TBUndo->click();
  EXPECT_EQ(doc->Bitmap().GetPixel(55, 15), clWhite);
  EXPECT_EQ(doc->Bitmap().GetPixel(5, 15), clRed);
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig (A)");
  EXPECT_EQ(RedoHint(*Frame), "Wiederherstellen (B)");
  // Undo writes a snapshot of the state it leaves so that redo can bring it back. The test expects
  // it as file 3 in the document's cache folder, after the snapshots of A and B.
  EXPECT_TRUE(fs::exists(doc->CacheDir() + "/3.bmp"));
  Frame->Standard().TBReUndo->click();
  EXPECT_EQ(doc->Bitmap().GetPixel(55, 15), clBlue);
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig (B)");
  EXPECT_EQ(RedoHint(*Frame), "Wiederherstellen");
  ResetBeepCount();
  // At the end of the redo history a further redo only beeps once.
  Frame->Standard().TBReUndo->click();
  EXPECT_EQ(BeepCount(), 1);
  // The menu item does the same as the button.
  doc->Menus.mnuUndo->trigger();
  EXPECT_EQ(doc->Bitmap().GetPixel(55, 15), clWhite);
  EXPECT_EQ(doc->Undo().UndoIndex(), 0);
}

// An undo brings back more than pixels. The stored pixel format, the document's image type and
// status panel 8 all return to 24-bit.
TEST_F(ChildDocument, UndoBringsBackTheFormatAndStatus) {
  TfrmChild *doc = First();
  ASSERT_TRUE(doc->AddUndoStep("Bildart in 4-bit ändern"));
  doc->Bitmap().SetPixelFormat(pf4bit);
  doc->SetImageType(pf4bit);
  // FormActivate refreshes the status bar, so panel 8 shows the new 4-bit type before the undo is
  // tested.
  doc->FormActivate();
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), "4-bit");
  // Zoom 200 is set before the undo. The restored 400-pixel-wide raster must be shown at 400 ×
  // 200% = 800.
  Frame->Zoom().CBZoom->setEditText("200");
  ASSERT_TRUE(doc->UndoStep());
  EXPECT_EQ(doc->Bitmap().PixelFormat(), pf24bit);
  EXPECT_EQ(doc->ImageType(), pf24bit);
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), "24-bit");
  // The zoom is applied again to the restored raster.
  EXPECT_EQ(doc->Image->width(), 800);
}

TEST_F(ChildDocument, CloseQueryAnswers) {
  // Unchanged documents close without a question.
  TfrmChild *plain = NewImage(*Frame);
  // An unmodified document closes without a question, so no message is recorded.
  EXPECT_TRUE(CloseDocument(plain));
  EXPECT_TRUE(ShownMessages().empty());

  TfrmChild *doc = First();
  DrawBox(doc, "Linie", clRed, 0);
  TTempDir dir;
  int dialogs = 0;
  std::string preset;
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    ++dialogs;
    preset = name;
    name = dir.File("gesichert.bmp");
    return true;
  };

  // QueueAnswer gives the reply of the next message box. Cancel keeps the document, and the save
  // dialog is never opened.
  QueueAnswer(mrCancel);
  EXPECT_FALSE(CloseDocument(doc));
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Text, "Änderungen an \"Neu 1.bmp\" speichern?");
  EXPECT_EQ(ShownMessages()[0].Type, mtWarning);
  EXPECT_EQ(ShownMessages()[0].Buttons, mbYesNoCancel);
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_EQ(dialogs, 0);

  // Yes saves (asking for a name: the file does not exist yet), then closes.
  QueueAnswer(mrYes);
  EXPECT_TRUE(CloseDocument(doc));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(preset, "Neu 1");
  EXPECT_TRUE(Frame->DocumentList().Documents().empty());
  TBitmap written;
  ASSERT_TRUE(LoadBmpFile(dir.File("gesichert.bmp"), written));
  // The file that was written holds the red box and keeps the 24-bit format of the raster.
  EXPECT_EQ(written.GetPixel(5, 15), clRed);
  EXPECT_EQ(written.PixelFormat(), pf24bit);
}

TEST_F(ChildDocument, NoDiscardsAndAFailedSaveKeepsTheWindow) {
  TfrmChild *doc = First();
  DrawBox(doc, "Linie", clRed, 0);
  // Yes, but the save dialog is cancelled: the changes are not lost.
  Frame->Files().SaveDialogHook = [](std::string &) { return false; };
  QueueAnswer(mrYes);
  EXPECT_FALSE(CloseDocument(doc));
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_TRUE(doc->Modified());

  // No closes without saving. With no document left, both frame hints are plain.
  QueueAnswer(mrNo);
  EXPECT_TRUE(CloseDocument(doc));
  EXPECT_TRUE(Frame->DocumentList().Documents().empty());
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig");
  EXPECT_EQ(RedoHint(*Frame), "Wiederherstellen");
  // Its snapshots go with it.
  EXPECT_FALSE(fs::exists(CacheRootFolder() + "/100"));
  EXPECT_TRUE(fs::exists(CacheRootFolder()));
}

TEST_F(ChildDocument, FrameCloseAsksEveryDocumentFirst) {
  TfrmChild *a = First();
  TfrmChild *b = NewImage(*Frame);
  DrawBox(a, "A", clRed, 0);
  DrawBox(b, "B", clRed, 0);
  // A No for the first document does not close it at once. The later Cancel leaves both open, so
  // every document is asked before any of them goes.
  QueueAnswer(mrNo);
  QueueAnswer(mrCancel);
  EXPECT_FALSE(Frame->close());
  Flush();
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 2u);
  EXPECT_TRUE(fs::exists(CacheRootFolder()));
  ClearShownMessages();
  QueueAnswer(mrNo);
  QueueAnswer(mrNo);
  // Two Nos let the frame close. Exactly two messages show that closing the windows asks nothing
  // again, and the cache root is removed with the frame.
  EXPECT_TRUE(Frame->close());
  Flush();
  EXPECT_EQ(ShownMessages().size(), 2u); // no second question while the windows go
  EXPECT_FALSE(fs::exists(CacheRootFolder()));
}

TEST_F(ChildDocument, YesOnEveryDocumentSavesEachItsOwnPicture) {
  // The frame and "Alle Schließen" ask documents that are not the active
  // one: each answer must save the document it was asked about.
  TfrmChild *a = First();
  TfrmChild *b = NewImage(*Frame);
  DrawBox(a, "A", clRed, 0);
  DrawBox(b, "B", clBlue, 0);
  ASSERT_EQ(Frame->DocumentList().ActiveChild(), b);
  TTempDir dir;
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    // The hook names each file after its preset, so "Neu 1" is written to "Neu 1.bmp" and each
    // file shows which document it was saved from.
    name = dir.File(name + ".bmp");
    return true;
  };
  QueueAnswer(mrYes);
  QueueAnswer(mrYes);
  EXPECT_TRUE(Frame->close());
  Flush();
  ASSERT_EQ(ShownMessages().size(), 2u);
  // The questions come in document order, so "Neu 1" is asked first although "Neu 2" is active.
  EXPECT_EQ(ShownMessages()[0].Text, "Änderungen an \"Neu 1.bmp\" speichern?");
  EXPECT_EQ(ShownMessages()[1].Text, "Änderungen an \"Neu 2.bmp\" speichern?");
  TBitmap one, two;
  ASSERT_TRUE(LoadBmpFile(dir.File("Neu 1.bmp"), one));
  ASSERT_TRUE(LoadBmpFile(dir.File("Neu 2.bmp"), two));
  EXPECT_EQ(one.GetPixel(5, 15), clRed);
  EXPECT_EQ(two.GetPixel(5, 15), clBlue);
}

TEST_F(ChildDocument, SaveWritesBmpAndJpegOnlyThroughItsDialog) {
  TfrmChild *doc = First();
  DrawBox(doc, "Linie", clRed, 0);
  TTempDir dir;
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    name = dir.File("bild.jpg");
    return true;
  };
  // A JPEG name opens the quality dialog; cancelled, nothing is written.
  int dialogs = 0;
  // The hook cancels the JPEG quality dialog, which is opened only for a name ending in .jpg.
  Frame->Files().JPEGDialogHook = [&](TfrmJPEGCompression &dialog) {
    ++dialogs;
    dialog.BitBtnCancelClick();
  };
  // Save on a document without a file opens the save dialog, then the quality dialog. After the
  // cancel nothing is written, no error is shown, and caption and modified state are unchanged.
  doc->mnuSaveClick();
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(fs::exists(dir.File("bild.jpg")));
  EXPECT_TRUE(ShownMessages().empty());
  EXPECT_TRUE(doc->Modified());
  EXPECT_EQ(doc->Caption(), "Neu 1.bmp");

  Frame->Files().SaveDialogHook = [&](std::string &name) {
    name = dir.File("bild.bmp");
    return true;
  };
  doc->mnuSaveClick();
  EXPECT_TRUE(fs::exists(dir.File("bild.bmp")));
  EXPECT_FALSE(doc->Modified());
  // A successful save renames the caption after the file and clears the modified state.
  EXPECT_EQ(doc->Caption(), "bild.bmp");
  EXPECT_EQ(doc->FileName(), dir.File("bild.bmp"));
  // The file exists now: "Speichern" writes it without asking.
  Frame->Files().SaveDialogHook = [](std::string &) -> bool { throw std::logic_error("asked"); };
  DrawBox(doc, "Linie", clBlue, 0);
  // The hook throws if called, so no exception proves that Save on an existing file writes it
  // directly without a dialog.
  EXPECT_NO_THROW(doc->mnuSaveClick());
  TBitmap written;
  ASSERT_TRUE(LoadBmpFile(dir.File("bild.bmp"), written));
  EXPECT_EQ(written.GetPixel(5, 15), clBlue);
}

TEST_F(ChildDocument, SaveWritesTheDocumentsImageType) {
  TfrmNewImage dlg(*Frame);
  dlg.CBPixelFormat->setCurrentIndex(1); // 4-bit
  TfrmChild *doc = dlg.BitBtnOKClick();
  Flush();
  // A step that works in 24 bits left the raster there.
  doc->Bitmap().SetPixelFormat(pf24bit);
  doc->Bitmap().SetPixel(1, 1, RGB(10, 200, 30));
  TTempDir dir;
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    name = dir.File("vga.bmp");
    return true;
  };
  // The file is written in the document's image type, 4-bit, while the document's raster stays
  // 24-bit with its pixel untouched.
  ASSERT_TRUE(Frame->Files().SaveDocument(*doc, doc->FileName(), true));
  TBitmap written;
  ASSERT_TRUE(LoadBmpFile(dir.File("vga.bmp"), written));
  EXPECT_EQ(written.PixelFormat(), pf4bit);
  EXPECT_EQ(doc->Bitmap().PixelFormat(), pf24bit);
  EXPECT_EQ(doc->Bitmap().GetPixel(1, 1), RGB(10, 200, 30));
}

TEST_F(ChildDocument, FileMenuStates) {
  TfrmChild *doc = First();
  // mnuMainFileClick recomputes the item states, so it is called again before each check. Without
  // a file, Save As and Restore are disabled. Once an existing file name is set they are enabled,
  // and read-only disables Save.
  doc->mnuMainFileClick();
  EXPECT_TRUE(doc->Menus.mnuSave->isEnabled());
  EXPECT_FALSE(doc->Menus.mnuSaveAs->isEnabled());
  EXPECT_FALSE(doc->Menus.mnuRestore->isEnabled());
  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(doc->Bitmap(), dir.File("x.bmp")));
  doc->SetFileName(dir.File("x.bmp"));
  doc->mnuMainFileClick();
  EXPECT_TRUE(doc->Menus.mnuSaveAs->isEnabled());
  EXPECT_TRUE(doc->Menus.mnuRestore->isEnabled());
  doc->SetReadOnly(true);
  doc->mnuMainFileClick();
  EXPECT_FALSE(doc->Menus.mnuSave->isEnabled());
}

TEST_F(ChildDocument, RestoreReadsTheFileBack) {
  TfrmChild *doc = First();
  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(doc->Bitmap(), dir.File("r.bmp")));
  doc->SetFileName(dir.File("r.bmp"));
  DrawBox(doc, "Linie", clRed, 0);

  // No leaves the picture as it is, so the red box remains.
  QueueAnswer(mrNo);
  doc->mnuRestoreClick();
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Text,
            "Soll das Bild seit dem letzten Speichern wiederhergestellt werden?\r\r"
            "Warnung:\rNicht mit dem Hintergrund verbundene Objekte werden ebenfalls "
            "entfernt!");
  EXPECT_EQ(ShownMessages()[0].Type, mtConfirmation);
  EXPECT_EQ(ShownMessages()[0].Buttons, mbYesNo);
  EXPECT_EQ(doc->Bitmap().GetPixel(5, 15), clRed);

  ResetBeepCount();
  QueueAnswer(mrYes);
  // Zoom 50 is set before the restore, and the restored raster is shown at 400 × 50% = 200 pixels
  // wide.
  Frame->Zoom().CBZoom->setEditText("50");
  doc->mnuRestoreClick();
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(doc->Bitmap().GetPixel(5, 15), clWhite);
  EXPECT_FALSE(doc->Modified());
  // The restore is recorded as an undo step named "Wiederherstellen". That is why the undo below
  // brings the red box back.
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig (Wiederherstellen)");
  EXPECT_EQ(doc->Image->width(), 200);
  // The restore itself can be undone.
  ASSERT_TRUE(doc->UndoStep());
  EXPECT_EQ(doc->Bitmap().GetPixel(5, 15), clRed);
}

TEST_F(ChildDocument, RestoreOfAnUnreadableFileChangesNothing) {
  TfrmChild *doc = First();
  TTempDir dir;
  {
    // The file starts like a bitmap but cannot be read as one.
    FILE *f = fopen(dir.File("bad.bmp").c_str(), "wb");
    fputs("BM-nonsense", f);
    fclose(f);
  }
  doc->SetFileName(dir.File("bad.bmp"));
  DrawBox(doc, "Linie", clRed, 0);
  const int index = doc->Undo().UndoIndex();
  QueueAnswer(mrYes);
  doc->mnuRestoreClick();
  // The confirmation comes first and the error second. The unchanged undo index shows that no step
  // was recorded for the failed restore.
  ASSERT_EQ(ShownMessages().size(), 2u);
  EXPECT_EQ(ShownMessages()[1].Type, mtError);
  EXPECT_EQ(doc->Bitmap().GetPixel(5, 15), clRed);
  EXPECT_EQ(doc->Undo().UndoIndex(), index);
  EXPECT_TRUE(doc->Modified());
}

TEST_F(ChildDocument, LostCacheFolderStopsTheStepWithAMessage) {
  TfrmChild *doc = First();
  DrawBox(doc, "A", clRed, 0);
  std::error_code ec;
  // Deleting the whole cache root leaves no folder for snapshots, so the next step cannot be
  // saved.
  fs::remove_all(CacheRootFolder(), ec);
  ClearShownMessages();
  // The failed step shows one error. The history keeps A as its last step, as the unchanged hint
  // shows.
  EXPECT_FALSE(doc->AddUndoStep("B"));
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Type, mtError);
  EXPECT_EQ(doc->Undo().UndoIndex(), 0);
  EXPECT_EQ(UndoHint(*Frame), "Rückgängig (A)");
  // Undo needs a snapshot of the state it leaves: it stops as well.
  Frame->Standard().TBUndo->click();
  EXPECT_EQ(doc->Bitmap().GetPixel(5, 15), clRed);
  EXPECT_EQ(doc->Undo().UndoIndex(), 0);
}

TEST_F(ChildDocument, BeendenClosesTheFrameWithTheQuestion) {
  DrawBox(First(), "A", clRed, 0);
  QueueAnswer(mrNo);
  // Clicked in the open menu: the menu outlives its own click, although
  // closing the frame frees the document that owns it.
  QPointer<QMenu> menu = First()->Menus.mnuMainFile;
  menu->popup(QPoint(0, 0));
  Flush();
  // The click goes to the centre of the "Beenden" item inside the open menu.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(First()->Menus.mnuEnd).center());
  // Right after the click the menu still exists. It is gone only after the queued events run, when
  // the frame's close has freed the document.
  EXPECT_FALSE(menu.isNull());
  Flush();
  EXPECT_TRUE(menu.isNull());
  EXPECT_FALSE(Frame->isVisible());
  EXPECT_EQ(ShownMessages().size(), 1u);
  EXPECT_FALSE(fs::exists(CacheRootFolder()));
}

TEST_F(ChildDocument, SizeWarningForDimensionedImages) {
  TfrmChild *doc = First();
  // A document that is not dimensioned may be resized without a question.
  EXPECT_TRUE(doc->AskResizeDimensioned());
  EXPECT_TRUE(ShownMessages().empty());
  doc->SetDimensioned(true);
  EXPECT_FALSE(doc->AskResizeDimensioned()); // the default button is No
  ASSERT_EQ(ShownMessages().size(), 1u);
  const TShownMessage &m = ShownMessages()[0];
  EXPECT_EQ(m.Caption, "!!! WARNUNG: Bild wurde bemaßt !!!");
  EXPECT_EQ(m.Text,
            "Das Bild wurde bemaßt!\rWenn du jetzt die Bildgröße änderst, stimmen die Maße nicht mehr!\r\r"
            "Soll die Bildgröße trotzdem geändert werden?");
  EXPECT_EQ(m.Type, mtWarning);
  EXPECT_EQ(m.Buttons, mbYesNo);
  EXPECT_EQ(m.DefaultButton, unsigned(mbNo));
  QueueAnswer(mrYes);
  EXPECT_TRUE(doc->AskResizeDimensioned());
}

TEST_F(ChildDocument, MenuBarCaptionsAndShortcuts) {
  TfrmChild *doc = First();
  // Each action's text is taken through Plain, and a separator becomes "-", so the lists compare
  // the menus as they read.
  auto captions = [](QMenu *m) {
    QStringList l;
    for (QAction *a : m->actions())
      l << (a->isSeparator() ? "-" : Plain(a->text()));
    return l;
  };
  EXPECT_EQ(
      captions(doc->Menus.mnuMainFile),
      (QStringList{"Neu...", "Neu aus Zwischenablage", "Öffnen...", "-", "Speichern", "Speichern unter...",
                   "Wiederherstellen", "-", "Seitenansicht...", "Seite einrichten...", "Drucken...",
                   "Drucker einrichten...", "-", "Eigenschaften...", "-", "Beenden"}));
  EXPECT_EQ(captions(doc->Menus.mnuMainEdit),
            (QStringList{"Rückgängig", "Wiederherstellen", "-", "Ausschneiden", "Kopieren", "Einfügen",
                         "Zwischenablage leeren"}));
  EXPECT_EQ(captions(doc->Menus.PopupMenuChild),
            (QStringList{"Rückgängig", "Wiederhertellen", "-", "Ausschneiden", "Kopieren", "Einfügen"}));
  EXPECT_EQ(captions(doc->Menus.mnuChImageTypeDD),
            (QStringList{"  1-bit (2 Farben)", "  4-bit (VGA)", "  8-bit (256 Farben)", "15-bit", "16-bit",
                         "24-bit (RGB)", "32-bit (CMYK)"}));
  EXPECT_EQ(doc->Menus.mnuNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(doc->Menus.mnuSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(doc->Menus.mnuPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_EQ(doc->Menus.mnuProperties->shortcut(), QKeySequence(Qt::Key_F11));
  EXPECT_EQ(doc->Menus.mnuUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(doc->Menus.mnuReUndo->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Z));
  EXPECT_EQ(doc->Menus.mnuCut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
  EXPECT_EQ(doc->Menus.mnuEnd->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
  // The image type menu ticks the raster's own format.
  doc->Bitmap().SetPixelFormat(pf8bit);
  doc->mnuChImageTypeDDClick();
  EXPECT_TRUE(doc->Menus.mnu8bit->isChecked());
  EXPECT_FALSE(doc->Menus.mnu24bit->isChecked());
  // Commands of later parts are there but not yet usable.
  EXPECT_TRUE(doc->Menus.mnuPrint->isEnabled());
  EXPECT_FALSE(doc->Menus.mnuPrinterSetup->isEnabled());
  EXPECT_TRUE(doc->Menus.mnuUndo->isEnabled());
}

} // namespace
} // namespace tessaro::test
