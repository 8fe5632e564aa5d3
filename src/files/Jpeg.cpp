// JPEG through the IJG libjpeg API. Library errors return here through
// longjmp from our error_exit, so a broken file never ends the process. The
// functions that call setjmp hold no objects with destructors.
#include "core/Palettes.h"
#include "files/ImageCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
// clang-format off
#include <jerror.h>
// clang-format on
#include <new>

namespace tessaro {

namespace {

// Pub must stay the first member: the handlers get cinfo->err, a pointer to Pub, and cast it back
// to the whole TJpegError. Jump is set by the setjmp of whichever phase is running. Message is
// written before every longjmp and read by the caller after a LibError.
struct TJpegError {
  jpeg_error_mgr Pub;
  jmp_buf Jump;
  // The German reason; the library's own texts are English.
  const char *Message;
};

// The reason the user is told for a library message.
const char *GermanReason(int code) {
  // Any code not listed, including every corrupt-data code, falls to the general "beschädigt"
  // text. The early-end warning is listed because JpegEmitMessage turns it into an error.
  switch (code) {
  case JWRN_JPEG_EOF:
  case JERR_INPUT_EOF:
  case JERR_INPUT_EMPTY:
    return "Die Datei endet vorzeitig";
  case JERR_NO_SOI:
    return "Die Datei ist kein JPEG-Bild";
  case JERR_OUT_OF_MEMORY:
    return "Nicht genug Speicher";
  case JERR_IMAGE_TOO_BIG:
  case JERR_WIDTH_OVERFLOW:
    return "Das Bild ist zu groß";
  case JERR_SOF_UNSUPPORTED:
  case JERR_CONVERSION_NOTIMPL:
  case JERR_NOT_COMPILED:
  case JERR_BAD_PRECISION:
  case JERR_ARITH_NOTIMPL:
    return "Diese Art von JPEG-Bild wird nicht unterstützt";
  default:
    return "Die Datei ist beschädigt";
  }
}

// Replaces the library's default exit. It records the German reason and jumps back into the
// running phase, whose setjmp then returns nonzero. Nothing in the library after error_exit runs.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  auto *err = reinterpret_cast<TJpegError *>(cinfo->err);
  err->Message = GermanReason(cinfo->err->msg_code);
  std::longjmp(err->Jump, 1);
}

// Warnings are quiet, except a file that ends early: that is an error here,
// not a picture padded with grey.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
  // A negative level marks a warning. Every other warning and trace message is dropped without
  // output.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
    JpegErrorExit(cinfo);
}

// Hostile progressive files can hold thousands of tiny scans; give up early.
void JpegProgress(j_common_ptr cinfo) {
  // Called by the library during decompression. Past 1000 scans it leaves by the same longjmp path
  // as an error, but with its own message rather than one from GermanReason.
  if (cinfo->is_decompressor) {
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > 1000) {
      auto *err = reinterpret_cast<TJpegError *>(cinfo->err);
      err->Message = "Das Bild hat zu viele Durchgänge";
      std::longjmp(err->Jump, 1);
    }
  }
}

// Must run before jpeg_create_*, which needs err already set. The default message is what
// EncodeJpeg reports when no handler ran, for example an Ok step with no buffer.
void InstallErrorHandler(jpeg_common_struct *cinfo, TJpegError &err) {
  cinfo->err = jpeg_std_error(&err.Pub);
  err.Pub.error_exit = JpegErrorExit;
  err.Pub.emit_message = JpegEmitMessage;
  err.Message = "Die Datei ist beschädigt";
}

// Outcome of one phase. Only LibError means err->Message holds a reason from a handler.
enum class TStep { Ok, LibError, TooLarge, AllocFailed };

// Phase 1: header. Returns the step result; fills the output geometry.
TStep JpegReadHeader(jpeg_decompress_struct *cinfo, TJpegError *err, const uint8_t *data, size_t size) {
  // setjmp returns 0 on entry and nonzero after a handler jumps back from any library call below.
  // The caller still destroys cinfo on every path.
  if (setjmp(err->Jump))
    return TStep::LibError;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  // Checked before jpeg_start_decompress, so a huge declared size is refused before any
  // picture-sized memory is set up.
  if (!PixelCountAcceptable(cinfo->image_width, cinfo->image_height))
    return TStep::TooLarge;
  cinfo->mem->max_memory_to_use = long(1) << 30;
  // Grey stays one channel for the 8-bit palette raster. CMYK and YCCK come out as four CMYK bytes
  // that JpegReadRows converts. Everything else is decoded straight into the raster's B, G, R byte
  // order.
  switch (cinfo->jpeg_color_space) {
  case JCS_GRAYSCALE:
    cinfo->out_color_space = JCS_GRAYSCALE;
    break;
  case JCS_CMYK:
  case JCS_YCCK:
    cinfo->out_color_space = JCS_CMYK;
    break;
  default:
    cinfo->out_color_space = JCS_EXT_BGR;
    break;
  }
  // Sets output_width and output_height, which ReadJpeg uses to size the raster.
  jpeg_start_decompress(cinfo);
  return TStep::Ok;
}

