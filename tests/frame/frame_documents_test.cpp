// The frame: counters and names of new documents, the start document, the
// menus it shows, the zoom list, the undo buttons and the cache at exit.
#include "controls/ColorPickCombo.h"
#include "core/BmpFile.h"
#include "document/UnNewImage.h"
#include "frame_fixture.h"

#include "../common/MenuText.h"
#include "../common/TestUtil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// Collects the top-level menu titles in menu bar order, each passed through Plain so they can be
// compared with bare strings.
QStringList MenuTitles(TfrmMain &frame) {
  QStringList titles;
  for (QAction *a : frame.menuBar()->actions())
    titles << Plain(a->text());
  return titles;
}

// Builds the new-image dialog on the stack and presses its OK action without showing it. The
// document it returns is the frame's new child, and the dialog is gone when this returns.
TfrmChild *NewImage(TfrmMain &frame) {
  TfrmNewImage dlg(frame);
  return dlg.BitBtnOKClick();
}

using FrameDocuments = FrameTest;

// The fixture's frame opens with exactly one document. That document takes caption number 1 and
// folder number 100. Both counters then point one past it: NewImageNo 2 and DocumentNo 101.
TEST_F(FrameDocuments, StartDocumentIsNeu1WithFolder100) {
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 1u);
  TfrmChild *doc = First();
  EXPECT_EQ(doc->Caption(), "Neu 1.bmp");
  EXPECT_EQ(doc->FileName(), "Neu 1.bmp");
  EXPECT_EQ(doc->Bitmap().Width(), 400);
  EXPECT_EQ(doc->Bitmap().Height(), 300);
  EXPECT_EQ(doc->Bitmap().PixelFormat(), pf24bit);
  EXPECT_EQ(doc->ImageType(), pf24bit);
  EXPECT_FALSE(doc->Modified());
  EXPECT_FALSE(doc->ReadOnly());
  EXPECT_EQ(doc->Zoom(), 100);
  EXPECT_EQ(doc->PaperColor(), clWhite);
  EXPECT_EQ(doc->MarkRect(), TRect(0, 0, 0, 0));
  EXPECT_EQ(doc->CacheDir(), CacheRootFolder() + "/100");
  // A document that was never changed has only its note in its folder.
  std::vector<std::string> files;
  // Lists the bare file names in the folder; only one entry is expected, so the unspecified
  // iteration order does not matter.
  for (const auto &e : fs::directory_iterator(doc->CacheDir()))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Info.txt"});
  // NewImageNo is the next "Neu N" number and DocumentNo the next cache folder number.
  EXPECT_EQ(Frame->DocumentList().NewImageNo, 2);
  EXPECT_EQ(Frame->DocumentList().DocumentNo(), 101);
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), doc);
}

// A new image raises both counters; an opened file raises only the folder number. Trace: start at
// 2/101, "Neu 2" takes 101 (3/102), the opened file takes 102 (3/103), "Neu 3" takes 103, ending
// at 4/104 with four documents.
TEST_F(FrameDocuments, CountersAcrossNewAndOpenedDocuments) {
  TfrmChild *second = NewImage(*Frame);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Caption(), "Neu 2.bmp");
  EXPECT_EQ(second->CacheDir(), CacheRootFolder() + "/101");

  // Opening a file raises only the folder number.
  TTempDir dir;
  // An 8-bit raster, so the image type and status panel 8 can be checked against something other
  // than the 24-bit default.
  TBitmap bmp(20, 10, pf8bit);
  ASSERT_TRUE(SaveBmpFile(bmp, dir.File("Bild.BMP")));
  TfrmChild *opened = Frame->Files().OpenPictureFile(dir.File("Bild.BMP"));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Caption(), "Bild.BMP");
  EXPECT_EQ(opened->FileName(), dir.File("Bild.BMP"));
  EXPECT_EQ(opened->ImageType(), pf8bit);
  EXPECT_FALSE(opened->Modified());
  EXPECT_EQ(opened->CacheDir(), CacheRootFolder() + "/102");
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), "8-bit");

  TfrmChild *third = NewImage(*Frame);
  EXPECT_EQ(third->Caption(), "Neu 3.bmp");
  EXPECT_EQ(third->CacheDir(), CacheRootFolder() + "/103");
  EXPECT_EQ(Frame->DocumentList().NewImageNo, 4);
  EXPECT_EQ(Frame->DocumentList().DocumentNo(), 104);
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 4u);
}

