// The frame's two status bars: the document's (position, size, colours,
// zoom, image type) above the frame's own (hints, the progress of long
// work, "Zum Abbrechen ESC drücken").
#pragma once

#include "document/DocumentHost.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QProgressBar;
class QWidget;

namespace tessaro {

class TStatusPanels;

class TStatusBars : public QObject, public TStatusHost {
  Q_OBJECT
public:
  explicit TStatusBars(QWidget &window);
  void Create();
  // The widest texts each panel of the document's status bar shows.
  static const std::vector<QStringList> &WidestPanelTexts();
  // Sizes the document's panels for their widest texts at the current font.
  void FitPanels();

  // Panel 0 to 9 of the document's status bar.
  void SetStatusText(int panel, const QString &text) override;
  // The hint line of the frame's status bar.
  void ShowHint(const QString &text);
  // How far a running operation has come, 0..100; -1 hides the bar.
  void ShowProgress(int percent) override;
  QProgressBar *ProgressBar() const override { return PBarStatus; }

  TStatusPanels *StatusBarMain = nullptr;
  TStatusPanels *StatusBarChild = nullptr;
  QProgressBar *PBarStatus = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget &FWindow;
  std::vector<int> FClassicWidths;
};

} // namespace tessaro
