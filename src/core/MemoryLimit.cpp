/*
 * Works out how many bytes the process may still claim: the least of the system's MemAvailable,
 * the room under RLIMIT_AS and RLIMIT_DATA, and the room under the control group limits, unless a
 * test override is set. CheckRasterFits compares a raster's size with that figure and throws
 * ERasterTooLarge. Before throwing, it records the refusal in the innermost TRasterRefusalWatch of
 * the thread. Watches form a per-thread stack through FOuter, so they must be created and
 * destroyed in nested order on one thread.
 */
#include "core/MemoryLimit.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace tessaro {

namespace {

// Stands both for "no limit" and for a value that could not be read; under std::min such a source
// simply drops out.
constexpr uint64_t Unlimited = std::numeric_limits<uint64_t>::max();

// Atomic so that a test may set it from any thread; 0 means no override.
std::atomic<uint64_t> GOverride{0};
thread_local TRasterRefusalWatch *GWatch = nullptr;

// The value of a "Name: 123 kB" line of a /proc file, in bytes.
uint64_t KilobyteField(const char *path, const std::string &name) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() && line[name.size()] == ':') {
      std::istringstream value(line.substr(name.size() + 1));
      uint64_t kb = 0;
      if (value >> kb)
        return kb * 1024;
    }
  }
  return Unlimited;
}

// A file that holds one number ("max" or missing: unlimited).
uint64_t NumberFile(const std::string &path) {
  std::ifstream in(path);
  uint64_t v = 0;
  if (!(in >> v))
    return Unlimited;
  return v;
}

// A limit of 1000 with 1200 used gives 0, not a wrapped-around value.
uint64_t Room(uint64_t limit, uint64_t used) {
  if (limit == Unlimited)
    return Unlimited;
  return limit > used ? limit - used : 0;
}

// Room under the memory limits of the control group and of every group
// above it.
uint64_t ControlGroupRoom() {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  uint64_t room = Unlimited;
  while (std::getline(in, line)) {
    const size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos)
      continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    std::string group = line.substr(second + 1);
    const bool unified = controllers.empty();
    if (!unified && controllers.find("memory") == std::string::npos)
      continue;
    const std::string root = unified ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
    for (;;) {
      const std::string dir = root + (group == "/" ? "" : group);
      const uint64_t limit = NumberFile(dir + (unified ? "/memory.max" : "/memory.limit_in_bytes"));
      if (limit != Unlimited)
        room = std::min(
            room, Room(limit, NumberFile(dir + (unified ? "/memory.current" : "/memory.usage_in_bytes"))));
      if (group.empty() || group == "/")
        break;
      const size_t slash = group.rfind('/');
      group = slash == 0 || slash == std::string::npos ? "/" : group.substr(0, slash);
    }
  }
  return room;
}

// Usage that cannot be read counts as 0, so the full limit is taken as room.
uint64_t ResourceRoom(int resource, const char *usedField) {
  rlimit r{};
  if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY)
    return Unlimited;
  const uint64_t used = KilobyteField("/proc/self/status", usedField);
  return Room(uint64_t(r.rlim_cur), used == Unlimited ? 0 : used);
}

} // namespace

// Every call rereads several files; CheckRasterFits calls it only for rasters from
// CheckedRasterBytes up.
uint64_t AvailableMemory() {
  if (const uint64_t fixed = GOverride)
    return fixed;
  uint64_t room = KilobyteField("/proc/meminfo", "MemAvailable");
  room = std::min(room, ResourceRoom(RLIMIT_AS, "VmSize"));
  room = std::min(room, ResourceRoom(RLIMIT_DATA, "VmData"));
  room = std::min(room, ControlGroupRoom());
  return room;
}

void SetAvailableMemoryOverride(uint64_t bytes) {
  GOverride = bytes;
}

void NoteRasterRefusal(const TRasterRefusal &refusal) {
  // Only the first refusal is kept; with no watch on this thread, nothing is recorded.
  if (GWatch && !GWatch->FRefusal)
    GWatch->FRefusal = refusal;
}

// With a converting watch, 20 MiB of bytes and 30 MiB converted give Needed 50 MiB, which is at
// least 16 MiB and so is compared with AvailableMemory; with 40 MiB available, the raster is
// refused. OverLimit compares only bytes with limit and leaves Available at 0.
void CheckRasterFits(int width, int height, uint64_t bytes, uint64_t converted, uint64_t limit) {
  TRasterRefusal refusal{width, height, bytes, 0, false};
  if (GWatch && GWatch->FConverts)
    refusal.Needed += converted;
  if (bytes > limit) {
    refusal.OverLimit = true;
  } else if (refusal.Needed >= CheckedRasterBytes) {
    refusal.Available = AvailableMemory();
    if (refusal.Needed <= refusal.Available)
      return;
  } else {
    return;
  }
  NoteRasterRefusal(refusal);
  throw ERasterTooLarge(refusal);
}

// Pushes this watch onto the thread's stack; the destructor pops it again by restoring FOuter.
TRasterRefusalWatch::TRasterRefusalWatch(bool converts) : FOuter(GWatch), FConverts(converts) {
  GWatch = this;
}

TRasterRefusalWatch::~TRasterRefusalWatch() {
  GWatch = FOuter;
}

const std::optional<TRasterRefusal> &TRasterRefusalWatch::Refusal() const {
  return FRefusal;
}

} // namespace tessaro
