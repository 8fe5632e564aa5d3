// The frame's side of the current floating image: its position and size
// typed into "Bewegliche Objekte", its status texts, the cross-fade and the
// see-through colour of "Transparenz", and the combine button. The document
// fills the controls through the host whenever an object becomes current,
// moves or changes its size.
#include "frame/WinImageBars.h"

#include "core/Lenient.h"
#include "document/UnChild.h"
#include "document/objects/CombineTypes.h"
#include "frame/ActiveDocument.h"
#include "frame/OptionBars.h"
#include "frame/UpDown.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"
#include "platform/ScreenMetrics.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace tessaro {

namespace {

// Hands each character typed into an edit ('\r' for Enter) to a key
// handler; the handler swallows it by setting it to 0.
class TKeyPressFilter : public QObject {
public:
  TKeyPressFilter(QLineEdit *edit, std::function<void(QChar &key)> handler)
      : QObject(edit), FHandler(std::move(handler)) {
    edit->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress)
      return QObject::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    QChar key;
    if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter)
      key = QChar('\r');
    else if (!press->text().isEmpty())
      key = press->text().at(0);
    else
      return false; // arrows, Shift and the like type nothing
    FHandler(key);
    return key.isNull();
  }

private:
  std::function<void(QChar &key)> FHandler;
};

// The number in an edit, read leniently, kept within its spinner's range
// and written back. False after the message when the rest is no number.
bool ReadNumber(QLineEdit *edit, const TUpDown &range, int &value) {
  std::string error;
  if (!TryLenientStrToInt(edit->text().toStdString(), value, &error)) {
    MessageDlg(error, mtError, mbOK);
    return false;
  }
  value = std::clamp(value, range.Min(), range.Max());
  edit->setText(QString::number(value));
  return true;
}

} // namespace

TWinImageBars::TWinImageBars(QMainWindow &window, const TActiveDocument &documents,
                             const TOptionBars &options,
                             std::function<void(int panel, const QString &text)> statusText)
    : QObject(&window), FWindow(window), FDocuments(documents), FOptions(options),
      FStatusText(std::move(statusText)) {}

TLUMWinImageEx *TWinImageBars::CurrentWinImage() const {
  TfrmChild *doc = FDocuments.ActiveChild();
  return doc ? doc->ActiveWinImage() : nullptr;
}

void TWinImageBars::ShowObjectToolBars() {
  ToolBarWinImage.Bar->show();
  ToolBarTransp.Bar->show();
}

void TWinImageBars::HideObjectToolBars() {
  ToolBarWinImage.Bar->hide();
  ToolBarTransp.Bar->hide();
}

void TWinImageBars::ObjectEditKeyPress(TObjectEdit which, QChar &key) {
  TLUMWinImageEx *image = CurrentWinImage();
  if (!image) {
    Beep();
    return;
  }
  if (key != QChar('\r'))
    return;
  key = QChar();
  const TToolBarWinImage &bar = ToolBarWinImage;
  int n = 0;
  switch (which) {
  case TObjectEdit::X:
  case TObjectEdit::Y: {
    const bool x = which == TObjectEdit::X;
    if (!ReadNumber(x ? bar.EditWinImgX : bar.EditWinImgY, x ? *bar.UpDownWinImgXPos : *bar.UpDownWinImgYPos,
                    n))
      return;
    // The object lies on the scrolled picture: its position already counts
    // the scrolled-away part. The picture starts inside the 4-pixel margin.
    if (x)
      image->SetLeft(n - 4);
    else
      image->SetTop(n - 4);
    ShowObjectStatus();
    // What lies under the object changed.
    if (BlendPosition() != 0)
      TrackBarWinImgTranspChange();
    return;
  }
  case TObjectEdit::Width:
  case TObjectEdit::Height: {
    const bool w = which == TObjectEdit::Width;
    if (!ReadNumber(w ? bar.EditWinImgWidth : bar.EditWinImgHeight,
                    w ? *bar.UpDownWinImgYWidth : *bar.UpDownWinImgYHeigth, n))
      return;
    if (w)
      image->SetWidth(n + 8);
    else
      image->SetHeight(n + 8);
    // Every new size is resampled from the pixels as inserted. The object
    // reports its new size to the document, which blends it again when the
    // track bar is not at 0.
    const QPointer<TLUMWinImageEx> guard(image);
    image->SetBitmap(image->SharedSourceBitmap());
    image->ApplyStretchedSize(image->StretchFilter());
    if (guard)
      ShowObjectStatus();
    return;
  }
  }
}

