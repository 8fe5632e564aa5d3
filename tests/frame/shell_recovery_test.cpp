// Unsaved pictures survive a crash: a program process with unsaved
// documents is killed, and the next start gives them back pixel for pixel.
#include "core/BmpFile.h"
#include "core/TempFolder.h"
#include "document/UnNewImage.h"
#include "frame/AppShell.h"
#include "frame/CrashRecovery.h"
#include "frame_fixture.h"
#include "platform/SingleInstance.h"

#include "../common/TestUtil.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// The strokes of the unsaved pictures.
void Paint(TBitmap &b, int seed) {
  for (int y = 0; y < b.Height(); y += 3)
    for (int x = (y + seed) % 5; x < b.Width(); x += 7)
      b.SetPixel(x, y, RGB(uint8_t(x * 3 + seed), uint8_t(y * 5), uint8_t(seed * 40)));
  b.Changed();
}

std::vector<uint8_t> Bytes(const TBitmap &b) {
  return std::vector<uint8_t>(b.Bits(), b.Bits() + b.ImageBytes());
}

// TMPDIR for the time of a scope.
class TTempDirEnv {
public:
  explicit TTempDirEnv(const std::string &dir) : FOld(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TTempDirEnv() { setenv("TMPDIR", FOld.c_str(), 1); }

private:
  std::string FOld;
};

// Starts this test program as a child that runs only the test filter, with
// envName naming folder, and waits until it says "BEREIT". Returns what it
// printed so far.
QByteArray StartChildUntilReady(QProcess &child, const char *envName, const fs::path &folder,
                                const char *filter) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(envName, QString::fromStdString(folder.string()));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  QByteArray out;
  if (!child.waitForStarted(5000))
    return out;
  QElapsedTimer t;
  t.start();
  while (!out.contains("BEREIT") && t.elapsed() < 30000 && child.state() == QProcess::Running) {
    child.waitForReadyRead(100);
    out += child.readAllStandardOutput();
  }
  return out;
}

