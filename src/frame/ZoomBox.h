// The zoom list of the standard toolbar and the zoom of the active
// document: a typed or chosen value zooms it, Ctrl + wheel steps through
// the list, and the list shows the active document's zoom.
#pragma once

#include "document/DocumentHost.h"

#include <QObject>

class QComboBox;
class QToolBar;

namespace tessaro {

class TDocumentList;
class TfrmChild;
class TStatusBars;

class TZoomBox : public QObject, public TZoomHost {
  Q_OBJECT
public:
  TZoomBox(TDocumentList &documents, TStatusBars &status, QObject *parent);
  // The list, added to the bar.
  void Create(QToolBar *bar);

  void CBZoomChange();
  // A document's zoom one entry of the list up (direction > 0) or down.
  void StepZoom(TfrmChild &doc, int direction) override;
  // Shows a document's zoom in the list and the status bar.
  void ShowZoom(int zoom) override;
  void ApplyZoom() override { CBZoomChange(); }

  QComboBox *CBZoom = nullptr;

protected:
  // The list keeps the focus after a choice; the undo and redo keys still
  // belong to the picture, not to the text of the list.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TDocumentList &FDocuments;
  TStatusBars &FStatus;
};

} // namespace tessaro
