// WebP through libwebp: still pictures decode straight into the raster, an
// animation through the demuxer's animation decoder (its first frame on the
// canvas). The EXIF chunk gives the orientation.
#include "files/ImageCodecs.h"
#include "files/ModernCodecs.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tessaro {

namespace {

// Format name passed to every message helper, so each error text names WebP.
constexpr const char *Name = "WebP";

// The deleters let unique_ptr release the demuxer and the animation decoder on every return path.
struct TDemuxDeleter {
  void operator()(WebPDemuxer *d) const { WebPDemuxDelete(d); }
};
struct TAnimDeleter {
  void operator()(WebPAnimDecoder *d) const { WebPAnimDecoderDelete(d); }
};

// Returns the EXIF orientation, or 1 when the data cannot be demuxed, carries no EXIF flag or the
// chunk cannot be fetched.
int WebpOrientation(const uint8_t *data, size_t size) {
  const WebPData webp{data, size};
  std::unique_ptr<WebPDemuxer, TDemuxDeleter> demux(WebPDemux(&webp));
  if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & EXIF_FLAG))
    return 1;
  WebPChunkIterator chunk;
  int orientation = 1;
  // Chunk number 1 is the first EXIF chunk; its iterator is released while the demuxer still
  // lives.
  if (WebPDemuxGetChunk(demux.get(), "EXIF", 1, &chunk)) {
    orientation = ExifOrientation(chunk.chunk.bytes, chunk.chunk.size);
    WebPDemuxReleaseChunkIterator(&chunk);
  }
  return orientation;
}

// Decodes only the first frame of an animation, composited on the whole canvas, into bmp; with
// alpha each row is copied as it is, otherwise the fourth byte of every pixel is dropped.
bool ReadAnimationFrame(const uint8_t *data, size_t size, bool alpha, TBitmap &bmp, std::string &error) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) {
    error = CorruptMessage(Name, "Bibliothek nicht verwendbar");
    return false;
  }
  // BGRA matches the raster's byte order, so the alpha path is a plain row copy.
  options.color_mode = MODE_BGRA;
  options.use_threads = 1;
  const WebPData webp{data, size};
  std::unique_ptr<WebPAnimDecoder, TAnimDeleter> anim(WebPAnimDecoderNew(&webp, &options));
  WebPAnimInfo info;
  uint8_t *frame = nullptr;
  int timestamp = 0;
  // Failing to create the decoder, read its info or get a first frame is reported as a damaged
  // animation.
  if (!anim || !WebPAnimDecoderGetInfo(anim.get(), &info) ||
      !WebPAnimDecoderGetNext(anim.get(), &frame, &timestamp) || !frame) {
    error = CorruptMessage(Name, "die Animation ist beschädigt");
    return false;
  }
  // The raster takes the canvas size, not the size of the first frame's rectangle.
  if (!AllocateDecodeRaster(bmp, info.canvas_width, info.canvas_height, alpha, Name, error))
    return false;
  // The decoder's frame rows lie canvas_width * 4 bytes apart; a 100-pixel canvas has rows 400
  // bytes apart, while the raster's rows come from ScanLine.
  const size_t width = info.canvas_width;
  for (int y = 0; y < bmp.Height(); ++y) {
    const uint8_t *s = frame + size_t(y) * width * 4;
    uint8_t *d = bmp.ScanLine(y);
    if (alpha) {
      std::memcpy(d, s, width * 4);
    } else {
      // Each 4-byte BGRA pixel gives 3 bytes B, G, R to the 24-bit row.
      for (size_t x = 0; x < width; ++x, s += 4, d += 3) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
  return true;
}

} // namespace

