/*
 * Defers work until a window's first expose has been painted, or until latestMs passes. A watch
 * object, a child of the window, filters the window's events and holds a timer; whichever comes
 * first runs the work once, and the watch dies with the window.
 */
#include "platform/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace tessaro {

namespace {

class TFirstPaintWatch : public QObject {
public:
  TFirstPaintWatch(QWindow *window, std::function<void()> work, int latestMs)
      : QObject(window), FWork(std::move(work)) {
    window->installEventFilter(this);
    QTimer::singleShot(latestMs, this, [this] { Run(); });
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
      QTimer::singleShot(0, this, [this] { Run(); });
    return false;
  }

private:
  void Run() {
    // The later of the expose and the timer finds the work already gone.
    if (!FWork)
      return;
    parent()->removeEventFilter(this);
    const std::function<void()> work = std::move(FWork);
    FWork = nullptr;
    deleteLater();
    work();
  }

  std::function<void()> FWork;
};

} // namespace

void AfterFirstPaint(QWindow *window, std::function<void()> work, int latestMs) {
  if (!window) {
    work();
    return;
  }
  new TFirstPaintWatch(window, std::move(work), latestMs); // owned by the window
}

} // namespace tessaro