void TWinImageBars::EnterIn(TObjectEdit which) {
  QChar enter('\r');
  ObjectEditKeyPress(which, enter);
}

void TWinImageBars::Create() {
  // The object's own bar first: it keeps its whole width where the row is
  // short, and the see-through settings give way.
  ToolBarWinImage.Create(&FWindow);
  FWindow.addToolBar(ToolBarWinImage.Bar);
  ToolBarTransp.Create(&FWindow);
  FWindow.addToolBar(ToolBarTransp.Bar);
  TToolBarWinImage &w = ToolBarWinImage;
  new TKeyPressFilter(w.EditWinImgX, [this](QChar &key) { EditWinImgXKeyPress(key); });
  new TKeyPressFilter(w.EditWinImgY, [this](QChar &key) { EditWinImgYKeyPress(key); });
  new TKeyPressFilter(w.EditWinImgWidth, [this](QChar &key) { EditWinImgWidthKeyPress(key); });
  new TKeyPressFilter(w.EditWinImgHeight, [this](QChar &key) { EditWinImgHeightKeyPress(key); });
  connect(w.UpDownWinImgXPos, &TUpDown::Clicked, this, [this] { UpDownWinImgXPosClick(); });
  connect(w.UpDownWinImgYPos, &TUpDown::Clicked, this, [this] { UpDownWinImgYPosClick(); });
  connect(w.UpDownWinImgYWidth, &TUpDown::Clicked, this, [this] { UpDownWinImgYWidthChanging(); });
  connect(w.UpDownWinImgYHeigth, &TUpDown::Clicked, this, [this] { UpDownWinImgYHeigthChanging(); });
  connect(w.SpBtnWinImgCombine, &QToolButton::clicked, this, [this] { SpBtnWinImgCombineClick(); });

  TToolBarTransp &t = ToolBarTransp;
  connect(t.TrackBarWinImgTransp, &QSlider::valueChanged, this, [this] { TrackBarWinImgTranspChange(); });
  new TKeyPressFilter(t.EditWinImgTransp, [this](QChar &key) { EditWinImgTranspKeyPress(key); });
  connect(t.TBWinImgTransp, &QToolButton::clicked, this, [this] {
    // The button is down or up already.
    if (TLUMWinImageEx *image = CurrentWinImage())
      image->SetTransparent(ToolBarTransp.TBWinImgTransp->isChecked());
    else
      Beep();
  });
  connect(t.ClPickCBWinImgTransp, &TColorPickCombo::Changed, this, [this] { ClPickCBWinImgTranspChanged(); });
}

void TWinImageBars::EditWinImgXKeyPress(QChar &Key) {
  ObjectEditKeyPress(TObjectEdit::X, Key);
}

void TWinImageBars::EditWinImgYKeyPress(QChar &Key) {
  ObjectEditKeyPress(TObjectEdit::Y, Key);
}

void TWinImageBars::EditWinImgWidthKeyPress(QChar &Key) {
  ObjectEditKeyPress(TObjectEdit::Width, Key);
}

void TWinImageBars::EditWinImgHeightKeyPress(QChar &Key) {
  ObjectEditKeyPress(TObjectEdit::Height, Key);
}

// The spinners have written the new number into their edit.
void TWinImageBars::UpDownWinImgXPosClick() {
  EnterIn(TObjectEdit::X);
}

void TWinImageBars::UpDownWinImgYPosClick() {
  EnterIn(TObjectEdit::Y);
}

void TWinImageBars::UpDownWinImgYWidthChanging() {
  EnterIn(TObjectEdit::Width);
}

void TWinImageBars::UpDownWinImgYHeigthChanging() {
  EnterIn(TObjectEdit::Height);
}

