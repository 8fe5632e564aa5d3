#include "document/SnapshotStore.h"

#include "core/ByteOrder.h"
#include "core/FileUtil.h"

#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <queue>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {

constexpr char Magic[8] = {'T', 'S', 'N', 'A', 'P', '0', '0', '1'};
constexpr size_t HeaderBytes = 64;
// A tile: this many rows of this many bytes of a row (the last ones of a
// row or picture may be smaller). Bytes, not pixels: one rule for every
// pixel format.
constexpr int TileRows = 64;
constexpr size_t TileBytes = 256;
// Fast compression: snapshots are written while the user waits.
constexpr int Level = 1;

struct TGeometry {
  size_t TilesX = 0, TilesY = 0;
  size_t Count() const { return TilesX * TilesY; }
};

TGeometry TilesOf(const TBitmap &b) {
  return {(b.RowBytes() + TileBytes - 1) / TileBytes, size_t((b.Height() + TileRows - 1) / TileRows)};
}

bool SameGeometry(const TBitmap &a, const TBitmap &b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.PixelFormat() == b.PixelFormat() &&
         a.Palette() == b.Palette();
}

// Calls f(row pointer offset, byte count) for every row piece of tile t.
template <class F> void ForTile(const TBitmap &b, const TGeometry &g, size_t t, F &&f) {
  const size_t tx = t % g.TilesX, ty = t / g.TilesX;
  const size_t x0 = tx * TileBytes;
  const size_t bytes = std::min(TileBytes, b.RowBytes() - x0);
  const int y1 = std::min(b.Height(), int(ty + 1) * TileRows);
  for (int y = int(ty) * TileRows; y < y1; ++y)
    f(y, x0, bytes);
}

void Put32(std::vector<uint8_t> &out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + size_t(i)] = uint8_t(v >> (8 * i));
}
void Put64(std::vector<uint8_t> &out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i)
    out[at + size_t(i)] = uint8_t(v >> (8 * i));
}
uint64_t Le64(const uint8_t *p) {
  return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32);
}

// Bytes whose pages are touched only as they are written: a compressed
// state fills a small part of its bound, and clearing the whole bound of a
// large picture would cost as much as writing the picture itself.
struct TBytes {
  std::unique_ptr<uint8_t[]> Data;
  size_t Size = 0;
  void Allocate(size_t n) {
    Data = std::make_unique_for_overwrite<uint8_t[]>(n);
    Size = n;
  }
};

bool Compress(const uint8_t *in, size_t size, TBytes &out) {
  try {
    out.Allocate(ZSTD_compressBound(size));
  } catch (const std::bad_alloc &) {
    return false;
  }
  ZSTD_CCtx *cctx = ZSTD_createCCtx();
  if (!cctx)
    return false;
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, Level);
  // Large states compress on two threads where the library has them.
  if (size > (8u << 20))
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_nbWorkers, 2);
  const size_t n = ZSTD_compress2(cctx, out.Data.get(), out.Size, in, size);
  ZSTD_freeCCtx(cctx);
  if (ZSTD_isError(n))
    return false;
  out.Size = n;
  return true;
}

bool Decompress(const uint8_t *data, size_t size, size_t expected, std::vector<uint8_t> &out) {
  const unsigned long long content = ZSTD_getFrameContentSize(data, size);
  if (content == ZSTD_CONTENTSIZE_ERROR || content == ZSTD_CONTENTSIZE_UNKNOWN || content != expected)
    return false;
  out.resize(size_t(content));
  const size_t n = ZSTD_decompress(out.data(), out.size(), data, size);
  return !ZSTD_isError(n) && n == out.size();
}

struct TSnapFile {
  int Width = 0, Height = 0;
  TPixelFormat Format = pf24bit;
  TPalette Palette;
  int Base = 0;
  const uint8_t *Delta = nullptr;
  uint64_t DeltaBytes = 0;
  const uint8_t *Full = nullptr;
  uint64_t FullBytes = 0;
};

