#include "document/ImageView.h"

#include "core/ChannelBits.h"
#include "document/ImageViewAccessible.h"

#include <QApplication>
#include <QChildEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tessaro {

namespace {

TShiftState ShiftOf(const QMouseEvent *e) {
  return ShiftStateOf(e->modifiers(), e->buttons());
}

bool Handled(Qt::MouseButton b) {
  return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
}

// Screen colours of n pixels of one raster row: out[i] is the colour of
// pixel xAt(i). Zoomed out, xAt skips the pixels no control pixel shows.
template <class TXAt>
void DecodeRow(const TBitmap &bmp, int y, int n, TXAt xAt, const std::vector<QRgb> &palette, QRgb *out) {
  const uint8_t *row = bmp.ScanLine(y);
  const auto pal = [&](unsigned i) { return i < palette.size() ? palette[i] : qRgb(0, 0, 0); };
  switch (bmp.PixelFormat()) {
  case pf1bit:
    for (int i = 0; i < n; ++i) {
      const int x = xAt(i);
      out[i] = pal((row[x >> 3] >> (7 - (x & 7))) & 1);
    }
    break;
  case pf4bit:
    for (int i = 0; i < n; ++i) {
      const int x = xAt(i);
      out[i] = pal((x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4));
    }
    break;
  case pf8bit:
    for (int i = 0; i < n; ++i)
      out[i] = pal(row[xAt(i)]);
    break;
  case pf15bit:
    for (int i = 0; i < n; ++i) {
      const size_t x = size_t(xAt(i));
      const unsigned w = unsigned(row[2 * x]) | (unsigned(row[2 * x + 1]) << 8);
      out[i] = qRgb(Expand5((w >> 10) & 31), Expand5((w >> 5) & 31), Expand5(w & 31));
    }
    break;
  case pf16bit:
    for (int i = 0; i < n; ++i) {
      const size_t x = size_t(xAt(i));
      const unsigned w = unsigned(row[2 * x]) | (unsigned(row[2 * x + 1]) << 8);
      out[i] = qRgb(Expand5((w >> 11) & 31), Expand6((w >> 5) & 63), Expand5(w & 31));
    }
    break;
  case pf24bit:
    for (int i = 0; i < n; ++i) {
      const uint8_t *p = row + 3 * size_t(xAt(i));
      out[i] = qRgb(p[2], p[1], p[0]);
    }
    break;
  case pf32bit:
    for (int i = 0; i < n; ++i) {
      const uint8_t *p = row + 4 * size_t(xAt(i));
      out[i] = qRgb(p[2], p[1], p[0]);
    }
    break;
  default:
    std::fill(out, out + n, qRgb(0, 0, 0));
    break;
  }
}

// Control coordinates stay within what a widget can be.
int ClampSize(int64_t v) {
  return int(std::clamp<int64_t>(v, 0, QWIDGETSIZE_MAX));
}

// Smallest control coordinate c with c * 100 / zoom >= v (the first control
// pixel that shows image coordinate v or a later one).
int ControlCoord(int v, int zoom) {
  return ClampSize((int64_t(v) * zoom + 99) / 100);
}

} // namespace

TImageView::TImageView(QWidget *parent) : QWidget(parent) {
  // Tab and a click give the picture the keyboard, which then draws.
  setFocusPolicy(Qt::StrongFocus);
  InstallImageViewAccessible();
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(0, 0);
}

TImageView::~TImageView() {
  if (FBitmap && FToken)
    FBitmap->Unsubscribe(FToken);
}

void TImageView::SetBitmap(std::shared_ptr<TBitmap> bitmap) {
  if (FBitmap && FToken)
    FBitmap->Unsubscribe(FToken);
  FToken = 0;
  FBitmap = std::move(bitmap);
  if (FBitmap)
    FToken = FBitmap->Subscribe([this](const TRect &r) { BitmapChanged(r); });
  UpdateSize();
  update();
}

void TImageView::SetZoom(int percent) {
  // The drawing cursor stays on its picture pixel.
  const QPoint pixel = ImagePoint(FKeyPos.x(), FKeyPos.y());
  FZoom = std::max(1, percent);
  FKeyPos = QPoint(ControlCoord(pixel.x(), FZoom), ControlCoord(pixel.y(), FZoom));
  UpdateSize();
  update();
}

void TImageView::UpdateSize() {
  const int w = FBitmap ? FBitmap->Width() : 0;
  const int h = FBitmap ? FBitmap->Height() : 0;
  FShownWidth = w;
  FShownHeight = h;
  setFixedSize(ClampSize(int64_t(w) * FZoom / 100), ClampSize(int64_t(h) * FZoom / 100));
  NotifyImageViewDescription(this);
}

