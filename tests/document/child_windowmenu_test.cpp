// The window menu of a document: the list of open documents and the window
// commands.
#include "document/UnNewImage.h"
#include "frame_fixture.h"

#include "../common/MenuText.h"

#include <QAction>
#include <QMenu>

namespace tessaro::test {
namespace {

// Items below the separator: text as read, and whether ticked.
std::vector<std::pair<QString, bool>> WindowList(TfrmChild *doc) {
  doc->mnuMainWindowClick();
  std::vector<std::pair<QString, bool>> items;
  const QList<QAction *> all = doc->Menus.mnuMainWindow->actions();
  for (qsizetype i = all.indexOf(doc->Menus.mnuSpaceWnd) + 1; i < all.size(); ++i)
    items.emplace_back(Plain(all[i]->text()), all[i]->isChecked());
  return items;
}

QAction *Item(TfrmChild *doc, const QString &caption) {
  doc->mnuMainWindowClick();
  for (QAction *a : doc->Menus.mnuMainWindow->actions()) {
    if (Hint(a) == caption)
      return a;
  }
  return nullptr;
}

TfrmChild *NewImage(TfrmMain &frame) {
  TfrmNewImage dlg(frame);
  TfrmChild *child = dlg.BitBtnOKClick();
  Flush();
  return child;
}

using WindowMenu = FrameTest;

TEST_F(WindowMenu, ListsEachOpenDocumentOnce) {
  TfrmChild *a = First();
  TfrmChild *b = NewImage(*Frame);
  TfrmChild *c = NewImage(*Frame);
  using L = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(WindowList(b), (L{{"1 Neu 1.bmp", false}, {"2 Neu 2.bmp", true}, {"3 Neu 3.bmp", false}}));
  EXPECT_EQ(WindowList(b), (L{{"1 Neu 1.bmp", false}, {"2 Neu 2.bmp", true}, {"3 Neu 3.bmp", false}}));
  QStringList fixed;
  for (QAction *x : b->Menus.mnuMainWindow->actions()) {
    // The fixed items end at the first separator; the keys that walk the
    // documents follow it.
    if (x->isSeparator())
      break;
    fixed << Plain(x->text());
  }
  EXPECT_EQ(fixed, (QStringList{"Überlappend", "Übereinander", "Nebeneinander", "Minimieren",
                                "Alle Minimieren", "Schließen", "Alle Schließen"}));

  EXPECT_TRUE(CloseDocument(b));
  EXPECT_EQ(WindowList(a), (L{{"1 Neu 1.bmp", true}, {"2 Neu 3.bmp", false}}));
  // Two documents with the same caption are listed once.
  c->SetCaption("Neu 1.bmp");
  EXPECT_EQ(WindowList(a), (L{{"1 Neu 1.bmp", true}}));
  // An "&" of a caption is shown, not taken as a key; from the tenth on
  // there is no number.
  c->SetCaption("A&B.bmp");
  for (int i = 0; i < 9; ++i)
    NewImage(*Frame);
  const std::vector<std::pair<QString, bool>> many = WindowList(a);
  ASSERT_EQ(many.size(), 11u);
  EXPECT_EQ(many[1].first, "2 A&B.bmp");
  EXPECT_EQ(many[10].first, "Neu 12.bmp");
}

TEST_F(WindowMenu, ItemBringsItsDocumentToTheFront) {
  TfrmChild *a = First();
  TfrmChild *b = NewImage(*Frame);
  ASSERT_EQ(Frame->DocumentList().ActiveChild(), b);
  QAction *item = Item(b, "Neu 1.bmp");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), a);

  // A minimised document is restored.
  b->mnuMinimizeAllClick();
  Flush();
  EXPECT_TRUE(Frame->DocumentList().SubWindowOf(a)->isMinimized());
  EXPECT_TRUE(Frame->DocumentList().SubWindowOf(b)->isMinimized());
  item = Item(a, "Neu 2.bmp");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  EXPECT_FALSE(Frame->DocumentList().SubWindowOf(b)->isMinimized());
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), b);
  // An item whose document is gone does nothing.
  QAction *stale = Item(b, "Neu 1.bmp");
  ASSERT_NE(stale, nullptr);
  a->SetCaption("Umbenannt.bmp");
  stale->trigger();
  Flush();
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), b);
}

TEST_F(WindowMenu, CloseAllAsksEachDocument) {
  TfrmChild *a = First();
  TfrmChild *b = NewImage(*Frame);
  NewImage(*Frame);
  ASSERT_TRUE(a->AddUndoStep("Linie"));
  ASSERT_TRUE(b->AddUndoStep("Linie"));
  QueueAnswer(mrCancel); // a stays
  QueueAnswer(mrNo);     // b goes
  Frame->DocumentList().ActiveChild()->mnuCloseAllClick();
  Flush();
  EXPECT_EQ(ShownMessages().size(), 2u);
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_EQ(First(), a);
  EXPECT_EQ(Frame->DocumentList().ActiveChild(), a);
}

TEST_F(WindowMenu, MinimiseAndCloseThisWindow) {
  TfrmChild *a = First();
  NewImage(*Frame);
  a->mnuMinimizeClick();
  Flush();
  EXPECT_TRUE(Frame->DocumentList().SubWindowOf(a)->isMinimized());
  a->mnuCloseClick();
  Flush();
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
  EXPECT_EQ(Frame->DocumentList().SubWindowOf(a), nullptr);
}

TEST_F(WindowMenu, TilingArrangesTheVisibleDocuments) {
  TfrmChild *a = First();
  TfrmChild *b = NewImage(*Frame);
  Frame->DocumentList().TileDocumentsVertically();
  Flush();
  const QRect ra = Frame->DocumentList().SubWindowOf(a)->geometry(),
              rb = Frame->DocumentList().SubWindowOf(b)->geometry();
  EXPECT_EQ(ra.top(), rb.top());
  EXPECT_LT(ra.right(), rb.left());
  Frame->DocumentList().TileDocumentsHorizontally();
  Flush();
  EXPECT_LT(Frame->DocumentList().SubWindowOf(a)->geometry().bottom(),
            Frame->DocumentList().SubWindowOf(b)->geometry().top());
}

} // namespace
} // namespace tessaro::test
