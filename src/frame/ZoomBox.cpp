// The zoom list and the zoom of the active document.
#include "frame/ZoomBox.h"

#include "core/Lenient.h"
#include "document/UnChild.h"
#include "frame/DocumentList.h"
#include "frame/StatusBars.h"
#include "platform/Hints.h"
#include "platform/MessageDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>

namespace tessaro {

TZoomBox::TZoomBox(TDocumentList &documents, TStatusBars &status, QObject *parent)
    : QObject(parent), FDocuments(documents), FStatus(status) {}

void TZoomBox::Create(QToolBar *bar) {
  CBZoom = new QComboBox(bar);
  CBZoom->setObjectName("CBZoom");
  CBZoom->setEditable(true);
  // Typed values are not added as entries, so Steps sees only the fixed list.
  CBZoom->setInsertPolicy(QComboBox::NoInsert);
  // Every typed character zooms at once ("150" gives 1 %, 15 %, 150 %); a
  // completer would turn "25" into "250 %" behind the user's back.
  CBZoom->setCompleter(nullptr);
  SetHint(CBZoom, "Zoom");
  SetHint(CBZoom->lineEdit(), "Zoom");
  CBZoom->setMaxVisibleItems(16);
  CBZoom->setFixedWidth(76);
  // The entries go up in value, which StepZoom and FitToWindow rely on. Their numbers are read
  // back through TryLenientStrToInt; an entry it cannot read is skipped by Steps and never matched
  // by Choose.
  CBZoom->addItems({"  10 %", "  15 %", "  20 %", "  25 %", "  30 %", "  35 %", "  40 %", "  45 %",
                    "  50 %", "  55 %", "  60 %", "  65 %", "  70 %", "  75 %", "  80 %", "  85 %",
                    "  90 %", "  95 %", "100 %",  "110 %",  "120 %",  "125 %",  "130 %",  "140 %",
                    "150 %",  "160 %",  "170 %",  "175 %",  "180 %",  "190 % ", "200 %",  "225 %",
                    "250 %",  "275 %",  "300 %",  "325 %",  "350 %",  "375 %",  "400 %",  "425 %",
                    "450 %",  "475 %",  "500 %",  "550 %",  "600 %",  "800 %",  "1000 %", "1200 %"});
  CBZoom->setCurrentIndex(-1);
  // This text is set before the connect below, so building the list zooms nothing.
  CBZoom->setEditText("100 %");
  // Typed text and a chosen entry both change the edit text, so both reach CBZoomChange.
  connect(CBZoom, &QComboBox::editTextChanged, this, [this] { CBZoomChange(); });
  CBZoom->installEventFilter(this);
  CBZoom->lineEdit()->installEventFilter(this);
  bar->addWidget(CBZoom);
}

bool TZoomBox::eventFilter(QObject *watched, QEvent *event) {
  // A ShortcutOverride that the filter swallows and leaves ignored is not claimed by the line
  // edit. The window's undo and redo shortcuts then fire instead of the edit's own.
  if ((watched == CBZoom || watched == CBZoom->lineEdit()) && event->type() == QEvent::ShortcutOverride) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeyCombination combo = key->keyCombination();
    if (combo == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
        combo == QKeyCombination(Qt::AltModifier, Qt::Key_Z) ||
        combo == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        combo == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TZoomBox::CBZoomChange() {
  TfrmChild *child = FDocuments.ActiveChild();
  if (!child)
    return;
  int z = 0;
  std::string error;
  // Text that does not read leaves the zoom as it was and shows the parser's message.
  if (!TryLenientStrToInt(CBZoom->currentText().toStdString(), z, &error)) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  // 0 and negative numbers show the picture at 1 %; the control may not grow
  // beyond what the window system can hold.
  if (z < 1)
    z = 1;
  // The longest side is at least 1, so an empty bitmap cannot divide by zero. For a side of 4000:
  // 16777215 * 100 / 4000 = 419430, below INT32_MAX / 100 = 21474836, so at most 419430 %.
  const int side = std::max({child->Bitmap().Width(), child->Bitmap().Height(), 1});
  const int maxZoom = int(std::min<int64_t>(int64_t(QWIDGETSIZE_MAX) * 100 / side, INT32_MAX / 100));
  z = std::min(z, std::max(maxZoom, 1));
  child->SetZoom(z);
  // Cross-faded objects blend again with what now lies under them.
  child->ReblendWinImages();
  // Panel 7 shows the zoom actually used: typed "0" shows "1 %" here while the list still says
  // "0".
  FStatus.SetStatusText(7, QString::number(z) + " %");
}

std::vector<int> TZoomBox::Steps() const {
  std::vector<int> steps;
  for (int i = 0; i < CBZoom->count(); ++i) {
    int value = 0;
    if (TryLenientStrToInt(CBZoom->itemText(i).toStdString(), value))
      steps.push_back(value);
  }
  return steps;
}

bool TZoomBox::Activate(TfrmChild &doc) {
  if (FDocuments.ActiveChild() != &doc)
    FDocuments.ShowDocument(doc);
  // ShowDocument may leave another document active; only the check afterwards tells.
  return FDocuments.ActiveChild() == &doc;
}

void TZoomBox::Choose(int zoom) {
  {
    // With signals blocked, changing the index and the text does not run CBZoomChange, which then
    // runs exactly once below.
    const QSignalBlocker block(CBZoom);
    int index = -1;
    for (int i = 0; i < CBZoom->count() && index < 0; ++i) {
      int value = 0;
      if (TryLenientStrToInt(CBZoom->itemText(i).toStdString(), value) && value == zoom)
        index = i;
    }
    // A zoom with no entry clears the selection and shows the number itself, e.g. "105 %".
    CBZoom->setCurrentIndex(index);
    CBZoom->setEditText(index >= 0 ? CBZoom->itemText(index) : QString::number(zoom) + " %");
  }
  CBZoomChange();
}

void TZoomBox::StepZoom(TfrmChild &doc, int direction) {
  if (direction == 0 || !Activate(doc))
    return;
  // The next entry of the list above (or below) the document's zoom.
  const int zoom = doc.Zoom();
  const std::vector<int> steps = Steps();
  int next = -1;
  // Up takes the first larger entry, down the last smaller one. From 105 up gives 110 and down
  // gives 100; from 1200 up finds none and the zoom stays.
  for (int value : steps) {
    if (direction > 0 && value > zoom) {
      next = value;
      break;
    }
    if (direction < 0 && value < zoom)
      next = value;
  }
  if (next >= 0)
    Choose(next);
}

void TZoomBox::ZoomTo(TfrmChild &doc, int zoom) {
  if (Activate(doc))
    Choose(zoom);
}

void TZoomBox::FitToWindow(TfrmChild &doc) {
  if (!Activate(doc))
    return;
  // The room the picture has once the scroll bars are gone; when not even
  // the smallest entry fits, the smallest it is.
  const QSize room = doc.ScrollBox->maximumViewportSize();
  // 64-bit sides keep w * step within range for large pictures.
  const int64_t w = doc.Bitmap().Width(), h = doc.Bitmap().Height();
  const std::vector<int> steps = Steps();
  if (steps.empty())
    return;
  int fit = steps.front();
  // For 2000 x 1000 pixels and room of 800 x 600, 40 % gives 800 x 400 and fits, while 45 % gives
  // 900 wide and does not, so 40 is chosen.
  for (int step : steps) {
    if (w * step / 100 <= room.width() && h * step / 100 <= room.height())
      fit = std::max(fit, step);
  }
  Choose(fit);
}

void TZoomBox::ShowZoom(int zoom) {
  const QString text = QString::number(zoom) + " %";
  {
    // Only the text changes, with signals blocked, so showing a document's zoom does not zoom it
    // again.
    const QSignalBlocker block(CBZoom);
    CBZoom->setEditText(text);
  }
  FStatus.SetStatusText(7, text);
}

} // namespace tessaro
