// A shown main frame with one new document, for the benchmarks of floating
// objects; the document closes without asking when it goes.
#pragma once

#include "document/UnChild.h"
#include "frame/DocumentList.h"
#include "frame/DrawToolBar.h"
#include "frame/FileCommands.h"
#include "frame/FrameColors.h"
#include "frame/FrameMenus.h"
#include "frame/FrameShell.h"
#include "frame/FrameWidgets.h"
#include "frame/ImageToolBars.h"
#include "frame/OptionBars.h"
#include "frame/StandardBar.h"
#include "frame/StatusBars.h"
#include "frame/TextBars.h"
#include "frame/UnMain.h"
#include "frame/WinImageBars.h"
#include "frame/ZoomBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <filesystem>
#include <string>

namespace tessaro {

struct TFrame {
  TfrmMain Frame;
  TfrmChild *Doc = nullptr;
  TFrame(int w, int h) {
    Frame.resize(1400, 1200);
    Frame.show();
    Doc = Frame.DocumentList().CreateNewImage(w, h, pf24bit, clWhite);
    if (Doc && Doc->parentWidget())
      Doc->parentWidget()->resize(1200, 1000);
    QApplication::processEvents();
  }
  ~TFrame() {
    if (Doc)
      Doc->SetModified(false);
    for (TfrmChild *d : Frame.DocumentList().Documents())
      d->SetCloseAgreed();
  }
  void Mouse(QWidget *over, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWindow *win = Frame.windowHandle();
    const QPoint global = over->mapToGlobal(pos);
    QMouseEvent e(type, win->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &e);
  }
  // Drags a floating object held at grip back and forth by a few pixels
  // around where it lies, one move with its repaint per benchmark iteration.
  template <class TState> void DragToAndFro(TState &state, QWidget *object, QPoint grip) {
    const QPoint origin = object->pos();
    int i = 0;
    for (auto _ : state) {
      const QPoint at = grip + QPoint((i % 2) ? 12 : -12, (i % 3) - 1) - (object->pos() - origin);
      Mouse(object, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      QApplication::processEvents();
      ++i;
    }
  }
};

// Takes away the undo snapshots of a document's cache folder.
inline void RemoveSnapshots(const std::string &dir) {
  std::error_code ec;
  for (const auto &e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".bmp")
      std::filesystem::remove(e.path(), ec);
}

} // namespace tessaro
