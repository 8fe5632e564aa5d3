// The option toolbars of the drawing tools ("Linien und Füllungen", "Größe",
// "Eckenrundung", "Winkel", "3D", "Bemaßung") with their handlers, and the
// set of all option toolbars that a tool shows and hides (the object and
// text bars of the other parts join it). The documents read the attributes
// through the frame at every mouse event.
#pragma once

#include "document/tools/ToolAttributes.h"
#include "frame/OptionToolBars.h"

#include <QObject>

#include <functional>

class QFont;
class QMainWindow;
class QToolBar;

namespace tessaro {

class TFrameColors;
class TItemCanvas;

class TOptionBars : public QObject {
  Q_OBJECT
public:
  TOptionBars(QMainWindow &window, TFrameColors &colors);

  // Builds the bars in the order of the cool bar: "Füllung" starts a row of
  // its own before effects, the tools' settings share the row of the
  // floating-object bars.
  void Create(QToolBar *effects, QToolBar *transp, QToolBar *winImage);
  // Another part's option bar joins the set.
  void AddBar(TOptionToolBar bit, QToolBar *bar);
  // The bar of one TOptionToolBar bit.
  QToolBar *OptionToolBar(TOptionToolBar bar) const;
  void ShowOptionToolBars(uint16_t shown, uint16_t hidden);

  // The attributes of the bars and the colour panels (all but the tool).
  void ReadAttributes(TToolAttributes &attributes) const;
  bool Use3D() const;
  // The unit of the dimension lines ("mm", "cm", ...).
  QString DimUnit() const;

  // The dimension label's font dialog; tests replace it. False when cancelled.
  std::function<bool(QFont &font)> FontDialogHook;

  // Handlers. The check buttons' click handlers toggle the button like a
  // click on it.
  void TBNoFillClick();
  void TBNoLineClick();
  void TBUse3DClick();
  void CBFillKindChange();
  void CBFillKindDrawItem(TItemCanvas &canvas, int index, const TRect &rect, bool selected);
  void CBLineWidthDrawItem(TItemCanvas &canvas, int index, const TRect &rect, bool selected);
  void CBLineKindDrawItem(TItemCanvas &canvas, int index, const TRect &rect, bool selected);
  void CBDrawKindDrawItem(TItemCanvas &canvas, int index, const TRect &rect, bool selected);
  void ClPickCBFillColorChanged();
  void ClPickCBLineColorChanged();
  void lbDimFontClick();
  void ClPickCBDimColChanged();

  TToolBarLines ToolBarLines;
  TToolBarStdSize ToolBarStdSize;
  TToolBarRect ToolBarRect;
  TToolBarEllipse ToolBarEllipse;
  TToolBar3D ToolBar3D;
  TToolBarDim ToolBarDim;

signals:
  // "3D" was switched on or off.
  void Use3DToggled();

private:
  void Connect();
  void TBNoFillToggled();
  void TBNoLineToggled();
  // The dimension label's background gives way to a font of its colour.
  void DimFontLegibility();
  // The fill colour of a dialog or the pipette: the picker and the
  // dimension label follow.
  void FillColorChanged(TColor color);

  QMainWindow &FWindow;
  TFrameColors &FColors;
  QToolBar *FBars[16] = {};
};

} // namespace tessaro
