// The frame's documents: creating them, the active one, and arranging their
// windows.
#include "frame/DocumentList.h"

#include "core/Bitmap.h"
#include "document/UnChild.h"
#include "document/UnNewImage.h"
#include "platform/Beep.h"
#include "platform/ClipboardImage.h"
#include "platform/MessageDlg.h"
#include "platform/StandardGlyphs.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <new>

namespace tessaro {

// The list is a child of the window and dies with it; the area is created here but placed in the
// window elsewhere.
TDocumentList::TDocumentList(QMainWindow &window, TDocumentHost &host)
    : QObject(&window), FWindow(window), FHost(host) {
  MdiArea = new QMdiArea(&window);
  // Closing the active document brings back the one used before it.
  MdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // Every activation by the user or by setActiveSubWindow reaches Activate through this signal.
  connect(MdiArea, &QMdiArea::subWindowActivated, this, &TDocumentList::SubWindowActivated);
}

// The sub-windows are listed before the loop, so deleting them cannot disturb the iteration; each
// sub-window takes its document widget with it.
void TDocumentList::DeleteDocuments() {
  const QList<QMdiSubWindow *> subs = MdiArea->subWindowList();
  for (QMdiSubWindow *sub : subs)
    delete sub;
}

void TDocumentList::DeleteDocumentsLater() {
  const QList<QMdiSubWindow *> subs = MdiArea->subWindowList();
  for (QMdiSubWindow *sub : subs)
    sub->deleteLater();
}

// Sub-windows whose widget is not a TfrmChild are skipped, so the result holds documents only.
std::vector<TfrmChild *> TDocumentList::Documents() const {
  std::vector<TfrmChild *> docs;
  for (QMdiSubWindow *sub : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (auto *child = qobject_cast<TfrmChild *>(sub->widget()))
      docs.push_back(child);
  }
  return docs;
}

// FActiveChild is a QPointer, so a destroyed document reads as null here instead of a dangling
// pointer.
TfrmChild *TDocumentList::ActiveChild() const {
  if (FActiveChild)
    return FActiveChild.data();
  return nullptr;
}

QMdiSubWindow *TDocumentList::SubWindowOf(const TfrmChild *child) const {
  for (QMdiSubWindow *sub : MdiArea->subWindowList()) {
    if (sub->widget() == child)
      return sub;
  }
  return nullptr;
}

// Deleting on close means closing the sub-window destroys the document. setActiveSubWindow usually
// activates it through the signal already, in which case the explicit Activate call returns at
// once.
TfrmChild *TDocumentList::CreateChild() {
  auto *child = new TfrmChild(FHost, MdiArea); // owned by its sub-window from here on
  QMdiSubWindow *sub = MdiArea->addSubWindow(child);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The style's file picture would search the desktop's icon folders, which
  // costs a start of the program more than building all its toolbars.
  sub->setWindowIcon(StandardIcon(TStandardGlyph::Picture));
  sub->resize(318, 252);
  sub->show();
  MdiArea->setActiveSubWindow(sub);
  Activate(child);
  return child;
}

// A non-null window that holds no document is ignored.
void TDocumentList::SubWindowActivated(QMdiSubWindow *window) {
  if (window) {
    if (auto *child = qobject_cast<TfrmChild *>(window->widget()))
      Activate(child);
    return;
  }
  // Null also comes when the frame itself loses the focus: keep the active
  // document then; only with no document left the frame's menus return.
  if (Documents().empty()) {
    FActiveChild = nullptr;
    emit AllClosed();
  }
}

// Returning on the same child keeps repeated activation signals from deactivating and reactivating
// it. The old document is deactivated before the pointer moves, and Activated is emitted before
// the new one's FormActivate.
void TDocumentList::Activate(TfrmChild *child) {
  if (child == FActiveChild.data())
    return;
  if (FActiveChild)
    FActiveChild->FormDeactivate();
  FActiveChild = child;
  emit Activated(child);
  child->FormActivate();
}

void TDocumentList::ShowDocument(TfrmChild &doc) {
  QMdiSubWindow *sub = SubWindowOf(&doc);
  if (!sub)
    return;
  if (sub->isMinimized())
    sub->showNormal();
  else
    sub->show();
  MdiArea->setActiveSubWindow(sub);
}

void TDocumentList::ShowNextDocument(TfrmChild &from, int direction) {
  // The order of creation, not the area's history of activation: the same
  // key walks through every document, however often it is pressed.
  const std::vector<TfrmChild *> docs = Documents();
  const auto at = std::find(docs.begin(), docs.end(), &from);
  if (at == docs.end() || direction == 0)
    return;
  const int n = int(docs.size());
  // Only the sign of direction counts, and the index wraps: with 3 documents at index 0 and
  // direction -1, (0 - 1) % 3 is -1, plus 3 gives 2, so the last document follows the first.
  const int next = ((int(at - docs.begin()) + (direction > 0 ? 1 : -1)) % n + n) % n;
  ShowDocument(*docs[size_t(next)]);
}

void TDocumentList::MinimizeDocument(TfrmChild &doc) {
  if (QMdiSubWindow *sub = SubWindowOf(&doc))
    sub->showMinimized();
}

void TDocumentList::CloseDocument(TfrmChild &doc) {
  if (QMdiSubWindow *sub = SubWindowOf(&doc))
    sub->close();
}

// The choice of the next document is queued so it runs once the closing window has left the area's
// list. If something was activated meanwhile, it does nothing; otherwise it prefers the area's
// active sub-window and falls back to the newest document.
void TDocumentList::DocumentClosing(TfrmChild *child) {
  if (FActiveChild.data() == child || !FActiveChild)
    FActiveChild = nullptr;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (FActiveChild)
          return;
        std::vector<TfrmChild *> docs = Documents();
        if (docs.empty()) {
          emit AllClosed();
          return;
        }
        QMdiSubWindow *sub = MdiArea->activeSubWindow();
        auto *next = sub ? qobject_cast<TfrmChild *>(sub->widget()) : nullptr;
        Activate(next ? next : docs.back());
      },
      Qt::QueuedConnection);
}