QPoint TImageView::ImagePoint(int x, int y) const {
  return QPoint(int(int64_t(x) * 100 / FZoom), int(int64_t(y) * 100 / FZoom));
}

QRect TImageView::ControlRect(const TRect &r) const {
  const int l = ControlCoord(r.Left, FZoom);
  const int t = ControlCoord(r.Top, FZoom);
  const int rr = ControlCoord(r.Right, FZoom);
  const int b = ControlCoord(r.Bottom, FZoom);
  if (rr <= l || b <= t)
    return QRect();
  return QRect(l, t, rr - l, b - t);
}

void TImageView::BitmapChanged(const TRect &r) {
  if (!FBitmap)
    return;
  if (FBitmap->Width() != FShownWidth || FBitmap->Height() != FShownHeight) {
    UpdateSize();
    update();
    return;
  }
  const QRect cr = ControlRect(r) & rect();
  if (!cr.isEmpty())
    update(cr);
}

void TImageView::ResetPaintStats() {
  FPaintedRegion = QRegion();
  FTrackPaints = true;
  FPaintCount = 0;
}

void TImageView::paintEvent(QPaintEvent *event) {
  ++FPaintCount;
  QPainter painter(this);
  const QRegion region = event->region() & QRegion(rect());
  if (FTrackPaints)
    FPaintedRegion += region;
  if (!FBitmap || FBitmap->Empty()) {
    for (const QRect &r : region)
      painter.fillRect(r, palette().color(QPalette::Window));
    return;
  }
  const TBitmap &bmp = *FBitmap;
  std::vector<QRgb> pal;
  for (const TRGBQuad &q : bmp.Palette())
    pal.push_back(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
  std::vector<QRgb> line;
  std::vector<int> srcX;
  for (const QRect &r : region) {
    // Only the painted rectangle is converted, never the whole raster.
    QImage img(r.size(), QImage::Format_RGB32);
    srcX.resize(size_t(r.width()));
    for (int i = 0; i < r.width(); ++i)
      srcX[size_t(i)] = std::min(bmp.Width() - 1, int(int64_t(r.left() + i) * 100 / FZoom));
    const int sx0 = srcX.front();
    const int sx1 = srcX.back() + 1;
    if (FZoom > 100)
      line.resize(size_t(sx1 - sx0));
    int lastSy = -1;
    for (int j = 0; j < r.height(); ++j) {
      const int sy = std::min(bmp.Height() - 1, int(int64_t(r.top() + j) * 100 / FZoom));
      auto *dst = reinterpret_cast<QRgb *>(img.scanLine(j));
      if (sy == lastSy) {
        std::memcpy(dst, img.scanLine(j - 1), size_t(r.width()) * sizeof(QRgb));
        continue;
      }
      lastSy = sy;
      if (FZoom == 100) {
        DecodeRow(bmp, sy, sx1 - sx0, [sx0](int i) { return sx0 + i; }, pal, dst);
        continue;
      }
      if (FZoom < 100) {
        // Zoomed out, only the pixels shown are read: the cost follows the
        // window, not the picture.
        DecodeRow(bmp, sy, r.width(), [&srcX](int i) { return srcX[size_t(i)]; }, pal, dst);
        continue;
      }
      DecodeRow(bmp, sy, sx1 - sx0, [sx0](int i) { return sx0 + i; }, pal, line.data());
      for (int i = 0; i < r.width(); ++i)
        dst[i] = line[size_t(srcX[size_t(i)] - sx0)];
    }
    painter.drawImage(r.topLeft(), img);
  }
  if (Overlay)
    Overlay(painter);
  if (FKeyCursor && hasFocus()) {
    // Black around the pixel, white around the black: seen on every colour,
    // and the pixel itself stays in sight.
    const QRect cell = KeyCursorCell();
    for (const auto &[ring, colour] : {std::pair{1, Qt::black}, std::pair{2, Qt::white}}) {
      const QRect r = cell.adjusted(-ring, -ring, ring, ring);
      painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
      painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
      painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
      painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
    }
  }
}

void TImageView::EmitPress(const QPoint &pos, Qt::MouseButton button, TShiftState shift, bool dbl) {
  if (button == Qt::LeftButton) {
    FLeftDown = true;
    FSecondPress = dbl;
  }
  if (dbl && button == Qt::LeftButton)
    emit ImageDblClick();
  emit ImageMouseDown(MouseButtonOf(button), shift | (dbl ? ssDouble : 0), pos.x(), pos.y());
}

void TImageView::EmitRelease(const QPoint &pos, Qt::MouseButton button, TShiftState shift) {
  if (button == Qt::LeftButton) {
    const bool click = FLeftDown && !FSecondPress && rect().contains(pos);
    FLeftDown = false;
    FSecondPress = false;
    if (click)
      emit ImageClick();
  }
  emit ImageMouseUp(MouseButtonOf(button), shift, pos.x(), pos.y());
}

void TImageView::FlushPress() {
  if (!FPendingPress)
    return;
  FPendingPress = false;
  EmitPress(FPendingPos, FPendingButton, FPendingShift, false);
}

void TImageView::mousePressEvent(QMouseEvent *event) {
  MouseTakesOver(event->position().toPoint(), true);
  FlushPress();
  if (!Handled(event->button()))
    return;
  FLastMousePos = event->position().toPoint();
  // The platform sends the double click right after this press; hold the
  // press back until then, or until anything else happens.
  FPendingPress = true;
  FPendingPos = FLastMousePos;
  FPendingButton = event->button();
  FPendingShift = ShiftOf(event);
  QMetaObject::invokeMethod(this, &TImageView::FlushPress, Qt::QueuedConnection);
}

void TImageView::mouseDoubleClickEvent(QMouseEvent *event) {
  MouseTakesOver(event->position().toPoint(), true);
  if (!Handled(event->button()))
    return;
  // Either the held-back press of this double click, or a platform that
  // sends the double click in place of the second press.
  if (FPendingPress && FPendingButton != event->button())
    FlushPress();
  FPendingPress = false;
  FLastMousePos = event->position().toPoint();
  EmitPress(FLastMousePos, event->button(), ShiftOf(event), true);
}

void TImageView::mouseMoveEvent(QMouseEvent *event) {
  MouseTakesOver(event->position().toPoint(), false);
  FlushPress();
  FLastMousePos = event->position().toPoint();
  emit ImageMouseMove(ShiftOf(event), FLastMousePos.x(), FLastMousePos.y());
}

void TImageView::mouseReleaseEvent(QMouseEvent *event) {
  MouseTakesOver(event->position().toPoint(), true);
  FlushPress();
  if (!Handled(event->button()))
    return;
  FLastMousePos = event->position().toPoint();
  EmitRelease(FLastMousePos, event->button(), ShiftOf(event));
}

// --- drawing by keyboard -------------------------------------------------------

void TImageView::MouseTakesOver(const QPoint &pos, bool always) {
  // A move to where the mouse already was (the platform repeats one now and
  // then) is no hand on the mouse.
  if (!always && pos == FMousePos)
    return;
  FMousePos = pos;
  if (FKeyDown)
    KeyRelease(0);
  if (FKeyCursor) {
    FKeyCursor = false;
    update(KeyCursorBounds());
  }
}

bool TImageView::IsDrawingKey(const QKeyEvent *event) const {
  if (!FBitmap || width() <= 0 || height() <= 0)
    return false;
  const Qt::KeyboardModifiers keys = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
    return (keys & ~Qt::ShiftModifier) == 0;
  case Qt::Key_Space:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return (keys & ~(Qt::ShiftModifier | Qt::ControlModifier)) == 0;
  default:
    return false;
  }
}

