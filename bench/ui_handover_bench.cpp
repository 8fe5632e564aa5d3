// Five later starts at the same moment, as a file manager does for five
// selected files, against a running frame in this process: the time until
// every start has ended and until all five files are open, and how many of
// the five opened (the goal: every one, exactly once).
#include "core/BmpFile.h"
#include "document/UnChild.h"
#include "frame/AppShell.h"
#include "frame/DocumentList.h"
#include "frame/DrawToolBar.h"
#include "frame/FileCommands.h"
#include "frame/FrameColors.h"
#include "frame/FrameMenus.h"
#include "frame/FrameShell.h"
#include "frame/FrameWidgets.h"
#include "frame/ImageToolBars.h"
#include "frame/OptionBars.h"
#include "frame/StandardBar.h"
#include "frame/StatusBars.h"
#include "frame/TextBars.h"
#include "frame/UnMain.h"
#include "frame/WinImageBars.h"
#include "frame/ZoomBox.h"
#include "platform/SingleInstance.h"

#include "ui_bench_main.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

void BM_FiveStartsAtOnce(benchmark::State &state) {
  const fs::path folder = fs::path(std::getenv("TMPDIR")) / "bilder";
  fs::create_directories(folder);
  std::vector<std::string> files;
  for (int k = 1; k <= 5; ++k) {
    files.push_back((folder / ("f" + std::to_string(k) + ".bmp")).string());
    SaveBmpFile(TBitmap(64, 48), files.back());
  }
  TSingleInstance instance;
  if (instance.Start() != TSingleInstance::TStart::First) {
    state.SkipWithError("no socket of our own");
    return;
  }
  RouteShellRequests(instance);
  // The later starts need no screen.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(name);
  for (auto _ : state) {
    auto frame = std::make_unique<TfrmMain>();
    frame->show();
    QApplication::processEvents();
    const auto opened = [&] {
      const std::vector<TfrmChild *> docs = frame->DocumentList().Documents();
      return std::count_if(docs.begin(), docs.end(),
                           [](TfrmChild *doc) { return doc->FileName().rfind('/', 0) == 0; });
    };
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<QProcess>> starts;
    for (const std::string &file : files) {
      starts.push_back(std::make_unique<QProcess>());
      starts.back()->setProcessEnvironment(env);
      starts.back()->start(TESSARO_PROGRAM, {QString::fromStdString(file)});
    }
    double endedMs = 0;
    while (t.elapsed() < 20000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      const bool ended = std::all_of(starts.begin(), starts.end(),
                                     [](const auto &p) { return p->state() == QProcess::NotRunning; });
      if (ended && endedMs == 0)
        endedMs = double(t.nsecsElapsed()) / 1e6;
      if (ended && opened() >= 5)
        break;
    }
    state.counters["ms_all_starts_ended"] = endedMs;
    state.counters["ms_all_files_open"] = double(t.nsecsElapsed()) / 1e6;
    state.counters["files_open"] = double(opened());
    frame->RemoveCacheHook = [] {};
    for (TfrmChild *doc : frame->DocumentList().Documents())
      doc->SetCloseAgreed();
    frame.reset();
  }
}

} // namespace

BENCHMARK(BM_FiveStartsAtOnce)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) {
  // A private temporary folder of the bench's own: its socket and hand-over
  // file are no running program's.
  char home[] = "/tmp/tessaro-handover-bench-XXXXXX";
  if (!mkdtemp(home))
    return 1;
  setenv("TMPDIR", home, 1);
  const int result = RunUiBenchmarks(argc, argv, [] { RemoveCacheFolder(); });
  fs::remove_all(home);
  return result;
}
