// The module's side: its table of the WebP, AVIF, JPEG XL and HEIF routines.
#include "files/ImageCodecs.h"
#include "files/ModernCodecTable.h"

// extern "C" with default visibility keeps this name unmangled and exported, so the loader's dlsym
// finds it even if the module hides its other symbols.
extern "C" __attribute__((visibility("default"))) const tessaro::TModernCodecTable *tessaro_modern_codecs() {
  using namespace tessaro;
  // Aggregate initialisation is positional, so this order must match the fields of
  // TModernCodecTable exactly, with the version first. The static keeps the table alive while the
  // module stays loaded.
  static const TModernCodecTable table{TModernCodecTable::CurrentVersion,
                                       IsAvifData,
                                       IsJxlData,
                                       IsHeifData,
                                       ReadWebp,
                                       ReadAvif,
                                       ReadJxl,
                                       ReadHeif,
                                       EncodeWebp,
                                       EncodeAvif,
                                       EncodeJxl,
                                       EncodeHeif};
  return &table;
}
