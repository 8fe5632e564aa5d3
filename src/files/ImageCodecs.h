// The decoders and encoders behind the file routines, working on memory.
// Every decoder decodes straight into the given bitmap and returns false with
// a German reason on bad input (the bitmap's content is then unspecified, so
// callers decode into a bitmap of their own); none of them terminates the
// process.
#pragma once

#include "core/Bitmap.h"
#include "core/MemoryLimit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

// JPEG: 24 bits, or 8 bits with a grey palette for greyscale files; CMYK and
// YCCK files are converted to RGB.
bool IsJpegData(const uint8_t *data, size_t size);
bool ReadJpeg(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
// Source must be pf8bit or pf24bit. An 8-bit bitmap with a grey palette is
// written as a greyscale JPEG, any other as colour.
bool EncodeJpeg(const TBitmap &bmp, int quality, bool progressive, std::vector<uint8_t> &out,
                std::string &error);

// PNG: palette images stay 1/4/8-bit palette images, grey becomes 8-bit with
// a grey ramp, 16-bit channels are reduced to 8, alpha is kept in the fourth
// byte of a 32-bit raster.
bool IsPngData(const uint8_t *data, size_t size);
bool ReadPng(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
// The same straight from the file, without holding its content.
bool ReadPngFile(const std::string &fileName, TBitmap &bmp, std::string &error);
bool EncodePng(const TBitmap &bmp, std::vector<uint8_t> &out, std::string &error);

// GIF: the first frame drawn on a raster of the logical screen size, 8 bits
// with the frame's palette.
bool IsGifData(const uint8_t *data, size_t size);
bool ReadGif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
// 1-, 4- and 8-bit rasters keep their palette; deeper ones are quantised.
bool EncodeGif(const TBitmap &bmp, std::vector<uint8_t> &out, std::string &error);

// Octree colour reduction to at most maxColors colours chosen from the image
// (24-bit source), 8 levels deep.
TPalette OctreePalette(const TBitmap &bmp24, int maxColors = 256);
// An 8-bit raster with that palette, each pixel the nearest palette colour.
TBitmap QuantizeTo8Bit(const TBitmap &bmp24, int maxColors = 256);

// Icons: the largest image of the file as a 32-bit raster whose fourth byte
// is the opacity (0 where the AND mask is set).
bool IsIcoData(const uint8_t *data, size_t size);
bool ReadIco(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);

// Metafiles, played on our own canvas at their own size.
bool IsWmfData(const uint8_t *data, size_t size);
bool ReadWmf(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
bool EncodeWmf(const TBitmap &bmp, std::vector<uint8_t> &out, std::string &error);
bool IsEmfData(const uint8_t *data, size_t size);
bool ReadEmf(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
bool EncodeEmf(const TBitmap &bmp, std::vector<uint8_t> &out, std::string &error);

// WebP, AVIF, JPEG XL and HEIC/HEIF through their reference libraries. The
// readers give a 24-bit raster, or a 32-bit raster with the opacity in the
// fourth byte when the file has alpha; deeper channels are rounded to 8 bits,
// grey files become grey 24-bit rasters, and of an animation or a file with
// several images the first (primary) one is read, turned upright by the
// file's orientation. The encoders take 24- and 32-bit rasters (a 32-bit
// raster whose fourth byte is nowhere set is written opaque); quality is
// 0..100, lossless ignores it.
bool IsWebpData(const uint8_t *data, size_t size);
bool ReadWebp(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
bool EncodeWebp(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
                std::string &error);
bool IsAvifData(const uint8_t *data, size_t size);
bool ReadAvif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
bool EncodeAvif(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
                std::string &error);
bool IsJxlData(const uint8_t *data, size_t size);
bool ReadJxl(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
bool EncodeJxl(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out, std::string &error);
bool IsHeifData(const uint8_t *data, size_t size);
bool ReadHeif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error);
// HEIC (HEVC) only; lossless is not offered and is refused.
bool EncodeHeif(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
                std::string &error);

// The EXIF orientation (1..8; 1 when absent or unreadable) of an EXIF block:
// the TIFF structure, with or without a leading "Exif\0\0" or other short
// prefix. JPEG: the same from the file's APP1 segment.
int ExifOrientation(const uint8_t *exif, size_t size);
int JpegExifOrientation(const uint8_t *data, size_t size);
// Turns an 8-, 24- or 32-bit raster by an EXIF orientation so that it shows
// upright; false (raster unchanged) for another pixel format.
bool ApplyExifOrientation(TBitmap &bmp, int orientation);

// A 32-bit raster whose fourth byte is set somewhere (any other raster: false).
bool RasterHasOpacity(const TBitmap &bmp);

// Upper bound of pixels a decoder accepts; a header claiming more is refused
// (and the refusal noted for the open that asked, see MemoryLimit.h).
bool PixelCountAcceptable(uint64_t width, uint64_t height);
// The refusal of a picture beyond that bound.
TRasterRefusal OverLimitRefusal(uint64_t width, uint64_t height);
// That bound as a pixel count (for the libraries that take it themselves).
uint64_t DecodePixelLimit();
// Lowers that bound below MaxImportPixels (the fuzz targets do, to stay
// within their memory limit); 0 restores it.
void SetDecodePixelLimit(uint64_t pixels);

} // namespace tessaro
