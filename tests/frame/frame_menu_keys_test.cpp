// Menus and keys: every item of the menu bar opens by a letter of its own,
// the zoom keys step through the zoom list or fit the picture to its
// window, and Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+F6 walk the documents.
#include "document/UnNewImage.h"
#include "frame_fixture.h"

#include "../common/MenuText.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include <map>

namespace tessaro::test {
namespace {

class FrameMenuKeys : public KeyboardFrameTest {
protected:
  TfrmChild *Active() const { return Frame->DocumentList().ActiveChild(); }
  QString ZoomShown() const { return Frame->Zoom().CBZoom->currentText().trimmed(); }
};

// Each item of a menu, and of its submenus, has a mnemonic, and no letter
// serves two items of one menu. The faults found, one line each.
void CheckMnemonics(const QList<QAction *> &items, const QString &where, QStringList &faults) {
  std::map<int, QString> used;
  for (QAction *a : items) {
    if (a->isSeparator())
      continue;
    const QKeySequence key = QKeySequence::mnemonic(a->text());
    if (key.isEmpty()) {
      faults << where + " > " + Plain(a->text()) + ": no mnemonic";
    } else {
      const int letter = key[0].key();
      if (used.count(letter))
        faults << where + " > " + Plain(a->text()) + ": letter of " + used[letter];
      used[letter] = Plain(a->text());
    }
    if (a->menu())
      CheckMnemonics(a->menu()->actions(), where + " > " + Plain(a->text()), faults);
  }
}

QStringList MnemonicFaults(QMenuBar *bar) {
  QStringList faults;
  CheckMnemonics(bar->actions(), "Menüleiste", faults);
  return faults;
}

TEST_F(FrameMenuKeys, EveryMenuItemHasALetterOfItsOwn) {
  // The picture's popup as well as the document's menu bar.
  EXPECT_EQ(MnemonicFaults(Frame->menuBar()), QStringList());
  QStringList faults;
  CheckMnemonics(First()->Menus.PopupMenuChild->actions(), "Bild-Kontextmenü", faults);
  EXPECT_EQ(faults, QStringList());
  ASSERT_TRUE(CloseDocument(First()));
  ASSERT_EQ(Frame->menuBar()->actions().size(), 4);
  EXPECT_EQ(MnemonicFaults(Frame->menuBar()), QStringList());
  // The check finds both faults.
  QMenu menu;
  menu.addAction("&Eins");
  menu.addAction("&Elf");
  menu.addAction("Zwei");
  faults.clear();
  CheckMnemonics(menu.actions(), "M", faults);
  EXPECT_EQ(faults, (QStringList{"M > Elf: letter of Eins", "M > Zwei: no mnemonic"}));
}

TEST_F(FrameMenuKeys, AltAndALetterOpensItsMenu) {
  for (const auto &[key, title] : {std::pair{Qt::Key_D, "Datei"}, std::pair{Qt::Key_I, "Bild"}}) {
    Key(key, Qt::AltModifier);
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << title;
    EXPECT_EQ(Plain(popup->title()), title);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

TEST_F(FrameMenuKeys, ShortcutsShowInTheMenus) {
  const TChildMenus &m = First()->Menus;
  const std::pair<QAction *, QKeySequence> shown[] = {
      {m.mnuReUndo, QKeySequence(Qt::ALT | Qt::Key_Z)},
      {m.mnuZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {m.mnuZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
      {m.mnuZoom100, QKeySequence(Qt::CTRL | Qt::Key_1)},
      {m.mnuZoomFit, QKeySequence(Qt::CTRL | Qt::Key_0)},
      {m.mnuNextWnd, QKeySequence(Qt::CTRL | Qt::Key_F6)},
      {m.mnuPrevWnd, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)},
  };
  for (const auto &[item, key] : shown) {
    EXPECT_EQ(item->shortcut(), key) << Plain(item->text()).toStdString();
    EXPECT_TRUE(item->isVisible());
  }
  EXPECT_TRUE(m.mnuReUndo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
  EXPECT_TRUE(m.mnuReUndo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  EXPECT_EQ(Plain(m.mnuZoomFit->text()), "An Fenster anpassen");
}

TEST_F(FrameMenuKeys, ZoomKeysStepThroughTheListAndBackToOriginalSize) {
  TfrmChild *doc = First();
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int zoom;
  };
  const Step steps[] = {
      {Qt::Key_Plus, Qt::ControlModifier, 110},  {Qt::Key_Equal, Qt::ControlModifier, 120},
      {Qt::Key_Minus, Qt::ControlModifier, 110}, {Qt::Key_Minus, Qt::ControlModifier, 100},
      {Qt::Key_Minus, Qt::ControlModifier, 95},  {Qt::Key_1, Qt::ControlModifier, 100},
  };
  for (const Step &s : steps) {
    Key(s.key, s.mods);
    EXPECT_EQ(doc->Zoom(), s.zoom) << QKeySequence(s.key | s.mods).toString().toStdString();
    EXPECT_EQ(ZoomShown(), QString::number(s.zoom) + " %");
    EXPECT_EQ(Frame->StatusBars().StatusBarChild->PanelText(7), QString::number(s.zoom) + " %");
  }
  // A typed zoom between two entries: Ctrl+1 still brings back 100 %.
  Frame->Zoom().CBZoom->setEditText("333 %");
  Flush();
  ASSERT_EQ(doc->Zoom(), 333);
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(doc->Zoom(), 350);
  Key(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(doc->Zoom(), 100);
}

TEST_F(FrameMenuKeys, FitToWindowTakesTheLargestStepThatShowsTheWholePicture) {
  TfrmChild *doc = First();
  Frame->DocumentList().SubWindowOf(doc)->resize(420, 340);
  const std::vector<int> steps = Frame->Zoom().Steps();
  // A big picture shrinks, a small one grows, a long one fits its length.
  const QSize pictures[] = {{1000, 800}, {20, 15}, {3000, 40}};
  for (const QSize &picture : pictures) {
    doc->Bitmap().SetSize(picture.width(), picture.height());
    Key(Qt::Key_1, Qt::ControlModifier);
    Key(Qt::Key_0, Qt::ControlModifier);
    const std::string what = std::to_string(picture.width()) + " x " + std::to_string(picture.height());
    const int zoom = doc->Zoom();
    EXPECT_NE(std::find(steps.begin(), steps.end(), zoom), steps.end()) << what;
    EXPECT_EQ(ZoomShown(), QString::number(zoom) + " %") << what;
    // The whole picture shows: no scroll bar.
    EXPECT_FALSE(doc->ScrollBox->horizontalScrollBar()->isVisible()) << what;
    EXPECT_FALSE(doc->ScrollBox->verticalScrollBar()->isVisible()) << what;
    const QSize room = doc->ScrollBox->viewport()->size();
    EXPECT_LE(doc->Image->width(), room.width()) << what;
    EXPECT_LE(doc->Image->height(), room.height()) << what;
    // The next step would not fit.
    const auto next = std::upper_bound(steps.begin(), steps.end(), zoom);
    if (next != steps.end()) {
      EXPECT_TRUE(picture.width() * *next / 100 > room.width() ||
                  picture.height() * *next / 100 > room.height())
          << what;
    }
  }
  doc->Bitmap().SetSize(1000, 800);
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(doc->Zoom(), 35);
  doc->Bitmap().SetSize(20, 15);
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(doc->Zoom(), 1200);
}

TEST_F(FrameMenuKeys, DocumentKeysWalkTheDocumentsInTheirOrder) {
  TfrmChild *a = First();
  TfrmChild *b = NewImage();
  TfrmChild *c = NewImage();
  ASSERT_EQ(Active(), c);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    TfrmChild *active;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // Forward from the last wraps to the first; Ctrl+Tab twice does not go
  // back to where it came from (the area's own history would).
  const Step steps[] = {{Qt::Key_F6, ctrl, a},       {Qt::Key_F6, ctrl, b},
                        {Qt::Key_Tab, ctrl, c},      {Qt::Key_Tab, ctrl, a},
                        {Qt::Key_Tab, ctrlShift, c}, {Qt::Key_Backtab, ctrlShift, b},
                        {Qt::Key_F6, ctrlShift, a},  {Qt::Key_F6, ctrlShift, c}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    Key(steps[i].key, steps[i].mods);
    EXPECT_EQ(Active(), steps[i].active) << i;
    EXPECT_EQ(Frame->DocumentList().Area()->activeSubWindow(),
              Frame->DocumentList().SubWindowOf(steps[i].active))
        << i;
  }
  // The zoom list shows the document that came to the front; a minimized
  // one comes back.
  Key(Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_EQ(c->Zoom(), 110);
  Frame->DocumentList().MinimizeDocument(*a);
  Flush();
  Activate(c);
  ASSERT_EQ(Active(), c);
  Key(Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(Active(), a);
  EXPECT_FALSE(Frame->DocumentList().SubWindowOf(a)->isMinimized());
  EXPECT_EQ(ZoomShown(), "100 %");
  Key(Qt::Key_Tab, ctrlShift);
  EXPECT_EQ(Active(), c);
  EXPECT_EQ(ZoomShown(), "110 %");
  // One document: the keys keep it.
  ASSERT_TRUE(CloseDocument(a));
  ASSERT_TRUE(CloseDocument(b));
  Flush();
  Key(Qt::Key_Tab, ctrl);
  EXPECT_EQ(Active(), c);
}

} // namespace
} // namespace tessaro::test