bool TImageView::event(QEvent *event) {
  // The picture's own keys go to it before any shortcut of the window.
  if (event->type() == QEvent::ShortcutOverride && IsDrawingKey(static_cast<QKeyEvent *>(event))) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void TImageView::keyPressEvent(QKeyEvent *event) {
  if (!IsDrawingKey(event)) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
  const TShiftState shift = ShiftStateOf(event->modifiers());
  switch (event->key()) {
  case Qt::Key_Left:
    StepKeyCursor(-step, 0);
    break;
  case Qt::Key_Right:
    StepKeyCursor(step, 0);
    break;
  case Qt::Key_Up:
    StepKeyCursor(0, -step);
    break;
  case Qt::Key_Down:
    StepKeyCursor(0, step);
    break;
  default:
    // A held key presses and releases once.
    if (event->isAutoRepeat())
      break;
    ShowKeyCursor();
    if (event->key() != Qt::Key_Space && (shift & ssShift))
      KeyDoubleClick(shift & ~ssShift);
    else if (FKeyDown)
      KeyRelease(shift);
    else
      KeyPress(shift);
    break;
  }
}

void TImageView::focusInEvent(QFocusEvent *event) {
  QWidget::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
    ShowKeyCursor();
  else if (FKeyCursor)
    update(KeyCursorBounds());
}

void TImageView::focusOutEvent(QFocusEvent *event) {
  QWidget::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  // A popup or another window gives the focus back as it was.
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
    update(KeyCursorBounds());
    return;
  }
  if (FKeyCursor) {
    FKeyCursor = false;
    update(KeyCursorBounds());
  }
  // The button the keyboard holds comes up where the cursor is, once the
  // tool that took the focus (a text object) has finished its press.
  if (FKeyDown)
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (FKeyDown && !hasFocus())
            KeyRelease(0);
        },
        Qt::QueuedConnection);
}

