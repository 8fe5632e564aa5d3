/*
 * Works out which part of a floating object's margin a point falls in, which cursor that part
 * shows, and where the object's bounds go while it is dragged or resized, and draws its dotted
 * focus rectangle and eight sizer squares. TObjectTracker::Begin records the control's geometry,
 * the zone under the press and the global press point. Each later Follow rebuilds the geometry
 * from those saved values, so Begin must run before Follow and End. ObjectMouseMove sends each
 * move either to the tracker or to the caller's handler. The hit squares in HandleZone are the
 * rectangles DrawFocusSizers paints, one pixel wider.
 */
#include "controls/ObjectFrame.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace tessaro {

// The edge strips are tested before the corners, so order matters. Example for 100 x 50: (95, 25)
// is szRight (95 > 92 and 10 < 25 < 40); (95, 5) is not in the middle band, so it falls to
// szTopRight; (9, 25) is past the 8-pixel strip and outside every corner, so it is szMove.
TSizerZone SizerZone(int x, int y, int w, int h) {
  const bool midY = y > 10 && y < h - 10;
  const bool midX = x > 10 && x < w - 10;
  if (x > w - 8 && midY)
    return szRight;
  if (x < 8 && midY)
    return szLeft;
  if (midX && y < 8)
    return szTop;
  if (midX && y > h - 8)
    return szBottom;
  if (x < 10 && y < 10)
    return szTopLeft;
  if (x > w - 10 && y < 10)
    return szTopRight;
  if (x < 10 && y > h - 10)
    return szBottomLeft;
  if (x > w - 10 && y > h - 10)
    return szBottomRight;
  return szMove;
}

// Corner squares are tested before the middle ones, so on a control small enough for squares to
// overlap, the corner wins. Example w = 100: the top-middle square spans 47..53, and with the
// extra pixel a press at x = 46..54 with y < 8 resizes the top edge.
TSizerZone HandleZone(int x, int y, int w, int h) {
  // The squares as the frame draws them, one pixel wider all round.
  const int cx = w / 2, cy = h / 2;
  auto in = [x, y](int left, int top, int right, int bottom) {
    return x >= left - 1 && x < right + 1 && y >= top - 1 && y < bottom + 1;
  };
  if (in(1, 0, 8, 7))
    return szTopLeft;
  if (in(w - 7, 0, w, 7))
    return szTopRight;
  if (in(1, h - 7, 8, h))
    return szBottomLeft;
  if (in(w - 7, h - 7, w, h))
    return szBottomRight;
  if (in(cx - 3, 0, cx + 4, 7))
    return szTop;
  if (in(cx - 3, h - 7, cx + 4, h))
    return szBottom;
  if (in(1, cy - 3, 8, cy + 4))
    return szLeft;
  if (in(w - 7, cy - 3, w, cy + 4))
    return szRight;
  return szMove;
}

Qt::CursorShape ZoneCursor(TSizerZone zone) {
  switch (zone) {
  case szRight:
  case szLeft:
    return Qt::SizeHorCursor;
  case szTop:
  case szBottom:
    return Qt::SizeVerCursor;
  case szTopLeft:
  case szBottomRight:
    return Qt::SizeFDiagCursor;
  case szTopRight:
  case szBottomLeft:
    return Qt::SizeBDiagCursor;
  default:
    return Qt::ArrowCursor;
  }
}

// Only the dragged edges move, and each is clamped against the fixed opposite edge. Example: start
// (10, 10, 100, 50) with szLeft and delta (-20, 0) gives left -10 and width 120. Delta (+200, 0)
// with minSize 48 x 37 gives left min(210, 110 - 48) = 62, width 48.
QRect TrackedBounds(TSizerZone zone, const QRect &start, QPoint delta, QSize minSize) {
  // A zero or negative minimum still leaves at least one pixel.
  const int minW = std::max(1, minSize.width()), minH = std::max(1, minSize.height());
  if (zone == szMove)
    return start.translated(delta);
  int left = start.x(), top = start.y();
  int right = start.x() + start.width(), bottom = start.y() + start.height();
  const bool l = zone == szLeft || zone == szTopLeft || zone == szBottomLeft;
  const bool r = zone == szRight || zone == szTopRight || zone == szBottomRight;
  const bool t = zone == szTop || zone == szTopLeft || zone == szTopRight;
  const bool b = zone == szBottom || zone == szBottomLeft || zone == szBottomRight;
  if (l)
    left = std::min(left + delta.x(), right - minW);
  if (r)
    right = std::max(right + delta.x(), left + minW);
  if (t)
    top = std::min(top + delta.y(), bottom - minH);
  if (b)
    bottom = std::max(bottom + delta.y(), top + minH);
  return QRect(left, top, right - left, bottom - top);
}

