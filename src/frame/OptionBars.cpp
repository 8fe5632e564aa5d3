// The option toolbars of the drawing tools: "Keine Füllung" and "Keine
// Linie", the owner-drawn attribute lists, the dimension label with its
// font, and the set of option bars that the tools show and hide.
#include "frame/OptionBars.h"

#include "frame/FontLabel.h"
#include "frame/FrameColors.h"

#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <bit>

namespace tessaro {

namespace {

// What every attribute item starts with: its background, highlighted when
// the item is selected.
void ItemBackground(TCanvas &c, const TRect &r, bool selected) {
  // Pen mode and style are reset first because CBDrawKindDrawItem leaves the pen mode set to its
  // item's raster operation; the background must be painted plainly and with no outline.
  c.Pen.Mode = pmCopy;
  c.Pen.Style = psClear;
  c.Brush.Style = bsSolid;
  c.Brush.Color = selected ? clHighlight : clWhite;
  c.Rectangle(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
}

// A horizontal line through the middle of the item, from x 2 to two pixels short of the right
// edge; for example, Top 20 and Bottom 36 give y 28.
void ItemLine(TCanvas &c, const TRect &r) {
  const int y = r.Top + (r.Bottom - r.Top) / 2;
  c.MoveTo(2, y);
  c.LineTo(r.Right - 2, y);
}

} // namespace

TOptionBars::TOptionBars(QMainWindow &window, TFrameColors &colors)
    : QObject(&window), FWindow(window), FColors(colors) {}

// Needs the three existing bars as anchors. The break starts a new row before effects, and the
// lines bar, inserted before effects, becomes the first bar of that row. The next four bars each
// go directly before transp, so they end up in call order ahead of it. The bars are registered and
// wired only after all of them are built.
void TOptionBars::Create(QToolBar *effects, QToolBar *transp, QToolBar *winImage) {
  ToolBarLines.Create(&FWindow);
  FWindow.insertToolBarBreak(effects);
  FWindow.insertToolBar(effects, ToolBarLines.Bar);
  ToolBarStdSize.Create(&FWindow);
  FWindow.insertToolBar(transp, ToolBarStdSize.Bar);
  ToolBarRect.Create(&FWindow);
  FWindow.insertToolBar(transp, ToolBarRect.Bar);
  ToolBarEllipse.Create(&FWindow);
  FWindow.insertToolBar(transp, ToolBarEllipse.Bar);
  ToolBar3D.Create(&FWindow);
  FWindow.insertToolBar(transp, ToolBar3D.Bar);
  ToolBarDim.Create(&FWindow);
  FWindow.insertToolBar(winImage, ToolBarDim.Bar);
  AddBar(otbLines, ToolBarLines.Bar);
  AddBar(otbStdSize, ToolBarStdSize.Bar);
  AddBar(otbRect, ToolBarRect.Bar);
  AddBar(otbEllipse, ToolBarEllipse.Bar);
  AddBar(otb3D, ToolBar3D.Bar);
  AddBar(otbDim, ToolBarDim.Bar);
  Connect();
}

// Files a bar under the index of its flag's single set bit; for example, a flag of 4 (binary 100)
// goes to slot 2.
void TOptionBars::AddBar(TOptionToolBar bit, QToolBar *bar) {
  FBars[std::countr_zero(unsigned(bit))] = bar;
}

QToolBar *TOptionBars::OptionToolBar(TOptionToolBar bar) const {
  const unsigned bit = unsigned(bar);
  // Only a single flag below otbAll names a bar; zero, two flags or'ed together, and anything not
  // below otbAll give null.
  if (!std::has_single_bit(bit) || bit >= otbAll)
    return nullptr;
  return FBars[std::countr_zero(bit)];
}

// Walks each single-bit flag below otbAll. Hiding comes before showing, so a flag set in both
// masks ends shown; a bar in neither mask keeps its state.
void TOptionBars::ShowOptionToolBars(uint16_t shown, uint16_t hidden) {
  for (uint16_t bit = 1; bit < otbAll; bit <<= 1) {
    QToolBar *bar = OptionToolBar(TOptionToolBar(bit));
    if (!bar)
      continue;
    if (hidden & bit)
      bar->hide();
    if (shown & bit)
      bar->show();
  }
}

void TOptionBars::Connect() {
  TToolBarLines &l = ToolBarLines;
  connect(l.TBNoFill, &QToolButton::clicked, this, [this] { TBNoFillToggled(); });
  connect(l.TBNoLine, &QToolButton::clicked, this, [this] { TBNoLineToggled(); });
  // Only a choice of the user counts as a change of the fill kind.
  connect(l.CBFillKind, &QComboBox::activated, this, [this] { CBFillKindChange(); });
  // The line width samples use the chosen line kind.
  connect(l.CBLineKind, &QComboBox::currentIndexChanged, l.CBLineWidth, [&l] { l.CBLineWidth->update(); });
  // These callbacks draw the items of the four lists, painting each sample in the current colours.
  l.CBFillKind->SetDrawItem(
      [this](TItemCanvas &c, int i, const TRect &r, bool s) { CBFillKindDrawItem(c, i, r, s); });
  l.CBLineWidth->SetDrawItem(
      [this](TItemCanvas &c, int i, const TRect &r, bool s) { CBLineWidthDrawItem(c, i, r, s); });
  l.CBLineKind->SetDrawItem(
      [this](TItemCanvas &c, int i, const TRect &r, bool s) { CBLineKindDrawItem(c, i, r, s); });
  l.CBDrawKind->SetDrawItem(
      [this](TItemCanvas &c, int i, const TRect &r, bool s) { CBDrawKindDrawItem(c, i, r, s); });
  connect(l.ClPickCBFillColor, &TColorPickCombo::Changed, this, [this] { ClPickCBFillColorChanged(); });
  connect(l.ClPickCBLineColor, &TColorPickCombo::Changed, this, [this] { ClPickCBLineColorChanged(); });

  connect(ToolBar3D.TBUse3D, &QToolButton::clicked, this, [this] { emit Use3DToggled(); });

  connect(ToolBarDim.ClPickCBDimCol, &TColorPickCombo::Changed, this, [this] { ClPickCBDimColChanged(); });
  connect(ToolBarDim.lbDimFont, &TFontLabel::Clicked, this, [this] { lbDimFontClick(); });

  // The pickers follow the colour panels; each reports only a real change.
  connect(&FColors, &TFrameColors::PaletteColorsPicked, this, [this](TColor fill, TColor line) {
    ToolBarLines.ClPickCBFillColor->SetActiveColor(fill);
    ToolBarLines.ClPickCBLineColor->SetActiveColor(line);
  });
  connect(&FColors, &TFrameColors::FillColorChanged, this, [this](TColor c) { FillColorChanged(c); });
  connect(&FColors, &TFrameColors::LineColorChanged, this,
          [this](TColor c) { ToolBarLines.ClPickCBLineColor->SetActiveColor(c); });
}

void TOptionBars::FillColorChanged(TColor color) {
  ToolBarLines.ClPickCBFillColor->SetActiveColor(color);
  ToolBarDim.lbDimFont->SetColor(color);
  // Called after the background changes, because the new fill may now match the label's font
  // colour.
  DimFontLegibility();
}

bool TOptionBars::Use3D() const {
  return ToolBar3D.TBUse3D->isChecked();
}

QString TOptionBars::DimUnit() const {
  return ToolBarDim.CBDim->currentText();
}

// click() emits clicked, so the connection made in Connect sends Use3DToggled just as a user's
// click would.
void TOptionBars::TBUse3DClick() {
  ToolBar3D.TBUse3D->click();
}

// Pushes the picked fill into the frame colours, makes it the dimension label's background, and
// repaints the two lists whose samples are drawn in the fill colour.
void TOptionBars::ClPickCBFillColorChanged() {
  const TColor c = ToolBarLines.ClPickCBFillColor->ActiveColor();
  FColors.SetFillColor(c);
  ToolBarDim.lbDimFont->SetColor(c);
  DimFontLegibility();
  ToolBarLines.CBFillKind->update();
  ToolBarLines.CBDrawKind->update();
}

void TOptionBars::ClPickCBLineColorChanged() {
  const TColor c = ToolBarLines.ClPickCBLineColor->ActiveColor();
  FColors.SetLineColor(c);
  // Repaints the three lists whose samples use the line colour.
  ToolBarLines.CBLineKind->update();
  ToolBarLines.CBLineWidth->update();
  ToolBarLines.CBDrawKind->update();
}

void TOptionBars::ReadAttributes(TToolAttributes &a) const {
  const TToolBarLines &l = ToolBarLines;
  // A list with no selection reports -1, which max turns into the first entry; each index is cast
  // straight to its enum, so the lists must keep the enums' order.
  a.PenMode = TPenMode(std::max(l.CBDrawKind->currentIndex(), 0));
  a.PenColor = FColors.LineColor();
  a.PenStyle = l.TBNoLine->isChecked() ? psClear : TPenStyle(std::max(l.CBLineKind->currentIndex(), 0));
  // A width text that is not a number, such as "abc", reads as 0 and is raised to 1.
  a.PenWidth = std::max(l.CBLineWidth->currentText().toInt(), 1);
  a.BrushColor = FColors.FillColor();
  a.FillKind = TBrushStyle(std::max(l.CBFillKind->currentIndex(), 0));
  // FillKind keeps the chosen pattern while 'Keine Füllung' clears the brush itself.
  a.BrushStyle = l.TBNoFill->isChecked() ? bsClear : a.FillKind;
  a.PaperColor = FColors.PaperColor();
  a.RectRoundCorners = ToolBarRect.EditRectRndCrs->text();
  a.EllipseArc = ToolBarEllipse.EditEllipseArc->text();
  a.EllipseStart = ToolBarEllipse.EditEllipseStart->text();
  a.StdSize = ToolBarStdSize.EditStdSize->text();
  a.Use3D = ToolBar3D.TBUse3D->isChecked();
  a.Color3DTop = ToolBar3D.ClPickCB3DTop->ActiveColor();
  a.Color3DBottom = ToolBar3D.ClPickCB3DBottom->ActiveColor();
  const TFontLabel *dim = ToolBarDim.lbDimFont;
  a.DimUnit = ToolBarDim.CBDim->currentText();
  a.DimFont = dim->LabelFont();
  a.DimFontColor = dim->FontColor();
  a.DimTransparent = dim->Transparent();
  a.DimBackground = dim->Color();
}

void TOptionBars::TBNoFillClick() {
  ToolBarLines.TBNoFill->click();
}

void TOptionBars::TBNoFillToggled() {
  const bool down = ToolBarLines.TBNoFill->isChecked();
  // Releasing the button sets the fill kind back to its first entry; the label is transparent
  // exactly while the button is down.
  if (!down)
    ToolBarLines.CBFillKind->setCurrentIndex(0);
  ToolBarDim.lbDimFont->SetTransparent(down);
}

void TOptionBars::TBNoLineClick() {
  ToolBarLines.TBNoLine->click();
}

void TOptionBars::TBNoLineToggled() {
  // Releasing 'Keine Linie' sets the line kind back to its first entry.
  if (!ToolBarLines.TBNoLine->isChecked())
    ToolBarLines.CBLineKind->setCurrentIndex(0);
}

void TOptionBars::CBFillKindChange() {
  // Relies on the list holding its entries in TBrushStyle order: picking the bsClear entry makes
  // the label transparent, and any other entry makes it opaque.
  ToolBarDim.lbDimFont->SetTransparent(ToolBarLines.CBFillKind->currentIndex() == bsClear);
}

void TOptionBars::CBFillKindDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  c.Brush.Color = FColors.FillColor();
  // The item's index is the brush style of its sample, which is filled in the fill colour and
  // inset one pixel from the item.
  c.Brush.Style = TBrushStyle(index);
  c.Rectangle(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
}

void TOptionBars::CBLineKindDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  c.Pen.Color = FColors.LineColor();
  c.Pen.Style = TPenStyle(index);
  ItemLine(c, r);
}

void TOptionBars::CBLineWidthDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  // The item's text is its width; for example, "3" draws a sample line three wide in the current
  // line kind.
  const int width = ToolBarLines.CBLineWidth->itemText(index).toInt();
  c.Pen.Color = FColors.LineColor();
  c.Pen.Style = TPenStyle(std::max(ToolBarLines.CBLineKind->currentIndex(), 0));
  c.Pen.Width = width;
  ItemLine(c, r);
  // The width over the line, on the item's background.
  const QString text = QString::number(width) + " pt ";
  canvas.TextOut((r.Right - canvas.TextWidth(text)) / 2,
                 r.Top + (r.Bottom - r.Top - canvas.TextHeight(text)) / 2, text);
}

