/*
 * Builds the frame's small widgets: actions and toolbar buttons that carry a hint, a status bar
 * row of sunken text panels, and a colour panel. The colour panel paints its colour under a box
 * frame and signals a left double click. The hints go through SetHint, and the panels' texts are
 * read and set by index.
 */
#include "frame/FrameWidgets.h"

#include "platform/Hints.h"
#include "platform/QtColor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

QAction *MakeAction(QObject *owner, const QString &caption, const QKeySequence &key, const QString &hint) {
  auto *a = new QAction(caption, owner);
  if (!key.isEmpty())
    a->setShortcut(key);
  if (!hint.isEmpty())
    SetHint(a, hint);
  return a;
}

QToolButton *MakeButton(QToolBar *bar, const QString &hint, const QIcon &icon, const QString &text) {
  auto *b = new QToolButton(bar);
  if (!icon.isNull())
    b->setIcon(icon);
  else
    b->setText(text.isEmpty() ? hint : text);
  SetHint(b, hint);
  bar->addWidget(b);
  return b;
}

TStatusPanels::TStatusPanels(const std::vector<TPanelDef> &panels, QWidget *parent) : QWidget(parent) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (size_t i = 0; i < panels.size(); ++i) {
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto *inner = new QHBoxLayout(frame);
    inner->setContentsMargins(3, 1, 3, 1);
    auto *label = new QLabel(panels[i].Text, frame);
    inner->addWidget(label);
    // Every panel but the last has a fixed width. The last gets its width as a minimum plus
    // stretch 1, so it takes the spare room. For widths {100, 50, 200} on a 500 px row, the first
    // two stay at 100 and 50 and the last fills the rest.
    if (i + 1 < panels.size()) {
      frame->setFixedWidth(panels[i].Width);
      row->addWidget(frame);
    } else {
      frame->setMinimumWidth(panels[i].Width);
      row->addWidget(frame, 1);
    }
    FPanels.push_back({frame, label});
  }
  // The bar keeps one line's height whatever its panels show, so that
  // nothing above it moves under the pointer.
  setFixedHeight(sizeHint().height());
}

QString TStatusPanels::PanelText(int i) const {
  // An index outside 0..PanelCount()-1 yields an empty string, and SetPanelText ignores it.
  if (i < 0 || i >= PanelCount())
    return QString();
  return FPanels[size_t(i)].Label->text();
}

void TStatusPanels::SetPanelText(int i, const QString &text) {
  if (i < 0 || i >= PanelCount())
    return;
  // A hint of several lines is shown on one.
  QString line = text;
  // "\r\n" is replaced before the single characters, so it becomes one space rather than two. For
  // example, "a\r\nb" turns into "a b".
  line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ');
  FPanels[size_t(i)].Label->setText(line);
}

TColorPanel::TColorPanel(TColor color, const QString &hint, QWidget *parent) : QFrame(parent), FColor(color) {
  setFrameShape(QFrame::Box);
  setToolTip(hint);
  setStatusTip(hint);
  setMinimumSize(20, 14);
}

void TColorPanel::SetColor(TColor c) {
  // An unchanged colour skips the repaint.
  if (c == FColor)
    return;
  FColor = c;
  update();
}

void TColorPanel::paintEvent(QPaintEvent *event) {
  {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(FColor));
  }
  QFrame::paintEvent(event);
}

void TColorPanel::mouseDoubleClickEvent(QMouseEvent *event) {
  // Only a left double click emits the signal, but the base handler runs for every button.
  if (event->button() == Qt::LeftButton)
    emit DoubleClicked();
  QFrame::mouseDoubleClickEvent(event);
}

} // namespace tessaro