void TWinImageBars::ShowObjectStatus() {
  TLUMWinImageEx *image = CurrentWinImage();
  if (!image)
    return;
  // Pixels of the zoomed picture (the object's position counts the
  // scrolled-away part), and what they measure on the screen.
  const int x = image->Left() + 4, y = image->Top() + 4;
  const int h = image->InnerHeight(), b = image->InnerWidth();
  const QString unit = FOptions.DimUnit();
  auto text = [&unit](const char *label, int pixels, double mm) {
    return QString(label) + QString::number(pixels) + " (" + FormatMm(mm) + " " + unit + ")";
  };
  FStatusText(0, text("X: ", x, HorzMm(x)));
  FStatusText(1, text("Y: ", y, VertMm(y)));
  FStatusText(2, text("H: ", h, VertMm(h)));
  FStatusText(3, text("B: ", b, HorzMm(b)));
}

void TWinImageBars::ShowWinImagePosition(int x, int y) {
  ToolBarWinImage.EditWinImgX->setText(QString::number(x));
  ToolBarWinImage.EditWinImgY->setText(QString::number(y));
}

void TWinImageBars::ShowWinImageSize(int width, int height) {
  ToolBarWinImage.EditWinImgWidth->setText(QString::number(width));
  ToolBarWinImage.EditWinImgHeight->setText(QString::number(height));
}

void TWinImageBars::ShowWinImageTransparency(bool transparent, TColor color) {
  ToolBarTransp.TBWinImgTransp->setChecked(transparent);
  // Showing the object's own colour changes nothing of it.
  const QSignalBlocker block(ToolBarTransp.ClPickCBWinImgTransp);
  ToolBarTransp.ClPickCBWinImgTransp->SetActiveColor(color);
}

int TWinImageBars::BlendPosition() const {
  return ToolBarTransp.TrackBarWinImgTransp->value();
}

void TWinImageBars::SetBlendPosition(int position) {
  // Another position blends the current object (the track bar's change).
  ToolBarTransp.TrackBarWinImgTransp->setValue(position);
  ToolBarTransp.EditWinImgTransp->setText(QString::number(BlendPosition()));
}

void TWinImageBars::TrackBarWinImgTranspChange() {
  const int position = BlendPosition();
  ToolBarTransp.EditWinImgTransp->setText(QString::number(position));
  TfrmChild *doc = FDocuments.ActiveChild();
  if (!doc || !doc->ActiveWinImage())
    return;
  doc->CrossFadeWinImage(*doc->ActiveWinImage(), position);
}

void TWinImageBars::EditWinImgTranspKeyPress(QChar &Key) {
  if (Key != QChar('\r'))
    return;
  Key = QChar();
  int v = 0;
  std::string error;
  if (!TryLenientStrToInt(ToolBarTransp.EditWinImgTransp->text().toStdString(), v, &error)) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  if (v < 0 || v > 100)
    v = 0;
  {
    // One cross-fade, also when the position stays.
    const QSignalBlocker block(ToolBarTransp.TrackBarWinImgTransp);
    ToolBarTransp.TrackBarWinImgTransp->setValue(v);
  }
  TrackBarWinImgTranspChange();
}

void TWinImageBars::TBWinImgTranspClick() {
  ToolBarTransp.TBWinImgTransp->click();
}

void TWinImageBars::ClPickCBWinImgTranspChanged() {
  TLUMWinImageEx *image = CurrentWinImage();
  if (!image) {
    Beep();
    return;
  }
  image->SetTransparentColor(ToolBarTransp.ClPickCBWinImgTransp->ActiveColor());
  image->update();
}

void TWinImageBars::SpBtnWinImgCombineClick() {
  TfrmChild *doc = FDocuments.ActiveChild();
  TLUMWinImageEx *image = doc ? doc->ActiveWinImage() : nullptr;
  if (!image) {
    Beep();
    return;
  }
  doc->CombineWinImage(image, nullptr);
}

uint32_t TWinImageBars::WinImageCopyMode() const {
  return CombineCopyMode(ToolBarWinImage.CBWinImagComineType->currentIndex());
}

} // namespace tessaro
