// The frame's drawing attributes: "Keine Füllung" and "Keine Linie", the
// owner-drawn attribute lists, and the dimension label with its font.
#include "frame/UnMain.h"

#include "frame/FontLabel.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QToolButton>

namespace tessaro {

namespace {

// What every attribute item starts with: its background, highlighted when
// the item is selected.
void ItemBackground(TCanvas &c, const TRect &r, bool selected) {
  // Plain copy with no outline, so the background is the fill colour alone: white, or the
  // highlight colour for the selected item.
  c.Pen.Mode = pmCopy;
  c.Pen.Style = psClear;
  c.Brush.Style = bsSolid;
  c.Brush.Color = selected ? clHighlight : clWhite;
  // Right and bottom are passed one past the item, so an item from 0 to 20 is filled from 0 to 21.
  c.Rectangle(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
}

void ItemLine(TCanvas &c, const TRect &r) {
  // The line runs through the vertical middle, rounded down: Top 10 and Bottom 25 give y 17. It
  // starts at x 2 whatever r.Left is and stops 2 short of Right.
  const int y = r.Top + (r.Bottom - r.Top) / 2;
  c.MoveTo(2, y);
  c.LineTo(r.Right - 2, y);
}

} // namespace

void TfrmMain::ConnectAttributes() {
  TToolBarLines &l = ToolBarLines;
  // Both buttons report clicked, and the handlers read the checked state the click has already
  // set.
  connect(l.TBNoFill, &QToolButton::clicked, this, [this] { TBNoFillToggled(); });
  connect(l.TBNoLine, &QToolButton::clicked, this, [this] { TBNoLineToggled(); });
  // Only a choice of the user counts as a change of the fill kind.
  connect(l.CBFillKind, &QComboBox::activated, this, [this] { CBFillKindChange(); });
  // The line width samples use the chosen line kind.
  connect(l.CBLineKind, &QComboBox::currentIndexChanged, l.CBLineWidth, [&l] { l.CBLineWidth->update(); });
  // Each of the four lists paints its items through a member of the frame, given the item's index
  // and whether it is selected.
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

  connect(ToolBar3D.TBUse3D, &QToolButton::clicked, this, [this] { TBUse3DToggled(); });

  connect(ToolBarDim.ClPickCBDimCol, &TColorPickCombo::Changed, this, [this] { ClPickCBDimColChanged(); });
  connect(ToolBarDim.lbDimFont, &TFontLabel::Clicked, this, [this] { lbDimFontClick(); });

  // The three colour panels share one handler, which is told the panel that was double-clicked.
  for (TColorPanel *panel : {panFillColor, panLineColor, panPaperColor})
    connect(panel, &TColorPanel::DoubleClicked, this, [this, panel] { panFillColorDblClick(panel); });

  TToolBarText &t = ToolBarText;
  // The size list follows the font list.
  connect(t.LMDFontCBText, &QFontComboBox::currentFontChanged, this, [this] {
    // The sizes are refilled for the new font before the change handler runs, so the handler sees
    // the new list.
    ToolBarText.FillFontSizes();
    LMDFontCBTextChange();
  });
  connect(t.LMDFontSizeCBText, &QComboBox::currentTextChanged, this, [this] { LMDFontSizeCBTextChange(); });
  connect(t.ClPickCBTextColor, &TColorPickCombo::Changed, this, [this] {
    ClPickCBTextColorChanged();
    ReturnFocusToText();
  });
  // Focus goes back to the text only after a choice of the user, since activated is not sent for
  // changes made in code.
  connect(t.LMDFontCBText, &QComboBox::activated, this, [this] { ReturnFocusToText(); });
  connect(t.LMDFontSizeCBText, &QComboBox::activated, this, [this] { ReturnFocusToText(); });
  // lineEdit() is null when the size list is not editable, and then only activation returns the
  // focus.
  if (QLineEdit *sizeEdit = t.LMDFontSizeCBText->lineEdit())
    connect(sizeEdit, &QLineEdit::returnPressed, this, [this] { ReturnFocusToText(); });
  ConnectText();
}

void TfrmMain::TBNoFillClick() {
  // click() goes through the clicked signal, so the toggle handler runs just as it does for a
  // click of the user.
  ToolBarLines.TBNoFill->click();
}

void TfrmMain::TBNoFillToggled() {
  const bool down = ToolBarLines.TBNoFill->isChecked();
  // When the button is released, the fill kind goes back to its first item. While it is down, the
  // dimension label is drawn transparent.
  if (!down)
    ToolBarLines.CBFillKind->setCurrentIndex(0);
  ToolBarDim.lbDimFont->SetTransparent(down);
}

void TfrmMain::TBNoLineClick() {
  ToolBarLines.TBNoLine->click();
}

void TfrmMain::TBNoLineToggled() {
  if (!ToolBarLines.TBNoLine->isChecked())
    ToolBarLines.CBLineKind->setCurrentIndex(0);
}

// The list's order follows the brush styles, so the index is compared with bsClear. The reset in
// TBNoFillToggled uses setCurrentIndex, which is not connected here, so that handler sets the
// label itself.
void TfrmMain::CBFillKindChange() {
  ToolBarDim.lbDimFont->SetTransparent(ToolBarLines.CBFillKind->currentIndex() == bsClear);
}

void TfrmMain::CBFillKindDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  c.Brush.Color = panFillColor->Color();
  // Item i shows brush style i in the fill colour, one pixel inside the item.
  c.Brush.Style = TBrushStyle(index);
  c.Rectangle(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
}

void TfrmMain::CBLineKindDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  c.Pen.Color = panLineColor->Color();
  // Item i shows pen style i in the line colour.
  c.Pen.Style = TPenStyle(index);
  ItemLine(c, r);
}

void TfrmMain::CBLineWidthDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  // The width comes from the item's text: "3" gives a pen 3 wide. The style is clamped because the
  // line kind's index is -1 when nothing is chosen.
  const int width = ToolBarLines.CBLineWidth->itemText(index).toInt();
  c.Pen.Color = panLineColor->Color();
  c.Pen.Style = TPenStyle(std::max(ToolBarLines.CBLineKind->currentIndex(), 0));
  c.Pen.Width = width;
  ItemLine(c, r);
  // The width over the line, on the item's background.
  const QString text = QString::number(width) + " pt ";
  // The text is centred on r.Right rather than on the item's width: Right 100 and a text 40 wide
  // give x 30.
  canvas.TextOut((r.Right - canvas.TextWidth(text)) / 2,
                 r.Top + (r.Bottom - r.Top - canvas.TextHeight(text)) / 2, text);
}

