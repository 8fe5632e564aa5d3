// JPEG XL through libjxl with its thread runner. The decoder writes the
// first frame, turned upright by the codestream's orientation (which is
// where JPEG XL keeps it), and we store it as BGR(A).
#include "core/Parallel.h"
#include "files/ImageCodecs.h"
#include "files/ModernCodecs.h"

#include <jxl/decode.h>
#include <jxl/encode.h>
#include <jxl/thread_parallel_runner.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace tessaro {

namespace {

// Format name used in every message from this file.
constexpr const char *Name = "JPEG XL";

// Deleters for unique_ptr, so the decoder, encoder and runner are destroyed on every return.
struct TDecoderDeleter {
  void operator()(JxlDecoder *d) const { JxlDecoderDestroy(d); }
};
struct TEncoderDeleter {
  void operator()(JxlEncoder *e) const { JxlEncoderDestroy(e); }
};
struct TRunnerDeleter {
  void operator()(void *r) const { JxlThreadParallelRunnerDestroy(r); }
};
using TRunner = std::unique_ptr<void, TRunnerDeleter>;

// The thread count comes from CodecThreads. Callers treat a null runner as a failure.
TRunner MakeRunner() {
  return TRunner(JxlThreadParallelRunnerCreate(nullptr, size_t(CodecThreads())));
}

// Passed as the opaque pointer to StoreStripe. Channels always equals format.num_channels once the
// basic info has been read.
struct TRowTarget {
  TBitmap *Bmp;
  int Channels; // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
};

// Stores a stripe of decoded pixels in the raster (called from the
// runner's threads, each on pixels of its own).
void StoreStripe(void *opaque, size_t x, size_t y, size_t count, const void *pixels) {
  // The stripe is clipped to the raster: rows past the bottom are dropped and count is cut at the
  // right edge. Grey is copied into B, G and R; colour is reordered from RGB; alpha is taken from
  // the last channel. Example: 2 channels (90, 200) gives 90,90,90,200.
  const auto *target = static_cast<const TRowTarget *>(opaque);
  TBitmap &bmp = *target->Bmp;
  if (y >= size_t(bmp.Height()) || x >= size_t(bmp.Width()))
    return;
  count = std::min(count, size_t(bmp.Width()) - x);
  const bool alpha = bmp.PixelFormat() == pf32bit;
  const size_t out = alpha ? 4 : 3;
  const auto *s = static_cast<const uint8_t *>(pixels);
  uint8_t *d = bmp.ScanLine(int(y)) + x * out;
  const int ch = target->Channels;
  for (size_t i = 0; i < count; ++i, s += ch, d += out) {
    if (ch <= 2) {
      d[0] = d[1] = d[2] = s[0];
    } else {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
    if (alpha)
      d[3] = s[ch - 1];
  }
}

// The butteraugli distance of a quality, as cjxl maps its -q.
float DistanceOf(int quality) {
  // Worked values: 90 gives 0.1 + 10 × 0.09 = 1.0. 30 gives 6.4. 20 gives 6.4 + 2.5²/6.25 = 7.4.
  // 100 gives 0.1, which is not lossless; lossless is chosen separately in EncodeJxl.
  quality = std::clamp(quality, 0, 100);
  if (quality >= 100)
    return 0.1f;
  if (quality >= 30)
    return 0.1f + float(100 - quality) * 0.09f;
  return float(6.4 + std::pow(2.5, (30 - quality) / 5.0) / 6.25);
}

} // namespace

// Accepts both the bare codestream and the container form; every other result of JxlSignatureCheck
// is refused.
bool IsJxlData(const uint8_t *data, size_t size) {
  const JxlSignature signature = JxlSignatureCheck(data, size);
  return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

bool ReadJxl(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  if (!IsJxlData(data, size)) {
    error = NotFormatMessage(Name);
    return false;
  }
  std::unique_ptr<JxlDecoder, TDecoderDeleter> decoder(JxlDecoderCreate(nullptr));
  TRunner runner = MakeRunner();
  if (!decoder || !runner ||
      JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetParallelRunner(decoder.get(), JxlThreadParallelRunner, runner.get()) != JXL_DEC_SUCCESS ||
      JxlDecoderSetUnpremultiplyAlpha(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetInput(decoder.get(), data, size) != JXL_DEC_SUCCESS) {
    error = NoMemoryMessage(Name);
    return false;
  }
  // The whole file is given at once, so a later request for more input means the file is
  // truncated.
  JxlDecoderCloseInput(decoder.get());
  // Defaults to 3 channels until the basic info sets the real count.
  TRowTarget target{&bmp, 3};
  JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  bool haveInfo = false;
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    if (status == JXL_DEC_BASIC_INFO) {
      JxlBasicInfo info;
      if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS) {
        error = CorruptMessage(Name, "der Kopf ist unlesbar");
        return false;
      }
      const bool alpha = info.alpha_bits > 0;
      if (!AllocateDecodeRaster(bmp, info.xsize, info.ysize, alpha, Name, error))
        return false;
      // 1 for grey or 3 for colour, plus 1 for alpha. Grey with alpha gives 2 and RGBA gives 4,
      // matching the 24- or 32-bit raster allocated just above.
      target.Channels = (info.num_color_channels == 1 ? 1 : 3) + (alpha ? 1 : 0);
      format.num_channels = uint32_t(target.Channels);
      haveInfo = true;
    } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
      // Colour goes straight into the raster's rows (4-byte aligned like
      // ours) and is turned into BGR afterwards; grey through the stripes.
      bool set = false;
      // With 3 or 4 channels, the library's bytes per pixel equal the raster's, so it can fill the
      // whole image directly. Grey must be widened and goes through StoreStripe. Without basic
      // info neither branch runs and the file is refused.
      if (haveInfo && target.Channels >= 3) {
        format.align = 4;
        set = JxlDecoderSetImageOutBuffer(decoder.get(), &format, bmp.Bits(), bmp.ImageBytes()) ==
              JXL_DEC_SUCCESS;
      } else if (haveInfo) {
        set = JxlDecoderSetImageOutCallback(decoder.get(), &format, StoreStripe, &target) == JXL_DEC_SUCCESS;
      }
      if (!set) {
        error = CorruptMessage(Name, "die Bilddaten sind beschädigt");
        return false;
      }
    } else if (status == JXL_DEC_FULL_IMAGE) {
      // The first frame is the picture; an animation's others are not read.
      break;
    } else if (status == JXL_DEC_NEED_MORE_INPUT) {
      error = CorruptMessage(Name, "die Datei ist unvollständig");
      return false;
    } else if (status == JXL_DEC_SUCCESS) {
      error = CorruptMessage(Name, "die Datei enthält kein Bild");
      return false;
    } else if (status == JXL_DEC_ERROR) {
      error = CorruptMessage(Name, "die Bilddaten sind beschädigt");
      return false;
    }
  }
  // Only the directly filled colour raster is still RGB. Swapping bytes 0 and 2 of each pixel, in
  // parallel row bands, gives BGR. Grey was already stored as BGR by StoreStripe.
  if (target.Channels >= 3) {
    const int step = target.Channels;
    ParallelFor(0, bmp.Height(), ThreadsFor(int64_t(bmp.Width()) * bmp.Height()), [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        uint8_t *p = bmp.ScanLine(y);
        for (int x = 0; x < bmp.Width(); ++x, p += step)
          std::swap(p[0], p[2]);
      }
    });
  }
  bmp.Changed();
  return true;
}