// A missing file fails without any message. A file with an unknown extension fails with exactly
// one message naming the path. A broken bitmap fails with a second message.
TEST_F(FrameDocuments, OpenRefusesMissingAndForeignFiles) {
  TTempDir dir;
  // The missing-file case must not reach the message queue, which the next check proves.
  EXPECT_EQ(Frame->Files().OpenPictureFile(dir.File("fehlt.bmp")), nullptr);
  EXPECT_TRUE(ShownMessages().empty());
  {
    FILE *f = fopen(dir.File("a.xyz").c_str(), "wb");
    fputs("x", f);
    fclose(f);
  }
  EXPECT_EQ(Frame->Files().OpenPictureFile(dir.File("a.xyz")), nullptr);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Text,
            QString::fromStdString("Datei \"" + dir.File("a.xyz") +
                                   "\" kann nicht geöffnet werden, da das Dateiformat "
                                   "von Tessaro nicht unterstützt wird!"));
  // A broken bitmap file: a German error, no half-made document.
  {
    // "BM" starts a bitmap header but the rest is too short to read, so the loader fails after
    // recognising the format.
    FILE *f = fopen(dir.File("kaputt.bmp").c_str(), "wb");
    fputs("BMxxxx", f);
    fclose(f);
  }
  EXPECT_EQ(Frame->Files().OpenPictureFile(dir.File("kaputt.bmp")), nullptr);
  // Pending events are run before counting, so a message raised through the event queue is seen
  // too.
  Flush();
  EXPECT_EQ(ShownMessages().size(), 2u);
  // The failed opens leave no document behind and use up no folder number: DocumentNo is still
  // 101.
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_EQ(Frame->DocumentList().DocumentNo(), 101);
}

TEST_F(FrameDocuments, ReadOnlyFileGetsMarkedCaption) {
  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(TBitmap(5, 5), dir.File("ro.bmp")));
  // Only the owner read bit remains, so the file cannot be written by its owner.
  fs::permissions(dir.File("ro.bmp"), fs::perms::owner_read);
  TfrmChild *doc = Frame->Files().OpenPictureFile(dir.File("ro.bmp"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Caption(), "ro.bmp (Schreibgeschützt)");
  EXPECT_TRUE(doc->ReadOnly());
  // The file keeps its flag, and "Speichern" asks for a name.
  EXPECT_EQ(fs::status(dir.File("ro.bmp")).permissions() & fs::perms::owner_write, fs::perms::none);
  int asked = 0;
  // Counts dialog calls and answers as a cancelled dialog, proving that "Speichern" on a read-only
  // document asks for a name.
  Frame->Files().SaveDialogHook = [&](std::string &) {
    ++asked;
    return false;
  };
  doc->mnuSaveClick();
  EXPECT_EQ(asked, 1);
  // The user picks the same file and confirms "überschreiben?": it is still
  // not replaced, and the message says why.
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    name = dir.File("ro.bmp");
    return true;
  };
  // A changed pixel gives the check at the end something to tell the written and unwritten file
  // apart.
  doc->Bitmap().SetPixel(0, 0, clRed);
  // Earlier messages are cleared so exactly the save's message is counted.
  ClearShownMessages();
  doc->mnuSaveClick();
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Text,
            QString::fromStdString("Das Bild konnte nicht gespeichert werden!\rDie Datei \"" +
                                   dir.File("ro.bmp") +
                                   "\" kann nicht geschrieben werden: Die Datei ist "
                                   "schreibgeschützt."));
  // The file is read back to show the red pixel never reached the disk.
  TBitmap onDisk;
  ASSERT_TRUE(LoadBmpFile(dir.File("ro.bmp"), onDisk));
  EXPECT_NE(onDisk.GetPixel(0, 0), clRed);
  EXPECT_TRUE(doc->ReadOnly());
}