// Reads the header of a snapshot file and one of its sections (the change
// or the whole state) into storage; f points into storage. Only that
// section is read: a file that holds both need not be read whole.
bool ReadSection(const std::string &path, bool whole, TSnapFile &f, std::vector<uint8_t> &storage) {
  FILE *file = std::fopen(path.c_str(), "rb");
  if (!file)
    return false;
  struct TCloser {
    FILE *F;
    ~TCloser() { std::fclose(F); }
  } closer{file};
  uint8_t h[HeaderBytes];
  if (std::fread(h, 1, HeaderBytes, file) != HeaderBytes || std::memcmp(h, Magic, sizeof Magic) != 0)
    return false;
  const uint32_t pf = Le32(h + 16), palette = Le32(h + 20);
  f.Width = int(Le32(h + 8));
  f.Height = int(Le32(h + 12));
  if (f.Width <= 0 || f.Height <= 0 || pf < uint32_t(pf1bit) || pf > uint32_t(pf32bit) || palette > 256)
    return false;
  f.Format = TPixelFormat(pf);
  f.Base = int(Le32(h + 24));
  f.DeltaBytes = Le64(h + 32);
  f.FullBytes = Le64(h + 40);
  const uint64_t paletteEnd = HeaderBytes + uint64_t(palette) * 4;
  struct stat st;
  if (fstat(fileno(file), &st) != 0 || f.DeltaBytes > uint64_t(st.st_size) ||
      f.FullBytes > uint64_t(st.st_size) || paletteEnd + f.DeltaBytes + f.FullBytes != uint64_t(st.st_size))
    return false;
  f.Palette.resize(palette);
  for (uint32_t i = 0; i < palette; ++i)
    if (std::fread(&f.Palette[i], 1, 4, file) != 4)
      return false;
  const uint64_t size = whole ? f.FullBytes : f.DeltaBytes;
  const uint64_t at = paletteEnd + (whole ? f.DeltaBytes : 0);
  if (size == 0 || std::fseek(file, long(at), SEEK_SET) != 0)
    return false;
  storage.resize(size_t(size));
  if (std::fread(storage.data(), 1, storage.size(), file) != storage.size())
    return false;
  f.Delta = whole ? nullptr : storage.data();
  f.Full = whole ? storage.data() : nullptr;
  return true;
}

TBitmap Blank(const TSnapFile &f) {
  TBitmap b(f.Width, f.Height, f.Format);
  if (!f.Palette.empty())
    b.SetPalette(f.Palette);
  return b;
}

} // namespace

std::string TSnapshotStore::PathOf(int n) const {
  return FFolder + "/" + std::to_string(n) + ".bmp";
}

