// The frame's status bars.
#include "frame/StatusBars.h"

#include "frame/FrameWidgets.h"

#include <QLayout>
#include <QProgressBar>

#include <algorithm>

namespace tessaro {

TStatusBars::TStatusBars(QWidget &window) : QObject(&window), FWindow(window) {}

void TStatusBars::Create() {
  StatusBarMain = new TStatusPanels({{"", 200}, {"", 268}, {"Zum Abbrechen ESC drücken", 89}}, &FWindow);
  StatusBarMain->setObjectName("StatusBarMain");
  PBarStatus = new QProgressBar(StatusBarMain->Panel(1));
  PBarStatus->setRange(0, 100);
  PBarStatus->setTextVisible(false);
  StatusBarMain->Panel(1)->layout()->addWidget(PBarStatus);
  PBarStatus->hide();

  StatusBarChild = new TStatusPanels({{"X: 0", 100},
                                      {"Y: 0", 100},
                                      {"", 100},
                                      {"", 100},
                                      {"Füllfarbe", 68},
                                      {"Linienfarbe", 68},
                                      {"Papierfarbe", 68},
                                      {"100 %", 55},
                                      {"24-Bit", 55},
                                      {"", 50}},
                                     &FWindow);
  StatusBarChild->setObjectName("StatusBarChild");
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
