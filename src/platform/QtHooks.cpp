#include "platform/QtHooks.h"

#include "core/Hooks.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <vector>

namespace tessaro {

namespace {
QElapsedTimer GSinceEvents;
int GIntervalMs = 20;

// Only the user-interface thread runs events and sets cursors; a raster
// routine on a worker thread gets no-ops.
bool OnGuiThread() {
  QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

bool HaveWidgets() {
  return OnGuiThread() && qobject_cast<QApplication *>(QCoreApplication::instance());
}

// While the program starts, only its splash screen shows. An hourglass over
// it for the milliseconds of building the frame would tell nothing and cost
// a read of the desktop's cursor theme before the frame can show.
bool OnlySplashScreenShows() {
  bool splash = false;
  for (const QWidget *w : QApplication::topLevelWidgets()) {
    if (!w->isVisible())
      continue;
    if (w->windowType() != Qt::SplashScreen)
      return false;
    splash = true;
  }
  return splash;
}

// Whether each wait still open set the hourglass (the innermost last).
std::vector<bool> GWaits;
} // namespace

void ProcessMessagesNow() {
  if (!OnGuiThread())
    return;
  // While a mouse button is down, the routine may run inside that press (a
  // focus change on a button's press applies an edit): the release waits
  // until the press has been handled, or the button would see it first and
  // stay down.
  QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
  if (HaveWidgets() && QGuiApplication::mouseButtons() != Qt::NoButton)
    flags |= QEventLoop::ExcludeUserInputEvents;
  QCoreApplication::processEvents(flags);
  GSinceEvents.restart();
}

void InstallQtCoreHooks(int intervalMs) {
  GIntervalMs = intervalMs < 0 ? 0 : intervalMs;
  GSinceEvents.start();
  TCoreHooks hooks;
  hooks.ProcessMessages = [] {
    // Pixel loops call this every few rows: only a clock read unless the
    // interval has passed.
    if (!GSinceEvents.isValid() || GSinceEvents.elapsed() >= GIntervalMs)
      ProcessMessagesNow();
  };
  hooks.BeginWaitCursor = [] {
    if (!HaveWidgets())
      return;
    const bool shown = !OnlySplashScreenShows();
    if (shown)
      QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    GWaits.push_back(shown);
  };
  hooks.EndWaitCursor = [] {
    if (!HaveWidgets() || GWaits.empty())
      return;
    const bool shown = GWaits.back();
    GWaits.pop_back();
    if (shown)
      QApplication::restoreOverrideCursor();
  };
  SetCoreHooks(std::move(hooks));
}

} // namespace tessaro