bool TSnapshotStore::Write(int n, const TBitmap &raster, std::string &error) {
  const std::string path = PathOf(n);
  if (raster.Empty()) {
    error = "Ein leeres Bild kann nicht gespeichert werden.";
    return false;
  }
  const TGeometry g = TilesOf(raster);
  const bool same = FShadowNo != 0 && SameGeometry(raster, FShadow);
  // The tiles that differ from the state in memory.
  TBytes changes;
  std::vector<size_t> changed;
  size_t changedBytes = 0;
  if (same) {
    for (size_t t = 0; t < g.Count(); ++t) {
      bool differs = false;
      size_t bytesOfTile = 0;
      ForTile(raster, g, t, [&](int y, size_t x0, size_t bytes) {
        differs = differs || std::memcmp(raster.ScanLine(y) + x0, FShadow.ScanLine(y) + x0, bytes) != 0;
        bytesOfTile += bytes;
      });
      if (differs) {
        changed.push_back(t);
        changedBytes += bytesOfTile;
      }
    }
  }
  const bool delta = same && changed.size() * 2 <= g.Count();
  const int depth = delta ? FNodes[FShadowNo].Depth + 1 : 0;
  const bool full = !delta || depth >= KeyInterval;

  TBytes deltaPacked, fullPacked;
  if (delta) {
    // The mask of changed tiles, then each changed tile XOR-ed with the
    // state in memory.
    const size_t maskBytes = (g.Count() + 7) / 8;
    try {
      changes.Allocate(maskBytes + changedBytes);
    } catch (const std::bad_alloc &) {
      error = "Die Datei \"" + path + "\" kann nicht erstellt werden: Nicht genug Speicher.";
      return false;
    }
    std::fill_n(changes.Data.get(), maskBytes, uint8_t(0));
    size_t at = maskBytes;
    for (size_t t : changed) {
      changes.Data[t / 8] |= uint8_t(1u << (t % 8));
      ForTile(raster, g, t, [&](int y, size_t x0, size_t bytes) {
        const uint8_t *a = raster.ScanLine(y) + x0;
        const uint8_t *b = FShadow.ScanLine(y) + x0;
        for (size_t i = 0; i < bytes; ++i)
          changes.Data[at + i] = uint8_t(a[i] ^ b[i]);
        at += bytes;
      });
    }
  }
  if (delta && !Compress(changes.Data.get(), changes.Size, deltaPacked)) {
    error = "Die Datei \"" + path + "\" kann nicht erstellt werden: Nicht genug Speicher.";
    return false;
  }
  if (full) {
    if (!Compress(raster.Bits(), raster.ImageBytes(), fullPacked)) {
      error = "Die Datei \"" + path + "\" kann nicht erstellt werden: Nicht genug Speicher.";
      return false;
    }
  }
  std::vector<uint8_t> header(HeaderBytes + raster.Palette().size() * 4, 0);
  std::memcpy(header.data(), Magic, sizeof Magic);
  Put32(header, 8, uint32_t(raster.Width()));
  Put32(header, 12, uint32_t(raster.Height()));
  Put32(header, 16, uint32_t(raster.PixelFormat()));
  Put32(header, 20, uint32_t(raster.Palette().size()));
  Put32(header, 24, uint32_t(delta ? FShadowNo : 0));
  Put64(header, 32, deltaPacked.Size);
  Put64(header, 40, fullPacked.Size);
  for (size_t i = 0; i < raster.Palette().size(); ++i)
    std::memcpy(header.data() + HeaderBytes + i * 4, &raster.Palette()[i], 4);

  // A snapshot is written once and never replaced: no temporary file and no
  // flush to the disk, which would make every step wait.
  FILE *file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "Die Datei \"" + path + "\" kann nicht erstellt werden: " + SystemErrorText(errno) + ".";
    return false;
  }
  bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
            std::fwrite(deltaPacked.Data.get(), 1, deltaPacked.Size, file) == deltaPacked.Size &&
            std::fwrite(fullPacked.Data.get(), 1, fullPacked.Size, file) == fullPacked.Size;
  int saved = errno;
  if (std::fclose(file) != 0 && ok) {
    saved = errno;
    ok = false;
  }
  if (!ok) {
    std::remove(path.c_str());
    error = "Die Datei \"" + path + "\" kann nicht erstellt werden: " + SystemErrorText(saved) + ".";
    return false;
  }
  FBytesWritten += header.size() + deltaPacked.Size + fullPacked.Size;

  TNode node;
  node.Base = delta ? FShadowNo : 0;
  node.DeltaBytes = deltaPacked.Size;
  node.FullBytes = fullPacked.Size;
  node.Depth = full ? 0 : depth;
  FNodes[n] = node;
  // The state in memory follows: only the changed tiles are copied.
  if (same) {
    for (size_t t : changed)
      ForTile(raster, g, t, [&](int y, size_t x0, size_t bytes) {
        std::memcpy(FShadow.ScanLine(y) + x0, raster.ScanLine(y) + x0, bytes);
      });
  } else {
    FShadow = raster;
  }
  FShadowNo = n;
  return true;
}

bool TSnapshotStore::Route(int target, std::vector<int> &steps, bool &fromKey) const {
  // Cheapest way by bytes to read: from the state in memory along changes,
  // or from a whole state and then along changes. Positive steps apply the
  // change of that file; the first step is the whole state when fromKey.
  struct TPrev {
    int From = 0;
    int File = 0; // the file whose change leads here; 0 for a start
  };
  std::map<int, uint64_t> dist;
  std::map<int, TPrev> prev;
  using TItem = std::pair<uint64_t, int>;
  std::priority_queue<TItem, std::vector<TItem>, std::greater<>> queue;
  auto offer = [&](int node, uint64_t d, TPrev p) {
    auto it = dist.find(node);
    if (it != dist.end() && it->second <= d)
      return;
    dist[node] = d;
    prev[node] = p;
    queue.push({d, node});
  };
  if (FShadowNo != 0)
    offer(FShadowNo, 0, {0, 0});
  for (const auto &[n, node] : FNodes)
    if (node.FullBytes != 0 && !node.Broken)
      offer(n, node.FullBytes, {0, -n});
  // Edges: file k joins k and its base.
  std::multimap<int, int> edges;
  for (const auto &[n, node] : FNodes)
    if (node.DeltaBytes != 0 && node.Base != 0 && !node.Broken) {
      edges.insert({n, n});
      edges.insert({node.Base, n});
    }
  while (!queue.empty()) {
    const auto [d, at] = queue.top();
    queue.pop();
    if (d != dist[at])
      continue;
    if (at == target)
      break;
    const auto range = edges.equal_range(at);
    for (auto it = range.first; it != range.second; ++it) {
      const int file = it->second;
      const TNode &node = FNodes.at(file);
      const int other = at == file ? node.Base : file;
      offer(other, d + node.DeltaBytes, {at, file});
    }
  }
  if (!dist.count(target))
    return false;
  steps.clear();
  fromKey = false;
  for (int at = target;;) {
    const TPrev &p = prev.at(at);
    if (p.File > 0) {
      steps.push_back(p.File);
      at = p.From;
      continue;
    }
    if (p.File < 0) {
      steps.push_back(-p.File);
      fromKey = true;
    }
    break;
  }
  std::reverse(steps.begin(), steps.end());
  return true;
}

