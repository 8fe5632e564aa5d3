// The document's drawing: the image control's mouse events go to the tool
// engine.
#include "document/UnChild.h"

#include <QPainter>

#include <algorithm>

namespace tessaro {

void TfrmChild::ConnectTools() {
  TToolEngine *e = FEngine.get();
  connect(Image, &TImageView::ImageMouseDown, this,
          [e](TMouseButton b, TShiftState s, int x, int y) { e->ImageMouseDown(b, s, x, y); });
  connect(Image, &TImageView::ImageMouseMove, this,
          [e](TShiftState s, int x, int y) { e->ImageMouseMove(s, x, y); });
  connect(Image, &TImageView::ImageClick, this, [e] { e->ImageClick(); });
  connect(Image, &TImageView::ImageMouseUp, this,
          [e](TMouseButton b, TShiftState s, int x, int y) { e->ImageMouseUp(b, s, x, y); });
  connect(Image, &TImageView::ImageDblClick, this, [e] { e->ImageDblClick(); });
  Image->Overlay = [this](QPainter &painter) { PaintOverlay(painter); };
}

void TfrmChild::PaintOverlay(QPainter &painter) {
  const int zoom = Image->Zoom();
  const auto control = [zoom](int v) { return int(int64_t(v) * zoom / 100); };
  // Each clicked point as one inverted picture pixel (the first click is
  // stored twice, and is shown once).
  std::vector<TPoint> points = FEngine->ShownPoints();
  std::sort(points.begin(), points.end(),
            [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  const int side = std::max(1, zoom / 100);
  for (TPoint p : points) {
    if (p.X < 0 || p.Y < 0 || p.X >= FBitmap->Width() || p.Y >= FBitmap->Height())
      continue;
    const TColor c = ColorToRGB(FBitmap->GetPixel(p.X, p.Y));
    painter.fillRect(QRect(control(p.X), control(p.Y), side, side),
                     QColor(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)));
  }
}

void TfrmChild::ClearPoints() {
  FEngine->ClearPoints();
}

void TfrmChild::CancelDrawing() {
  FEngine->CancelDrawing();
}

} // namespace tessaro
