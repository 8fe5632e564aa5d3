// A fresh frame per test, shown on the offscreen platform, with message
// boxes answered from a queue and the cache folder cleared before and after.
#pragma once

#include "document/UnChild.h"
#include "document/UnNewImage.h"
#include "document/UndoCache.h"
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
#include "platform/Beep.h"
#include "platform/Hints.h"
#include "platform/MessageDlg.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace tessaro::test {

// Runs posted events, deferred deletions included.
inline void Flush() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Mouse events on a document's picture as the platform sends them.
inline void SendMouse(TfrmChild &doc, QEvent::Type type, QPoint pos, bool process = true,
                      Qt::MouseButton button = Qt::LeftButton) {
  static unsigned long timestamp = 1000;
  QWindow *win = doc.window()->windowHandle();
  const QPoint global = doc.Image->mapToGlobal(pos);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, win->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : button,
                held, Qt::NoModifier);
  // A double click only where one is sent.
  e.setTimestamp(timestamp += type == QEvent::MouseButtonDblClick ? 1 : 1000);
  QCoreApplication::sendEvent(win, &e);
  if (process)
    QApplication::processEvents();
}

inline void SendClick(TfrmChild &doc, QPoint pos) {
  SendMouse(doc, QEvent::MouseButtonPress, pos);
  SendMouse(doc, QEvent::MouseButtonRelease, pos);
}

class FrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    RemoveCacheFolder();
    SetAutoAnswers(true);
    ClearAnswers();
    ClearShownMessages();
    ResetBeepCount();
    Frame = std::make_unique<TfrmMain>();
    Frame->show();
    Flush();
  }
  void TearDown() override {
    Frame.reset();
    Flush();
    ClearAnswers();
    RemoveCacheFolder();
  }

  void Activate(TfrmChild *child) {
    Frame->DocumentList().MdiArea->setActiveSubWindow(Frame->DocumentList().SubWindowOf(child));
    Flush();
  }
  // Closes a document's window the way its close box does.
  bool CloseDocument(TfrmChild *child) {
    QMdiSubWindow *sub = Frame->DocumentList().SubWindowOf(child);
    const bool closed = sub->close();
    Flush();
    return closed;
  }
  TfrmChild *First() { return Frame->DocumentList().Documents().at(0); }

  std::unique_ptr<TfrmMain> Frame;
};

// A shown, active frame that takes keys as the user presses them.
class KeyboardFrameTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    Frame->activateWindow();
    QApplication::setActiveWindow(Frame.get());
    Flush();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Frame.get(), key, mods);
    Flush();
  }
  TfrmChild *NewImage() {
    TfrmNewImage dlg(*Frame);
    TfrmChild *child = dlg.BitBtnOKClick();
    Flush();
    return child;
  }
};

} // namespace tessaro::test
