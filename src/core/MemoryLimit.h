// Whether a new raster fits in the memory the program may still use. A large
// raster that does not fit is refused before any of its bytes is claimed: the
// system would otherwise hand out the address space and end the program once
// the pixels are written. The refusal is remembered on its thread, so that
// the code that opened a file can tell the user what the picture needed.
#pragma once

#include <cstdint>
#include <new>
#include <optional>

namespace tessaro {

// Bytes the program may still claim: the least of the memory the system has
// available, the room left under the process's address-space and data limits
// and the room left under its control group's memory limit.
uint64_t AvailableMemory();
// Replaces that figure (bytes) for tests; 0 goes back to the system's.
void SetAvailableMemoryOverride(uint64_t bytes);

// Rasters smaller than this are not checked: they cost less than the check
// would be worth.
constexpr uint64_t CheckedRasterBytes = uint64_t(16) << 20;

// Why a raster was refused.
struct TRasterRefusal {
  int Width = 0;
  int Height = 0;
  uint64_t Needed = 0;    // bytes the picture needs
  uint64_t Available = 0; // bytes there were
  bool OverLimit = false; // beyond the program's own size limit, whatever the memory
};

// The exception of a refused raster (a std::bad_alloc, so every handler of a
// failed allocation also handles it).
class ERasterTooLarge : public std::bad_alloc {
public:
  explicit ERasterTooLarge(const TRasterRefusal &refusal) : FRefusal(refusal) {}
  const char *what() const noexcept override { return "raster too large"; }
  const TRasterRefusal &Refusal() const { return FRefusal; }

private:
  TRasterRefusal FRefusal;
};

// Throws ERasterTooLarge (and remembers the refusal) when a raster of
// width x height pixels and the given bytes exceeds limit or, from
// CheckedRasterBytes on, the available memory. converted is what the same
// picture takes as 24 bits (0 for a 24-bit raster): an open that converts
// its picture to 24 bits needs both at once.
void CheckRasterFits(int width, int height, uint64_t bytes, uint64_t converted, uint64_t limit);

// Remembers a refusal on this thread without throwing (for readers that
// refuse a size from a file's header themselves).
void NoteRasterRefusal(const TRasterRefusal &refusal);

// Watches the refusals of this thread for its lifetime: the first one made
// while it lives, if any. An open that converts its picture to 24 bits says
// so, and the rasters made meanwhile are checked with that copy counted.
class TRasterRefusalWatch {
public:
  explicit TRasterRefusalWatch(bool converts = false);
  ~TRasterRefusalWatch();
  TRasterRefusalWatch(const TRasterRefusalWatch &) = delete;
  TRasterRefusalWatch &operator=(const TRasterRefusalWatch &) = delete;
  const std::optional<TRasterRefusal> &Refusal() const;

private:
  TRasterRefusalWatch *FOuter;
  bool FConverts;
  std::optional<TRasterRefusal> FRefusal;
  friend void NoteRasterRefusal(const TRasterRefusal &refusal);
  friend void CheckRasterFits(int, int, uint64_t, uint64_t, uint64_t);
};

} // namespace tessaro