void TOptionBars::CBDrawKindDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  c.Brush.Color = FColors.FillColor();
  c.Brush.Style = bsSolid;
  c.Pen.Color = FColors.LineColor();
  c.Pen.Style = psClear;
  // The swatch's fill goes through the mode's raster operation.
  c.Pen.Mode = TPenMode(index);
  // A fixed 13 by 13 swatch on the left, with the mode's name beside it at x 20.
  c.Rectangle(2, r.Top + 2, 15, r.Top + 15);
  c.Brush.Style = bsClear;
  canvas.TextOut(20, r.Top + 2, ToolBarLines.CBDrawKind->itemText(index));
}

// --- the dimension label --------------------------------------------------

void TOptionBars::DimFontLegibility() {
  TFontLabel *label = ToolBarDim.lbDimFont;
  // Changes only an opaque label whose background equals its font colour. The background then
  // takes the bitwise complement of the font colour, which always differs from it.
  if (!label->Transparent() && label->Color() == label->FontColor())
    label->SetColor(~label->FontColor());
}

void TOptionBars::ClPickCBDimColChanged() {
  ToolBarDim.lbDimFont->SetFontColor(ToolBarDim.ClPickCBDimCol->ActiveColor());
  DimFontLegibility();
}

void TOptionBars::lbDimFontClick() {
  TFontLabel *label = ToolBarDim.lbDimFont;
  QFont font = label->LabelFont();
  bool ok = false;
  // When FontDialogHook is set, it is called instead of the dialog, and its result decides whether
  // the font is applied.
  if (FontDialogHook)
    ok = FontDialogHook(font);
  else
    font = QFontDialog::getFont(&ok, font, &FWindow, "Schriftart");
  if (!ok)
    return;
  label->SetLabelFont(font);
  // The font dialog keeps the colour the label had.
  ToolBarDim.ClPickCBDimCol->SetActiveColor(label->FontColor());
  DimFontLegibility();
}

} // namespace tessaro
