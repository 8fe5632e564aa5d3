// The floating image control under the mouse and the keyboard: moving and
// resizing by the hit zones of its margin, the one-shot draw mode, and
// nudging with the keys (which act when they are released, so a held key
// moves the object once).
#include "controls/LUMWinImage.h"

#include "core/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tessaro {

// Presses that arrive during a drag are ignored, and so are buttons other than left and right;
// those fire no OnMouseDown.
void TLUMWinImage::mousePressEvent(QMouseEvent *event) {
  if (FDeleted || FTracker.Tracking())
    return;
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    LeftPress(event);
    return;
  }
  if (event->button() != Qt::RightButton)
    return;
  // OnMouseDown may destroy the control. FDeleted is read only after the guard shows it still
  // exists.
  const QPointer<TLUMWinImage> self(this);
  if (OnMouseDown)
    OnMouseDown(this, mbRight, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
  if (!self || FDeleted)
    return;
  if (FPopupMenus & wipRButtonDown)
    ShowMenu(RButtonMenu());
}

void TLUMWinImage::LeftPress(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  FPressing = true;
  // Taking focus lets the nudge keys reach the control after the press.
  if (!hasFocus())
    setFocus(Qt::MouseFocusReason);
  const QPointer<TLUMWinImage> self(this);
  if (OnMouseDown)
    OnMouseDown(this, mbLeft, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
  if (!self || FDeleted)
    return;
  if (FDrawModeEnable) {
    // In draw mode the press sets the start and end point of the shape and starts no drag.
    FDrawing = true;
    FDrawStart = FDrawEnd = p;
    return;
  }
  FTracker.Begin(*this, *event);
  // The object is shown whole while it is dragged.
  if (FTransparent)
    ClearTransparentRegion();
}

void TLUMWinImage::mouseMoveEvent(QMouseEvent *event) {
  if (!ObjectMouseMove(*this, *event, FTracker, OnMouseMove, FDeleted))
    return;
  const QPoint p = event->position().toPoint();
  if (FDrawModeEnable)
    setCursor(Qt::CrossCursor);
  if (FDrawing && FDrawModeEnable) {
    DrawModeMove(p);
    return;
  }
  if (FDrawModeEnable && cursor().shape() == Qt::CrossCursor)
    return;
  setCursor(ZoneCursor(SizerZone(p.x(), p.y(), width(), height())));
}

void TLUMWinImage::EndTracking() {
  FTracker.End();
  const QPointer<TLUMWinImage> self(this);
  // OnMove gets the picture's corner inside the 4-pixel margin. It fires for every press that
  // began in the move zone, even one that did not move.
  if (!FTracker.Sized() && OnMove)
    OnMove(this, Left() + 4, Top() + 4);
  if (!self || FDeleted)
    return;
  FPressing = false;
  setCursor(Qt::ArrowCursor);
  if (geometry() == FTracker.SavedBounds()) {
    // A click: the see-through region taken away for the drag comes back.
    if (FTransparent && !FBitmap->Empty())
      ShowRegion();
    return;
  }
  // The menu after a resize only appears for a stretched image that does not size itself.
  if (FTracker.Sized() && FStretch && !FAutoSize)
    ShowAfterResizeMenu();
  if (!self || FDeleted)
    return;
  if (FTransparent)
    UpdateTransparentRegion();
}

void TLUMWinImage::mouseReleaseEvent(QMouseEvent *event) {
  if (FDeleted || event->button() != Qt::LeftButton)
    return;
  // A release that ends a drag fires no OnMouseUp.
  if (FTracker.Tracking()) {
    EndTracking();
    return;
  }
  const QPoint p = event->position().toPoint();
  const QPointer<TLUMWinImage> self(this);
  if (OnMouseUp)
    OnMouseUp(this, mbLeft, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
  if (!self || FDeleted)
    return;
  if (FDrawModeEnable || FDrawing)
    DrawModeRelease();
  FPressing = false;
  if (FTransparent)
    UpdateTransparentRegion();
  setCursor(Qt::ArrowCursor);
}

// Points within 4 pixels of an edge are ignored, so the end stays at the last point accepted
// inside.
void TLUMWinImage::DrawModeMove(QPoint p) {
  // The shape follows the pointer only inside the picture's rectangle.
  if (p.x() < 4 || p.x() > width() - 4 || p.y() < 4 || p.y() > height() - 4)
    return;
  FDrawEnd = p;
  update();
}

void TLUMWinImage::DrawModeRelease() {
  // Draw mode is switched off before drawing, so each enable draws one shape.
  FDrawModeEnable = false;
  FDrawing = false;
  // Control coordinates shift by the 4-pixel margin into bitmap coordinates. Example: a press at
  // (24, 14) becomes (20, 10).
  const int sx = FDrawStart.x() - 4, sy = FDrawStart.y() - 4;
  const int ex = FDrawEnd.x() - 4, ey = FDrawEnd.y() - 4;
  TBitmap &b = MutableBitmap();
  TCanvas &c = b.Canvas();
  const int ow = b.Width(), oh = b.Height();
  // Two fills cover the added area: the strip right of the old width at full height, and the strip
  // below the old height. Example: 50 x 30 grown to 80 x 40 fills (50, 0, 80, 40) and (0, 30, 50,
  // 40).
  if (ow < InnerWidth() || oh < InnerHeight()) {
    // The picture grows to the inner rectangle; the new part is see-through.
    const int nw = std::max(ow, InnerWidth()), nh = std::max(oh, InnerHeight());
    b.SetSize(nw, nh);
    // The canvas brush is restored afterwards, so the shape is drawn with the brush in place
    // before the fill.
    const TBrush brush = c.Brush;
    c.Brush.Style = bsSolid;
    c.Brush.Color = FTransparentColor;
    c.FillRect(TRect(ow, 0, nw, nh));
    c.FillRect(TRect(0, oh, ow, nh));
    c.Brush = brush;
  }
  switch (FDrawMode) {
  case dwmRect:
    c.Rectangle(sx, sy - 4, ex, ey);
    break;
  case dwmRoundRect:
    c.RoundRect(sx, sy, ex, ey, FDrawRoundRectValue, FDrawRoundRectValue);
    break;
  case dwmEllipse:
    c.Ellipse(sx, sy, ex, ey);
    break;
  case dwmLine:
    c.MoveTo(sx, sy);
    c.LineTo(ex, ey);
    break;
  }
  update();
}

namespace {

// These are exactly the keys keyReleaseEvent acts on.
bool IsOwnKey(int key) {
  switch (key) {
  case Qt::Key_Escape:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_End:
  case Qt::Key_Home:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
  case Qt::Key_Delete:
    return true;
  default:
    return false;
  }
}

} // namespace

void TLUMWinImage::keyPressEvent(QKeyEvent *event) {
  // The keys act on release; their presses must not scroll the document.
  if (IsOwnKey(event->key()))
    event->accept();
  else
    QWidget::keyPressEvent(event);
}

void TLUMWinImage::keyReleaseEvent(QKeyEvent *event) {
  // Auto-repeat releases are swallowed, so a held key moves the object once.
  if (FDeleted || event->isAutoRepeat()) {
    event->accept();
    return;
  }
  switch (event->key()) {
  case Qt::Key_Escape:
    FDrawModeEnable = false;
    FDrawing = false;
    setCursor(Qt::ArrowCursor);
    update();
    break;
  // Page keys move the object 10 pixels vertically, Home and End move it 10 horizontally, and the
  // arrows move it 1.
  case Qt::Key_PageUp:
    SetTop(Top() - 10);
    break;
  case Qt::Key_PageDown:
    SetTop(Top() + 10);
    break;
  case Qt::Key_End:
    SetLeft(Left() + 10);
    break;
  case Qt::Key_Home:
    SetLeft(Left() - 10);
    break;
  case Qt::Key_Left:
    SetLeft(Left() - 1);
    break;
  case Qt::Key_Up:
    SetTop(Top() - 1);
    break;
  case Qt::Key_Right:
    SetLeft(Left() + 1);
    break;
  case Qt::Key_Down:
    SetTop(Top() + 1);
    break;
  case Qt::Key_Delete:
    DeleteImage();
    // Delete leaves without firing OnKeyUp.
    return;
  default:
    break;
  }
  // Keys not handled above are still accepted and still reported to OnKeyUp.
  event->accept();
  if (OnKeyUp)
    OnKeyUp(this, event->key(), ShiftStateOf(event->modifiers()));
}

} // namespace tessaro
