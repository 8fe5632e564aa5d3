// "Linien und Füllungen".
#include "frame/OptionToolBars.h"
#include "frame/ToolPictures.h"
#include "platform/Hints.h"

#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

namespace {

// Builds an owner-drawn list on `bar` and appends it after whatever the bar already holds. It
// fills the list from `items`, selects `index`, fixes the width and gives it a hint. `names` pairs
// with `items` by position: `names[i]` becomes the spoken text of item i.
TOwnerDrawList *MakeList(QToolBar *bar, const QString &hint, const QStringList &items, int index, int width,
                         const QStringList &names) {
  auto *list = new TOwnerDrawList(bar);
  list->addItems(items);
  // The items' texts are keys of the owner drawing; a screen reader says
  // words.
  for (int i = 0; i < names.size(); ++i)
    list->setItemData(i, names[i], Qt::AccessibleTextRole);
  // The starting choice is set after the items are in; on an empty list this index would have
  // nothing to select.
  list->setCurrentIndex(index);
  list->setFixedWidth(width);
  // The open list shows every item without a scroll bar; for example, all 16 drawing modes are
  // visible at once.
  list->setMaxVisibleItems(items.size());
  SetHint(list, hint);
  bar->addWidget(list);
  return list;
}

} // namespace

// Widgets land on the bar in the order they are created, because each helper appends to it. The
// order is fill colour, no fill, fill kind, a separator, line colour, no line, line width, line
// kind, a separator, then the mode label and list.
void TToolBarLines::Create(QWidget *parent) {
  Bar = MakeOptionBar(parent, "Linien und Füllungen", "ToolBarLines");
  ClPickCBFillColor = MakePicker(Bar, clWhite, "Füllfarbe", "&Weitere Farben...");
  TBNoFill = MakeCheckButton(Bar, "Keine Füllung", SmallPicture(TSmallPicture::NoFill));
  // Eight fill kinds, starting at the first, in a list 56 pixels wide.
  CBFillKind = MakeList(Bar, "Füllart",
                        {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                         "bsCross", "bsDiagCross"},
                        0, 56,
                        {"Voll", "Durchsichtig", "Waagerechte Linien", "Senkrechte Linien",
                         "Diagonal fallend", "Diagonal steigend", "Gitter", "Diagonales Gitter"});
  Bar->addSeparator();
  ClPickCBLineColor = MakePicker(Bar, clBlack, "Linienfarbe", "&Weitere Farben...");
  TBNoLine = MakeCheckButton(Bar, "Keine Linie", SmallPicture(TSmallPicture::NoLine));
  // The item at index i holds the width i + 1; for example, index 0 is "1" and is spoken as "1
  // Pixel", and index 13 is "14".
  QStringList widths, widthNames;
  for (int i = 1; i <= 14; ++i) {
    widths << QString::number(i);
    widthNames << QString("%1 Pixel").arg(i);
  }
  // Starts at index 0, that is a width of 1 pixel.
  CBLineWidth = MakeList(Bar, "Linienstärke", widths, 0, 76, widthNames);
  CBLineKind =
      MakeList(Bar, "Linienart",
               {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"}, 0, 64,
               {"Durchgezogen", "Gestrichelt", "Gepunktet", "Strich Punkt", "Strich Punkt Punkt",
                "Unsichtbar", "Innerhalb des Rahmens"});
  Bar->addSeparator();
  lbDrawKind = MakeLabel(Bar, "Modus:");
  // Sixteen modes need the widest list, 128 pixels; it starts at index 4, "Kopieren".
  CBDrawKind =
      MakeList(Bar, "Zeichenmodus",
               {"Schwarz", "Weiß", "Nop", "Not", "Kopieren", "Nicht Kopieren", "MergePenNot", "MaskPenNot",
                "MergeNotPen", "MaskNotPen", "Merge", "NotMerge", "Mask", "NotMask", "Xor", "NotXor"},
               4, 128,
               {"Schwarz", "Weiß", "Unverändert", "Invertieren", "Kopieren", "Nicht Kopieren",
                "Stift oder inverser Hintergrund", "Stift und inverser Hintergrund",
                "Inverser Stift oder Hintergrund", "Inverser Stift und Hintergrund", "Stift oder Hintergrund",
                "Nicht (Stift oder Hintergrund)", "Stift und Hintergrund", "Nicht (Stift und Hintergrund)",
                "Stift exklusiv oder Hintergrund", "Nicht (Stift exklusiv oder Hintergrund)"});
  // Ties the label to the list, so the label names it and hands it the focus.
  lbDrawKind->setBuddy(CBDrawKind);
}

} // namespace tessaro
