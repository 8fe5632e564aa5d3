/*
 * Converts between the program's 24-bit raster and Qt pictures, and moves pictures to and from the
 * clipboard of QGuiApplication. ImageOfArea clips a rectangle to the raster and copies its rows,
 * straight from a 24-bit raster or through a temporary 24-bit copy for other formats.
 * BitmapOfImage goes the other way and lays a picture with alpha on a paper colour first.
 * ClipboardBitmap chains the clipboard check and BitmapOfImage.
 */
#include "platform/ClipboardImage.h"

#include "core/Canvas.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <cstring>

namespace tessaro {

QImage ImageOfArea(const TBitmap &raster, const TRect &area) {
  // Clipping comes first: on a 100x50 raster the area (-10,-10)-(20,20) becomes the 20x20 corner
  // at (0,0).
  const TRect box = IntersectRect(area, TRect(0, 0, raster.Width(), raster.Height()));
  if (box.IsEmpty())
    return QImage();
  QImage image(box.Width(), box.Height(), QImage::Format_BGR888);
  if (image.isNull())
    return image;
  // Only the pixel bytes of a row are copied, so the row padding on either side is never touched.
  const size_t bytes = size_t(box.Width()) * 3;
  if (raster.PixelFormat() == pf24bit) {
    for (int y = 0; y < box.Height(); ++y)
      std::memcpy(image.scanLine(y), raster.ScanLine(box.Top + y) + size_t(box.Left) * 3, bytes);
    return image;
  }
  // Other formats go through their colours.
  TBitmap rows;
  rows.Allocate(box.Width(), box.Height(), pf24bit, false);
  // Drawing at (-Left, -Top) puts the area's top-left pixel at (0,0) of the temporary 24-bit
  // raster.
  rows.Canvas().Draw(-box.Left, -box.Top, raster);
  for (int y = 0; y < box.Height(); ++y)
    std::memcpy(image.scanLine(y), rows.ScanLine(y), bytes);
  return image;
}

bool BitmapOfImage(const QImage &image, TColor paper, TBitmap &bitmap) {
  if (image.isNull())
    return false;
  // The size the raster would need is checked in 64 bits before any allocation, so a huge picture
  // is refused rather than overflowing.
  if (uint64_t(RowBytesFor(image.width(), pf24bit)) * uint64_t(image.height()) > MaxBitmapBytes)
    return false;
  QImage rows;
  if (image.hasAlphaChannel()) {
    // No see-through pixels in a raster: they take the paper colour.
    rows = QImage(image.size(), QImage::Format_BGR888);
    if (rows.isNull())
      return false;
    const TColor c = ColorToRGB(paper);
    rows.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    QPainter p(&rows);
    // The picture is blended over the paper fill, so fully transparent pixels come out in the
    // paper colour.
    p.drawImage(0, 0, image);
  } else {
    rows = image.convertToFormat(QImage::Format_BGR888);
    if (rows.isNull())
      return false;
  }
  bitmap.Allocate(rows.width(), rows.height(), pf24bit, false);
  const size_t bytes = size_t(rows.width()) * 3;
  for (int y = 0; y < rows.height(); ++y)
    std::memcpy(bitmap.ScanLine(y), rows.constScanLine(y), bytes);
  return true;
}

bool ClipboardHasBitmap() {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

bool ClipboardBitmap(TColor paper, TBitmap &bitmap) {
  if (!ClipboardHasBitmap())
    return false;
  return BitmapOfImage(QGuiApplication::clipboard()->image(), paper, bitmap);
}

void SetClipboardImage(const QImage &image) {
  QGuiApplication::clipboard()->setImage(image);
}

void ClearClipboard() {
  QGuiApplication::clipboard()->clear();
}

} // namespace tessaro
