// GIF through giflib 5: the first frame of a file on a raster of the logical
// screen size, and single-frame files written from any raster.
#include "core/Palettes.h"
#include "files/ImageCodecs.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <new>

namespace tessaro {

namespace {

// Memory handed to giflib as its input; Pos never passes Size.
struct TGifInput {
  const uint8_t *Data;
  size_t Size;
  size_t Pos;
};

int GifRead(GifFileType *gif, GifByteType *out, int n) {
  auto *in = static_cast<TGifInput *>(gif->UserData);
  if (n <= 0)
    return 0;
  // At the end of the data fewer bytes than asked are returned, which giflib sees as a failed
  // read.
  size_t k = std::min(size_t(n), in->Size - in->Pos);
  std::memcpy(out, in->Data + in->Pos, k);
  in->Pos += k;
  return int(k);
}

int GifWrite(GifFileType *gif, const GifByteType *data, int n) {
  auto *out = static_cast<std::vector<uint8_t> *>(gif->UserData);
  try {
    out->insert(out->end(), data, data + n);
  } catch (const std::bad_alloc &) {
    // Returning 0 instead of n makes giflib report a failed write.
    return 0;
  }
  return n;
}

// Both closers free the giflib handle and ignore the error code of the close.
struct TGifReaderCloser {
  void operator()(GifFileType *g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};
struct TGifWriterCloser {
  void operator()(GifFileType *g) const {
    int err = 0;
    EGifCloseFile(g, &err);
  }
};

// The German reason for an error of the GIF library (its own texts are
// English).
std::string GifErrorText(int code) {
  switch (code) {
  case D_GIF_ERR_READ_FAILED:
  case D_GIF_ERR_EOF_TOO_SOON:
    return "Die Datei endet vorzeitig.";
  case D_GIF_ERR_NOT_GIF_FILE:
    return "Die Datei ist kein GIF-Bild.";
  case D_GIF_ERR_NO_SCRN_DSCR:
  case D_GIF_ERR_NO_IMAG_DSCR:
    return "Die Bildbeschreibung fehlt.";
  case D_GIF_ERR_NO_COLOR_MAP:
  case E_GIF_ERR_NO_COLOR_MAP:
    return "Die Farbtabelle fehlt.";
  case D_GIF_ERR_DATA_TOO_BIG:
  case E_GIF_ERR_DATA_TOO_BIG:
    return "Die Bilddaten passen nicht zur Bildgröße.";
  case D_GIF_ERR_NOT_ENOUGH_MEM:
  case E_GIF_ERR_NOT_ENOUGH_MEM:
    return "Nicht genug Speicher.";
  case E_GIF_ERR_WRITE_FAILED:
  case E_GIF_ERR_DISK_IS_FULL:
  case E_GIF_ERR_CLOSE_FAILED:
    return "Die Daten können nicht geschrieben werden.";
  default:
    return "Die Datei ist beschädigt.";
  }
}

// Walks the records up to the first image descriptor and decodes only that frame; any frame after
// it is never read.
bool ReadFirstFrame(GifFileType *gif, TBitmap &bmp, std::string &error) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      error = "Fehler im GIF-Bild: " + GifErrorText(gif->Error);
      return false;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      error = "Das GIF-Bild enthält kein Einzelbild.";
      return false;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType *ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
        error = "Fehler im GIF-Bild: " + GifErrorText(gif->Error);
        return false;
      }
      // Every sub-block of an extension must be read to reach the next record, even though its
      // content is ignored.
      while (ext) {
        if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
          error = "Fehler im GIF-Bild: " + GifErrorText(gif->Error);
          return false;
        }
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE)
      continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
      error = "Fehler im GIF-Bild: " + GifErrorText(gif->Error);
      return false;
    }
    const GifImageDesc &d = gif->Image;
    // Checks the frame itself before the screen size derived from it.
    if (d.Width <= 0 || d.Height <= 0 || d.Left < 0 || d.Top < 0 ||
        !PixelCountAcceptable(uint64_t(d.Width), uint64_t(d.Height))) {
      error = "Das GIF-Bild hat eine ungültige Größe.";
      return false;
    }
    int screenW = gif->SWidth, screenH = gif->SHeight;
    // A screen smaller than the frame (or none) grows to hold it.
    screenW = std::max(screenW, d.Left + d.Width);
    screenH = std::max(screenH, d.Top + d.Height);
    if (!PixelCountAcceptable(uint64_t(screenW), uint64_t(screenH))) {
      error = "Das GIF-Bild ist zu groß.";
      return false;
    }
    // A local colour table takes precedence over the global one.
    const ColorMapObject *map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    TPalette pal;
    if (map && map->ColorCount > 0) {
      pal.resize(size_t(std::min(map->ColorCount, 256)));
      for (size_t i = 0; i < pal.size(); ++i)
        pal[i] = TRGBQuad{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    } else {
      // A file without any colour table is shown through a grey ramp.
      pal = GrayPalette(256);
    }
    // DGifGetLine writes one byte per pixel straight into the scan lines, so the raster must be
    // 8-bit.
    bmp.Allocate(screenW, screenH, pf8bit);
    // The background index is used only when the palette holds it, else index 0.
    int background = gif->SBackGroundColor < int(pal.size()) ? gif->SBackGroundColor : 0;
    // Only a frame smaller than the screen leaves uncovered pixels that need the background fill.
    if (screenW != d.Width || screenH != d.Height)
      for (int y = 0; y < screenH; ++y)
        std::memset(bmp.ScanLine(y), background, size_t(screenW));
    int maxIndex = 0;
    auto readRow = [&](int y) {
      // Frame row y lands on screen row Top + y, starting at column Left.
      GifPixelType *row = bmp.ScanLine(d.Top + y) + d.Left;
      if (DGifGetLine(gif, row, d.Width) == GIF_ERROR)
        return false;
      for (int x = 0; x < d.Width; ++x)
        maxIndex = std::max(maxIndex, int(row[x]));
      return true;
    };
    bool ok = true;
    if (d.Interlace) {
      // GIF interlacing stores the rows in four passes; for a height of 10 the order is 0, 8, then
      // 4, then 2, 6, then 1, 3, 5, 7, 9.
      static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4 && ok; ++pass)
        for (int y = start[pass]; y < d.Height && ok; y += step[pass])
          ok = readRow(y);
    } else {
      for (int y = 0; y < d.Height && ok; ++y)
        ok = readRow(y);
    }
    if (!ok) {
      error = "Fehler im GIF-Bild: " + GifErrorText(gif->Error);
      return false;
    }
    // Indices beyond the colour table show as black.
    if (maxIndex >= int(pal.size()))
      pal.resize(256, TRGBQuad{});
    bmp.SetPalette(pal);
    bmp.Changed();
    return true;
  }
}

} // namespace