// The press point is kept in global coordinates. The control moves under the pointer during a
// drag, so a local position would drift. A resize keeps the cursor that hovering already set.
void TObjectTracker::Begin(QWidget &control, const QMouseEvent &event) {
  const QPoint p = event.position().toPoint();
  FSavedBounds = control.geometry();
  FZone = FZoneOf(p.x(), p.y(), control.width(), control.height());
  if (FZone == szMove)
    control.setCursor(Qt::SizeAllCursor);
  FPressGlobal = event.globalPosition().toPoint();
  FTracking = true;
}

// Each move is computed from the bounds saved at the press, not from the current geometry, so
// rounding errors do not add up from one move to the next.
void TObjectTracker::Follow(QWidget &control, const QMouseEvent &event) const {
  control.setGeometry(
      TrackedBounds(FZone, FSavedBounds, event.globalPosition().toPoint() - FPressGlobal, FMinSize));
}

bool ObjectMouseMove(QWidget &control, const QMouseEvent &event, TObjectTracker &tracker,
                     const std::function<void(QObject *, TShiftState, int, int)> &onMove,
                     const bool &deleted) {
  if (deleted)
    return false;
  if (tracker.Tracking()) {
    tracker.Follow(control, event);
    return false;
  }
  const QPoint p = event.position().toPoint();
  // The handler may destroy the control. The guard is checked first, so deleted is read only while
  // the control still exists.
  const QPointer<QWidget> self(&control);
  if (onMove)
    onMove(&control, ShiftStateOf(event.modifiers(), event.buttons()), p.x(), p.y());
  return self && !deleted;
}

void DrawFocusDots(TCanvas &Canvas, int W, int H, TColor LineColor, TPenMode Mode) {
  // A clear brush leaves the rectangle's inside unpainted.
  Canvas.Brush.Style = bsClear;
  Canvas.Pen.Color = LineColor;
  Canvas.Pen.Style = psDot;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Mode = Mode;
  Canvas.Rectangle(4, 3, W - 3, H - 3);
}

void DrawFocusSizers(TCanvas &Canvas, int W, int H, TColor LineColor, TColor SizerColor, TPenMode Mode,
                     int dx, int dy) {
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = SizerColor;
  Canvas.Pen.Color = LineColor;
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Mode = Mode;
  // Integer halves place the middle squares. For W = 101, cx = 50, so the top-middle square covers
  // 47..53.
  const int cx = W / 2, cy = H / 2;
  const TRect squares[] = {{1, 0, 8, 7},           {cx - 3, 0, cx + 4, 7},     {W - 7, 0, W, 7},
                           {1, H - 7, 8, H},       {cx - 3, H - 7, cx + 4, H}, {W - 7, H - 7, W, H},
                           {1, cy - 3, 8, cy + 4}, {W - 7, cy - 3, W, cy + 4}};
  for (const TRect &s : squares)
    Canvas.Rectangle(s.Left + dx, s.Top + dy, s.Right + dx, s.Bottom + dy);
}

bool DrawFocusFrame(TCanvas *Canvas, int W, int H, TColor LineColor, TColor SizerColor, TPenMode Mode) {
  // Controls under 10 pixels on a side get no frame; their sizer squares would cover each other.
  if (Canvas == nullptr || W < 10 || H < 10)
    return false;
  // The dots go first so the filled squares are painted over the dotted line.
  DrawFocusDots(*Canvas, W, H, LineColor, Mode);
  DrawFocusSizers(*Canvas, W, H, LineColor, SizerColor, Mode);
  return true;
}

} // namespace tessaro
