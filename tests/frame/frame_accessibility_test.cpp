// Screen readers and desktop automation find every control of the frame by
// name: each button, list, edit, spin box and toolbar, shown or hidden,
// answers a name through the accessibility interface, and a name a person
// would say: not an identifier of the code, not a bare number, not the
// current item of a list.
#include "document/ImageView.h"
#include "document/UnChild.h"
#include "frame/ToolPictures.h"
#include "frame_fixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace tessaro::test {
namespace {

QString Path(const QWidget *w) {
  QString path;
  for (const QWidget *p = w; p; p = p->parentWidget()) {
    const QString name = p->objectName().isEmpty() ? QString(p->metaObject()->className()) : p->objectName();
    path = path.isEmpty() ? name : name + "/" + path;
  }
  return path;
}

bool NeedsName(const QWidget *w) {
  return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
         qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
         qobject_cast<const QToolBar *>(w) || qobject_cast<const QScrollBar *>(w) ||
         (w->focusPolicy() != Qt::NoFocus && w->isVisible());
}

// Why the name of a control is no name for a person, or an empty string.
QString NameFault(QWidget *w, QAccessibleInterface *iface) {
  const QString name = iface->text(QAccessible::Name);
  static const QRegularExpression identifier(QStringLiteral("^[a-z]+[A-Z]\\w+$"));
  static const QRegularExpression number(QStringLiteral("^[\\d\\s.,%-]+$"));
  if (name.trimmed().isEmpty())
    return QStringLiteral("no name");
  if (name != name.trimmed())
    return QStringLiteral("blanks around the name");
  if (identifier.match(name).hasMatch())
    return QStringLiteral("an identifier");
  if (number.match(name).hasMatch())
    return QStringLiteral("a bare number");
  if (auto *list = qobject_cast<QComboBox *>(w); list && list->count() > 0 && name == list->currentText())
    return QStringLiteral("its current item");
  return {};
}

TEST_F(FrameTest, EveryControlOfTheFrameHasAnAccessibleName) {
  // Every option toolbar once on screen, and a second document.
  for (uint16_t bit = 1; bit < otbAll; bit <<= 1)
    Frame->Options().OptionToolBar(TOptionToolBar(bit))->show();
  Frame->DocumentList().CreateBlankDocument();
  Flush();
  int checked = 0;
  for (QWidget *w : Frame->findChildren<QWidget *>()) {
    if (!NeedsName(w))
      continue;
    ++checked;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_TRUE(iface) << Path(w).toStdString();
    EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
        << Path(w).toStdString() << " has no name (tooltip \"" << w->toolTip().toStdString() << "\")";
    const QString fault = NameFault(w, iface);
    EXPECT_TRUE(fault.isEmpty()) << Path(w).toStdString() << " is called \""
                                 << iface->text(QAccessible::Name).toStdString()
                                 << "\": " << fault.toStdString();
    // A button that stays pressed in is a button, not a check box.
    if (auto *button = qobject_cast<QToolButton *>(w); button && button->isCheckable() && !button->menu()) {
      EXPECT_EQ(iface->role(), QAccessible::Button) << Path(w).toStdString();
      EXPECT_TRUE(iface->state().checkable) << Path(w).toStdString();
      EXPECT_EQ(bool(iface->state().checked), button->isChecked()) << Path(w).toStdString();
    }
  }
  EXPECT_GT(checked, 60);
}

// The lists of the attribute bars say their hint as name and a word for
// their current item as value.
TEST_F(FrameTest, ListsAreCalledByTheirHintWithTheirItemAsValue) {
  const struct {
    QComboBox *List;
    const char *Name;
    const char *Value;
  } lists[] = {
      {Frame->Options().ToolBarLines.CBFillKind, "Füllart", "Voll"},
      {Frame->Options().ToolBarLines.CBLineKind, "Linienart", "Durchgezogen"},
      {Frame->Options().ToolBarLines.CBLineWidth, "Linienstärke", "1 Pixel"},
      {Frame->Options().ToolBarLines.CBDrawKind, "Zeichenmodus", "Kopieren"},
      {Frame->Zoom().CBZoom, nullptr, "100 %"},
  };
  for (const auto &l : lists) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(l.List);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    EXPECT_EQ(iface->text(QAccessible::Name), l.Name ? QString::fromUtf8(l.Name) : l.List->toolTip());
    EXPECT_EQ(iface->text(QAccessible::Value).trimmed(), QString::fromUtf8(l.Value));
  }
  QComboBox *fill = Frame->Options().ToolBarLines.CBFillKind;
  fill->setCurrentIndex(7);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(fill)->text(QAccessible::Value), "Diagonales Gitter");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(fill)->text(QAccessible::Name), "Füllart");
}