bool TSnapshotStore::LoadFull(int n) {
  std::vector<uint8_t> bytes, rows;
  TSnapFile f;
  if (!ReadSection(PathOf(n), true, f, bytes))
    return false;
  TBitmap state = Blank(f);
  if (!Decompress(f.Full, f.FullBytes, state.ImageBytes(), rows))
    return false;
  std::memcpy(state.Bits(), rows.data(), rows.size());
  FShadow.AssignMove(std::move(state));
  FShadowNo = n;
  return true;
}

bool TSnapshotStore::ApplyDelta(int n) {
  const TNode &node = FNodes.at(n);
  if (FShadowNo != n && FShadowNo != node.Base)
    return false;
  std::vector<uint8_t> bytes, changes;
  TSnapFile f;
  if (!ReadSection(PathOf(n), false, f, bytes) || f.Base != node.Base)
    return false;
  // Both ends of a change have one size and format.
  const TBitmap probe = Blank(f);
  if (!SameGeometry(probe, FShadow))
    return false;
  const TGeometry g = TilesOf(FShadow);
  const size_t maskBytes = (g.Count() + 7) / 8;
  const unsigned long long content = ZSTD_getFrameContentSize(f.Delta, f.DeltaBytes);
  if (content == ZSTD_CONTENTSIZE_ERROR || content == ZSTD_CONTENTSIZE_UNKNOWN || content < maskBytes ||
      content > maskBytes + FShadow.ImageBytes() ||
      !Decompress(f.Delta, f.DeltaBytes, size_t(content), changes))
    return false;
  // The tiles the mask names must fill the rest exactly.
  size_t need = maskBytes;
  for (size_t t = 0; t < g.Count(); ++t)
    if (changes[t / 8] & (1u << (t % 8)))
      ForTile(FShadow, g, t, [&](int, size_t, size_t b) { need += b; });
  if (need != changes.size())
    return false;
  size_t at = maskBytes;
  for (size_t t = 0; t < g.Count(); ++t) {
    if (!(changes[t / 8] & (1u << (t % 8))))
      continue;
    ForTile(FShadow, g, t, [&](int y, size_t x0, size_t b) {
      uint8_t *row = FShadow.ScanLine(y) + x0;
      for (size_t i = 0; i < b; ++i)
        row[i] ^= changes[at + i];
      at += b;
    });
  }
  FShadowNo = FShadowNo == n ? node.Base : n;
  return true;
}

void TSnapshotStore::CopyShadowTo(TBitmap &raster) const {
  raster.Assign(FShadow);
}

bool TSnapshotStore::Read(int n, TBitmap &raster, std::string &error, bool *inPlace) {
  // A damaged file is left out and the way sought again.
  for (size_t attempt = 0; attempt <= FNodes.size() + 1; ++attempt) {
    std::vector<int> steps;
    bool fromKey = false;
    if (!FNodes.count(n) || !Route(n, steps, fromKey))
      break;
    bool ok = true;
    for (size_t i = 0; ok && i < steps.size(); ++i) {
      const int file = steps[i];
      ok = (i == 0 && fromKey) ? LoadFull(file) : ApplyDelta(file);
      if (!ok)
        FNodes[file].Broken = true;
    }
    if (!ok)
      continue;
    if (inPlace)
      *inPlace = SameGeometry(raster, FShadow);
    if (SameGeometry(raster, FShadow)) {
      // Only rows that differ are written: the raster stays where it is.
      for (int y = 0; y < raster.Height(); ++y)
        if (std::memcmp(raster.ScanLine(y), FShadow.ScanLine(y), raster.RowBytes()) != 0)
          std::memcpy(raster.ScanLine(y), FShadow.ScanLine(y), raster.RowBytes());
    } else {
      CopyShadowTo(raster);
    }
    return true;
  }
  error = "Die Datei \"" + PathOf(n) + "\" kann nicht gelesen werden.";
  return false;
}

void TSnapshotStore::ReleaseMemory() {
  FShadow = TBitmap();
  FShadowNo = 0;
}

} // namespace tessaro