void TfrmMain::CBDrawKindDrawItem(TItemCanvas &canvas, int index, const TRect &r, bool selected) {
  TCanvas &c = canvas.Canvas();
  ItemBackground(c, r, selected);
  c.Brush.Color = panFillColor->Color();
  c.Brush.Style = bsSolid;
  c.Pen.Color = panLineColor->Color();
  // With no outline, the swatch shows only its fill.
  c.Pen.Style = psClear;
  // The swatch's fill goes through the mode's raster operation.
  c.Pen.Mode = TPenMode(index);
  c.Rectangle(2, r.Top + 2, 15, r.Top + 15);
  // A clear brush keeps the label from painting over the item's background.
  c.Brush.Style = bsClear;
  canvas.TextOut(20, r.Top + 2, ToolBarLines.CBDrawKind->itemText(index));
}

// --- the dimension label --------------------------------------------------

void TfrmMain::DimFontLegibility() {
  TFontLabel *label = ToolBarDim.lbDimFont;
  // An opaque label whose background equals the font colour gets that colour with all bits
  // inverted as its background. A transparent label is left as it is.
  if (!label->Transparent() && label->Color() == label->FontColor())
    label->SetColor(~label->FontColor());
}

void TfrmMain::ClPickCBDimColChanged() {
  ToolBarDim.lbDimFont->SetFontColor(ToolBarDim.ClPickCBDimCol->ActiveColor());
  DimFontLegibility();
}

void TfrmMain::lbDimFontClick() {
  TFontLabel *label = ToolBarDim.lbDimFont;
  QFont font = label->LabelFont();
  bool ok = false;
  // When FontDialogHook is set, it replaces the dialog and decides whether the font counts as
  // chosen.
  if (FontDialogHook)
    ok = FontDialogHook(font);
  else
    font = QFontDialog::getFont(&ok, font, this, "Schriftart");
  // Cancelling leaves the label and the picker untouched.
  if (!ok)
    return;
  label->SetLabelFont(font);
  // The font dialog keeps the colour the label had.
  ToolBarDim.ClPickCBDimCol->SetActiveColor(label->FontColor());
  DimFontLegibility();
}

} // namespace tessaro
