// The frame's status bars.
#include "frame/StatusBars.h"

#include "frame/FrameWidgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>

namespace tessaro {

const std::vector<QStringList> &TStatusBars::WidestPanelTexts() {
  // Positions and sizes up to the largest picture (five digits), a position
  // left of or above it while the mouse drags there, the largest zoom, the
  // picture types.
  static const std::vector<QStringList> texts = {
      {"X: -9999 (-2645,83 mm)", "X: 99999 (26458,08 mm)"},
      {"Y: -9999 (-2645,83 mm)", "Y: 99999 (26458,08 mm)"},
      {"H: -9999 (-2645,83 mm)", "H: 99999 (26458,08 mm)"},
      {"B: -9999 (-2645,83 mm)", "B: 99999 (26458,08 mm)", "L: 99999 (26458,08 mm)"},
      {}, // the fill, line and paper colours show as swatches
      {},
      {},
      {"10000 %"},
      {"15-bit", "24-Bit", "32-bit"},
      {}};
  return texts;
}

TStatusBars::TStatusBars(QWidget &window) : QObject(&window), FWindow(window) {}

void TStatusBars::Create() {
  StatusBarMain = new TStatusPanels({{"", 200}, {"", 268}, {"Zum Abbrechen ESC drücken", 89}}, &FWindow);
  StatusBarMain->setObjectName("StatusBarMain");
  PBarStatus = new QProgressBar(StatusBarMain->Panel(1));
  PBarStatus->setRange(0, 100);
  PBarStatus->setTextVisible(false);
  StatusBarMain->Panel(1)->layout()->addWidget(PBarStatus);
  PBarStatus->hide();

  const std::vector<TStatusPanels::TPanelDef> panels = {
      {"X: 0", 100},       {"Y: 0", 100},       {"", 100},     {"", 100},      {"Füllfarbe", 68},
      {"Linienfarbe", 68}, {"Papierfarbe", 68}, {"100 %", 55}, {"24-Bit", 55}, {"", 50}};
  for (const auto &p : panels)
    FClassicWidths.push_back(p.Width);
  StatusBarChild = new TStatusPanels(panels, &FWindow);
  StatusBarChild->setObjectName("StatusBarChild");
  // The panels keep their widths; a window narrower than all of them cuts
  // the last ones off instead of growing (the frame still fits 1024 pixels).
  for (TStatusPanels *bar : {StatusBarMain, StatusBarChild})
    bar->setSizePolicy(QSizePolicy::Ignored, bar->sizePolicy().verticalPolicy());
  FitPanels();
  // A new desktop font while the program runs widens the panels as well.
  StatusBarChild->installEventFilter(this);
}

bool TStatusBars::eventFilter(QObject *watched, QEvent *event) {
  if (watched == StatusBarChild && event->type() == QEvent::FontChange)
    FitPanels();
  return QObject::eventFilter(watched, event);
}

void TStatusBars::FitPanels() {
  // Each panel as wide as its widest text at the current font, never
  // narrower than its classic width.
  const std::vector<QStringList> &texts = WidestPanelTexts();
  for (int i = 0; i + 1 < StatusBarChild->PanelCount() && i < int(texts.size()); ++i) {
    QFrame *panel = StatusBarChild->Panel(i);
    const auto *label = panel->findChild<QLabel *>();
    const QFontMetrics metrics(label ? label->font() : panel->font());
    int text = 0;
    for (const QString &t : texts[size_t(i)])
      text = std::max(text, metrics.horizontalAdvance(t));
    const QMargins frame = panel->contentsMargins();
    const QMargins inner = panel->layout() ? panel->layout()->contentsMargins() : QMargins();
    const int needed = text + frame.left() + frame.right() + inner.left() + inner.right() + 2;
    panel->setFixedWidth(std::max(needed, FClassicWidths[size_t(i)]));
  }
}

void TStatusBars::SetStatusText(int panel, const QString &text) {
  StatusBarChild->SetPanelText(panel, text);
}

void TStatusBars::ShowHint(const QString &text) {
  StatusBarMain->SetPanelText(0, text);
}

void TStatusBars::ShowProgress(int percent) {
  if (percent < 0) {
    PBarStatus->hide();
    PBarStatus->setValue(0);
    return;
  }
  PBarStatus->setValue(std::min(percent, 100));
  PBarStatus->show();
}

} // namespace tessaro