QRect TImageView::KeyCursorCell() const {
  if (FZoom < 100)
    return QRect(FKeyPos, QSize(1, 1));
  const QPoint p = ImagePoint(FKeyPos.x(), FKeyPos.y());
  return ControlRect(TRect(p.x(), p.y(), p.x() + 1, p.y() + 1));
}

QRect TImageView::KeyCursorBounds() const {
  return KeyCursorCell().adjusted(-2, -2, 2, 2);
}

void TImageView::SetKeyCursor(QPoint pos) {
  pos.setX(std::clamp(pos.x(), 0, std::max(0, width() - 1)));
  pos.setY(std::clamp(pos.y(), 0, std::max(0, height() - 1)));
  // From 100 % on: the first control pixel of its picture pixel.
  if (FZoom >= 100) {
    const QPoint pixel = ImagePoint(pos.x(), pos.y());
    pos = QPoint(ControlCoord(pixel.x(), FZoom), ControlCoord(pixel.y(), FZoom));
  }
  if (FKeyCursor && pos == FKeyPos)
    return;
  if (FKeyCursor)
    update(KeyCursorBounds());
  FKeyPos = pos;
  FKeyCursor = true;
  update(KeyCursorBounds());
  // The cursor stays in sight in the scrolling frame.
  for (QWidget *w = parentWidget(); w; w = w->parentWidget())
    if (auto *area = qobject_cast<QScrollArea *>(w)) {
      if (area->widget()) {
        const QPoint at = mapTo(area->widget(), KeyCursorCell().center());
        area->ensureVisible(at.x(), at.y(), 8, 8);
      }
      break;
    }
}

void TImageView::ShowKeyCursor() {
  if (!FKeyCursor)
    SetKeyCursor(FLastMousePos);
}

void TImageView::StepKeyCursor(int dx, int dy) {
  ShowKeyCursor();
  QPoint target = FKeyPos;
  if (FZoom >= 100) {
    const QPoint pixel = ImagePoint(FKeyPos.x(), FKeyPos.y());
    const int w = FBitmap->Width(), h = FBitmap->Height();
    const int px = std::clamp(pixel.x() + dx, 0, w - 1), py = std::clamp(pixel.y() + dy, 0, h - 1);
    target = QPoint(ControlCoord(px, FZoom), ControlCoord(py, FZoom));
  } else {
    target += QPoint(dx, dy);
  }
  SetKeyCursor(target);
  FLastMousePos = FKeyPos;
  emit ImageMouseMove(FKeyDown ? ssLeft : 0, FKeyPos.x(), FKeyPos.y());
}

void TImageView::KeyPress(TShiftState shift) {
  FlushPress();
  FKeyDown = true;
  FLastMousePos = FKeyPos;
  EmitPress(FKeyPos, Qt::LeftButton, shift | ssLeft, false);
}

void TImageView::KeyRelease(TShiftState shift) {
  FlushPress();
  FKeyDown = false;
  FLastMousePos = FKeyPos;
  EmitRelease(FKeyPos, Qt::LeftButton, shift);
}

void TImageView::KeyDoubleClick(TShiftState shift) {
  // The first click of the double click is the release of a held button,
  // else a click of its own.
  if (!FKeyDown)
    KeyPress(shift);
  KeyRelease(shift);
  EmitPress(FKeyPos, Qt::LeftButton, shift | ssLeft, true);
  EmitRelease(FKeyPos, Qt::LeftButton, shift);
}

void TImageView::DropKeyPress() {
  if (!FKeyDown)
    return;
  FKeyDown = false;
  FLeftDown = false;
  FSecondPress = false;
}

TImageClient::TImageClient(QWidget *parent) : QWidget(parent) {
  FView = new TImageView(this); // owned by the client
  FView->installEventFilter(this);
  UpdateSize();
}

