// The image view shows, at every zoom and in every pixel format, exactly
// the nearest-neighbour pixels: control pixel X shows picture pixel
// X * 100 / zoom, truncated. Checked on the whole control and on repaints of
// odd rectangles, against colours read from the raster itself.
#include "core/Palettes.h"
#include "document/ImageView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

using namespace tessaro;

namespace {

// A picture whose neighbouring pixels mostly differ, in the 16 VGA colours
// (kept exactly by every format; 1-bit keeps them as light or dark).
std::shared_ptr<TBitmap> Pattern(int w, int h, TPixelFormat pf) {
  auto b = std::make_shared<TBitmap>(w, h, pf24bit);
  const TPalette &vga = VgaPalette();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned i = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 7;
      const TRGBQuad &q = vga[i % vga.size()];
      b->SetPixel(x, y, RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    }
  b->SetPixelFormat(pf);
  return b;
}

// What the control shows at a point, from the raster's own pixel reading.
QRgb Expected(const TBitmap &b, int zoom, int x, int y) {
  const TColor c = b.GetPixel(int(int64_t(x) * 100 / zoom), int(int64_t(y) * 100 / zoom));
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Compares the part `area` of a painted control with the expectation; the
// first mismatch is reported.
::testing::AssertionResult ShowsNearest(const QImage &shot, QPoint at, const QRect &area, const TBitmap &b,
                                        int zoom) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb got = shot.pixel(x - at.x(), y - at.y()) | 0xFF000000u;
      if (got != Expected(b, zoom, x, y))
        return ::testing::AssertionFailure() << "control pixel " << x << "," << y << " shows " << got
                                             << " instead of " << Expected(b, zoom, x, y);
    }
  return ::testing::AssertionSuccess();
}

TEST(ImageViewZoom, ShowsTheNearestPixelAtEveryZoomAndFormat) {
  const int zooms[] = {1, 7, 12, 13, 25, 33, 50, 66, 99, 100, 101, 150, 800};
  for (TPixelFormat pf : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    // Sides that no zoom divides evenly.
    const std::shared_ptr<TBitmap> bitmap = Pattern(211, 157, pf);
    TImageView view;
    view.SetBitmap(bitmap);
    for (int zoom : zooms) {
      SCOPED_TRACE(testing::Message() << PixelFormatName(pf) << " at " << zoom << " %");
      view.SetZoom(zoom);
      const QSize size(211 * zoom / 100, 157 * zoom / 100);
      const QImage shot = view.grab().toImage();
      ASSERT_EQ(shot.size(), size);
      EXPECT_TRUE(ShowsNearest(shot, QPoint(), QRect(QPoint(), size), *bitmap, zoom));
      // Repaints of parts that start and end anywhere, as scrolling and
      // changed rectangles ask for them.
      for (const QRect part : {QRect(1, 1, 3, 2), QRect(5, 3, 17, 11), QRect(size.width() / 3, size.height() / 2,
                                                                               size.width() / 2, size.height() / 3)}) {
        const QRect area = part & QRect(QPoint(), size);
        if (area.isEmpty())
          continue;
        QPixmap pixmap(area.size());
        pixmap.fill(Qt::magenta);
        view.render(&pixmap, QPoint(), QRegion(area));
        EXPECT_TRUE(ShowsNearest(pixmap.toImage(), area.topLeft(), area, *bitmap, zoom))
            << "part " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
      }
    }
  }
}

} // namespace