// The link's target is relative, so it resolves next to the link inside the temporary folder.
TEST_F(FrameDocuments, SavingALinkedPictureWritesItsTargetAndKeepsTheLink) {
  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(TBitmap(5, 5), dir.File("echt.bmp")));
  fs::create_symlink("echt.bmp", dir.File("link.bmp"));
  TfrmChild *doc = Frame->Files().OpenPictureFile(dir.File("link.bmp"));
  ASSERT_NE(doc, nullptr);
  doc->Bitmap().SetPixel(1, 1, clRed);
  doc->mnuSaveClick();
  EXPECT_TRUE(ShownMessages().empty());
  // The save writes through the link, so the link itself must still be a symlink afterwards.
  EXPECT_TRUE(fs::is_symlink(dir.File("link.bmp")));
  TBitmap onDisk;
  ASSERT_TRUE(LoadBmpFile(dir.File("echt.bmp"), onDisk));
  EXPECT_EQ(onDisk.GetPixel(1, 1), clRed);
  // The document keeps the link's path as its name, not the target's.
  EXPECT_EQ(doc->FileName(), dir.File("link.bmp"));
}

// With a document the bar shows seven menus. Closing the last document drops "Bearbeiten", "Bild"
// and "Fenster", leaving four menus and a file menu of five entries with one separator.
TEST_F(FrameDocuments, MenuBarFollowsTheActiveDocument) {
  const QStringList documentMenus = {"Datei", "Bearbeiten", "Bild", "Ansicht", "Fenster", "Extras", "Hilfe"};
  EXPECT_EQ(MenuTitles(*Frame), documentMenus);
  EXPECT_TRUE(CloseDocument(First()));
  EXPECT_TRUE(Frame->DocumentList().Documents().empty());
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), nullptr);
  EXPECT_EQ(MenuTitles(*Frame), (QStringList{"Datei", "Ansicht", "Extras", "Hilfe"}));
  QStringList file;
  for (QAction *a : Frame->Menus().mnuMainFile->actions())
    file << (a->isSeparator() ? "-" : Plain(a->text()));
  EXPECT_EQ(file, (QStringList{"Neu...", "Neu aus Zwischenablage", "Öffnen...", "-", "Beenden"}));
  EXPECT_EQ(Frame->Menus().ActOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(Frame->Menus().ActOpen->statusTip(), "Öffnet eine Datei");
  EXPECT_EQ(Frame->Menus().ActEnd->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
  EXPECT_EQ(Frame->Menus().ActEnd->statusTip(), "Beendet das Programm");
  // Without a document the undo buttons only beep.
  ResetBeepCount();
  Frame->Standard().TBUndo->click();
  Frame->Standard().TBReUndo->click();
  Frame->Standard().TBSaveClick();
  EXPECT_EQ(BeepCount(), 3);
  NewImage(*Frame);
  // The menu bar is rebuilt after activation, which needs the pending events run first.
  Flush();
  EXPECT_EQ(MenuTitles(*Frame), documentMenus);
}

// The list holds 48 padded labels, such as "  10 %" and "190 % ". Typed text that is not a number,
// or is below 1, gives zoom 1. The picture's size scales from 400 by 300; for example 33 % gives
// 132 by 99 pixels.
TEST_F(FrameDocuments, ZoomListAppliesTypedAndChosenValues) {
  TfrmChild *doc = First();
  EXPECT_EQ(Frame->Zoom().CBZoom->currentText(), "100 %");
  EXPECT_EQ(Frame->Zoom().CBZoom->count(), 48);
  EXPECT_EQ(Frame->Zoom().CBZoom->itemText(0), "  10 %");
  EXPECT_EQ(Frame->Zoom().CBZoom->itemText(29), "190 % ");
  EXPECT_EQ(Frame->Zoom().CBZoom->itemText(47), "1200 %");
  const struct {
    const char *Text;
    int Zoom;
  } cases[] = {{"0", 1}, {"abc", 1}, {"1200", 1200}, {"  10 %", 10}, {"150 %", 150}, {"-20", 1}, {"33", 33}};
  for (const auto &c : cases) {
    Frame->Zoom().CBZoom->setEditText(c.Text);
    EXPECT_EQ(doc->Zoom(), c.Zoom) << c.Text;
    EXPECT_EQ(doc->Image->Zoom(), c.Zoom) << c.Text;
    EXPECT_EQ(doc->Image->width(), 400 * c.Zoom / 100) << c.Text;
    EXPECT_EQ(doc->Image->height(), 300 * c.Zoom / 100) << c.Text;
    // Status panel 7 shows the zoom of the active document.
    EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(7), QString::number(c.Zoom) + " %");
  }
  // Typing "150" zooms to 1 %, 15 % and 150 % in turn.
  Frame->Zoom().CBZoom->setEditText("");
  std::vector<int> seen;
  for (const char *step : {"1", "15", "150"}) {
    Frame->Zoom().CBZoom->setEditText(step);
    seen.push_back(doc->Zoom());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 15, 150}));
  // The search uses the padded label exactly as the list shows it.
  Frame->Zoom().CBZoom->setCurrentIndex(Frame->Zoom().CBZoom->findText("  50 %"));
  EXPECT_EQ(doc->Zoom(), 50);
}