// Run only as the child of the test below: a program with two unsaved
// pictures and one untouched, which says so once their snapshots are
// written and then waits to be killed.
TEST(ShellRecoveryChild, KeepsUnsavedPicturesUntilKilled) {
  const char *dir = std::getenv("TESSARO_RECOVERY_TMPDIR");
  if (!dir)
    GTEST_SKIP() << "runs as the child of ShellRecovery.KilledProgramGivesBackItsUnsavedPictures";
  setenv("TMPDIR", dir, 1);
  TCrashRecovery recovery;
  recovery.TakeOverPreviousRun();
  TfrmMain frame;
  frame.Shell().Recovery = &recovery;
  recovery.Watch(frame.DocumentList(), 100);
  frame.show();
  Flush();
  TfrmChild *first = frame.DocumentList().Documents().at(0);
  ASSERT_TRUE(first->AddUndoStep("Linie"));
  Paint(first->Bitmap(), 1);
  TfrmChild *second = frame.DocumentList().CreateNewImage(30, 20, pf4bit, clYellow);
  ASSERT_TRUE(second->AddUndoStep("Linie"));
  Paint(second->Bitmap(), 2);
  frame.DocumentList().CreateNewImage(10, 10, pf24bit, clWhite); // untouched
  QElapsedTimer t;
  t.start();
  while (TCrashRecovery::ReadState(TCrashRecovery::RecoveryFolder()).size() < 2 && t.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  std::printf("BEREIT\n");
  std::fflush(stdout);
  while (t.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(ShellRecovery, KilledProgramGivesBackItsUnsavedPictures) {
  TTempDir tmp;
  QProcess child;
  const QByteArray out = StartChildUntilReady(child, "TESSARO_RECOVERY_TMPDIR", tmp.Path(),
                                              "ShellRecoveryChild.KeepsUnsavedPicturesUntilKilled");
  child.kill();
  child.waitForFinished(5000);
  ASSERT_TRUE(out.contains("BEREIT")) << out.toStdString();

  TTempDirEnv scope(tmp.Path().string());
  TCrashRecovery recovery;
  ASSERT_TRUE(recovery.TakeOverPreviousRun());
  ASSERT_EQ(recovery.Recoverable().size(), 2u);
  // Moved aside before any document of the new run exists.
  EXPECT_FALSE(fs::exists(CacheRootFolder()));
  EXPECT_FALSE(fs::exists(TCrashRecovery::RecoveryFolder()));

  ClearShownMessages();
  QueueAnswer(mrYes);
  {
    TfrmMain frame;
    frame.Shell().Recovery = &recovery;
    frame.show();
    Flush();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Type, mtConfirmation);
    EXPECT_TRUE(ShownMessages()[0].Text.contains("Neu 1.bmp"));
    EXPECT_TRUE(ShownMessages()[0].Text.contains("Neu 2.bmp"));
    EXPECT_FALSE(ShownMessages()[0].Text.contains("Neu 3.bmp"));
    ASSERT_EQ(frame.DocumentList().Documents().size(), 2u); // no untitled document besides
    TfrmChild *first = frame.DocumentList().Documents()[0];
    TfrmChild *second = frame.DocumentList().Documents()[1];
    TBitmap expected1(400, 300, pf24bit);
    Paint(expected1, 1);
    TBitmap expected2(30, 20, pf4bit);
    TfrmNewImage::PaintNewRaster(expected2, 30, 20, pf4bit, clYellow);
    Paint(expected2, 2);
    EXPECT_EQ(first->Caption(), "Neu 1.bmp");
    EXPECT_EQ(first->FileName(), "Neu 1.bmp");
    EXPECT_TRUE(first->Modified());
    EXPECT_EQ(Bytes(first->Bitmap()), Bytes(expected1));
    EXPECT_EQ(second->Caption(), "Neu 2.bmp");
    EXPECT_EQ(second->ImageType(), pf4bit);
    EXPECT_EQ(second->Bitmap().PixelFormat(), pf4bit);
    EXPECT_EQ(second->PaperColor(), clYellow);
    EXPECT_TRUE(second->Modified());
    EXPECT_EQ(Bytes(second->Bitmap()), Bytes(expected2));
    EXPECT_EQ(frame.DocumentList().NewImageNo, 3);
    // The new run's cache started empty and holds only its own documents.
    std::vector<std::string> folders;
    for (const auto &e : fs::directory_iterator(CacheRootFolder()))
      folders.push_back(e.path().filename().string());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"100", "101"}));
    for (const auto &e : fs::directory_iterator(PrivateTempFolder()))
      EXPECT_EQ(e.path().filename().string().rfind("Tessaro.previous-", 0), std::string::npos) << e.path();
    QueueAnswer(mrNo); // each unsaved picture asks once more at the end
    QueueAnswer(mrNo);
    frame.close();
  }
  EXPECT_FALSE(fs::exists(CacheRootFolder()));
}

// Run only as the child of the test below: the first program with one
// unsaved picture whose recovery copy is not due for a long time, ended by
// a signal.
TEST(ShellRecoveryChild, EndsOnASignal) {
  const char *dir = std::getenv("TESSARO_SIGNAL_TMPDIR");
  if (!dir)
    GTEST_SKIP() << "runs as the child of ShellRecovery.SignalsWriteRecoveryCopiesAndRemoveTheCache";
  setenv("TMPDIR", dir, 1);
  TSingleInstance instance;
  ASSERT_EQ(instance.Start(), TSingleInstance::TStart::First);
  TCrashRecovery recovery;
  recovery.TakeOverPreviousRun();
  TfrmMain frame;
  frame.Shell().Recovery = &recovery;
  recovery.Watch(frame.DocumentList(), 600000);
  RescueOnExitSignals(&recovery, &instance);
  frame.show();
  Flush();
  TfrmChild *doc = frame.DocumentList().Documents().at(0);
  ASSERT_TRUE(doc->AddUndoStep("Linie"));
  Paint(doc->Bitmap(), 3);
  QElapsedTimer t;
  t.start();
  std::printf("BEREIT\n");
  std::fflush(stdout);
  while (t.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(ShellRecovery, SignalsWriteRecoveryCopiesAndRemoveTheCache) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    TTempDir tmp;
    QProcess child;
    const QByteArray out =
        StartChildUntilReady(child, "TESSARO_SIGNAL_TMPDIR", tmp.Path(), "ShellRecoveryChild.EndsOnASignal");
    ASSERT_TRUE(out.contains("BEREIT")) << out.toStdString();
    TTempDirEnv scope(tmp.Path().string());
    ASSERT_TRUE(fs::exists(CacheRootFolder() + "/100/1.bmp"));
    kill(pid_t(child.processId()), signal);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 128 + signal);
    // No undo snapshot or socket is left; the picture is.
    EXPECT_FALSE(fs::exists(CacheRootFolder()));
    EXPECT_FALSE(fs::exists(TSingleInstance::SocketPath()));
    TCrashRecovery recovery;
    ASSERT_TRUE(recovery.TakeOverPreviousRun());
    ASSERT_EQ(recovery.Recoverable().size(), 1u);
    TBitmap expected(400, 300, pf24bit);
    Paint(expected, 3);
    TBitmap kept;
    ASSERT_TRUE(LoadBmpFile(recovery.Recoverable()[0].Snapshot, kept));
    EXPECT_EQ(Bytes(kept), Bytes(expected));
    recovery.RemovePrevious();
  }
}

