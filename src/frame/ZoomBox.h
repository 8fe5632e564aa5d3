// The zoom list of the standard toolbar and the zoom of the active
// document: a typed or chosen value zooms it, Ctrl + wheel steps through
// the list, and the list shows the active document's zoom.
#pragma once

#include "document/DocumentHost.h"

#include <QObject>

#include <vector>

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
  void ZoomTo(TfrmChild &doc, int zoom) override;
  void FitToWindow(TfrmChild &doc) override;
  // The entries of the list, in percent, smallest first.
  std::vector<int> Steps() const;

  QComboBox *CBZoom = nullptr;

protected:
  // The list keeps the focus after a choice; the undo and redo keys still
  // belong to the picture, not to the text of the list.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Makes doc the active document; false when it cannot be.
  bool Activate(TfrmChild &doc);
  // Shows zoom in the list (its entry where it has one) and zooms the
  // active document by it.
  void Choose(int zoom);

  TDocumentList &FDocuments;
  TStatusBars &FStatus;
};

} // namespace tessaro
