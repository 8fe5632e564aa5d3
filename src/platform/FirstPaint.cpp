#include "platform/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace tessaro {

namespace {

class TFirstPaintWatch : public QObject {
public:
  TFirstPaintWatch(QWindow *window, std::function<void()> work) : QObject(window), FWork(std::move(work)) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, parent(), std::move(FWork));
      deleteLater();
    }
    return false;
  }

private:
  std::function<void()> FWork;
};

} // namespace

void AfterFirstPaint(QWindow *window, std::function<void()> work) {
  if (!window) {
    work();
    return;
  }
  window->installEventFilter(new TFirstPaintWatch(window, std::move(work)));
}

} // namespace tessaro
