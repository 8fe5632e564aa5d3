// The document's drawing: the image control's mouse events go to the tool
// engine, and the document serves the tools as their TToolDocument.
#include "document/UnChild.h"

#include "document/tools/PixelTools.h"
#include "platform/Cursors.h"

#include <QPainter>

#include <algorithm>

namespace tessaro {

// The lambdas keep the raw engine pointer, so FEngine must live as long as Image can emit these
// signals.
void TfrmChild::ConnectTools() {
  TToolEngine *e = FEngine.get();
  connect(Image, &TImageView::ImageMouseDown, this,
          [e](TMouseButton b, TShiftState s, int x, int y) { e->ImageMouseDown(b, s, x, y); });
  connect(Image, &TImageView::ImageMouseMove, this,
          [e](TShiftState s, int x, int y) { e->ImageMouseMove(s, x, y); });
  // The click signal carries no position, so the last mouse position of the image control is used
  // instead.
  connect(Image, &TImageView::ImageClick, this, [this, e] {
    const QPoint at = Image->LastMousePos();
    e->ImageClick(at.x(), at.y());
  });
  connect(Image, &TImageView::ImageMouseUp, this,
          [e](TMouseButton b, TShiftState s, int x, int y) { e->ImageMouseUp(b, s, x, y); });
  connect(Image, &TImageView::ImageDblClick, this, [e] { e->ImageDblClick(); });
  Image->Overlay = [this](QPainter &painter) { PaintOverlay(painter); };
}

void TfrmChild::PaintOverlay(QPainter &painter) {
  const int zoom = Image->Zoom();
  // Converts picture to control pixels; the 64-bit product avoids overflow for large coordinates.
  // For example, 37 at zoom 250 gives 92.
  const auto control = [zoom](int v) { return int(int64_t(v) * zoom / 100); };
  // Each clicked point as one inverted picture pixel (the first click is
  // stored twice, and is shown once).
  std::vector<TPoint> points = FEngine->ShownPoints();
  // std::unique removes only adjacent duplicates, so the points are sorted by row and column
  // first.
  std::sort(points.begin(), points.end(),
            [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  // One picture pixel covers zoom/100 control pixels but never less than one: 300 % gives 3, and
  // 50 % gives 1.
  const int side = std::max(1, zoom / 100);
  for (TPoint p : points) {
    // Points outside the raster are skipped before GetPixel is called on them.
    if (p.X < 0 || p.Y < 0 || p.X >= FBitmap->Width() || p.Y >= FBitmap->Height())
      continue;
    const TColor c = ColorToRGB(FBitmap->GetPixel(p.X, p.Y));
    painter.fillRect(QRect(control(p.X), control(p.Y), side, side),
                     QColor(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)));
  }
  // From 100 % zoom up, the overlay draws only the points and no marking frame.
  if (zoom >= 100)
    return;
  // The marking being dragged, or the one that exists.
  TMarkShape shape;
  TRect rect;
  const TDrawTool tool = FEngine->Tool();
  // While a marking tool is dragging, the frame runs from the start point to the last point, and a
  // hand marking uses the path collected so far.
  if (FEngine->FDrawing && (tool == dtMarkRect || tool == dtMarkEllipse || tool == dtMarkHand)) {
    const TPoint s = FEngine->FStartPoint, l = FEngine->FLastPoint;
    rect = TRect(s.X, s.Y, l.X, l.Y);
    shape.Kind = tool == dtMarkEllipse ? mkEllipse : tool == dtMarkHand ? mkHand : mkRect;
    if (shape.Kind == mkHand)
      shape.Outline = FEngine->FMarkPath;
  } else if (MarkingExists()) {
    rect = FMarkRect;
    shape = FMarkShape;
  } else {
    return;
  }
  // The drag may run up or left, so the rectangle is normalized before it is mapped to control
  // coordinates. An empty box ends here, except for a hand outline, which is drawn from its own
  // points.
  const QRect box = Image->ControlRect(NormalizeRect(rect.Left, rect.Top, rect.Right, rect.Bottom));
  if (box.isEmpty() && shape.Kind != mkHand)
    return;
  QPolygon outline;
  for (TPoint p : shape.Outline)
    outline << QPoint(control(p.X), control(p.Y));
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // White under black dots: seen on every colour.
  for (const QPen &pen : {QPen(Qt::white, 0), QPen(Qt::black, 0, Qt::DotLine)}) {
    painter.setPen(pen);
    switch (shape.Kind) {
    case mkRect:
      // A pen-drawn rectangle covers width + 1 pixels, so 1 is taken off to keep the frame inside
      // the box.
      painter.drawRect(box.left(), box.top(), box.width() - 1, box.height() - 1);
      break;
    case mkEllipse:
      painter.drawEllipse(box.left(), box.top(), box.width() - 1, box.height() - 1);
      break;
    case mkHand:
      if (shape.Outline.size() > 1)
        painter.drawPolygon(outline);
      break;
    }
  }
  painter.restore();
}

void TfrmChild::ClearPoints() {
  FEngine->ClearPoints();
}

void TfrmChild::CancelDrawing() {
  // A button held down by the keyboard comes up with the figure.
  Image->DropKeyPress();
  FEngine->CancelDrawing();
}

TToolAttributes TfrmChild::DrawAttributes() const {
  return FHost.Drawing().DrawAttributes();
}

void TfrmChild::SetStatusText(int panel, const QString &text) {
  FHost.StatusBars().SetStatusText(panel, text);
}

void TfrmChild::PipetteColor(unsigned targets, TColor color) {
  FHost.Drawing().PipetteColor(targets, color);
}

// An empty rectangle changes nothing. Otherwise the frame is drawn into the raster before the
// marking is recorded.
void TfrmChild::MarkBox(const TRect &rect, bool ellipse) {
  if (!tessaro::MarkingExists(rect))
    return;
  TMarkShape shape{ellipse ? mkEllipse : mkRect, {}};
  DrawMarkingFrame(FBitmap->Canvas(), rect, shape);
  SetMarking(rect, std::move(shape));
}

void TfrmChild::MarkOutline(std::vector<TPoint> outline) {
  const TRect bounds = OutlineBounds(outline);
  if (!tessaro::MarkingExists(bounds))
    return;
  TMarkShape shape{mkHand, std::move(outline)};
  DrawMarkingFrame(FBitmap->Canvas(), bounds, shape);
  SetMarking(bounds, std::move(shape));
}

// The active document re-zooms through the host's zoom handling; any other document re-applies its
// own FZoom.
bool TfrmChild::Crop(const TRect &keep) {
  if (!CropBitmap(*FBitmap, FPaperColor, keep))
    return false;
  if (FHost.DocumentList().ActiveChild() == this)
    FHost.Zoom().ApplyZoom();
  else
    SetZoom(FZoom);
  return true;
}

void TfrmChild::SetToolCursor(int cursorId) {
  Image->setCursor(CursorOfId(cursorId));
}

void TfrmChild::RepaintOverlay() {
  Image->update();
}

// Maps a point from image control coordinates to this window's coordinates through global screen
// coordinates.
TPoint TfrmChild::WindowPoint(int x, int y) const {
  const QPoint p = mapFromGlobal(Image->mapToGlobal(QPoint(x, y)));
  return TPoint(p.x(), p.y());
}

} // namespace tessaro