// Closing the active document activates the one used before it, not simply the next in the list.
// The zoom list then shows that document's own zoom. The menu bar is back to seven menus because a
// document is active.
TEST_F(FrameDocuments, ClosingTheActiveDocumentBringsBackTheOneUsedBefore) {
  TfrmChild *b = NewImage(*Frame);
  TfrmChild *c = NewImage(*Frame);
  // The two new documents are settled first so the later activations are the last ones recorded.
  Flush();
  Activate(b);
  Frame->Zoom().CBZoom->setEditText("300");
  Activate(c);
  ASSERT_TRUE(CloseDocument(c));
  Flush();
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), b);
  EXPECT_EQ(Frame->Zoom().CBZoom->currentText(), "300 %");
  EXPECT_EQ(Frame->menuBar()->actions().size(), 7);
}

// Each document keeps its own zoom. A new document starts at 100 %, and switching back restores
// the zoom list and status panel 7.
TEST_F(FrameDocuments, ZoomIsPerDocument) {
  TfrmChild *a = First();
  Frame->Zoom().CBZoom->setEditText("200");
  TfrmChild *b = NewImage(*Frame);
  Flush();
  EXPECT_EQ(Frame->Zoom().CBZoom->currentText(), "100 %");
  EXPECT_EQ(b->Zoom(), 100);
  Activate(a);
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), a);
  EXPECT_EQ(Frame->Zoom().CBZoom->currentText(), "200 %");
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(7), "200 %");
  EXPECT_EQ(a->Zoom(), 200);
}

