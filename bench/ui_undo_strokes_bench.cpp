// A long session: 200 line strokes, each preceded by its undo step, then 20
// undos, on a 6000 x 4000 photo and on a 1000 x 1000 drawing. Reports the
// cache bytes written, the time per stroke step and per undo, and the time
// of the undo that brings back the oldest state.
#include "core/Bitmap.h"
#include "core/Canvas.h"
#include "document/UndoCache.h"

#include "ui_bench_main.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace tessaro;

namespace {

using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A photo: every byte differs from its neighbours (compresses badly). A
// drawing: a few flat areas.
TBitmap Picture(int w, int h, bool photo) {
  TBitmap b(w, h, pf24bit);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    uint8_t *row = b.ScanLine(y);
    for (size_t i = 0; i < b.RowBytes(); ++i) {
      seed = seed * 1103515245u + 12345u;
      row[i] = photo ? uint8_t((i / 3 + y) / 8 + ((seed >> 16) & 15)) : uint8_t(((i / 300) + (y / 200)) * 40);
    }
  }
  return b;
}

void Stroke(TBitmap &b, int k) {
  TCanvas &c = b.Canvas();
  c.Pen.Color = RGB(uint8_t(k * 13), uint8_t(255 - k), uint8_t(k * 7));
  c.Pen.Width = 5;
  const int w = b.Width(), h = b.Height();
  c.MoveTo((k * 97) % w, (k * 61) % h);
  c.LineTo((k * 389 + w / 3) % w, (k * 211 + h / 2) % h);
}

void BM_Session(benchmark::State &state) {
  const bool photo = state.range(0) != 0;
  const int w = photo ? 6000 : 1000, h = photo ? 4000 : 1000;
  constexpr int Strokes = 200, Undos = 20;
  for (auto _ : state) {
    state.PauseTiming();
    TBitmap doc = Picture(w, h, photo);
    auto cache = std::make_unique<TUndoCache>(doc, 950);
    state.ResumeTiming();
    const auto t0 = TClock::now();
    for (int k = 0; k < Strokes; ++k) {
      cache->AddUndoStep("Linie");
      Stroke(doc, k);
    }
    const auto t1 = TClock::now();
    const uint64_t strokeBytes = cache->SnapshotBytes();
    for (int k = 0; k < Undos; ++k)
      cache->Undo();
    const auto t2 = TClock::now();
    const uint64_t undoBytes = cache->SnapshotBytes() - strokeBytes;
    // On to the oldest state, timing its undo alone.
    for (int k = Undos; k < Strokes - 1; ++k)
      cache->Undo();
    const auto t3 = TClock::now();
    cache->Undo();
    const auto t4 = TClock::now();
    cache->Redo();
    const auto t5 = TClock::now();
    state.counters["stroke_MB"] = double(strokeBytes) / 1e6;
    state.counters["undo_MB"] = double(undoBytes) / 1e6;
    state.counters["ms_per_stroke"] = Ms(t1 - t0) / Strokes;
    state.counters["ms_per_undo"] = Ms(t2 - t1) / Undos;
    state.counters["ms_oldest_undo"] = Ms(t4 - t3);
    state.counters["ms_redo"] = Ms(t5 - t4);
    state.PauseTiming();
    cache.reset(); // the document closes: its snapshots go
    state.ResumeTiming();
  }
}

} // namespace

BENCHMARK(BM_Session)->Arg(1)->Arg(0)->ArgNames({"photo"})->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv) {
  return RunUiBenchmarks(argc, argv, [] { RemoveCacheFolder(); });
}
