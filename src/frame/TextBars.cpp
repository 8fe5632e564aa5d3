// The text toolbars: their controls format the selection of the active
// document's current text object, and the document shows that selection's
// attributes in them (which then acts on nothing).
#include "frame/TextBars.h"

#include "controls/EditTextActions.h"
#include "document/DocumentHost.h"
#include "document/UnChild.h"
#include "frame/ActiveDocument.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

TTextBars::TTextBars(QMainWindow &window, const TActiveDocument &documents)
    : QObject(&window), FWindow(window), FDocuments(documents) {}

// The bars must exist before Connect reaches their controls. Inserting both before the given bar
// puts them in front of it in this order. The five edit commands are created once, and the shared
// actions get those same QAction objects.
void TTextBars::Create(QToolBar *before, TSharedActions &actions) {
  ToolBarText.Create(&FWindow);
  FWindow.insertToolBar(before, ToolBarText.Bar);
  ToolBarRenderText.Create(&FWindow);
  FWindow.insertToolBar(before, ToolBarRenderText.Bar);
  Connect();
  EditTextActions = new TEditTextActions(&FWindow);
  actions.EditTextUndo = EditTextActions->EditTextUndo;
  actions.EditTextCopy = EditTextActions->EditTextCopy;
  actions.EditTextCut = EditTextActions->EditTextCut;
  actions.EditTextPaste = EditTextActions->EditTextPaste;
  actions.EditTextSelAll = EditTextActions->EditTextSelAll;
}

void TTextBars::Connect() {
  TToolBarText &t = ToolBarText;
  // The size list follows the font list.
  connect(t.LMDFontCBText, &QFontComboBox::currentFontChanged, this, [this] {
    ToolBarText.FillFontSizes();
    LMDFontCBTextChange();
  });
  connect(t.LMDFontSizeCBText, &QComboBox::currentTextChanged, this, [this] { LMDFontSizeCBTextChange(); });
  connect(t.ClPickCBTextColor, &TColorPickCombo::Changed, this, [this] {
    ClPickCBTextColorChanged();
    ReturnFocusToText();
  });
  // activated is emitted for every choice the user makes, even of the item already shown, so the
  // focus goes back to the text even when nothing changed.
  connect(t.LMDFontCBText, &QComboBox::activated, this, [this] { ReturnFocusToText(); });
  connect(t.LMDFontSizeCBText, &QComboBox::activated, this, [this] { ReturnFocusToText(); });
  // lineEdit exists only for an editable combo box; Return in the size field hands the focus back
  // to the text.
  if (QLineEdit *sizeEdit = t.LMDFontSizeCBText->lineEdit())
    connect(sizeEdit, &QLineEdit::returnPressed, this, [this] { ReturnFocusToText(); });
  const std::pair<QToolButton *, TFontStyle> styles[] = {
      {t.TBBold, fsBold}, {t.TBItalic, fsItalic}, {t.TBUnderline, fsUnderline}, {t.TBStrikeOut, fsStrikeOut}};
  // clicked is emitted after a checkable button has toggled, so down is the button's new state.
  for (const auto &[button, style] : styles)
    connect(button, &QToolButton::clicked, this, [this, button, style] {
      const bool down = button->isChecked();
      ApplyToSelection([style, down](TCanvasRichEdit &e) { e.SetSelStyle(style, down); });
    });
  const std::pair<QToolButton *, TTextAlignment> alignments[] = {
      {t.TBFontLeft, taLeftJustify}, {t.TBFontCenter, taCenter}, {t.TBFontRight, taRightJustify}};
  // Each alignment button writes its own fixed alignment, not its check state, so clicking a
  // button that is already checked writes the same alignment again.
  for (const auto &[button, alignment] : alignments)
    connect(button, &QToolButton::clicked, this, [this, alignment] {
      ApplyToSelection([alignment](TCanvasRichEdit &e) { e.SetParaAlignment(alignment); });
    });
  connect(t.TBNumbering, &QToolButton::clicked, this, [this] {
    const bool down = ToolBarText.TBNumbering->isChecked();
    ApplyToSelection([down](TCanvasRichEdit &e) { e.SetParaBullets(down); });
  });
  connect(ToolBarRenderText.SpBtnTextCombine, &QToolButton::clicked, this,
          [this] { SpBtnTextCombineClick(); });
}

// The early return keeps ShowTextAttributes from writing the shown values back. Without an active
// document or current text object, a choice changes only the toolbar.
void TTextBars::ApplyToSelection(const std::function<void(TCanvasRichEdit &editor)> &change) {
  if (FShowingTextAttributes)
    return;
  TfrmChild *doc = FDocuments.ActiveChild();
  TLUMWinRichEdit *richEdit = doc ? doc->ActiveRichEdit() : nullptr;
  if (richEdit)
    change(*richEdit->RichEdit());
}

// Skipped while attributes are being shown, because those changes are not the user's and must not
// pull the focus around.
void TTextBars::ReturnFocusToText() {
  if (FShowingTextAttributes)
    return;
  // Once the list or the colour popup has closed, which moves the focus too.
  QTimer::singleShot(0, this, [this] {
    // The document and its editor are looked up again when the timer fires, because the active
    // document may have changed or closed in the meantime; a hidden editor is not given the focus.
    TfrmChild *doc = FDocuments.ActiveChild();
    TLUMWinRichEdit *richEdit = doc ? doc->ActiveRichEdit() : nullptr;
    if (richEdit && richEdit->isVisible())
      richEdit->RichEdit()->setFocus(Qt::OtherFocusReason);
  });
}

