// What assistive tools see of the colour palette grid: a list whose items
// are its colour cells, each named by its colour, selected when it is the
// framed cell and focused when the keyboard stands on it. An item's actions
// take its colour as the fill, line or paper colour, as the mouse does.
#pragma once

#include <QAccessibleWidget>

#include <map>

namespace tessaro {

class TLUMColorPalette;

class TLUMColorPaletteAccessible : public QAccessibleWidget {
public:
  explicit TLUMColorPaletteAccessible(TLUMColorPalette *palette);

  int childCount() const override;
  QAccessibleInterface *child(int index) const override;
  int indexOfChild(const QAccessibleInterface *child) const override;
  QAccessibleInterface *childAt(int x, int y) const override;
  QAccessibleInterface *focusChild() const override;

private:
  TLUMColorPalette *Palette() const;
  // One interface per cell index, made when first asked for and kept by
  // Qt's accessibility cache (the cell reads its colour when asked).
  mutable std::map<int, QAccessible::Id> FCells;
};

// Makes Qt use the interface above for every palette grid (once).
void InstallColorPaletteAccessible();

// Tells assistive tools that the keyboard moved to another cell.
void NotifyColorPaletteFocus(TLUMColorPalette *palette, int cell);

} // namespace tessaro
