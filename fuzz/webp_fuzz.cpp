// Feeds arbitrary bytes to the webp decoder: it must fail or succeed
// cleanly, within the memory limit.
#include "core/Parallel.h"
#include "files/ImageCodecs.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  tessaro::SetDecodePixelLimit(uint64_t(1) << 22);
  // The library on this thread only: threads started per input grow the
  // sanitizer's memory.
  tessaro::SetOpsThreads(1);
  tessaro::TBitmap bmp;
  std::string error;
  tessaro::ReadWebp(data, size, bmp, error);
  return 0;
}
