// The document windows of the frame: the area that holds them, the counters
// of new documents, every way a document is made, the active one, and
// arranging the windows. The frame follows the active document through the
// signals (its menus, zoom and status).
#pragma once

#include "core/Bitmap.h"
#include "core/Types.h"
#include "document/DocumentHost.h"
#include "frame/ActiveDocument.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace tessaro {

class TfrmChild;

class TDocumentList : public QObject, public TActiveDocument, public TDocumentWindows {
  Q_OBJECT
public:
  // Documents are made with host as theirs.
  TDocumentList(QMainWindow &window, TDocumentHost &host);
  // The documents go first, while the frame they talk to is still whole.
  void DeleteDocuments();
  // The windows go once the event that closed the frame is done (it may
  // come from one of their own menus or buttons).
  void DeleteDocumentsLater();

  QMdiArea *Area() const { return MdiArea; }
  // Number of the next untitled document ("Neu " + NewImageNo + ".bmp") and
  // of the next document's cache folder.
  int NewImageNo = 1;
  int DocumentNo() const override { return FDocumentNo; }

  // Open documents in the order they were created.
  std::vector<TfrmChild *> Documents() const override;
  TfrmChild *ActiveChild() const override;
  QMdiSubWindow *SubWindowOf(const TfrmChild *child) const;

  // Creates a document window (construction only: it takes DocumentNo as
  // its cache folder number) and shows it. The creation path fills it in
  // and ends with FinishDocument.
  TfrmChild *CreateChild();
  // The end of every creation path: the counters raised (untitledNo is the
  // number of a "Neu n.bmp" caption, 0 for others) and the document shown
  // as the active one when it is.
  void FinishDocument(TfrmChild &child, int untitledNo = 0);
  // A raster of the size and format filled with the paper colour; null
  // after a German message when it is too big.
  TfrmChild *CreateNewImage(int width, int height, TPixelFormat pf, TColor paper) override;
  // The untitled 400 x 300, 24-bit document of the start.
  TfrmChild *CreateBlankDocument();
  // A copy of bitmap captioned caption; null after the message when it does
  // not fit into memory.
  TfrmChild *CreateDocumentFromBitmap(const QString &caption, const TBitmap &bitmap) override;
  // The clipboard's picture as a new, changed document (nothing when the
  // clipboard holds none); paper fills what the picture leaves.
  TfrmChild *CreateFromClipboard(TColor paper);

  void ShowDocument(TfrmChild &doc) override;
  void MinimizeDocument(TfrmChild &doc) override;
  void CloseDocument(TfrmChild &doc) override;
  void ShowNextDocument(TfrmChild &from, int direction) override;
  // A document is about to go away: another becomes the active one.
  void DocumentClosing(TfrmChild *child) override;

  // Window arrangement.
  void CascadeDocuments();
  void TileDocumentsHorizontally(); // one above the other
  void TileDocumentsVertically();   // side by side

  QMdiArea *MdiArea;

signals:
  // Another document became the active one.
  void Activated(TfrmChild *child);
  // The last document has gone.
  void AllClosed();

private:
  void SubWindowActivated(QMdiSubWindow *window);
  void Activate(TfrmChild *child);
  QString NextUntitledCaption() const;

  QMainWindow &FWindow;
  TDocumentHost &FHost;
  int FDocumentNo = 100;
  QPointer<TfrmChild> FActiveChild;
};

} // namespace tessaro