bool EncodeJxl(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
               std::string &error) {
  if (bmp.Empty()) {
    error = "Ein leeres Bild kann nicht als JPEG XL gespeichert werden.";
    return false;
  }
  TBitmap copy;
  bool alpha = false;
  // Gives a 24- or 32-bit raster, copied into copy when needed, and sets alpha to match it.
  const TBitmap &src = EncodableRaster(bmp, copy, alpha);
  const size_t channels = alpha ? 4 : 3;
  const size_t width = size_t(src.Width()), height = size_t(src.Height());
  // The library takes RGB(A) rows without padding.
  std::vector<uint8_t> pixels(width * height * channels);
  ParallelFor(0, int(height), ThreadsFor(int64_t(width * height)), [&](int y0, int y1) {
    for (size_t y = size_t(y0); y < size_t(y1); ++y) {
      const uint8_t *s = src.ScanLine(int(y));
      uint8_t *d = pixels.data() + y * width * channels;
      for (size_t x = 0; x < width; ++x, s += channels, d += channels) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        if (alpha)
          d[3] = s[3];
      }
    }
  });
  std::unique_ptr<JxlEncoder, TEncoderDeleter> encoder(JxlEncoderCreate(nullptr));
  TRunner runner = MakeRunner();
  if (!encoder || !runner) {
    error = "Nicht genug Speicher zum Speichern des JPEG XL-Bildes.";
    return false;
  }
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = uint32_t(width);
  info.ysize = uint32_t(height);
  info.bits_per_sample = 8;
  info.num_color_channels = 3;
  info.num_extra_channels = alpha ? 1 : 0;
  info.alpha_bits = alpha ? 8 : 0;
  // Lossless output keeps the original colour profile; lossy output lets the encoder use its own
  // internal colour space.
  info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
  JxlColorEncoding colour;
  JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
  const JxlPixelFormat format{uint32_t(channels), JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  bool ok =
      JxlEncoderSetParallelRunner(encoder.get(), JxlThreadParallelRunner, runner.get()) == JXL_ENC_SUCCESS &&
      JxlEncoderSetBasicInfo(encoder.get(), &info) == JXL_ENC_SUCCESS &&
      JxlEncoderSetColorEncoding(encoder.get(), &colour) == JXL_ENC_SUCCESS;
  // The settings belong to the encoder and are freed with it, so there is no deleter.
  JxlEncoderFrameSettings *settings = ok ? JxlEncoderFrameSettingsCreate(encoder.get(), nullptr) : nullptr;
  ok = settings != nullptr;
  if (ok && lossless)
    ok = JxlEncoderSetFrameLossless(settings, JXL_TRUE) == JXL_ENC_SUCCESS;
  else if (ok)
    ok = JxlEncoderSetFrameDistance(settings, DistanceOf(quality)) == JXL_ENC_SUCCESS;
  ok = ok && JxlEncoderAddImageFrame(settings, &format, pixels.data(), pixels.size()) == JXL_ENC_SUCCESS;
  if (ok) {
    // The pixel buffer is released as soon as the frame is added, before the output is produced.
    std::vector<uint8_t>().swap(pixels);
    JxlEncoderCloseInput(encoder.get());
    // Output starts at 64 KiB and doubles while more is needed. next and avail are rebuilt from
    // the used offset because resize can move the data. Example: after the first 65536 bytes, the
    // buffer grows to 131072 with avail 65536.
    out.resize(64 * 1024);
    uint8_t *next = out.data();
    size_t avail = out.size();
    JxlEncoderStatus status = JXL_ENC_NEED_MORE_OUTPUT;
    while (status == JXL_ENC_NEED_MORE_OUTPUT) {
      status = JxlEncoderProcessOutput(encoder.get(), &next, &avail);
      if (status == JXL_ENC_NEED_MORE_OUTPUT) {
        const size_t used = size_t(next - out.data());
        out.resize(out.size() * 2);
        next = out.data() + used;
        avail = out.size() - used;
      }
    }
    ok = status == JXL_ENC_SUCCESS;
    // Trimmed to the bytes written, or emptied on failure.
    out.resize(ok ? size_t(next - out.data()) : 0);
  }
  if (!ok)
    error = WriteErrorMessage(Name, "Fehlercode " + std::to_string(int(JxlEncoderGetError(encoder.get()))));
  return ok;
}

} // namespace tessaro
