#include "core/HeapPolicy.h"

#include <malloc.h>

namespace tessaro {

void ReturnFreedMemoryPromptly() {
  constexpr int Threshold = 128 * 1024;
  // Fixed values also end the library's raising of them.
  mallopt(M_MMAP_THRESHOLD, Threshold);
  mallopt(M_TRIM_THRESHOLD, Threshold);
}

} // namespace tessaro