// The main status bar has three panels and the document status bar ten. Panel 8 names the active
// document's pixel format.
TEST_F(FrameDocuments, StatusBarsAndColourPanels) {
  EXPECT_EQ(Frame->StatusBars().StatusBarMain->PanelCount(), 3);
  EXPECT_EQ(Frame->StatusBars().StatusBarMain->PanelText(2), "Zum Abbrechen ESC drücken");
  EXPECT_TRUE(Frame->StatusBars().PBarStatus->isHidden());
  ASSERT_EQ(Frame->StatusBars().StatusBarChild->PanelCount(), 10);
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(0), "X: 0");
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(1), "Y: 0");
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(4), "Füllfarbe");
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), "24-bit");
  EXPECT_EQ(Frame->Colors().panFillColor->Color(), clWhite);
  EXPECT_EQ(Frame->Colors().panLineColor->Color(), clBlack);
  EXPECT_EQ(Frame->Colors().panPaperColor->Color(), clWhite);
  EXPECT_EQ(Frame->Colors().panPaperColor->toolTip(), "Papierfarbe");

  // A document with another paper colour shows it while it is active.
  TfrmNewImage dlg(*Frame);
  dlg.ClPickCBPaperColor->SetActiveColor(clRed);
  // The first pixel format entry gives a 1-bit document, as panel 8 shows below.
  dlg.CBPixelFormat->setCurrentIndex(0);
  TfrmChild *red = dlg.BitBtnOKClick();
  Flush();
  EXPECT_EQ(Frame->Colors().panPaperColor->Color(), clRed);
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), "1-bit");
  Activate(First());
  EXPECT_EQ(Frame->Colors().panPaperColor->Color(), clWhite);
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), "24-bit");
  // A 16-bit raster reads "16-bit" (the dialog offers no 16-bit choice).
  red->Bitmap().SetPixelFormat(pf16bit);
  // SetDocument is called again with the document's own caption and file name. This way the frame
  // reads the changed format when the document is next activated.
  red->SetDocument(red->Caption(), red->FileName(), false, false);
  Activate(red);
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(8), "16-bit");
}

// mnuToolBarsClick sets the check marks from the bars' visibility; at start only the standard bar
// is shown. It is called again before the second trigger so that trigger sees the edit bar as
// shown and hides it.
TEST_F(FrameDocuments, ToolBarMenuTogglesTheBars) {
  Frame->Menus().mnuToolBarsClick();
  EXPECT_TRUE(Frame->Menus().mnuShowTBStandard->isChecked());
  EXPECT_FALSE(Frame->Menus().mnuShowTBEdit->isChecked());
  EXPECT_FALSE(Frame->Menus().mnuShowTBEffects->isChecked());
  EXPECT_FALSE(Frame->Menus().mnuShowTBLayers->isChecked());
  Frame->Menus().mnuShowTBEdit->trigger();
  EXPECT_TRUE(Frame->ImageBars().ToolBarEdit->isVisible());
  Frame->Menus().mnuToolBarsClick();
  Frame->Menus().mnuShowTBEdit->trigger();
  EXPECT_FALSE(Frame->ImageBars().ToolBarEdit->isVisible());

  // The right-click menu of the toolbars offers the same five bars only.
  Frame->ImageBars().ToolBarEffects->show();
  // The caller owns the menu createPopupMenu returns, so the unique_ptr deletes it.
  std::unique_ptr<QMenu> popup(Frame->createPopupMenu());
  QStringList items;
  for (QAction *a : popup->actions())
    items << Plain(a->text());
  EXPECT_EQ(items, (QStringList{"Standard", "Bearbeiten", "Zeichnen", "Effekte", "Farbkanäle"}));
  // Emitting aboutToShow by hand refreshes the checks as opening the menu would.
  emit popup->aboutToShow();
  EXPECT_TRUE(Frame->Menus().mnuShowTBEffects->isChecked());
  EXPECT_FALSE(Frame->Menus().mnuShowTBLayers->isChecked());
  Frame->Menus().mnuShowTBEffects->trigger();
  EXPECT_FALSE(Frame->ImageBars().ToolBarEffects->isVisible());
}

// AddUndoStep writes "1.bmp" into folder 100, proving the cache holds files. Clearing the modified
// flag lets the frame close without a question. After close, the whole cache root must be gone and
// no message shown.
TEST_F(FrameDocuments, ExitRemovesTheCacheFolder) {
  NewImage(*Frame);
  ASSERT_TRUE(First()->AddUndoStep("Linie"));
  First()->SetModified(false); // nothing to ask about
  ASSERT_TRUE(fs::exists(CacheRootFolder() + "/100/1.bmp"));
  EXPECT_TRUE(Frame->close());
  Flush();
  EXPECT_FALSE(fs::exists(CacheRootFolder()));
  EXPECT_TRUE(ShownMessages().empty());
}

} // namespace
} // namespace tessaro::test