// Every toolbar is called by its title without the blanks some titles end in.
TEST_F(FrameTest, ToolbarNamesWithoutBlanks) {
  for (QToolBar *bar : Frame->findChildren<QToolBar *>()) {
    const QString name = QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << Path(bar).toStdString();
    EXPECT_EQ(name, bar->windowTitle().trimmed()) << Path(bar).toStdString();
  }
}

// A tool button's press action chooses its tool, as the mouse does.
TEST_F(FrameTest, ToolButtonsPressAndReportTheirState) {
  QToolButton *rect = Frame->Tools().TBRect;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(rect);
  ASSERT_TRUE(iface->actionInterface());
  EXPECT_FALSE(rect->isChecked());
  iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  Flush();
  EXPECT_TRUE(rect->isChecked());
  EXPECT_TRUE(iface->state().checked);
}

// The family popups are Qt menus that the accessibility bus does not show:
// here every entry of every menu of the frame has a caption.
TEST_F(FrameTest, EveryMenuEntryHasACaption) {
  int entries = 0;
  for (QMenu *menu : Frame->findChildren<QMenu *>()) {
    for (QAction *a : menu->actions()) {
      if (a->isSeparator())
        continue;
      ++entries;
      EXPECT_FALSE(a->text().remove('&').trimmed().isEmpty())
          << Path(menu).toStdString() << " has an entry without caption (hint \""
          << a->statusTip().toStdString() << "\")";
    }
  }
  EXPECT_GT(entries, 20);
}

// The picture is named after its document and described by size, zoom and
// the colour under the pointer.
TEST_F(FrameTest, PictureIsNamedAndDescribed) {
  Frame->DocumentList().CreateBlankDocument();
  Flush();
  TfrmChild *doc = Frame->DocumentList().ActiveChild();
  ASSERT_TRUE(doc);
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(doc->Image);
  EXPECT_EQ(iface->text(QAccessible::Name), doc->Caption());
  const QString size = QStringLiteral("%1 × %2 Pixel").arg(doc->Bitmap().Width()).arg(doc->Bitmap().Height());
  EXPECT_TRUE(iface->text(QAccessible::Description).startsWith(size + ", Zoom 100 %, "));
  doc->SetZoom(200);
  Flush();
  EXPECT_TRUE(iface->text(QAccessible::Description).startsWith(size + ", Zoom 200 %, "));
  doc->Bitmap().SetPixel(3, 4, RGB(255, 0, 0));
  QMouseEvent move(QEvent::MouseMove, QPointF(7, 9), doc->Image->mapToGlobal(QPointF(7, 9)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(doc->Image, &move);
  Flush();
  EXPECT_EQ(iface->text(QAccessible::Description), size + ", Zoom 200 %, Farbe unter dem Zeiger: Rot");
}

// A button without a caption is called by its hint.
TEST_F(FrameTest, PictureButtonsAreCalledByTheirHint) {
  const std::pair<QAbstractButton *, const char *> buttons[] = {
      {Frame->Tools().TBLine, "Linie"},
      {Frame->Tools().SpBtnMoreLines, "Weitere Linien"},
      {Frame->Tools().TBMarkMore, "Weitere Markierungen"},
      {Frame->Options().ToolBarLines.TBNoFill, "Keine Füllung"},
      {Frame->Options().ToolBar3D.TBUse3D, "3D Verwenden"},
      {Frame->Text().ToolBarText.TBStrikeOut, "Durchgestrichen"},
  };
  for (const auto &[button, hint] : buttons) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(hint));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Frame->Options().ToolBarLines.Bar)->text(QAccessible::Name),
            "Linien und Füllungen");
  EXPECT_EQ(Frame->Options().ToolBarLines.Bar->windowTitle(), "Linien und Füllungen");
}

} // namespace
} // namespace tessaro::test