// A RIFF container whose form type at offset 8 is "WEBP"; bytes 4..7 are not looked at.
bool IsWebpData(const uint8_t *data, size_t size) {
  return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

// Reads the header, checks the size, then decodes an animation's first frame or a still picture
// straight into bmp, and finally turns it by its EXIF orientation.
bool ReadWebp(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  if (!IsWebpData(data, size)) {
    error = NotFormatMessage(Name);
    return false;
  }
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK) {
    error = CorruptMessage(Name, "der Kopf ist unlesbar");
    return false;
  }
  // The header's size (the canvas of an animation) is checked before the
  // library allocates anything of it.
  if (!PixelCountAcceptable(uint64_t(std::max(features.width, 0)), uint64_t(std::max(features.height, 0)))) {
    error = TooLargeMessage(Name);
    return false;
  }
  const bool alpha = features.has_alpha != 0;
  if (features.has_animation) {
    if (!ReadAnimationFrame(data, size, alpha, bmp, error))
      return false;
  } else {
    // The raster is allocated first so the decoder can write into its rows.
    if (!AllocateDecodeRaster(bmp, uint64_t(features.width), uint64_t(features.height), alpha, Name, error))
      return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
      error = CorruptMessage(Name, "Bibliothek nicht verwendbar");
      return false;
    }
    config.options.use_threads = 1;
    // The colour space matches the raster: 4 bytes per pixel with alpha, 3 without.
    config.output.colorspace = alpha ? MODE_BGRA : MODE_BGR;
    // External memory: the decoder writes into the raster's own rows with its stride and total
    // size, so nothing is copied afterwards.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = bmp.Bits();
    config.output.u.RGBA.stride = int(bmp.RowBytes());
    config.output.u.RGBA.size = bmp.ImageBytes();
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
      // Out of memory gets the memory message, truncated data the incomplete-file text, any other
      // status the damaged-data text.
      error =
          status == VP8_STATUS_OUT_OF_MEMORY
              ? NoMemoryMessage(Name)
              : CorruptMessage(Name, status == VP8_STATUS_NOT_ENOUGH_DATA ? "die Datei ist unvollständig"
                                                                          : "die Bilddaten sind beschädigt");
      return false;
    }
  }
  // Both paths end here, so a still picture and an animation frame are turned alike before Changed
  // is called.
  ApplyExifOrientation(bmp, WebpOrientation(data, size));
  bmp.Changed();
  return true;
}

// Encodes bmp to out, lossless or at quality 0..100; out is only assigned after a successful
// encode.
bool EncodeWebp(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
                std::string &error) {
  if (bmp.Empty()) {
    error = "Ein leeres Bild kann nicht als WebP gespeichert werden.";
    return false;
  }
  // The dimension limit is checked before any pixels are imported.
  if (bmp.Width() > WEBP_MAX_DIMENSION || bmp.Height() > WEBP_MAX_DIMENSION) {
    error = "Das Bild ist für WebP zu groß (höchstens 16383 × 16383 Pixel).";
    return false;
  }
  TBitmap copy;
  bool alpha = false;
  // The returned raster may be the local copy, which therefore stays alive until the import is
  // done.
  const TBitmap &src = EncodableRaster(bmp, copy, alpha);
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
    error = WriteErrorMessage(Name, "Bibliothek nicht verwendbar");
    return false;
  }
  // Lossless keeps the library's default effort and every colour, also
  // under transparent pixels; lossy takes the chosen quality.
  config.lossless = lossless ? 1 : 0;
  config.exact = lossless ? 1 : 0;
  if (!lossless)
    config.quality = float(std::clamp(quality, 0, 100));
  config.thread_level = 1;
  picture.use_argb = lossless ? 1 : 0;
  picture.width = src.Width();
  picture.height = src.Height();
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  // The memory writer collects the encoded bytes and is cleared below on every path after its
  // init.
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  const int stride = int(src.RowBytes());
  bool ok = alpha ? WebPPictureImportBGRA(&picture, src.Bits(), stride)
                  : WebPPictureImportBGR(&picture, src.Bits(), stride);
  ok = ok && WebPEncode(&config, &picture);
  // The error code is read before WebPPictureFree releases the picture.
  const WebPEncodingError code = picture.error_code;
  WebPPictureFree(&picture);
  if (ok) {
    try {
      // Copying can throw bad_alloc, which turns into a failure instead of an escaping exception.
      out.assign(writer.mem, writer.mem + writer.size);
    } catch (const std::bad_alloc &) {
      ok = false;
    }
  }
  WebPMemoryWriterClear(&writer);
  if (!ok)
    error = code == VP8_ENC_ERROR_OUT_OF_MEMORY || code == VP8_ENC_OK
                ? std::string("Nicht genug Speicher zum Speichern des WebP-Bildes.")
                : WriteErrorMessage(Name, "Fehlercode " + std::to_string(int(code)));
  return ok;
}

} // namespace tessaro
