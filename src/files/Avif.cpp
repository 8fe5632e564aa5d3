// AVIF through libavif (AV1 by whichever codec the library was built with).
// The primary image (the first frame of a sequence) is converted by the
// library from YUV straight into the raster's rows. Orientation: the file's
// rotation and mirror properties; a file without them turns by its EXIF.
#include "files/ImageCodecs.h"
#include "files/ModernCodecs.h"

#include <avif/avif.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tessaro {

namespace {

// Format name handed to every message helper, so each error text names AVIF.
constexpr const char *Name = "AVIF";

// These let std::unique_ptr free libavif objects on every return path.
struct TDecoderDeleter {
  void operator()(avifDecoder *d) const { avifDecoderDestroy(d); }
};
struct TEncoderDeleter {
  void operator()(avifEncoder *e) const { avifEncoderDestroy(e); }
};
struct TImageDeleter {
  void operator()(avifImage *i) const { avifImageDestroy(i); }
};

std::string ResultText(avifResult result) {
  return avifResultToString(result);
}

// The container's transform flags win; only when neither rotation nor mirror is set does the EXIF
// tag decide.
void Orient(const avifImage &image, TBitmap &bmp) {
  const bool rotate = image.transformFlags & AVIF_TRANSFORM_IROT;
  const bool mirror = image.transformFlags & AVIF_TRANSFORM_IMIR;
  if (!rotate && !mirror) {
    ApplyExifOrientation(bmp, ExifOrientation(image.exif.data, image.exif.size));
    return;
  }
  // The rotation (anti-clockwise quarter turns) comes before the mirror.
  static const int RotationAsExif[4] = {1, 8, 3, 6};
  // Anticlockwise quarter turns become EXIF codes: angle 1 gives 8, 2 gives 3 and 3 gives 6, and
  // the & 3 keeps the index inside the table.
  if (rotate)
    ApplyExifOrientation(bmp, RotationAsExif[image.irot.angle & 3]);
  // Mode 0 flips top to bottom (EXIF 4); any other mode flips left to right (EXIF 2).
  if (mirror)
    ApplyExifOrientation(bmp, image.imir.mode == 0 ? 4 : 2);
}

// The quantizer of a quality 0..100 (0 lossless, 63 the coarsest).
int QuantizerOf(int quality) {
  // Quality 80 gives (20 * 63 + 50) / 100 = 13, quality 100 gives 0 and quality 0 gives 63; the +
  // 50 rounds to the nearest step.
  return ((100 - std::clamp(quality, 0, 100)) * AVIF_QUANTIZER_WORST_QUALITY + 50) / 100;
}

} // namespace

bool IsAvifData(const uint8_t *data, size_t size) {
  // A cheap gate: at least 12 bytes and an ftyp box type at offset 4 before libavif is asked about
  // the brands.
  if (size < 12 || std::memcmp(data + 4, "ftyp", 4) != 0)
    return false;
  const avifROData raw{data, size};
  return avifPeekCompatibleFileType(&raw) == AVIF_TRUE;
}

bool ReadAvif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  if (!IsAvifData(data, size)) {
    error = NotFormatMessage(Name);
    return false;
  }
  std::unique_ptr<avifDecoder, TDecoderDeleter> decoder(avifDecoderCreate());
  if (!decoder) {
    error = NoMemoryMessage(Name);
    return false;
  }
  decoder->maxThreads = CodecThreads();
  // Parse runs only if the source was set; it fills decoder->image with the header's size before
  // any pixel is decoded.
  avifResult result = avifDecoderSetIOMemory(decoder.get(), data, size);
  if (result == AVIF_RESULT_OK)
    result = avifDecoderParse(decoder.get());
  if (result != AVIF_RESULT_OK) {
    error = result == AVIF_RESULT_OUT_OF_MEMORY ? NoMemoryMessage(Name)
                                                : CorruptMessage(Name, ResultText(result));
    return false;
  }
  const avifImage *info = decoder->image;
  // Rejects an oversized image from the header alone, before any frame memory is spent.
  if (!PixelCountAcceptable(info->width, info->height)) {
    error = TooLargeMessage(Name);
    return false;
  }
  // The AV1 decoder, created for the first frame, refuses larger frames
  // than the header said.
  decoder->imageSizeLimit = uint32_t(std::min<uint64_t>(DecodePixelLimit(), AVIF_DEFAULT_IMAGE_SIZE_LIMIT));
  // This is the only NextImage call, so only the first frame is decoded.
  result = avifDecoderNextImage(decoder.get());
  if (result != AVIF_RESULT_OK) {
    error = result == AVIF_RESULT_OUT_OF_MEMORY ? NoMemoryMessage(Name)
                                                : CorruptMessage(Name, ResultText(result));
    return false;
  }
  const avifImage *image = decoder->image;
  const bool alpha = image->alphaPlane != nullptr;
  if (!AllocateDecodeRaster(bmp, image->width, image->height, alpha, Name, error))
    return false;
  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, image);
  // The library writes 8-bit blue, green, red (and alpha) bytes straight into bmp's rows at its
  // stride, so no second copy follows.
  rgb.format = alpha ? AVIF_RGB_FORMAT_BGRA : AVIF_RGB_FORMAT_BGR;
  rgb.depth = 8;
  rgb.pixels = bmp.Bits();
  rgb.rowBytes = uint32_t(bmp.RowBytes());
  result = avifImageYUVToRGB(image, &rgb);
  if (result != AVIF_RESULT_OK) {
    error = CorruptMessage(Name, ResultText(result));
    return false;
  }
  // Orientation follows the conversion because it rebuilds the raster from the decoded pixels.
  Orient(*image, bmp);
  bmp.Changed();
  return true;
}

