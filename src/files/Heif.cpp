// HEIC/HEIF through libheif: the primary image, with the file's rotation
// and mirror properties applied by the library. HEIF keeps a photo's
// orientation there (a phone's EXIF tag repeats it and is not applied a
// second time); a file without them, as some converters write, turns by its
// EXIF tag. Written as HEIC, through whichever HEVC encoder the library
// finds at run time.
#include "core/Parallel.h"
#include "files/ImageCodecs.h"
#include "files/ModernCodecs.h"

#include <libheif/heif.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace tessaro {

namespace {

// Name appears in the messages of reading, WriteName in those of writing.
constexpr const char *Name = "HEIF";
constexpr const char *WriteName = "HEIC";

// The deleters let each libheif object be freed on every return path through unique_ptr.
struct TContextDeleter {
  void operator()(heif_context *c) const { heif_context_free(c); }
};
struct THandleDeleter {
  void operator()(heif_image_handle *h) const { heif_image_handle_release(h); }
};
struct TImageDeleter {
  void operator()(heif_image *i) const { heif_image_release(i); }
};
struct TEncoderDeleter {
  void operator()(heif_encoder *e) const { heif_encoder_release(e); }
};
struct TDecodingOptionsDeleter {
  void operator()(heif_decoding_options *o) const { heif_decoding_options_free(o); }
};

// The plug-ins are loaded once for the process.
void InitLibrary() {
  // A static local is initialised only once, even with concurrent first calls, so heif_init runs
  // once per process.
  static const bool once = [] {
    heif_init(nullptr);
    return true;
  }();
  (void)once;
}

// libheif may leave the message null; an empty reason is given instead.
std::string ReasonOf(const heif_error &err) {
  return err.message ? err.message : "";
}

// libheif's writer callback: appends each chunk it is handed to the vector passed as userdata.
heif_error WriteToVector(heif_context *, const void *data, size_t size, void *userdata) {
  auto *out = static_cast<std::vector<uint8_t> *>(userdata);
  const auto *bytes = static_cast<const uint8_t *>(data);
  try {
    out->insert(out->end(), bytes, bytes + size);
  } catch (const std::bad_alloc &) {
    // A failed allocation is turned into a libheif error, so that heif_context_write fails instead
    // of an exception passing through the library.
    return heif_error{heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory"};
  }
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, "Success"};
}

// Whether the file declares a rotation or mirror property ('irot', 'imir'
// in meta/iprp/ipco): a walk over the box headers, bounded by the data.
bool HasTurnProperty(const uint8_t *data, size_t size) {
  // Body is the offset just after a box's header, End the offset just after the whole box.
  struct TBox {
    size_t Body, End;
    char Type[5];
  };
  // The first box of that type in [begin, end), false when there is none.
  auto children = [&](size_t begin, size_t end, const char *wanted, TBox &found) {
    size_t at = begin;
    // A box header needs at least 8 bytes: a 32-bit big-endian length, then a 4-character type.
    while (at + 8 <= end) {
      // Example: the bytes 00 00 00 18 give a box of 24 bytes, whose body starts 8 bytes in.
      uint64_t length = uint64_t(data[at]) << 24 | uint64_t(data[at + 1]) << 16 |
                        uint64_t(data[at + 2]) << 8 | data[at + 3];
      size_t header = 8;
      // A length of 1 means that a 64-bit length follows the type, making the header 16 bytes.
      if (length == 1) {
        if (at + 16 > end)
          return false;
        length = 0;
        for (int i = 0; i < 8; ++i)
          length = length << 8 | data[at + 8 + size_t(i)];
        header = 16;
      } else if (length == 0) {
        length = end - at;
      }
      // A length shorter than its own header or reaching past the parent ends the search, so a
      // damaged length never leads outside the data.
      if (length < header || length > end - at)
        return false;
      if (std::memcmp(data + at + 4, wanted, 4) == 0) {
        found = TBox{at + header, at + size_t(length), {}};
        return true;
      }
      // A zero-length box reaches to end, so the loop stops after it.
      at += size_t(length);
    }
    return false;
  };
  TBox meta{}, iprp{}, ipco{}, turn{};
  // The meta box carries 4 bytes of version and flags before its children, and so needs at least 4
  // body bytes.
  if (!children(0, size, "meta", meta) || meta.Body + 4 > meta.End)
    return false;
  // Only the first iprp in meta and the first ipco in it are searched.
  if (!children(meta.Body + 4, meta.End, "iprp", iprp) || !children(iprp.Body, iprp.End, "ipco", ipco))
    return false;
  // Either property alone shows that the file declares its orientation, so that the library turns
  // it itself.
  return children(ipco.Body, ipco.End, "irot", turn) || children(ipco.Body, ipco.End, "imir", turn);
}

// The EXIF orientation of the image's own EXIF block (1 without one).
int HeifExifOrientation(const heif_image_handle *handle) {
  heif_item_id id = 0;
  // Only the first Exif block of the image is asked for.
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1)
    return 1;
  const size_t size = heif_image_handle_get_metadata_size(handle, id);
  // An empty block, or one over 1 MiB (1 << 20 bytes), is ignored, giving orientation 1.
  if (size == 0 || size > (size_t(1) << 20))
    return 1;
  std::vector<uint8_t> exif(size);
  // A block that cannot be read counts as no orientation.
  if (heif_image_handle_get_metadata(handle, id, exif.data()).code != heif_error_Ok)
    return 1;
  return ExifOrientation(exif.data(), exif.size());
}

} // namespace

