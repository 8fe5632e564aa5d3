/*
 * Exposes the colour palette grid to Qt accessibility as a list of colour cells. A factory,
 * installed once, gives each palette widget a list interface. The list makes one small cell
 * interface per index when first asked for, registers it with Qt's cache and keeps its id so later
 * requests reuse it. Each cell holds a guarded palette pointer and reads its colour, rectangle and
 * state from the palette on every query, so it follows rebuilds. Cell actions go through PickCell
 * with the button and key combination the mouse would use.
 */
#include "controls/LUMColorPaletteAccessible.h"

#include "controls/ColorNames.h"
#include "controls/LUMColorPalette.h"

#include <QPointer>
#include <QWindow>

namespace tessaro {

namespace {

// The actions of a cell, beside the press that takes the fill colour.
QString LineColorAction() {
  return QStringLiteral("Als Linienfarbe");
}
QString PaperColorAction() {
  return QStringLiteral("Als Papierfarbe");
}

class TCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TCellAccessible(TLUMColorPalette *palette, int index) : FPalette(palette), FIndex(index) {}

  // The guarded pointer turns null once the palette is destroyed, and the index is checked against
  // the count on every call because a rebuild can shrink the grid while the cached cell lives on.
  bool isValid() const override { return FPalette && FIndex < FPalette->CurrColorCount(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return FPalette ? FPalette->window()->windowHandle() : nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override {
    return FPalette ? QAccessible::queryAccessibleInterface(FPalette.data()) : nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && isValid())
      return ColorName(FPalette->CellColor(FIndex));
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid())
      return {};
    const QRect cell = FPalette->CellRect(FIndex);
    // CellRect is in the control's coordinates; assistive tools expect screen coordinates, so only
    // the corner is mapped and the size is kept.
    return QRect(FPalette->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    // An invalid or hidden cell reports nothing but invisible, so no selection or focus state is
    // given for it.
    if (!isValid() || !FPalette->isVisible()) {
      s.invisible = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = FIndex == FPalette->SelectedIndex();
    s.focused = FPalette->hasFocus() && FIndex == FPalette->FocusCell();
    return s;
  }

  void *interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
  }

  QStringList actionNames() const override {
    return isValid() ? QStringList{pressAction(), LineColorAction(), PaperColorAction()} : QStringList{};
  }
  // The other action names are already readable captions and serve as their own descriptions.
  QString localizedActionDescription(const QString &name) const override {
    if (name == pressAction())
      return QStringLiteral("Als Füllfarbe");
    return name;
  }
  void doAction(const QString &name) override {
    if (!isValid())
      return;
    if (name == pressAction())
      FPalette->PickCell(FIndex, Qt::LeftButton, Qt::NoModifier);
    else if (name == LineColorAction())
      FPalette->PickCell(FIndex, Qt::RightButton, Qt::NoModifier);
    else if (name == PaperColorAction())
      FPalette->PickCell(FIndex, Qt::LeftButton, Qt::ControlModifier);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QPointer<TLUMColorPalette> FPalette;
  const int FIndex;
};

QAccessibleInterface *Factory(const QString &key, QObject *object) {
  // Qt asks with the object's class name, and qobject_cast confirms the object really is a
  // palette.
  if (key == QLatin1String(TLUMColorPalette::staticMetaObject.className())) {
    if (auto *palette = qobject_cast<TLUMColorPalette *>(object))
      return new TLUMColorPaletteAccessible(palette); // kept by Qt's accessibility cache
  }
  return nullptr;
}

} // namespace

TLUMColorPaletteAccessible::TLUMColorPaletteAccessible(TLUMColorPalette *palette)
    : QAccessibleWidget(palette, QAccessible::List) {}

TLUMColorPalette *TLUMColorPaletteAccessible::Palette() const {
  return static_cast<TLUMColorPalette *>(widget());
}

int TLUMColorPaletteAccessible::childCount() const {
  return Palette()->CurrColorCount();
}

QAccessibleInterface *TLUMColorPaletteAccessible::child(int index) const {
  if (index < 0 || index >= childCount())
    return nullptr;
  const auto known = FCells.find(index);
  if (known != FCells.end()) {
    // A null result means Qt has dropped the cached interface, so a new one is made and its id
    // replaces the old one in the map.
    if (QAccessibleInterface *cell = QAccessible::accessibleInterface(known->second))
      return cell;
  }
  auto *cell = new TCellAccessible(Palette(), index);
  FCells[index] = QAccessible::registerAccessibleInterface(cell);
  return cell;
}

int TLUMColorPaletteAccessible::indexOfChild(const QAccessibleInterface *child) const {
  if (!child)
    return -1;
  for (const auto &[index, id] : FCells) {
    if (QAccessible::accessibleInterface(id) == child)
      return index < childCount() ? index : -1;
  }
  return -1;
}

QAccessibleInterface *TLUMColorPaletteAccessible::childAt(int x, int y) const {
  // Qt passes screen coordinates, while CellAt expects control coordinates.
  const int index = Palette()->CellAt(Palette()->mapFromGlobal(QPoint(x, y)));
  return index >= 0 ? child(index) : nullptr;
}

QAccessibleInterface *TLUMColorPaletteAccessible::focusChild() const {
  return Palette()->hasFocus() ? child(Palette()->FocusCell()) : nullptr;
}

void InstallColorPaletteAccessible() {
  // The static local runs the lambda only on the first call, so repeated calls never install the
  // factory twice.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void NotifyColorPaletteFocus(TLUMColorPalette *palette, int cell) {
  // Without an active assistive tool, no cell interface is created just to raise an event.
  if (!QAccessible::isActive())
    return;
  QAccessibleInterface *list = QAccessible::queryAccessibleInterface(palette);
  QAccessibleInterface *item = list ? list->child(cell) : nullptr;
  if (!item)
    return;
  QAccessibleEvent focus(item, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

} // namespace tessaro
