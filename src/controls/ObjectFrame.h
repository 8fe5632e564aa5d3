// The frame of a floating object: the 4-pixel margin around its picture
// holds a dotted focus rectangle and eight sizer squares, and the margin's
// hit zones decide whether a left press moves the object or resizes one of
// its edges or corners. Shared by the floating image and text controls.
#pragma once

#include "core/Canvas.h"
#include "platform/MouseTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <cstdint>
#include <functional>

class QMouseEvent;
class QObject;
class QWidget;

namespace tessaro {

enum TSizerZone : uint8_t {
  szMove,
  szRight,
  szLeft,
  szTop,
  szBottom,
  szTopLeft,
  szTopRight,
  szBottomLeft,
  szBottomRight,
};

// The zone under a point (x, y) relative to the top-left of a control of
// w x h pixels. Edges are 8 pixels deep, corners 10 x 10; the strips between
// them belong to the move zone.
TSizerZone SizerZone(int x, int y, int w, int h);

// The zones of an object whose inside belongs to something else (the text
// of a text object): only the eight sizer squares (and a pixel around them)
// resize, the rest of the frame moves the object, so that the dotted line a
// person takes hold of moves it.
TSizerZone HandleZone(int x, int y, int w, int h);

// The cursor shown while hovering a zone (the move zone shows the arrow).
Qt::CursorShape ZoneCursor(TSizerZone zone);

// The bounds after the pointer was dragged by delta from where a press in
// the zone began, the control's bounds then being start. Resizing keeps the
// opposite edges where they are and never makes a side smaller than
// minSize (one pixel at the least).
QRect TrackedBounds(TSizerZone zone, const QRect &start, QPoint delta, QSize minSize = QSize(1, 1));

// A left press on an object's frame, followed until its release: a press in
// the move zone drags the control, one on an edge or corner resizes it there.
class TObjectTracker {
public:
  // Starts following a left press on the control: notes its bounds, the
  // zone under the press and where the pointer was, and shows the four-way
  // arrow for a move.
  void Begin(QWidget &control, const QMouseEvent &event);
  // Puts the control where the pointer has dragged it since the press.
  void Follow(QWidget &control, const QMouseEvent &event) const;
  void End() { FTracking = false; }
  // The smallest size a resize leaves (a text object keeps room for a line).
  void SetMinimumSize(QSize size) { FMinSize = size; }
  // How a press position is turned into a zone (SizerZone unless set).
  using TZoneOf = TSizerZone (*)(int x, int y, int w, int h);
  void SetZones(TZoneOf zoneOf) { FZoneOf = zoneOf; }
  TSizerZone ZoneAt(int x, int y, int w, int h) const { return FZoneOf(x, y, w, h); }
  bool Tracking() const { return FTracking; }
  // The last press began a resize (not a move).
  bool Sized() const { return FZone != szMove; }
  // The control's bounds when the last press began.
  const QRect &SavedBounds() const { return FSavedBounds; }

private:
  bool FTracking = false;
  TSizerZone FZone = szMove;
  QPoint FPressGlobal;
  QRect FSavedBounds;
  QSize FMinSize{1, 1};
  TZoneOf FZoneOf = SizerZone;
};

// The start of a mouse move over a floating object: while its frame is
// dragged the control follows the pointer, otherwise onMove hears of the move
// (control coordinates). False when nothing is left for the caller to do: the
// object is deleted or being dragged, or onMove deleted it (the control may
// then be gone, so deleted is read only while it exists).
bool ObjectMouseMove(QWidget &control, const QMouseEvent &event, TObjectTracker &tracker,
                     const std::function<void(QObject *, TShiftState, int, int)> &onMove,
                     const bool &deleted);

// Draws the focus frame of a control of W x H pixels: the dotted rectangle
// (4, 3, W - 3, H - 3) in the line colour, then the eight sizer squares
// outlined in the line colour and filled with the sizer colour, all in the
// given pen mode. Nothing is drawn and the result is false when the canvas is
// missing or W or H is below 10.
bool DrawFocusFrame(TCanvas *Canvas, int W, int H, TColor LineColor, TColor SizerColor, TPenMode Mode);

// The two halves of the focus frame. The dots are drawn around the whole
// rectangle at once (their pattern runs around it); the sizers may be drawn
// shifted by (dx, dy), so that a strip of the control can be drawn on a
// bitmap of the strip's size.
void DrawFocusDots(TCanvas &Canvas, int W, int H, TColor LineColor, TPenMode Mode);
void DrawFocusSizers(TCanvas &Canvas, int W, int H, TColor LineColor, TColor SizerColor, TPenMode Mode,
                     int dx = 0, int dy = 0);

} // namespace tessaro