// Phase 2: the rows, straight into the raster (CMYK through one row buffer).
TStep JpegReadRows(jpeg_decompress_struct *cinfo, TJpegError *err, TBitmap *bmp, uint8_t *rowBuffer) {
  if (setjmp(err->Jump))
    return TStep::LibError;
  bool cmyk = cinfo->out_color_space == JCS_CMYK;
  // Photoshop writes CMYK inverted and says so in its Adobe marker.
  bool inverted = cmyk && cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    int y = int(cinfo->output_scanline);
    // Grey and BGR rows are written straight into the raster row. A CMYK row is 4 bytes per pixel,
    // so it goes through rowBuffer, which ReadJpeg sized to width × 4.
    JSAMPROW row = cmyk ? rowBuffer : bmp->ScanLine(y);
    jpeg_read_scanlines(cinfo, &row, 1);
    if (cmyk) {
      uint8_t *d = bmp->ScanLine(y);
      const uint8_t *s = rowBuffer;
      for (JDIMENSION x = 0; x < cinfo->output_width; ++x, s += 4, d += 3) {
        unsigned c = s[0], m = s[1], ye = s[2], k = s[3];
        // Uninverted values are flipped first so that 255 means no ink. Then each colour is the
        // product with k, rounded. Example: c=200, k=128 gives (25600+127)/255 = 100.
        if (!inverted) {
          c = 255 - c;
          m = 255 - m;
          ye = 255 - ye;
          k = 255 - k;
        }
        // The raster is BGR, so cyan gives red at d[2] and yellow gives blue at d[0].
        d[2] = uint8_t((c * k + 127) / 255);
        d[1] = uint8_t((m * k + 127) / 255);
        d[0] = uint8_t((ye * k + 127) / 255);
      }
    }
  }
  // Reads up to the end marker. An early end raises the EOF warning here, which is treated as an
  // error.
  jpeg_finish_decompress(cinfo);
  return TStep::Ok;
}

// Three row paths. Grey writes lut-mapped palette indices as one channel. Expand writes each
// index's palette colour in BGR. Otherwise the 24-bit rows are passed on as they are.
TStep JpegWrite(jpeg_compress_struct *cinfo, TJpegError *err, const TBitmap *bmp, bool grey, bool expand,
                const uint8_t *lut, int quality, bool progressive, uint8_t *rowBuffer, unsigned char **outBuf,
                unsigned long *outSize) {
  if (setjmp(err->Jump))
    return TStep::LibError;
  jpeg_mem_dest(cinfo, outBuf, outSize);
  cinfo->image_width = JDIMENSION(bmp->Width());
  cinfo->image_height = JDIMENSION(bmp->Height());
  cinfo->input_components = grey ? 1 : 3;
  cinfo->in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_set_defaults(cinfo);
  // The lower bound of 1 is set here; the upper bound of 100 is set by EncodeJpeg.
  jpeg_set_quality(cinfo, quality < 1 ? 1 : quality, TRUE);
  if (progressive)
    jpeg_simple_progression(cinfo);
  jpeg_start_compress(cinfo, TRUE);
  const TPalette &pal = bmp->Palette();
  while (cinfo->next_scanline < cinfo->image_height) {
    int y = int(cinfo->next_scanline);
    const uint8_t *src = bmp->ScanLine(y);
    JSAMPROW row = const_cast<JSAMPROW>(src);
    if (grey) {
      for (int x = 0; x < bmp->Width(); ++x)
        rowBuffer[x] = lut[src[x]];
      row = rowBuffer;
    } else if (expand) {
      uint8_t *d = rowBuffer;
      for (int x = 0; x < bmp->Width(); ++x, d += 3) {
        // An index past the palette's end gives black, from the zeroed TRGBQuad.
        TRGBQuad q = src[x] < pal.size() ? pal[src[x]] : TRGBQuad{};
        d[0] = q.rgbBlue;
        d[1] = q.rgbGreen;
        d[2] = q.rgbRed;
      }
      row = rowBuffer;
    }
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return TStep::Ok;
}

} // namespace