using ShellRecoveryWriter = FrameTest;

TEST_F(ShellRecoveryWriter, SnapshotsFollowChangesSavesAndClosedDocuments) {
  TCrashRecovery recovery;
  recovery.Watch(Frame->DocumentList(), 0);
  const std::string folder = TCrashRecovery::RecoveryFolder();
  TfrmChild *doc = First();
  // Unmodified: nothing to keep.
  recovery.WritePending();
  EXPECT_TRUE(TCrashRecovery::ReadState(folder).empty());
  ASSERT_TRUE(doc->AddUndoStep("Linie"));
  Paint(doc->Bitmap(), 3);
  // Not while a figure is being drawn.
  doc->Engine().FDrawing = true;
  recovery.WritePending();
  EXPECT_TRUE(TCrashRecovery::ReadState(folder).empty());
  doc->Engine().FDrawing = false;
  recovery.WritePending();
  std::vector<TCrashRecovery::TRecoverable> state = TCrashRecovery::ReadState(folder);
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0].Caption, "Neu 1.bmp");
  TBitmap written;
  ASSERT_TRUE(LoadBmpFile(state[0].Snapshot, written));
  EXPECT_EQ(Bytes(written), Bytes(doc->Bitmap()));
  // The undo history's numbering is untouched: one snapshot, number 1.
  EXPECT_EQ(doc->Undo().UndoFileNo(), 2);

  // Saved, the file holds it: the snapshot goes.
  TTempDir dir;
  Frame->Files().SaveDialogHook = [&](std::string &name) {
    name = dir.File("gesichert.bmp");
    return true;
  };
  ASSERT_TRUE(Frame->Files().SaveDocument(*doc, doc->FileName(), true));
  recovery.WritePending();
  EXPECT_TRUE(TCrashRecovery::ReadState(folder).empty());
  EXPECT_FALSE(fs::exists(state[0].Snapshot));
  // Changed again, then closed without saving: its snapshot goes with it.
  ASSERT_TRUE(doc->AddUndoStep("Linie"));
  Paint(doc->Bitmap(), 4);
  recovery.WritePending();
  ASSERT_EQ(TCrashRecovery::ReadState(folder).size(), 1u);
  EXPECT_EQ(TCrashRecovery::ReadState(folder)[0].FileName, dir.File("gesichert.bmp"));
  QueueAnswer(mrNo);
  ASSERT_TRUE(CloseDocument(doc));
  recovery.WritePending();
  EXPECT_TRUE(TCrashRecovery::ReadState(folder).empty());
  recovery.Finish();
  EXPECT_FALSE(fs::exists(folder));
}