TfrmChild *TDocumentList::CreateNewImage(int width, int height, TPixelFormat pf, TColor paper) {
  const QString caption = NextUntitledCaption();
  // Computed in 64 bits so a large width times height cannot overflow; a negative height counts as
  // 0.
  const uint64_t bytes = uint64_t(RowBytesFor(width, pf)) * uint64_t(std::max(height, 0));
  TfrmChild *child = nullptr;
  if (bytes <= MaxBitmapBytes) {
    child = CreateChild();
    try {
      TfrmNewImage::PaintNewRaster(child->Bitmap(), width, height, pf, paper);
    } catch (const std::exception &) {
      // A failed fill removes the half-made window again; the caption's number is not used up,
      // because only FinishDocument raises NewImageNo.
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
  FinishDocument(*child, NewImageNo);
  return child;
}

TfrmChild *TDocumentList::CreateBlankDocument() {
  const QString caption = NextUntitledCaption();
  TfrmChild *child = CreateChild();
  child->Bitmap().SetSize(400, 300);
  child->Bitmap().SetPixelFormat(pf24bit);
  child->SetDocument(caption, caption.toStdString(), false, false);
  FinishDocument(*child, NewImageNo);
  return child;
}

TfrmChild *TDocumentList::CreateDocumentFromBitmap(const QString &caption, const TBitmap &bitmap) {
  TfrmChild *child = CreateChild();
  try {
    child->Bitmap().Assign(bitmap);
  } catch (const std::bad_alloc &) {
    delete SubWindowOf(child);
    TfrmChild::ShowOutOfMemory();
    return nullptr;
  }
  child->SetDocument(caption, caption.toStdString(), false, false);
  FinishDocument(*child);
  return child;
}

TfrmChild *TDocumentList::CreateFromClipboard(TColor paper) {
  TBitmap picture;
  // Nothing on the clipboard means no window is created at all.
  if (!ClipboardBitmap(paper, picture))
    return nullptr;
  const QString caption = NextUntitledCaption();
  TfrmChild *child = CreateChild();
  child->Bitmap().AssignMove(std::move(picture));
  child->SetDocument(caption, caption.toStdString(), false, true);
  FinishDocument(*child, NewImageNo);
  return child;
}

// Only reads NewImageNo; FinishDocument raises it once the document exists.
QString TDocumentList::NextUntitledCaption() const {
  return QString("Neu %1.bmp").arg(NewImageNo);
}

void TDocumentList::FinishDocument(TfrmChild &child, int untitledNo) {
  // Raised, never lowered: with NewImageNo 3, a "Neu 3.bmp" makes it 4, while a document numbered
  // 1 leaves it at 3.
  if (untitledNo > 0)
    NewImageNo = std::max(NewImageNo, untitledNo + 1);
  // Raised on every creation path, starting from 100, so each document gets the next cache folder
  // number.
  ++FDocumentNo;
  // CreateChild activated the document before its picture was filled in, so activation runs again
  // now that it is complete.
  if (ActiveChild() == &child)
    child.FormActivate();
}

// --- arranging the windows -----------------------------------------------------

void TDocumentList::CascadeDocuments() {
  MdiArea->cascadeSubWindows();
}

namespace {

std::vector<QMdiSubWindow *> Tileable(QMdiArea *area) {
  std::vector<QMdiSubWindow *> subs;
  for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
    // Hidden and minimized windows keep their place and take no slice.
    if (sub->isVisible() && !sub->isMinimized())
      subs.push_back(sub);
  }
  return subs;
}

// Side by side or one above the other, in equal slices of the area.
void TileDocuments(QMdiArea *area, Qt::Orientation stacking) {
  const std::vector<QMdiSubWindow *> subs = Tileable(area);
  if (subs.empty())
    return;
  const QRect r = area->viewport()->rect();
  const int n = int(subs.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow *sub = subs[size_t(i)];
    // showNormal comes first so that a maximized window accepts the new geometry.
    sub->showNormal();
    if (stacking == Qt::Vertical) {
      // Integer slices cover the area without gaps: a height of 100 with 3 windows gives tops 0,
      // 33, 66 and bottoms 33, 66, 100, so the last slice is 34 high.
      const int top = r.height() * i / n, bottom = r.height() * (i + 1) / n;
      sub->setGeometry(0, top, r.width(), bottom - top);
    } else {
      const int left = r.width() * i / n, right = r.width() * (i + 1) / n;
      sub->setGeometry(left, 0, right - left, r.height());
    }
  }
}

} // namespace

void TDocumentList::TileDocumentsHorizontally() {
  // "Horizontally" here means stacked, one window above the other.
  TileDocuments(MdiArea, Qt::Vertical);
}

void TDocumentList::TileDocumentsVertically() {
  TileDocuments(MdiArea, Qt::Horizontal);
}

} // namespace tessaro