bool IsGifData(const uint8_t *data, size_t size) {
  // Both GIF signatures are accepted; six bytes are needed before memcmp reads them.
  return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

bool ReadGif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  if (!IsGifData(data, size)) {
    error = "Die Datei ist kein GIF-Bild.";
    return false;
  }
  TGifInput input{data, size, 0};
  int err = 0;
  // giflib reads through GifRead from input, which must outlive the handle; the closer runs on
  // every return path.
  std::unique_ptr<GifFileType, TGifReaderCloser> gif(DGifOpen(&input, GifRead, &err));
  if (!gif) {
    error = "Fehler im GIF-Bild: " + GifErrorText(err);
    return false;
  }
  return ReadFirstFrame(gif.get(), bmp, error);
}

bool EncodeGif(const TBitmap &bmp, std::vector<uint8_t> &out, std::string &error) {
  if (bmp.Empty()) {
    error = "Ein leeres Bild kann nicht als GIF gespeichert werden.";
    return false;
  }
  // Palette rasters keep their palette; deeper ones are reduced by the octree.
  TBitmap reduced;
  const TBitmap *src = &bmp;
  TPixelFormat pf = bmp.PixelFormat();
  // Deeper rasters are brought to 24 bits first, because the quantiser takes a 24-bit source.
  if (!IsPaletteFormat(pf)) {
    if (pf == pf24bit) {
      reduced = QuantizeTo8Bit(bmp);
    } else {
      TBitmap deep(bmp);
      deep.SetPixelFormat(pf24bit);
      reduced = QuantizeTo8Bit(deep);
    }
    src = &reduced;
    pf = pf8bit;
  }
  // A palette raster without its own palette falls back to the format's default one.
  TPalette pal = src->Palette().empty() ? DefaultPalette(pf) : src->Palette();
  int bits = 1;
  // Smallest table size that holds the palette: 16 colours give 4 bits, 17 give 5, 2 give 1;
  // capped at 8.
  while ((1 << bits) < int(pal.size()) && bits < 8)
    ++bits;
  if (pal.size() > 256)
    pal.resize(256);
  // Indices a file cannot hold otherwise: the table grows to the format's.
  if (BitsPerPixel(pf) > bits && pf != pf8bit)
    bits = BitsPerPixel(pf);
  // Table entries beyond the palette stay black.
  std::vector<GifColorType> colors(size_t(1) << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < pal.size(); ++i)
    colors[i] = GifColorType{pal[i].rgbRed, pal[i].rgbGreen, pal[i].rgbBlue};
  std::vector<GifPixelType> row(size_t(src->Width()));
  // An 8-bit raster may use indices beyond a short palette: widen the table.
  if (pf == pf8bit) {
    // Scans every pixel for the largest index, because an index past the table would not be valid
    // in the file.
    int maxIndex = 0;
    for (int y = 0; y < src->Height(); ++y) {
      const uint8_t *s = src->ScanLine(y);
      maxIndex = std::max(maxIndex, int(*std::max_element(s, s + src->Width())));
    }
    // Example: a 16-colour palette but index 40 raises bits from 4 to 6, a table of 64.
    while ((1 << bits) <= maxIndex)
      ++bits;
    colors.resize(size_t(1) << bits, GifColorType{0, 0, 0});
  }
  out.clear();
  int err = 0;
  std::unique_ptr<GifFileType, TGifWriterCloser> gif(EGifOpen(&out, GifWrite, &err));
  if (!gif) {
    error = "Fehler beim Schreiben des GIF-Bildes: " + GifErrorText(err);
    return false;
  }
  // The colour map is freed by its own deleter, whatever the outcome.
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)> map(GifMakeMapObject(1 << bits, colors.data()),
                                                                  GifFreeMapObject);
  // One global table, no local table, not interlaced, and the image covers the whole screen at (0,
  // 0).
  bool ok = map &&
            EGifPutScreenDesc(gif.get(), src->Width(), src->Height(), bits, 0, map.get()) != GIF_ERROR &&
            EGifPutImageDesc(gif.get(), 0, 0, src->Width(), src->Height(), false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < src->Height(); ++y) {
    const uint8_t *s = src->ScanLine(y);
    int w = src->Width();
    if (pf == pf8bit) {
      std::memcpy(row.data(), s, size_t(w));
    } else if (pf == pf4bit) {
      // 4-bit rows hold two pixels per byte, the high nibble first.
      for (int x = 0; x < w; ++x)
        row[size_t(x)] = (x & 1) ? (s[x / 2] & 0x0F) : (s[x / 2] >> 4);
    } else {
      // 1-bit rows hold eight pixels per byte, the most significant bit first.
      for (int x = 0; x < w; ++x)
        row[size_t(x)] = (s[x / 8] >> (7 - (x & 7))) & 1;
    }
    ok = EGifPutLine(gif.get(), row.data(), w) != GIF_ERROR;
  }
  if (!ok) {
    error = "Fehler beim Schreiben des GIF-Bildes: " + GifErrorText(gif->Error);
    return false;
  }
  int closeErr = 0;
  // The handle is released from the unique_ptr so that the close is not done twice, and is closed
  // here so that a failure of the final write is reported.
  GifFileType *raw = gif.release();
  if (EGifCloseFile(raw, &closeErr) == GIF_ERROR) {
    error = "Fehler beim Schreiben des GIF-Bildes: " + GifErrorText(closeErr);
    return false;
  }
  return true;
}

} // namespace tessaro