bool IsHeifData(const uint8_t *data, size_t size) {
  // The ftyp box type sits at offset 4 of a file in this box format; anything else is refused
  // before libheif is asked.
  if (size < 12 || std::memcmp(data + 4, "ftyp", 4) != 0)
    return false;
  // heif_check_filetype takes an int length, so larger data is passed as INT_MAX bytes.
  return heif_check_filetype(data, int(std::min<size_t>(size, INT_MAX))) != heif_filetype_no;
}

bool ReadHeif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  if (!IsHeifData(data, size)) {
    error = NotFormatMessage(Name);
    return false;
  }
  // The library must be initialised before any context is created.
  InitLibrary();
  std::unique_ptr<heif_context, TContextDeleter> ctx(heif_context_alloc());
  if (!ctx) {
    error = NoMemoryMessage(Name);
    return false;
  }
  // One thread: the tiles are decoded on this one.
  heif_context_set_max_decoding_threads(ctx.get(), CodecThreads() > 1 ? CodecThreads() : 0);
  // Without a copy the context reads data in place, so data must stay valid until ctx is freed at
  // the end of this function.
  heif_error err = heif_context_read_from_memory_without_copy(ctx.get(), data, size, nullptr);
  heif_image_handle *rawHandle = nullptr;
  if (err.code == heif_error_Ok)
    err = heif_context_get_primary_image_handle(ctx.get(), &rawHandle);
  std::unique_ptr<heif_image_handle, THandleDeleter> handle(rawHandle);
  if (err.code != heif_error_Ok) {
    error = CorruptMessage(Name, ReasonOf(err));
    return false;
  }
  // The stored size, before any rotation; refused before the decoder
  // allocates it.
  const int width = heif_image_handle_get_width(handle.get());
  const int height = heif_image_handle_get_height(handle.get());
  // Both the handle's size and the size in the image's ispe property are checked; a missing ispe,
  // read as 0, is raised to 1 and passes.
  if (width <= 0 || height <= 0 || !PixelCountAcceptable(uint64_t(width), uint64_t(height)) ||
      !PixelCountAcceptable(uint64_t(std::max(heif_image_handle_get_ispe_width(handle.get()), 1)),
                            uint64_t(std::max(heif_image_handle_get_ispe_height(handle.get()), 1)))) {
    error = TooLargeMessage(Name);
    return false;
  }
  // Alpha decides between 3 and 4 channels, and more than 8 luma bits decide between 8-bit samples
  // and 16-bit little-endian ones.
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
  const bool deep = heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8;
  const heif_chroma chroma =
      deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
           : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
  std::unique_ptr<heif_decoding_options, TDecodingOptionsDeleter> options(heif_decoding_options_alloc());
  heif_image *rawImage = nullptr;
  // The decoder applies the file's rotation and mirror, and converts to interleaved RGB in the
  // chroma chosen above.
  err = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, chroma, options.get());
  std::unique_ptr<heif_image, TImageDeleter> image(rawImage);
  if (err.code != heif_error_Ok || !image) {
    error = err.code == heif_error_Memory_allocation_error ? NoMemoryMessage(Name)
                                                           : CorruptMessage(Name, ReasonOf(err));
    return false;
  }
  // Measured on the decoded image, because a turn by 90 degrees swaps the stored width and height.
  const int outWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int outHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
  int stride = 0;
  const uint8_t *plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  if (!plane || outWidth <= 0 || outHeight <= 0) {
    error = CorruptMessage(Name, "");
    return false;
  }
  // The raster gets the fourth byte for opacity only when the file has alpha.
  if (!AllocateDecodeRaster(bmp, uint64_t(outWidth), uint64_t(outHeight), alpha, Name, error))
    return false;
  const int channels = alpha ? 4 : 3;
  const unsigned bits =
      deep ? unsigned(heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved)) : 8;
  // Example: 10 bits give 1023; a sample of 512 becomes (512·255 + 511)/1023 = 128, and 1023
  // becomes 255.
  const uint32_t maxValue = bits >= 16 ? 65535u : (1u << bits) - 1;
  // RGB(A) to BGR(A); deeper samples (16-bit words) rounded to 8 bits.
  ParallelFor(0, outHeight, ThreadsFor(int64_t(outWidth) * outHeight), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t *s = plane + size_t(y) * size_t(stride);
      uint8_t *d = bmp.ScanLine(y);
      if (!deep) {
        for (int x = 0; x < outWidth; ++x, s += channels, d += channels) {
          d[0] = s[2];
          d[1] = s[1];
          d[2] = s[0];
          if (alpha)
            d[3] = s[3];
        }
        continue;
      }
      // Deep rows advance s by two bytes per channel, d by one.
      for (int x = 0; x < outWidth; ++x, d += channels) {
        uint32_t v[4];
        for (int c = 0; c < channels; ++c, s += 2) {
          const uint32_t raw = std::min<uint32_t>(uint32_t(s[0]) | uint32_t(s[1]) << 8, maxValue);
          // Samples above the declared range are clamped to maxValue first, so the result never
          // exceeds 255.
          v[c] = (raw * 255 + maxValue / 2) / maxValue;
        }
        d[0] = uint8_t(v[2]);
        d[1] = uint8_t(v[1]);
        d[2] = uint8_t(v[0]);
        if (alpha)
          d[3] = uint8_t(v[3]);
      }
    }
  });
  // The EXIF orientation is applied only when the file has no rotation or mirror property, so a
  // turned photo is not turned twice.
  if (!HasTurnProperty(data, size))
    ApplyExifOrientation(bmp, HeifExifOrientation(handle.get()));
  bmp.Changed();
  return true;
}

