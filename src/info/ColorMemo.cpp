/*
 * A read-only, unwrapped, fixed-font text view whose syntax highlighter colours every
 * whole-keyword match of the rules given to SetRules. Each rule's colour goes through ReadableOn
 * against the palette's base colour. The highlighter runs again when rules are set and when the
 * palette changes. ColorAt reads back the colour the layout holds at a text position.
 */
#include "info/ColorMemo.h"

#include "platform/TextContrast.h"

#include <QFontDatabase>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextLayout>

namespace tessaro {

namespace {

// Letters and digits count as word characters; punctuation such as ':' or '_' does not.
bool IsWordChar(QChar c) {
  return c.isLetterOrNumber();
}

// Whole-keyword matches in a line: no letter or digit may touch a keyword
// on a side where the keyword itself ends in one.
template <class F> void ForEachMatch(const QString &text, const QString &keyword, F &&found) {
  // Searching again from at + 1 also finds overlapping matches. For "KB", "12 KB" matches,
  // "KBytes" does not, and "Datei:" matches in "Datei:x" because its ':' end needs no check.
  qsizetype from = 0;
  while (true) {
    const qsizetype at = text.indexOf(keyword, from);
    if (at < 0 || keyword.isEmpty())
      return;
    const qsizetype end = at + keyword.size();
    const bool leftOk = at == 0 || !IsWordChar(keyword.front()) || !IsWordChar(text.at(at - 1));
    const bool rightOk = end >= text.size() || !IsWordChar(keyword.back()) || !IsWordChar(text.at(end));
    if (leftOk && rightOk)
      found(int(at), int(keyword.size()));
    from = at + 1;
  }
}

} // namespace

class TColorMemo::THighlighter : public QSyntaxHighlighter {
public:
  THighlighter(TColorMemo &memo) : QSyntaxHighlighter(memo.document()), FMemo(memo) {}

protected:
  void highlightBlock(const QString &text) override {
    // Where keywords of two rules cover the same characters, the later rule's setFormat replaces
    // the earlier one's colour.
    for (const TColorRule &rule : FMemo.Rules()) {
      QTextCharFormat format;
      format.setForeground(ReadableOn(rule.Color, FMemo.palette().color(QPalette::Base)));
      for (const QString &keyword : rule.Keywords)
        ForEachMatch(text, keyword, [&](int start, int length) { setFormat(start, length, format); });
    }
  }

private:
  TColorMemo &FMemo;
};

TColorMemo::TColorMemo(QWidget *parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The highlighter is built on the memo's document, and the QSyntaxHighlighter takes that
  // document as its Qt parent.
  FHighlighter = new THighlighter(*this);
}

void TColorMemo::changeEvent(QEvent *event) {
  QPlainTextEdit::changeEvent(event);
  // The keywords' shades follow a new palette.
  if (event->type() == QEvent::PaletteChange && FHighlighter)
    FHighlighter->rehighlight();
}

void TColorMemo::SetRules(std::vector<TColorRule> rules) {
  FRules = std::move(rules);
  FHighlighter->rehighlight();
}

// Where several format ranges cover the offset, the last one with a foreground wins, as in the
// highlighter. A position outside the text gives an invalid block and so the plain text colour.
QColor TColorMemo::ColorAt(int position) const {
  const QTextBlock block = document()->findBlock(position);
  const QColor plain = palette().color(QPalette::Text);
  if (!block.isValid())
    return plain;
  const int offset = position - block.position();
  QColor color = plain;
  for (const QTextLayout::FormatRange &range : block.layout()->formats())
    if (offset >= range.start && offset < range.start + range.length &&
        range.format.hasProperty(QTextFormat::ForegroundBrush))
      color = range.format.foreground().color();
  return color;
}

} // namespace tessaro