void TImageClient::UpdateSize() {
  QRect all(0, 0, FView->width(), FView->height());
  for (QObject *o : children()) {
    auto *w = qobject_cast<QWidget *>(o);
    if (w && w != FView && !w->isHidden())
      all |= w->geometry();
  }
  const QSize size(std::max(0, all.right() + 1), std::max(0, all.bottom() + 1));
  if (size != this->size())
    resize(size);
}

bool TImageClient::event(QEvent *event) {
  if (event->type() == QEvent::ChildAdded) {
    if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
      w->installEventFilter(this);
  } else if (event->type() == QEvent::ChildRemoved) {
    if (QObject *child = static_cast<QChildEvent *>(event)->child())
      child->removeEventFilter(this);
    UpdateSize();
  }
  return QWidget::event(event);
}

bool TImageClient::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::Show:
  case QEvent::Hide:
    UpdateSize();
    break;
  case QEvent::ZOrderChange:
    // An object sent to the back still lies above the picture.
    if (watched != FView)
      FView->lower();
    break;
  default:
    break;
  }
  return QWidget::eventFilter(watched, event);
}

TImageScrollBox::TImageScrollBox(QWidget *parent) : QScrollArea(parent) {
  auto client = std::make_unique<TImageClient>();
  FClient = client.get();
  FView = FClient->View();
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The picture takes the focus, not the frame around it.
  setFocusPolicy(Qt::NoFocus);
  setWidget(client.release()); // the scroll area owns the client from here
}

int TImageScrollBox::HorzScrollPos() const {
  return horizontalScrollBar()->value();
}
int TImageScrollBox::VertScrollPos() const {
  return verticalScrollBar()->value();
}

void TImageScrollBox::SetScrollPos(int horz, int vert) {
  horizontalScrollBar()->setValue(horz);
  verticalScrollBar()->setValue(vert);
}

void TImageScrollBox::wheelEvent(QWheelEvent *event) {
  const QPoint angle = event->angleDelta();
  if (event->modifiers() & Qt::ControlModifier) {
    event->accept();
    FZoomWheel += angle.y() != 0 ? angle.y() : angle.x();
    while (FZoomWheel >= 120 || FZoomWheel <= -120) {
      const int direction = FZoomWheel > 0 ? 1 : -1;
      FZoomWheel -= direction * 120;
      ZoomAt(event->position(), direction);
    }
    return;
  }
  // Shift turns the wheel sideways (some platforms already deliver it so).
  const bool sideways = (event->modifiers() & Qt::ShiftModifier) || angle.y() == 0;
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  QScrollBar *bar = sideways ? horizontalScrollBar() : verticalScrollBar();
  const int lines = QApplication::wheelScrollLines();
  bar->setValue(bar->value() - delta * lines * bar->singleStep() / 120);
  event->accept();
}

bool TImageScrollBox::focusNextPrevChild(bool next) {
  QWidget *from = QApplication::focusWidget();
  const auto subWindowOf = [](QWidget *w) {
    for (; w; w = w->parentWidget())
      if (w->windowType() == Qt::SubWindow)
        return w;
    return static_cast<QWidget *>(nullptr);
  };
  QWidget *own = subWindowOf(this);
  if (!from || !own || !isAncestorOf(from))
    return QScrollArea::focusNextPrevChild(next);
  // The next widget of the focus chain that Tab may reach: in this document
  // (its text objects) or outside every document, never what holds the
  // picture or the picture itself.
  for (QWidget *c = next ? from->nextInFocusChain() : from->previousInFocusChain(); c && c != from;
       c = next ? c->nextInFocusChain() : c->previousInFocusChain()) {
    if (c->window() != from->window() || !(c->focusPolicy() & Qt::TabFocus) || !c->isVisible() ||
        !c->isEnabled() || c->focusProxy() || c->isAncestorOf(from))
      continue;
    QWidget *sub = subWindowOf(c);
    if (sub && sub != own)
      continue;
    c->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return QScrollArea::focusNextPrevChild(next);
}

void TImageScrollBox::ZoomAt(QPointF viewportPos, int direction) {
  if (!OnZoomStep)
    return;
  const int oldZoom = FView->Zoom();
  // The image point under the mouse, unrounded.
  const QPointF control = viewportPos - QPointF(FView->mapTo(viewport(), QPoint(0, 0)));
  const QPointF image = control * 100.0 / oldZoom;
  OnZoomStep(direction);
  const int newZoom = FView->Zoom();
  if (newZoom == oldZoom)
    return;
  const QPointF moved = image * newZoom / 100.0;
  SetScrollPos(int(moved.x() - viewportPos.x()), int(moved.y() - viewportPos.y()));
}

} // namespace tessaro
