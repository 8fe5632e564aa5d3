// "Text" and "Text Renderen".
#include "frame/OptionToolBars.h"
#include "frame/ToolPictures.h"
#include "platform/Hints.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

// Builds the text bar: font list, size box, colour picker, four style buttons, three alignment
// buttons in an exclusive group, and the numbering button. The size text "10" is set before the
// font is chosen, because choosing a font refills the sizes and keeps whatever text is in the box.
void TToolBarText::Create(QWidget *parent) {
  Bar = MakeOptionBar(parent, "Text", "ToolBarText");
  LMDFontCBText = new QFontComboBox(Bar);
  // Only scalable fonts are offered.
  LMDFontCBText->setFontFilters(QFontComboBox::ScalableFonts);
  LMDFontCBText->setFixedWidth(160);
  SetHint(LMDFontCBText, "Schriftart");
  NameListEdit(LMDFontCBText);
  Bar->addWidget(LMDFontCBText);
  lbFontSize = MakeLabel(Bar, " Größe: ");
  LMDFontSizeCBText = new QComboBox(Bar);
  LMDFontSizeCBText->setEditable(true);
  // A typed size is not added to the list; FontSize reads the typed text directly.
  LMDFontSizeCBText->setInsertPolicy(QComboBox::NoInsert);
  LMDFontSizeCBText->setFixedWidth(52);
  SetHint(LMDFontSizeCBText, "Schriftgröße");
  NameListEdit(LMDFontSizeCBText);
  Bar->addWidget(LMDFontSizeCBText);
  lbFontSize->setBuddy(LMDFontSizeCBText);
  ClPickCBTextColor = MakePicker(Bar, clBlack, "Textfarbe", "&Weitere Fraben...");
  Bar->addSeparator();
  TBBold = MakeCheckButton(Bar, "Fett", SmallPicture(TSmallPicture::Bold));
  TBItalic = MakeCheckButton(Bar, "Kursiv", SmallPicture(TSmallPicture::Italic));
  TBUnderline = MakeCheckButton(Bar, "Unterstrichen", SmallPicture(TSmallPicture::Underline));
  TBStrikeOut = MakeCheckButton(Bar, "Durchgestrichen", SmallPicture(TSmallPicture::StrikeOut));
  Bar->addSeparator();
  TBFontLeft = MakeCheckButton(Bar, "Linksbündig", SmallPicture(TSmallPicture::AlignLeft));
  TBFontCenter = MakeCheckButton(Bar, "Zentriert", SmallPicture(TSmallPicture::AlignCenter));
  TBFontRight = MakeCheckButton(Bar, "Rechtsbündig", SmallPicture(TSmallPicture::AlignRight));
  // One alignment is always chosen.
  AlignGroup = new QButtonGroup(Bar);
  AlignGroup->setExclusive(true);
  for (QToolButton *b : {TBFontLeft, TBFontCenter, TBFontRight})
    AlignGroup->addButton(b);
  // An exclusive group starts with no button checked, so left alignment is checked here.
  TBFontLeft->setChecked(true);
  Bar->addSeparator();
  TBNumbering = MakeCheckButton(Bar, "Aufzählungszeichen", SmallPicture(TSmallPicture::Numbering));

  LMDFontSizeCBText->setEditText("10");
  SelectFontName("Arial");
}

// Looks for the name case-insensitively, for example "arial" finds "Arial". If that fails, it
// tries the family the font system puts in its place. If neither is found, the current choice
// stays. The sizes are always refilled, and the function returns the name actually selected, which
// may differ from the one asked for.
QString TToolBarText::SelectFontName(const QString &name) {
  int i = LMDFontCBText->findText(name, Qt::MatchFixedString);
  if (i < 0) {
    // fontconfig names the font that stands in for a missing one.
    const QString substitute = QFontInfo(QFont(name)).family();
    i = LMDFontCBText->findText(substitute, Qt::MatchFixedString);
  }
  if (i >= 0)
    LMDFontCBText->setCurrentIndex(i);
  FillFontSizes();
  return LMDFontCBText->currentText();
}

void TToolBarText::FillFontSizes() {
  // Kept before clear() wipes it, so a typed size survives a change of font.
  const QString text = LMDFontSizeCBText->currentText();
  // Clearing and refilling would otherwise send change signals for each step; they are blocked
  // until the function returns.
  const QSignalBlocker block(LMDFontSizeCBText);
  LMDFontSizeCBText->clear();
  QList<int> sizes = QFontDatabase::pointSizes(LMDFontCBText->currentText());
  // When the database lists no sizes for the family, the standard sizes are used.
  if (sizes.isEmpty())
    sizes = QFontDatabase::standardSizes();
  for (int s : sizes)
    LMDFontSizeCBText->addItem(QString::number(s));
  // Index -1 before restoring the text keeps the box from jumping to the first size, and it keeps
  // the old text even when that size is not in the new list.
  LMDFontSizeCBText->setCurrentIndex(-1);
  LMDFontSizeCBText->setEditText(text);
}

// Returns the typed size as an integer, or -1 when the text is not a whole number; for example "
// 12 " gives 12, while "12.5" and "" give -1.
int TToolBarText::FontSize() const {
  bool ok = false;
  const int size = LMDFontSizeCBText->currentText().trimmed().toInt(&ok);
  return ok ? size : -1;
}

// Builds the text rendering bar: the combine button, the quality list and the render check box, in
// that order.
void TToolBarRenderText::Create(QWidget *parent) {
  Bar = MakeOptionBar(parent, "Text Renderen", "ToolBarRenderText");
  // The bar's action comes first: where the row is short, the long caption
  // of the check box goes behind the overflow button, never the action.
  SpBtnTextCombine = new QToolButton(Bar);
  SpBtnTextCombine->setObjectName("SpBtnTextCombine");
  SpBtnTextCombine->setText("Mit Hintergrund kombinieren");
  // Shows only its caption, with no picture.
  SpBtnTextCombine->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SpBtnTextCombine->setAutoRaise(true);
  SetHint(SpBtnTextCombine, "Text mit Hintergrund kombinieren");
  Bar->addWidget(SpBtnTextCombine);
  lbRendereQuality = MakeLabel(Bar, " Qualität:");
  CBRendereQuality = new QComboBox(Bar);
  CBRendereQuality->addItems(
      {"Nur übertragen", "Geringe Qualität", "Normale Qualität", "Gute Qualität", "Beste Qualität"});
  // Starts at "Normale Qualität", the middle of the five entries.
  CBRendereQuality->setCurrentIndex(2);
  SetHint(CBRendereQuality, "Qualität");
  Bar->addWidget(CBRendereQuality);
  lbRendereQuality->setBuddy(CBRendereQuality);
  Bar->addSeparator();
  ChBRenderText =
      new QCheckBox("Text renderen (alle Formatierung gehen verloren. Aktuelle Einstellungen.)", Bar);
  Bar->addWidget(ChBRenderText);
}

} // namespace tessaro