bool EncodeHeif(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out,
                std::string &error) {
  if (bmp.Empty()) {
    error = "Ein leeres Bild kann nicht als HEIC gespeichert werden.";
    return false;
  }
  // Refused before the library is initialised or an encoder looked up.
  if (lossless) {
    error = "HEIC wird nur verlustbehaftet gespeichert.";
    return false;
  }
  InitLibrary();
  std::unique_ptr<heif_context, TContextDeleter> ctx(heif_context_alloc());
  heif_encoder *rawEncoder = nullptr;
  // No HEVC encoder found, or no context allocated, gives the message of a missing encoder.
  if (!ctx ||
      heif_context_get_encoder_for_format(ctx.get(), heif_compression_HEVC, &rawEncoder).code !=
          heif_error_Ok ||
      !rawEncoder) {
    error = NoEncoderMessage(WriteName);
    return false;
  }
  std::unique_ptr<heif_encoder, TEncoderDeleter> encoder(rawEncoder);
  TBitmap copy;
  bool alpha = false;
  // copy stays alive until the end of the function, so src can be used throughout; alpha tells
  // whether four channels are written.
  const TBitmap &src = EncodableRaster(bmp, copy, alpha);
  heif_image *rawImage = nullptr;
  heif_error err =
      heif_image_create(src.Width(), src.Height(), heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &rawImage);
  std::unique_ptr<heif_image, TImageDeleter> image(rawImage);
  // An 8-bit interleaved plane of the raster's size receives the pixels.
  if (err.code == heif_error_Ok)
    err = heif_image_add_plane(image.get(), heif_channel_interleaved, src.Width(), src.Height(), 8);
  int stride = 0;
  uint8_t *plane = err.code == heif_error_Ok
                       ? heif_image_get_plane(image.get(), heif_channel_interleaved, &stride)
                       : nullptr;
  if (!plane) {
    error = WriteErrorMessage(WriteName, ReasonOf(err));
    return false;
  }
  const int channels = alpha ? 4 : 3;
  // Each range of rows writes only its own rows of the plane, turning BGR(A) into RGB(A).
  ParallelFor(0, src.Height(), ThreadsFor(int64_t(src.Width()) * src.Height()), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t *s = src.ScanLine(y);
      uint8_t *d = plane + size_t(y) * size_t(stride);
      for (int x = 0; x < src.Width(); ++x, s += channels, d += channels) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        if (alpha)
          d[3] = s[3];
      }
    }
  });
  // Quality outside 0..100 is clamped rather than refused.
  err = heif_encoder_set_lossy_quality(encoder.get(), std::clamp(quality, 0, 100));
  if (err.code == heif_error_Ok)
    err = heif_context_encode_image(ctx.get(), image.get(), encoder.get(), nullptr, nullptr);
  if (err.code == heif_error_Ok) {
    // The writer struct's first field is the version of the writer interface, here 1.
    heif_writer writer{1, WriteToVector};
    // Whatever out held before is discarded; on a failed write it may hold part of the file.
    out.clear();
    err = heif_context_write(ctx.get(), &writer, &out);
  }
  if (err.code != heif_error_Ok) {
    error = err.code == heif_error_Memory_allocation_error
                ? std::string("Nicht genug Speicher zum Speichern des HEIC-Bildes.")
                : WriteErrorMessage(WriteName, ReasonOf(err));
    return false;
  }
  return true;
}

} // namespace tessaro