// Needs the start-of-image marker FF D8 followed by the FF of the next marker.
bool IsJpegData(const uint8_t *data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool ReadJpeg(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  if (!IsJpegData(data, size)) {
    error = "Die Datei ist kein JPEG-Bild.";
    return false;
  }
  jpeg_decompress_struct cinfo;
  TJpegError err;
  std::memset(&cinfo, 0, sizeof cinfo);
  InstallErrorHandler(reinterpret_cast<jpeg_common_struct *>(&cinfo), err);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = JpegProgress;
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &progress;
  // Declared here because ReadJpeg has no setjmp of its own, so this vector's destructor cannot be
  // skipped. For non-CMYK files it stays empty and its data() is unused.
  std::vector<uint8_t> rowBuffer;
  TStep step = JpegReadHeader(&cinfo, &err, data, size);
  if (step == TStep::Ok) {
    try {
      bool grey = cinfo.out_color_space == JCS_GRAYSCALE;
      // Every row is decoded over: the raster needs no clearing first.
      bmp.Allocate(int(cinfo.output_width), int(cinfo.output_height), grey ? pf8bit : pf24bit, false);
      if (grey)
        bmp.SetPalette(GrayPalette(256));
      if (cinfo.out_color_space == JCS_CMYK)
        rowBuffer.resize(size_t(cinfo.output_width) * 4);
    } catch (const std::bad_alloc &) {
      // Thrown by Allocate, SetPalette or resize. The rows are then never read.
      step = TStep::AllocFailed;
    }
  }
  if (step == TStep::Ok)
    step = JpegReadRows(&cinfo, &err, &bmp, rowBuffer.data());
  // Runs on every outcome, including after a longjmp, so the library's memory is always released.
  jpeg_destroy_decompress(&cinfo);
  switch (step) {
  case TStep::Ok:
    // A camera's picture shows upright as its EXIF block says.
    ApplyExifOrientation(bmp, JpegExifOrientation(data, size));
    bmp.Changed();
    return true;
  case TStep::TooLarge:
    error = "Das JPEG-Bild ist zu groß.";
    break;
  case TStep::AllocFailed:
    error = "Nicht genug Speicher für das JPEG-Bild.";
    break;
  case TStep::LibError:
    error = std::string("Fehler im JPEG-Bild: ") + err.Message + ".";
    break;
  }
  return false;
}

bool EncodeJpeg(const TBitmap &bmp, int quality, bool progressive, std::vector<uint8_t> &out,
                std::string &error) {
  if (bmp.Empty()) {
    error = "Ein leeres Bild kann nicht als JPEG gespeichert werden.";
    return false;
  }
  bool grey = false, expand = false;
  uint8_t lut[256] = {};
  if (bmp.PixelFormat() == pf8bit) {
    // A grey palette gives a greyscale JPEG; a colour palette is written as
    // colour, entry by entry.
    const TPalette &pal = bmp.Palette();
    // Grey only if the palette is non-empty and every entry has R=G=B. Example: the entries
    // (0,0,0) and (255,255,255) give grey with lut[0]=0 and lut[1]=255. lut entries past the
    // palette stay 0.
    grey = !pal.empty();
    for (size_t i = 0; i < pal.size(); ++i) {
      grey = grey && pal[i].rgbRed == pal[i].rgbGreen && pal[i].rgbGreen == pal[i].rgbBlue;
      lut[i] = pal[i].rgbRed;
    }
    expand = !grey;
  } else if (bmp.PixelFormat() != pf24bit) {
    error = "Nur 8- und 24-Bit-Bilder können als JPEG gespeichert werden.";
    return false;
  }
  // Width × 3 serves both the grey path (width bytes) and the expand path (width × 3 bytes).
  std::vector<uint8_t> rowBuffer(size_t(bmp.Width()) * 3);
  jpeg_compress_struct cinfo;
  TJpegError err;
  std::memset(&cinfo, 0, sizeof cinfo);
  InstallErrorHandler(reinterpret_cast<jpeg_common_struct *>(&cinfo), err);
  jpeg_create_compress(&cinfo);
  unsigned char *buf = nullptr;
  unsigned long bufSize = 0;
  TStep step = JpegWrite(&cinfo, &err, &bmp, grey, expand, lut, quality > 100 ? 100 : quality, progressive,
                         rowBuffer.data(), &buf, &bufSize);
  jpeg_destroy_compress(&cinfo);
  // A successful step must also have produced a buffer. The buffer is freed with std::free below
  // on every path.
  bool ok = step == TStep::Ok && buf;
  if (ok) {
    try {
      out.assign(buf, buf + bufSize);
    } catch (const std::bad_alloc &) {
      ok = false;
      err.Message = "Nicht genug Speicher";
    }
  }
  std::free(buf);
  // Only the out-of-memory reason reaches the user; any other library reason becomes the general
  // text. The strcmp matches both the library's code and the bad_alloc case above, since both
  // carry the same text.
  if (!ok)
    error = std::string("Fehler beim Schreiben des JPEG-Bildes: ") +
            (std::strcmp(err.Message, GermanReason(JERR_OUT_OF_MEMORY)) == 0
                 ? err.Message
                 : "Das Bild kann nicht kodiert werden") +
            ".";
  return ok;
}

} // namespace tessaro
