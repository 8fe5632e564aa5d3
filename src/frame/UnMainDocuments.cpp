// The frame's documents: creating them, the active one, and the buttons that
// forward to it.
#include "frame/UnMain.h"

#include "document/UnChild.h"
#include "document/UnNewImage.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace tessaro {

// Lists the documents in creation order. Sub-windows that hold anything other than a TfrmChild are
// skipped.
std::vector<TfrmChild *> TfrmMain::Documents() const {
  std::vector<TfrmChild *> docs;
  for (QMdiSubWindow *sub : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (auto *child = qobject_cast<TfrmChild *>(sub->widget()))
      docs.push_back(child);
  }
  return docs;
}

TfrmChild *TfrmMain::ActiveChild() const {
  if (FActiveChild)
    return FActiveChild.data();
  return nullptr;
}

// A linear search over all sub-windows that gives null for a document without one.
QMdiSubWindow *TfrmMain::SubWindowOf(const TfrmChild *child) const {
  for (QMdiSubWindow *sub : MdiArea->subWindowList()) {
    if (sub->widget() == child)
      return sub;
  }
  return nullptr;
}

TfrmChild *TfrmMain::CreateChild() {
  auto *child = new TfrmChild(*this, MdiArea); // owned by its sub-window from here on
  QMdiSubWindow *sub = MdiArea->addSubWindow(child);
  // Closing the sub-window deletes it together with its document.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
  sub->resize(318, 252);
  sub->show();
  MdiArea->setActiveSubWindow(sub);
  // Activate returns at once when the document is already active, so a second activation costs
  // nothing.
  Activate(child);
  return child;
}

void TfrmMain::SubWindowActivated(QMdiSubWindow *window) {
  if (window) {
    // A window that does not hold a document leaves the active one as it is.
    if (auto *child = qobject_cast<TfrmChild *>(window->widget()))
      Activate(child);
    return;
  }
  // Null also comes when the frame itself loses the focus: keep the active
  // document then; only with no document left the frame's menus return.
  if (Documents().empty()) {
    FActiveChild = nullptr;
    ShowFrameMenus();
  }
}

void TfrmMain::Activate(TfrmChild *child) {
  // The old document is deactivated before the pointer moves, and the child's menus are shown
  // before its own activation runs.
  if (child == FActiveChild.data())
    return;
  if (FActiveChild)
    FActiveChild->FormDeactivate();
  FActiveChild = child;
  ShowMenus(child->Menus.MainMenuChild);
  child->FormActivate();
}

void TfrmMain::ShowDocument(TfrmChild &doc) {
  QMdiSubWindow *sub = SubWindowOf(&doc);
  if (!sub)
    return;
  // A minimized window is restored first, so that it is not left minimized while being made
  // active.
  if (sub->isMinimized())
    sub->showNormal();
  else
    sub->show();
  MdiArea->setActiveSubWindow(sub);
}

void TfrmMain::MinimizeDocument(TfrmChild &doc) {
  if (QMdiSubWindow *sub = SubWindowOf(&doc))
    sub->showMinimized();
}

void TfrmMain::CloseDocument(TfrmChild &doc) {
  if (QMdiSubWindow *sub = SubWindowOf(&doc))
    sub->close();
}

void TfrmMain::DocumentClosing(TfrmChild *child) {
  // The pointer is cleared only when the closing document is the active one or the pointer is
  // already null.
  if (FActiveChild.data() == child || !FActiveChild)
    FActiveChild = nullptr;
  // The next document is chosen later, from the event queue, once the close in progress has been
  // handled. If another document was activated meanwhile, nothing happens.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (FActiveChild)
          return;
        std::vector<TfrmChild *> docs = Documents();
        if (docs.empty()) {
          ShowFrameMenus();
          return;
        }
        QMdiSubWindow *sub = MdiArea->activeSubWindow();
        auto *next = sub ? qobject_cast<TfrmChild *>(sub->widget()) : nullptr;
        // The area's active window is preferred; otherwise the document created last is used.
        Activate(next ? next : docs.back());
      },
      Qt::QueuedConnection);
}

TfrmChild *TfrmMain::CreateNewImage(int width, int height, TPixelFormat pf, TColor paper) {
  const QString caption = QString("Neu %1.bmp").arg(NewImageNo);
  // The size is computed in 64 bits from the row bytes and the height, with a negative height
  // counting as 0, so a large image cannot overflow before the check against MaxBitmapBytes.
  const uint64_t bytes = uint64_t(RowBytesFor(width, pf)) * uint64_t(std::max(height, 0));
  TfrmChild *child = nullptr;
  if (bytes <= MaxBitmapBytes) {
    child = CreateChild();
    try {
      TfrmNewImage::PaintNewRaster(child->Bitmap(), width, height, pf, paper);
    } catch (const std::exception &) {
      // A failed paint removes the sub-window, which takes the new document with it, and falls
      // through to the same message as an oversized image.
      delete SubWindowOf(child);
      child = nullptr;
    }
  }
  if (!child) {
    Beep();
    MessageDlg(QString("Ein Bild mit %1 x %2 Pixeln ist zu groß und kann nicht angelegt werden!")
                   .arg(width)
                   .arg(height),
               mtError, mbOK);
    return nullptr;
  }
  child->SetPaperColor(paper);
  child->SetDocument(caption, caption.toStdString(), false, false);
  ++NewImageNo;
  ++FDocumentNo;
  // FormActivate runs again for a document that is still active, since its activation in
  // CreateChild came before the picture and name were set.
  if (ActiveChild() == child)
    child->FormActivate();
  return child;
}

TfrmChild *TfrmMain::CreateBlankDocument() {
  const QString caption = QString("Neu %1.bmp").arg(NewImageNo);
  TfrmChild *child = CreateChild();
  // A blank document is 400 x 300 in 24 bit, with no size check and no paper colour set.
  child->Bitmap().SetSize(400, 300);
  child->Bitmap().SetPixelFormat(pf24bit);
  child->SetDocument(caption, caption.toStdString(), false, false);
  ++NewImageNo;
  ++FDocumentNo;
  if (ActiveChild() == child)
    child->FormActivate();
  return child;
}

void TfrmMain::TBNewClick() {
  TfrmNewImage dialog(*this, this);
  dialog.exec();
}

void TfrmMain::TBSaveClick() {
  TfrmChild *child = ActiveChild();
  if (!child) {
    Beep();
    return;
  }
  child->mnuSaveClick();
}

void TfrmMain::TBUndoClick() {
  if (TfrmChild *child = ActiveChild())
    child->UndoStep();
  else
    Beep();
}

void TfrmMain::TBReUndoClick() {
  if (TfrmChild *child = ActiveChild())
    child->RedoStep();
  else
    Beep();
}

} // namespace tessaro
