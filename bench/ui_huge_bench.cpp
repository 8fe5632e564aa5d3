// A 12000 x 8000 24-bit picture (96 megapixels) in a document window whose
// picture area is about 1000 x 800, on the offscreen platform:
//  - BM_ScrollStep: one step of the scroll bars (a wheel notch, in turn
//    down, right, up, left) with the repaint it causes;
//  - BM_RepaintWindow: a repaint of everything the window shows (as after
//    a jump of the scroll bars);
//  - BM_ZoomChange: a change of zoom to the zoom named (from a neighbour
//    in the zoom list) through the frame, with its repaint;
//    (targets of these three: at most 16 ms at 12, 100 and 800 %);
//  - BM_ToolMove: one mouse move of line, rectangle and brush while drawing,
//    sent to the window as the platform would, with the repaint it causes,
//    on the big picture next to a 1000 x 1000 one, at 12, 100 and 800 %
//    (target: the big picture at most 1.5 x the small one);
//  - BM_DragObject: the same for dragging a 300 x 300 floating image.
// The moves stay inside what the small picture shows at each zoom, so both
// pictures draw the same figure.
//
// "ui_huge_bench --responsive" instead runs whole-image commands on the big
// picture and reports how long each took, the longest time the program did
// not handle events (a 5 ms timer's longest gap), how often the picture
// was repainted and the highest progress the status bar showed meanwhile.
#include "document/UndoCache.h"
#include "frame/OptionToolBars.h"
#include "ui_bench_main.h"
#include "ui_objects_fixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace tessaro;

namespace {

constexpr int BigW = 12000, BigH = 8000;

// A shown frame with one document of w x h at a zoom, its picture area
// about 1000 x 800, scrolled to the top-left.
struct THugeWindow : TFrame {
  THugeWindow(int w, int h, int zoom) : TFrame(w, h) {
    if (!Doc)
      return;
    if (QWidget *sub = Doc->parentWidget()) {
      const QSize extra = sub->size() - Doc->ScrollBox->viewport()->size();
      sub->resize(QSize(1000, 800) + extra);
    }
    Frame.Zoom().ZoomTo(*Doc, zoom);
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }
  // A mouse event at a point of the image control.
  void ViewMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    Mouse(Doc->Image, type, pos, button, buttons);
  }
  // The part of the image control the window shows.
  QRect Shown() const {
    const QWidget *vp = Doc->ScrollBox->viewport();
    const QPoint origin = Doc->Image->mapTo(vp, QPoint(0, 0));
    return Doc->Image->rect() & QRect(-origin, vp->size());
  }
};

void Counters(benchmark::State &state, const TImageView &view) {
  state.counters["paints"] = double(view.PaintCount()) / double(std::max<int64_t>(1, state.iterations()));
}

// The window scrolled to the middle of its picture and settled; false (the
// benchmark skipped) without a document.
bool CentreOfPicture(THugeWindow &win, benchmark::State &state) {
  if (!win.Doc) {
    state.SkipWithError("no document");
    return false;
  }
  TImageScrollBox &box = *win.Doc->ScrollBox;
  box.SetScrollPos(box.horizontalScrollBar()->maximum() / 2, box.verticalScrollBar()->maximum() / 2);
  THugeWindow::Settle();
  win.Doc->Image->ResetPaintStats();
  return true;
}

void BM_ScrollStep(benchmark::State &state) {
  const int zoom = int(state.range(0));
  THugeWindow win(BigW, BigH, zoom);
  if (!CentreOfPicture(win, state))
    return;
  TImageScrollBox &box = *win.Doc->ScrollBox;
  const int step = QApplication::wheelScrollLines() * box.verticalScrollBar()->singleStep();
  int i = 0;
  for (auto _ : state) {
    QScrollBar *bar = (i % 2) ? box.horizontalScrollBar() : box.verticalScrollBar();
    bar->setValue(bar->value() + ((i % 4) < 2 ? step : -step));
    QApplication::processEvents();
    ++i;
  }
  Counters(state, *win.Doc->Image);
}

void BM_RepaintWindow(benchmark::State &state) {
  const int zoom = int(state.range(0));
  THugeWindow win(BigW, BigH, zoom);
  if (!CentreOfPicture(win, state))
    return;
  for (auto _ : state) {
    win.Doc->Image->update();
    QApplication::processEvents();
  }
  Counters(state, *win.Doc->Image);
}

// The neighbour in the zoom list the change starts from.
int ZoomFrom(int zoom) {
  return zoom <= 12 ? 15 : zoom >= 800 ? 600 : 110;
}

void BM_ZoomChange(benchmark::State &state) {
  const int zoom = int(state.range(0));
  THugeWindow win(BigW, BigH, zoom);
  if (!win.Doc) {
    state.SkipWithError("no document");
    return;
  }
  win.Doc->Image->ResetPaintStats();
  for (auto _ : state) {
    state.PauseTiming();
    win.Frame.Zoom().ZoomTo(*win.Doc, ZoomFrom(zoom));
    THugeWindow::Settle();
    state.ResumeTiming();
    win.Frame.Zoom().ZoomTo(*win.Doc, zoom);
    QApplication::processEvents();
  }
  state.counters["paints"] = double(win.Doc->Image->PaintCount()) / double(state.iterations()) / 2;
}

