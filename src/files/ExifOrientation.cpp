// The EXIF orientation tag and the turn that shows a photo upright. The
// reader walks only IFD0 of the TIFF structure, bounds-checked at every
// step, so a hostile block gives orientation 1 and nothing else.
#include "core/Parallel.h"
#include "files/ImageCodecs.h"

#include <cstddef>
#include <cstring>

namespace tessaro {

namespace {

struct TTiffReader {
  const uint8_t *Data;
  size_t Size;
  bool Big;
  unsigned U16(size_t at) const {
    return Big ? unsigned(Data[at]) << 8 | Data[at + 1] : unsigned(Data[at + 1]) << 8 | Data[at];
  }
  uint32_t U32(size_t at) const {
    return Big ? uint32_t(U16(at)) << 16 | U16(at + 2) : uint32_t(U16(at + 2)) << 16 | U16(at);
  }
};

} // namespace

int ExifOrientation(const uint8_t *exif, size_t size) {
  if (!exif)
    return 1;
  // The TIFF header may follow "Exif\0\0" (JPEG, WebP) or an offset word
  // (HEIF, AVIF): look for it within the first bytes.
  size_t start = 0;
  bool found = false;
  for (; start + 8 <= size && start <= 16 && !found; ++start)
    found = (std::memcmp(exif + start, "II*\0", 4) == 0) || (std::memcmp(exif + start, "MM\0*", 4) == 0);
  if (!found)
    return 1;
  --start;
  TTiffReader tiff{exif + start, size - start, exif[start] == 'M'};
  const uint32_t ifd = tiff.U32(4);
  if (ifd < 8 || uint64_t(ifd) + 2 > tiff.Size)
    return 1;
  const unsigned count = tiff.U16(ifd);
  for (unsigned i = 0; i < count; ++i) {
    const uint64_t entry = uint64_t(ifd) + 2 + uint64_t(i) * 12;
    if (entry + 12 > tiff.Size)
      return 1;
    if (tiff.U16(size_t(entry)) != 0x0112)
      continue;
    // SHORT, one value, kept in the entry itself.
    if (tiff.U16(size_t(entry) + 2) != 3 || tiff.U32(size_t(entry) + 4) < 1)
      return 1;
    const unsigned value = tiff.U16(size_t(entry) + 8);
    return value >= 1 && value <= 8 ? int(value) : 1;
  }
  return 1;
}

int JpegExifOrientation(const uint8_t *data, size_t size) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
    return 1;
  size_t at = 2;
  // The markers before the first scan; the EXIF block is an APP1 segment.
  while (at + 4 <= size) {
    if (data[at] != 0xFF)
      return 1;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9)
      return 1;
    const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
    if (length < 2 || at + 2 + length > size)
      return 1;
    const uint8_t *segment = data + at + 4;
    if (marker == 0xE1 && length >= 8 && std::memcmp(segment, "Exif\0\0", 6) == 0)
      return ExifOrientation(segment, length - 2);
    at += 2 + length;
  }
  return 1;
}

bool ApplyExifOrientation(TBitmap &bmp, int orientation) {
  const TPixelFormat pf = bmp.PixelFormat();
  const int bpp = pf == pf8bit ? 1 : pf == pf24bit ? 3 : pf == pf32bit ? 4 : 0;
  if (bpp == 0)
    return false;
  if (orientation <= 1 || orientation > 8)
    return true;
  const int w = bmp.Width(), h = bmp.Height();
  // 5 to 8 swap the axes.
  const bool swap = orientation >= 5;
  const int ow = swap ? h : w, oh = swap ? w : h;
  TBitmap out;
  out.Allocate(ow, oh, pf, false);
  if (pf == pf8bit)
    out.SetPalette(bmp.Palette());
  // Each target pixel (x, y) takes the stored pixel (sx, sy): the inverse
  // of the turn the tag describes. Per target row, the source moves by a
  // fixed step from a start pixel.
  const ptrdiff_t row = ptrdiff_t(bmp.RowBytes());
  const uint8_t *base = bmp.Bits();
  ParallelFor(0, oh, ThreadsFor(int64_t(ow) * oh), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // The source of (0, y) and the step to the source of (x + 1, y).
      int sx = 0, sy = y;
      ptrdiff_t step = bpp;
      switch (orientation) {
      case 2: // mirrored left-right
        sx = w - 1;
        step = -bpp;
        break;
      case 3: // turned by 180 degrees
        sx = w - 1;
        sy = h - 1 - y;
        step = -bpp;
        break;
      case 4: // mirrored top-bottom
        sy = h - 1 - y;
        break;
      case 5: // mirrored along the main diagonal
        sx = y;
        sy = 0;
        step = row;
        break;
      case 6: // stored turned left: turn right
        sx = y;
        sy = h - 1;
        step = -row;
        break;
      case 7: // mirrored along the other diagonal
        sx = w - 1 - y;
        sy = h - 1;
        step = -row;
        break;
      case 8: // stored turned right: turn left
        sx = w - 1 - y;
        sy = 0;
        step = row;
        break;
      }
      const uint8_t *s = base + ptrdiff_t(sy) * row + ptrdiff_t(sx) * bpp;
      uint8_t *d = out.ScanLine(y);
      for (int x = 0; x < ow; ++x, s += step, d += bpp) {
        d[0] = s[0];
        if (bpp > 1) {
          d[1] = s[1];
          d[2] = s[2];
        }
        if (bpp > 3)
          d[3] = s[3];
      }
    }
  });
  bmp.AssignMove(std::move(out));
  return true;
}

bool RasterHasOpacity(const TBitmap &bmp) {
  if (bmp.PixelFormat() != pf32bit)
    return false;
  for (int y = 0; y < bmp.Height(); ++y) {
    const uint8_t *s = bmp.ScanLine(y);
    for (int x = 0; x < bmp.Width(); ++x)
      if (s[4 * x + 3])
        return true;
  }
  return false;
}

} // namespace tessaro