bool EncodeAvif(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
                std::string &error) {
  if (bmp.Empty()) {
    error = "Ein leeres Bild kann nicht als AVIF gespeichert werden.";
    return false;
  }
  // Checks for an encoding codec before any conversion work.
  if (!avifCodecName(AVIF_CODEC_CHOICE_AUTO, AVIF_CODEC_FLAG_CAN_ENCODE)) {
    error = NoEncoderMessage(Name);
    return false;
  }
  TBitmap copy;
  bool alpha = false;
  // src may refer to copy, so copy must outlive the conversion below.
  const TBitmap &src = EncodableRaster(bmp, copy, alpha);
  // Lossless: full chroma and the identity matrix, so RGB comes back
  // exactly; lossy: the usual 4:2:0.
  std::unique_ptr<avifImage, TImageDeleter> image(
      avifImageCreate(uint32_t(src.Width()), uint32_t(src.Height()), 8,
                      lossless ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420));
  if (!image) {
    error = "Nicht genug Speicher zum Speichern des AVIF-Bildes.";
    return false;
  }
  image->yuvRange = AVIF_RANGE_FULL;
  if (lossless)
    image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_IDENTITY;
  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, image.get());
  rgb.format = alpha ? AVIF_RGB_FORMAT_BGRA : AVIF_RGB_FORMAT_BGR;
  rgb.depth = 8;
  rgb.pixels = const_cast<uint8_t *>(src.Bits());
  rgb.rowBytes = uint32_t(src.RowBytes());
  // From here result carries the first failure; each later step runs only while it is OK, so one
  // exit maps it to a message.
  avifResult result = avifImageRGBToYUV(image.get(), &rgb);
  std::unique_ptr<avifEncoder, TEncoderDeleter> encoder(avifEncoderCreate());
  if (result == AVIF_RESULT_OK && !encoder)
    result = AVIF_RESULT_OUT_OF_MEMORY;
  // Starts empty so that avifRWDataFree below is valid on every path.
  avifRWData output = AVIF_DATA_EMPTY;
  if (result == AVIF_RESULT_OK) {
    encoder->maxThreads = CodecThreads();
    // avifenc's default speed: the codec's own default is far slower.
    encoder->speed = 6;
    const int q = lossless ? AVIF_QUANTIZER_LOSSLESS : QuantizerOf(quality);
    // Equal minimum and maximum pin one quantizer; when lossy, alpha uses the colour quantizer.
    encoder->minQuantizer = encoder->maxQuantizer = q;
    encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = lossless ? AVIF_QUANTIZER_LOSSLESS : q;
    result = avifEncoderWrite(encoder.get(), image.get(), &output);
  }
  if (result == AVIF_RESULT_OK) {
    // A failed copy becomes an out-of-memory result instead of an escaping exception.
    try {
      out.assign(output.data, output.data + output.size);
    } catch (const std::bad_alloc &) {
      result = AVIF_RESULT_OUT_OF_MEMORY;
    }
  }
  avifRWDataFree(&output);
  if (result == AVIF_RESULT_NO_CODEC_AVAILABLE)
    error = NoEncoderMessage(Name);
  else if (result == AVIF_RESULT_OUT_OF_MEMORY)
    error = "Nicht genug Speicher zum Speichern des AVIF-Bildes.";
  else if (result != AVIF_RESULT_OK)
    error = WriteErrorMessage(Name, ResultText(result));
  return result == AVIF_RESULT_OK;
}

} // namespace tessaro
