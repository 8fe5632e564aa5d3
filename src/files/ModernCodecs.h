// What the WebP, AVIF, JPEG XL and HEIC glue shares: the German messages,
// the raster a decoder fills and the raster an encoder reads.
#pragma once

#include "core/Bitmap.h"
#include "core/Parallel.h"
#include "files/ImageCodecs.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

namespace tessaro {

// The messages name the format ("WebP", "AVIF", "JPEG XL", "HEIF").
inline std::string NotFormatMessage(const char *name) {
  return std::string("Die Datei ist kein ") + name + "-Bild.";
}
inline std::string TooLargeMessage(const char *name) {
  return std::string("Das ") + name + "-Bild ist zu groß.";
}
inline std::string CorruptMessage(const char *name, const std::string &reason) {
  return std::string("Fehler im ") + name + "-Bild" + (reason.empty() ? "." : ": " + reason);
}
inline std::string NoMemoryMessage(const char *name) {
  return std::string("Nicht genug Speicher für das ") + name + "-Bild.";
}
inline std::string WriteErrorMessage(const char *name, const std::string &reason) {
  return std::string("Fehler beim Schreiben des ") + name + "-Bildes" +
         (reason.empty() ? "." : ": " + reason);
}
inline std::string NoEncoderMessage(const char *name) {
  return std::string("Auf diesem System ist kein Encoder für ") + name +
         " vorhanden; das Bild kann nicht in diesem Format gespeichert werden.";
}

// Refuses sizes above the pixel limit before anything is allocated, then
// gives bmp a raster of 24 bits, or 32 with opacity. False with the message.
inline bool AllocateDecodeRaster(TBitmap &bmp, uint64_t width, uint64_t height, bool alpha, const char *name,
                                 std::string &error) {
  if (!PixelCountAcceptable(width, height)) {
    error = TooLargeMessage(name);
    return false;
  }
  try {
    bmp.Allocate(int(width), int(height), alpha ? pf32bit : pf24bit, false);
  } catch (const std::bad_alloc &) {
    error = NoMemoryMessage(name);
    return false;
  }
  return true;
}

// The raster an encoder reads: bmp itself when it is 24 bits or 32 bits with
// opacity, otherwise a 24-bit copy in copy (the caller's raster stays).
inline const TBitmap &EncodableRaster(const TBitmap &bmp, TBitmap &copy, bool &alpha) {
  alpha = RasterHasOpacity(bmp);
  if (alpha || bmp.PixelFormat() == pf24bit)
    return bmp;
  copy = bmp;
  copy.SetPixelFormat(pf24bit);
  return copy;
}

// The threads a library may use for one picture: those of the raster
// routines (every core unless set otherwise; the fuzz targets use one).
inline int CodecThreads() {
  return std::max(OpsThreads(), 1);
}

} // namespace tessaro