void TTextBars::LMDFontCBTextChange() {
  // Before FrameReady, changes of the font list, such as filling and selecting while the frame is
  // built, are not written into any text. The size and colour handlers have no such guard.
  if (!FReady)
    return;
  const QString name = ToolBarText.LMDFontCBText->currentText();
  ApplyToSelection([&name](TCanvasRichEdit &e) { e.SetSelFontName(name); });
}

void TTextBars::LMDFontSizeCBTextChange() {
  const int size = ToolBarText.FontSize();
  ApplyToSelection([size](TCanvasRichEdit &e) { e.SetSelSize(size); });
}

void TTextBars::ClPickCBTextColorChanged() {
  const TColor color = ToolBarText.ClPickCBTextColor->ActiveColor();
  ApplyToSelection([color](TCanvasRichEdit &e) { e.SetSelColor(color); });
}

// click toggles the button and emits clicked, so these run the same connected code as a mouse
// click.
void TTextBars::TBBoldClick() {
  ToolBarText.TBBold->click();
}

void TTextBars::TBItalicClick() {
  ToolBarText.TBItalic->click();
}

void TTextBars::TBUnderlineClick() {
  ToolBarText.TBUnderline->click();
}

void TTextBars::TBStrikeOutClick() {
  ToolBarText.TBStrikeOut->click();
}

void TTextBars::TBFontLeftClick() {
  ToolBarText.TBFontLeft->click();
}

void TTextBars::TBFontCenterClick() {
  ToolBarText.TBFontCenter->click();
}

void TTextBars::TBFontRightClick() {
  ToolBarText.TBFontRight->click();
}

void TTextBars::TBNumberingClick() {
  ToolBarText.TBNumbering->click();
}

void TTextBars::ShowTextToolBars() {
  ToolBarText.Bar->show();
  ToolBarRenderText.Bar->show();
}

void TTextBars::HideTextToolBars() {
  ToolBarText.Bar->hide();
  ToolBarRenderText.Bar->hide();
}

void TTextBars::ShowTextAttributes(const TTextAttributes &a) {
  TToolBarText &t = ToolBarText;
  // The controls' signals fire during the setters below, and ApplyToSelection and
  // ReturnFocusToText return early while this flag is set. The font handler still refills the size
  // list, and because the font is written first, the size text below comes after that refill.
  FShowingTextAttributes = true;
  // Only what differs is written: a size being typed keeps its caret.
  if (t.LMDFontCBText->currentText().compare(a.FontName, Qt::CaseInsensitive) != 0)
    t.SelectFontName(a.FontName);
  // A Size of 0 or less leaves the field alone; a Size of 12 while the field already reads 12
  // writes nothing.
  if (a.Size > 0 && t.FontSize() != a.Size)
    t.LMDFontSizeCBText->setEditText(QString::number(a.Size));
  // setChecked emits toggled but not clicked, so the style and numbering handlers, which listen to
  // clicked, stay silent here.
  t.ClPickCBTextColor->SetActiveColor(a.Color);
  t.TBBold->setChecked(a.Style & fsBold);
  t.TBItalic->setChecked(a.Style & fsItalic);
  t.TBUnderline->setChecked(a.Style & fsUnderline);
  t.TBStrikeOut->setChecked(a.Style & fsStrikeOut);
  // Any alignment other than center or right shows as left.
  switch (a.Alignment) {
  case taCenter:
    t.TBFontCenter->setChecked(true);
    break;
  case taRightJustify:
    t.TBFontRight->setChecked(true);
    break;
  default:
    t.TBFontLeft->setChecked(true);
    break;
  }
  t.TBNumbering->setChecked(a.Bullets);
  FShowingTextAttributes = false;
}

// --- "Text Renderen" ------------------------------------------------------------

void TTextBars::SpBtnTextCombineClick() {
  if (TfrmChild *doc = FDocuments.ActiveChild())
    CombineTextObject(*doc);
}

// No current text object means nothing to combine. With "Text Renderen" unchecked, the object goes
// in as it is (null render). Otherwise the bars' current font, colour, style and quality describe
// how to draw it.
void TTextBars::CombineTextObject(TfrmChild &doc) {
  if (!doc.ActiveRichEdit())
    return;
  if (!ToolBarRenderText.ChBRenderText->isChecked()) {
    doc.CombineRichEdit(nullptr);
    return;
  }
  const TToolBarText &t = ToolBarText;
  TTextRender render;
  render.Font.Name = t.LMDFontCBText->currentText().toStdString();
  render.Font.Size = t.FontSize();
  render.Font.Color = t.ClPickCBTextColor->ActiveColor();
  // The style mask is built from the four buttons; with bold and underline checked it is fsBold |
  // fsUnderline.
  render.Font.Style = TFontStyles(
      (t.TBBold->isChecked() ? fsBold : 0) | (t.TBItalic->isChecked() ? fsItalic : 0) |
      (t.TBUnderline->isChecked() ? fsUnderline : 0) | (t.TBStrikeOut->isChecked() ? fsStrikeOut : 0));
  const QComboBox *quality = ToolBarRenderText.CBRendereQuality;
  // The quality is the index of the shown text in the list; text that is not in the list gives -1
  // from findText, which becomes 0.
  render.Quality = std::max(0, quality->findText(quality->currentText()));
  doc.CombineRichEdit(&render);
}

} // namespace tessaro