// A line, a rectangle or an ellipse leaves its press point behind in the
// point list: that is no figure in progress, and the drawing is kept. The
// clicked points of a polyline are one until the double click ends it.
TEST_F(ShellRecoveryWriter, DrawingsAreKeptOnceTheirFigureIsDone) {
  TCrashRecovery recovery;
  recovery.Watch(Frame->DocumentList(), 0);
  const std::string folder = TCrashRecovery::RecoveryFolder();
  TfrmChild *doc = First();
  const auto written = [&] {
    recovery.WritePending();
    const std::vector<TCrashRecovery::TRecoverable> state = TCrashRecovery::ReadState(folder);
    TBitmap kept;
    return state.size() == 1 && LoadBmpFile(state[0].Snapshot, kept) && Bytes(kept) == Bytes(doc->Bitmap());
  };
  Frame->Tools().TBLineClick();
  SendMouse(*doc, QEvent::MouseButtonPress, {10, 10});
  SendMouse(*doc, QEvent::MouseMove, {60, 40});
  SendMouse(*doc, QEvent::MouseButtonRelease, {60, 40});
  ASSERT_FALSE(doc->Engine().FPoints.empty());
  EXPECT_TRUE(written());

  Frame->Tools().ppMnuPolyLineClick();
  SendClick(*doc, {20, 50});
  SendClick(*doc, {90, 60});
  EXPECT_FALSE(written());
  SendClick(*doc, {50, 90});
  SendMouse(*doc, QEvent::MouseButtonPress, {50, 90}, false);
  SendMouse(*doc, QEvent::MouseButtonDblClick, {50, 90});
  SendMouse(*doc, QEvent::MouseButtonRelease, {50, 90});
  EXPECT_TRUE(doc->Engine().FPoints.empty());
  EXPECT_TRUE(written());
  recovery.Finish();
}

TEST_F(ShellRecoveryWriter, ACopyThatCannotBeWrittenIsReportedOnce) {
  TCrashRecovery recovery;
  recovery.Watch(Frame->DocumentList(), 0);
  // Something else lies where the recovery copies go.
  const std::string folder = TCrashRecovery::RecoveryFolder();
  fs::remove_all(folder);
  std::ofstream(folder) << "kein Ordner";
  TfrmChild *doc = First();
  ClearShownMessages();
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(doc->AddUndoStep("Linie"));
    Paint(doc->Bitmap(), k);
    recovery.WritePending();
  }
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Type, mtWarning);
  EXPECT_TRUE(ShownMessages()[0].Text.startsWith(
      "Die Sicherungskopie des ungespeicherten Bildes \"Neu 1.bmp\" kann nicht geschrieben werden."))
      << ShownMessages()[0].Text.toStdString();
  fs::remove(folder);
  recovery.Finish();
}

TEST(ShellRecoveryOffer, DeclinedOrBrokenStatesLeaveNothingBehind) {
  TTempDir tmp;
  TTempDirEnv scope(tmp.Path().string());
  const std::string temp = PrivateTempFolder();
  // A crashed run's folders: one good picture, and lines that are garbage.
  fs::create_directories(CacheRootFolder() + "/100");
  const std::string folder = TCrashRecovery::RecoveryFolder();
  fs::create_directories(folder);
  ASSERT_TRUE(SaveBmpFile(TBitmap(4, 4), folder + "/100.bmp"));
  TCrashRecovery::TRecoverable r;
  r.Caption = "Foto.png";
  r.FileName = "/bilder/Foto.png";
  std::string state = TCrashRecovery::StateText({{100, r}, {101, r}});
  state += "kaputt\n1\t2\n-4\t24\t0\tx\ty\n100\t99\t0\tx\ty\n";
  std::ofstream(folder + "/state", std::ios::binary) << state;
  TCrashRecovery recovery;
  ASSERT_TRUE(recovery.TakeOverPreviousRun());
  ASSERT_EQ(recovery.Recoverable().size(), 1u); // 101 has no picture
  EXPECT_EQ(recovery.Recoverable()[0].FileName, "/bilder/Foto.png");
  ClearShownMessages();
  QueueAnswer(mrNo);
  {
    TfrmMain frame;
    EXPECT_EQ(recovery.Offer(frame.DocumentList()), 0);
    EXPECT_TRUE(frame.DocumentList().Documents().empty());
    frame.RemoveCacheHook = [] {};
  }
  EXPECT_EQ(ShownMessages().size(), 1u);
  for (const auto &e : fs::directory_iterator(temp))
    EXPECT_EQ(e.path().filename().string().rfind("Tessaro.previous-", 0), std::string::npos) << e.path();
  RemoveCacheFolder();
  // Nothing left: nothing to take over.
  TCrashRecovery again;
  EXPECT_FALSE(again.TakeOverPreviousRun());
}

} // namespace
} // namespace tessaro::test
