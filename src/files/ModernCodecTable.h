// The WebP, AVIF, JPEG XL and HEIF readers and writers live in a module of
// their own (libtessaro_codecs.so), loaded when a picture of one of these
// formats is first read or written: their libraries and the libraries those
// bring (some forty) then cost a start nothing. The module hands out this
// table; the functions of ImageCodecs.h forward to it.
#pragma once

#include "core/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

struct TModernCodecTable {
  // Raised whenever the table or the types it passes change: a module of
  // another build is refused rather than called.
  static constexpr int CurrentVersion = 1;
  int Version;
  using TIs = bool (*)(const uint8_t *data, size_t size);
  TIs IsAvifData, IsJxlData, IsHeifData;
  using TRead = bool (*)(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
  using TEncode = bool (*)(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
                           std::string &error);
  TRead ReadWebp, ReadAvif, ReadJxl, ReadHeif;
  TEncode EncodeWebp, EncodeAvif, EncodeJxl, EncodeHeif;
};

} // namespace tessaro

// The module's one exported symbol.
extern "C" const tessaro::TModernCodecTable *tessaro_modern_codecs();