// Where the i-th move goes: a figure of about 700 control pixels that turns
// a little each move, or less where the small picture shows less.
QPoint MovePoint(int zoom, int i) {
  const int side = std::min(1000, 1000 * zoom / 100);
  return QPoint(std::min(700, side - 60) + i % 50, std::min(300, side - 45) + i % 37);
}

void BM_ToolMove(benchmark::State &state) {
  const auto tool = TDrawTool(state.range(0));
  const int side = int(state.range(1)), zoom = int(state.range(2));
  THugeWindow win(side == 0 ? BigW : 1000, side == 0 ? BigH : 1000, zoom);
  if (!win.Doc) {
    state.SkipWithError("no document");
    return;
  }
  win.Frame.Tools().ActiveTool = tool;
  win.Frame.Options().ToolBarStdSize.EditStdSize->setText("50");
  const QPoint start(5, 5);
  win.ViewMouse(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
  win.ViewMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  THugeWindow::Settle();
  win.Doc->Image->ResetPaintStats();
  int i = 0;
  for (auto _ : state) {
    win.ViewMouse(QEvent::MouseMove, MovePoint(zoom, i), Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
    ++i;
  }
  Counters(state, *win.Doc->Image);
  win.ViewMouse(QEvent::MouseButtonRelease, MovePoint(zoom, i), Qt::LeftButton, Qt::NoButton);
  THugeWindow::Settle();
  RemoveSnapshots(win.Doc->CacheDir());
}

void BM_DragObject(benchmark::State &state) {
  const int side = int(state.range(0)), zoom = int(state.range(1));
  THugeWindow win(side == 0 ? BigW : 1000, side == 0 ? BigH : 1000, zoom);
  if (!win.Doc) {
    state.SkipWithError("no document");
    return;
  }
  TBitmap object(300, 300, pf24bit);
  for (int y = 0; y < object.Height(); ++y) {
    uint8_t *row = object.ScanLine(y);
    for (size_t x = 0; x < object.RowBytes(); ++x)
      row[x] = uint8_t(x * 3 + y);
  }
  TLUMWinImageEx *image = win.Doc->InsertWinImage(object);
  image->move(20, 20);
  THugeWindow::Settle();
  const QPoint grip(150, 150);
  win.Mouse(image, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
  THugeWindow::Settle();
  win.Doc->Image->ResetPaintStats();
  win.DragToAndFro(state, image, grip);
  Counters(state, *win.Doc->Image);
  win.Mouse(image, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
  THugeWindow::Settle();
}

constexpr int Zooms[] = {12, 100, 800};

void ZoomArgs(benchmark::internal::Benchmark *b) {
  for (int zoom : Zooms)
    b->Args({zoom});
}

// Second argument: 0 the big picture, 1 the 1000 x 1000 one.
void ToolArgs(benchmark::internal::Benchmark *b) {
  for (int tool : {dtLine, dtRoundRect, dtPen})
    for (int zoom : Zooms)
      for (int side : {1, 0})
        b->Args({tool, side, zoom});
}

void DragArgs(benchmark::internal::Benchmark *b) {
  for (int zoom : Zooms)
    for (int side : {1, 0})
      b->Args({side, zoom});
}

} // namespace

BENCHMARK(BM_ScrollStep)->Apply(ZoomArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWindow)->Apply(ZoomArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomChange)->Apply(ZoomArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolMove)->Apply(ToolArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragObject)->Apply(DragArgs)->Unit(benchmark::kMicrosecond);

namespace {

int MeasureResponsiveness() {
  THugeWindow win(BigW, BigH, 12);
  if (!win.Doc)
    return 1;
  QProgressBar *progress = win.Frame.StatusBars().ProgressBar();
  const struct {
    TImageCommand Command;
    const char *Name;
  } commands[] = {{icInvert, "Invertieren"},
                  {icGrayScale, "Graustufen"},
                  {icLighter, "Heller"},
                  {icRotateRight, "Rechts drehen"},
                  {icFlipHor, "Horizontal spiegeln"}};
  for (const auto &c : commands) {
    QElapsedTimer clock, sinceTick;
    qint64 longest = 0;
    int shown = -1;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      longest = std::max(longest, sinceTick.restart());
      if (progress->isVisible())
        shown = std::max(shown, progress->value());
    });
    ticks.start();
    THugeWindow::Settle();
    win.Doc->Image->ResetPaintStats();
    clock.start();
    sinceTick.start();
    win.Doc->ImageCommand(c.Command);
    longest = std::max(longest, sinceTick.elapsed());
    const int64_t took = clock.elapsed();
    ticks.stop();
    std::printf("%-20s %6lld ms, events waited at most %4lld ms, %3d repaints, progress up to %d %%\n",
                c.Name, static_cast<long long>(took), static_cast<long long>(longest),
                win.Doc->Image->PaintCount(), shown);
    RemoveSnapshots(win.Doc->CacheDir());
  }
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "--responsive") == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallQtCoreHooks();
    SetAutoAnswers(true);
    const int result = MeasureResponsiveness();
    RemoveCacheFolder();
    return result;
  }
  return RunUiBenchmarks(argc, argv, [] { RemoveCacheFolder(); });
}
