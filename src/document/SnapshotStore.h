// The snapshot files of one document's undo history, stored compactly. A
// snapshot holds the tiles that changed against the state the store holds
// in memory (the last one written or read), XOR-ed with it and compressed;
// at intervals, after a change of size or format, and when most of the
// picture changed, it holds the whole state instead. XOR works both ways, so
// a state is reached from the one in memory by the shortest chain of
// changes, and from the nearest whole state where that chain is broken.
// Files are never overwritten; a missing or damaged one is routed around.
#pragma once

#include "core/Bitmap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tessaro {

class TSnapshotStore {
public:
  // Every this many snapshots along a chain of changes, one holds the
  // whole state.
  static constexpr int KeyInterval = 24;

  explicit TSnapshotStore(std::string folder) : FFolder(std::move(folder)) {}

  // The file of snapshot n: folder + "/" + n + ".bmp".
  std::string PathOf(int n) const;

  // Writes raster as snapshot n (numbers only grow). False with a German
  // reason when the file cannot be written; the store is unchanged then.
  bool Write(int n, const TBitmap &raster, std::string &error);

  // Brings raster to the state of snapshot n: rows that differ are copied
  // into it in place when size and format agree, otherwise it is replaced.
  // False with a German reason when no readable chain leads there; raster
  // is unchanged then. inPlace tells which of the two happened.
  bool Read(int n, TBitmap &raster, std::string &error, bool *inPlace = nullptr);

  // Bytes of every snapshot file written.
  uint64_t BytesWritten() const { return FBytesWritten; }

  // Forgets the state in memory (the next snapshot holds a whole state).
  void ReleaseMemory();

private:
  struct TNode {
    int Base = 0;            // the snapshot the change is against (0: none)
    uint64_t DeltaBytes = 0; // 0: no change section
    uint64_t FullBytes = 0;  // 0: no whole state
    int Depth = 0;           // changes since the last whole state
    bool Broken = false;
  };
  bool Route(int target, std::vector<int> &steps, bool &fromKey) const;
  bool ApplyDelta(int n);
  bool LoadFull(int n);
  void CopyShadowTo(TBitmap &raster) const;

  std::string FFolder;
  std::map<int, TNode> FNodes;
  TBitmap FShadow; // the state of snapshot FShadowNo
  int FShadowNo = 0;
  uint64_t FBytesWritten = 0;
};

} // namespace tessaro
