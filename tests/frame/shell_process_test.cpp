// The program started as a real process: a later start hands its file to
// the running program (a frame in this test process, or a first program
// process), requests that are garbage or cut off, and a socket left behind
// by a program that was killed.
#include "core/BmpFile.h"
#include "core/FileUtil.h"
#include "files/ImageCodecs.h"
#include "document/UndoCache.h"
#include "frame/AppShell.h"
#include "frame/HandOverFile.h"
#include "frame_fixture.h"
#include "platform/SingleInstance.h"

#include "../common/TestUtil.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// Runs the program to its end (at most timeoutMs), letting this process's
// events run meanwhile unless busy is set. The exit code, or -1 when it had
// to be killed.
int RunProgram(const QStringList &args, bool busy = false, const QProcessEnvironment &env = {},
               int timeoutMs = 15000) {
  QProcess p;
  if (!env.isEmpty())
    p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start(TESSARO_PROGRAM, args);
  if (!p.waitForStarted(5000))
    return -1;
  QElapsedTimer t;
  t.start();
  while (!p.waitForFinished(busy ? timeoutMs : 5)) {
    if (busy || t.elapsed() > timeoutMs) {
      p.kill();
      p.waitForFinished(2000);
      return -1;
    }
    QApplication::processEvents();
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Lets events run until done() or timeoutMs.
template <class F> bool WaitFor(F done, int timeoutMs = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs)
      return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// A frame of this process that answers on the socket like a running program
// and notes the requests it gets.
class ShellProcess : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_EQ(Instance.Start(), TSingleInstance::TStart::First);
    Instance.OnRequest = [this](const TShellRequest &r) {
      Kinds.push_back(r.Kind);
      Frame->Shell().ShellRequest(r);
    };
  }
  TSingleInstance Instance;
  std::vector<TShellRequest::TKind> Kinds;
};

TEST_F(ShellProcess, LaterStartWithoutFileRaisesTheFrameAndHandsNothingOver) {
  Frame->showMinimized();
  Flush();
  EXPECT_EQ(RunProgram({}), 0);
  EXPECT_EQ(Kinds, std::vector<TShellRequest::TKind>{TShellRequest::Raise});
  EXPECT_FALSE(fs::exists(HandOverFilePath()));
  EXPECT_FALSE(Frame->isMinimized());
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
  // A missing file is no file to hand over either.
  EXPECT_EQ(RunProgram({"/gibt/es/nicht.bmp"}), 0);
  EXPECT_FALSE(fs::exists(HandOverFilePath()));
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
}

TEST_F(ShellProcess, LaterStartWithFileOpensItInTheRunningFrameAtOnce) {
  TTempDir dir;
  TBitmap picture(7, 5, pf8bit);
  picture.SetPixel(3, 2, clRed);
  ASSERT_TRUE(SaveBmpFile(picture, dir.File("über.bmp")));
  // Relative to the later start's own folder.
  const fs::path old = fs::current_path();
  fs::current_path(dir.Path());
  const int code = RunProgram({"über.bmp"});
  fs::current_path(old);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Kinds, (std::vector<TShellRequest::TKind>{TShellRequest::Raise, TShellRequest::LoadList}));
  // The nudge opened it before the later start ended: no timer tick needed.
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 2u);
  TfrmChild *doc = Frame->DocumentList().Documents()[1];
  EXPECT_EQ(doc->Caption(), "über.bmp");
  EXPECT_EQ(doc->FileName(), dir.File("über.bmp"));
  EXPECT_EQ(doc->ImageType(), pf8bit);
  EXPECT_EQ(doc->Bitmap().GetPixel(3, 2), clRed);
  EXPECT_FALSE(fs::exists(HandOverFilePath()));

  // A name the hand-over file cannot hold travels on the socket.
  ASSERT_TRUE(SaveBmpFile(picture, dir.File("zwei\nzeilen.bmp")));
  EXPECT_EQ(RunProgram({QString::fromStdString(dir.File("zwei\nzeilen.bmp"))}), 0);
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 3u);
  EXPECT_EQ(Frame->DocumentList().Documents()[2]->FileName(), dir.File("zwei\nzeilen.bmp"));

  // Every file of one start goes over, in its order.
  ASSERT_TRUE(SaveBmpFile(picture, dir.File("a.bmp")));
  ASSERT_TRUE(SaveBmpFile(picture, dir.File("b.bmp")));
  EXPECT_EQ(RunProgram({QString::fromStdString(dir.File("a.bmp")), "/gibt/es/nicht.bmp",
                        QString::fromStdString(dir.File("b.bmp"))}),
            0);
  ASSERT_EQ(Frame->DocumentList().Documents().size(), 5u);
  EXPECT_EQ(Frame->DocumentList().Documents()[3]->FileName(), dir.File("a.bmp"));
  EXPECT_EQ(Frame->DocumentList().Documents()[4]->FileName(), dir.File("b.bmp"));
}

// Later starts launched together, as a file manager does for several
// selected files, without a screen of their own (a notice goes to their
// error output only).
std::vector<std::unique_ptr<QProcess>> StartTogether(const std::vector<std::string> &files) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(name);
  std::vector<std::unique_ptr<QProcess>> starts;
  for (const std::string &file : files) {
    starts.push_back(std::make_unique<QProcess>());
    starts.back()->setProcessEnvironment(env);
    starts.back()->start(TESSARO_PROGRAM, {QString::fromStdString(file)});
  }
  return starts;
}

std::vector<std::string> Opened(TfrmMain &frame) {
  std::vector<std::string> names;
  for (TfrmChild *doc : frame.DocumentList().Documents())
    if (doc->FileName().rfind('/', 0) == 0)
      names.push_back(doc->FileName());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ShellProcess, FiveStartsAtTheSameMomentOpenEveryFileExactlyOnce) {
  TTempDir dir;
  std::vector<std::string> files;
  for (int k = 1; k <= 5; ++k) {
    files.push_back(dir.File("f" + std::to_string(k) + ".bmp"));
    ASSERT_TRUE(SaveBmpFile(TBitmap(3 + k, 3), files.back()));
  }
  auto starts = StartTogether(files);
  ASSERT_TRUE(WaitFor(
      [&] {
        return std::all_of(starts.begin(), starts.end(),
                           [](const auto &p) { return p->state() == QProcess::NotRunning; });
      },
      20000));
  for (const auto &p : starts) {
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(p->readAllStandardError().isEmpty());
  }
  // A request that came while files were opening is served right after.
  ASSERT_TRUE(WaitFor([&] { return Opened(*Frame).size() >= 5; }, 5000));
  for (int i = 0; i < 10; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(Opened(*Frame), files);
  EXPECT_FALSE(fs::exists(HandOverFilePath()));
}

// A later start named a folder or a broken link says so, as the first start
// does, instead of ending without a word.
TEST_F(ShellProcess, LaterStartNamesWhatIsNoFile) {
  TTempDir dir;
  fs::create_directories(dir.File("Ordner"));
  fs::create_symlink(dir.File("fehlt.bmp"), dir.File("kaputt.bmp"));
  auto starts = StartTogether({dir.File("Ordner"), dir.File("kaputt.bmp")});
  const char *reasons[] = {"Das ist ein Ordner, keine Bilddatei.",
                           "Die Verknüpfung zeigt auf keine vorhandene Datei."};
  for (size_t i = 0; i < starts.size(); ++i) {
    QProcess &p = *starts[i];
    ASSERT_TRUE(WaitFor([&] { return p.state() == QProcess::NotRunning; }));
    EXPECT_EQ(p.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(said.contains(QString::fromUtf8(reasons[i]))) << said.toStdString();
  }
  EXPECT_TRUE(Opened(*Frame).empty());
}

TEST_F(ShellProcess, LaterStartsWhileTheProgramHangsTellTheUserAndTheirFilesOpenLater) {
  TTempDir dir;
  const std::vector<std::string> files{dir.File("erste.bmp"), dir.File("zweite.bmp")};
  for (const std::string &f : files)
    ASSERT_TRUE(SaveBmpFile(TBitmap(3, 3), f));
  // This process runs no events meanwhile: it hangs as far as the later
  // starts can tell. Each waits about 2 s, says so and ends.
  QElapsedTimer took;
  took.start();
  auto starts = StartTogether(files);
  for (size_t i = 0; i < starts.size(); ++i) {
    QProcess &p = *starts[i];
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(said.contains("Tessaro reagiert gerade nicht.")) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromStdString(files[i]))) << said.toStdString();
  }
  EXPECT_GE(took.elapsed(), 1500);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadHandOverFile(HandOverFilePath(), lines));
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, files);
  // Once it runs again, both open, each once.
  ASSERT_TRUE(WaitFor([&] { return Opened(*Frame).size() >= 2; }));
  for (int i = 0; i < 10; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(Opened(*Frame), files);
  EXPECT_FALSE(fs::exists(HandOverFilePath()));
}

TEST_F(ShellProcess, SocketIsTheUsersAloneAndSurvivesGarbage) {
  struct stat st {};
  ASSERT_EQ(lstat(Instance.Path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
  ASSERT_EQ(lstat(fs::path(Instance.Path()).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 3), dir.File("a.bmp")));
  auto sendRaw = [&](const std::string &bytes) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, Instance.Path().c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    close(fd);
  };
  sendRaw("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
  sendRaw(std::string(5000, '\xff'));
  std::string cut = ShellRequestBytes({TShellRequest::Execute, {dir.File("a.bmp")}});
  cut.resize(cut.size() - 3);
  sendRaw(cut);
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(Kinds.empty());
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
  // A whole request still works afterwards.
  bool answered = false;
  std::thread client([&] {
    answered = TSingleInstance::Send(Instance.Path(), {{TShellRequest::Execute, {dir.File("a.bmp")}}}, 5000);
  });
  ASSERT_TRUE(WaitFor([&] { return Kinds.size() == 1; }));
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  client.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 2u);
}

// A first program of its own, in fresh temporary and XDG folders.
class ProgramProcess : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char *sub : {"tmp", "config", "data"})
      fs::create_directories(Home.Path() / sub);
    Env = QProcessEnvironment::systemEnvironment();
    Env.insert("TMPDIR", QString::fromStdString((Home.Path() / "tmp").string()));
    Env.insert("XDG_CONFIG_HOME", QString::fromStdString((Home.Path() / "config").string()));
    Env.insert("XDG_DATA_HOME", QString::fromStdString((Home.Path() / "data").string()));
    Env.insert("QT_QPA_PLATFORM", "offscreen");
    Private = Home.Path() / "tmp" / ("tessaro-" + std::to_string(getuid()));
    Socket = (Private / "Tessaro.socket").string();
  }
  void TearDown() override {
    for (auto &p : Programs) {
      p->kill();
      p->waitForFinished(5000);
    }
  }
  QProcess &Start(const QStringList &args = {}) {
    Programs.push_back(std::make_unique<QProcess>());
    QProcess &p = *Programs.back();
    p.setProcessEnvironment(Env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(TESSARO_PROGRAM, args);
    p.waitForStarted(5000);
    return p;
  }
  bool WaitReachable(int timeoutMs = 15000) {
    return WaitFor([&] { return TSingleInstance::Reachable(Socket); }, timeoutMs);
  }

  TTempDir Home;
  QProcessEnvironment Env;
  fs::path Private;
  std::string Socket;
  std::vector<std::unique_ptr<QProcess>> Programs;
};

TEST_F(ProgramProcess, OpenRequestReachesARealProgramAndAKilledOneIsReplaced) {
  QProcess &first = Start();
  ASSERT_TRUE(WaitReachable());
  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 3), dir.File("a.bmp")));
  // The open request: its document gets the next cache folder (101; the
  // untitled start document has 100).
  const fs::path cache = Private / "Tessaro";
  EXPECT_TRUE(TSingleInstance::Send(Socket, {{TShellRequest::Execute, {dir.File("a.bmp")}}}, 10000));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(cache / "101"); }));

  // Killed, it leaves its socket and cache folder behind.
  first.kill();
  first.waitForFinished(5000);
  EXPECT_TRUE(fs::exists(fs::symlink_status(Socket)));
  EXPECT_FALSE(TSingleInstance::Reachable(Socket));
  ASSERT_TRUE(fs::exists(cache / "101"));
  // A file handed over that it never took.
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 3), dir.File("b.bmp")));
  ASSERT_TRUE(WriteHandOverFile((cache / "LoadList.txt").string(), dir.File("b.bmp")));

  // The next start takes the socket over instead of handing over to nobody,
  // and the old cache goes before its own first document; the file the old
  // run never took opens in the new one (its cache folder is 101).
  QProcess &next = Start();
  ASSERT_TRUE(WaitReachable());
  EXPECT_EQ(next.state(), QProcess::Running);
  const auto previousGone = [&] {
    for (const auto &e : fs::directory_iterator(Private))
      if (e.path().filename().string().rfind("Tessaro.previous-", 0) == 0)
        return false;
    return true;
  };
  EXPECT_TRUE(WaitFor([&] { return previousGone() && fs::exists(cache / "100"); }));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(cache / "101") && !fs::exists(cache / "LoadList.txt"); }));

  // A later start with a file hands it over to the new program.
  QProcess &later = Start({QString::fromStdString(dir.File("a.bmp"))});
  EXPECT_TRUE(later.waitForFinished(10000));
  EXPECT_EQ(later.exitCode(), 0);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(cache / "102"); }));
  EXPECT_FALSE(fs::exists(cache / "LoadList.txt"));
}

} // namespace
// What a start loads: neither the libraries of the modern formats nor a
// network library; the formats' module comes with the first such picture.
TEST_F(ProgramProcess, AStartLoadsNoCodecOrNetworkLibraryUntilAPictureNeedsOne) {
  QProcess &program = Start();
  ASSERT_TRUE(WaitReachable());
  const auto mapped = [&] {
    std::ifstream maps("/proc/" + std::to_string(program.processId()) + "/maps");
    return std::string(std::istreambuf_iterator<char>(maps), {});
  };
  const std::string atStart = mapped();
  // (libwebp itself comes with libtiff, which can hold WebP-compressed strips.)
  for (const char *library : {"libwebpdemux", "libavif", "libjxl", "libheif", "libtessaro_codecs", "libQt6Network"})
    EXPECT_EQ(atStart.find(library), std::string::npos) << library;

  TTempDir dir;
  TBitmap picture(4, 3, pf24bit);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(EncodeWebp(picture, 90, true, bytes, error)) << error;
  const std::string file = dir.File("bild.webp");
  ASSERT_TRUE(WriteFileAtomically(file, bytes.data(), bytes.size()));
  EXPECT_TRUE(TSingleInstance::Send(Socket, {{TShellRequest::Execute, {file}}}, 10000));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(Private / "Tessaro" / "101"); }));
  EXPECT_NE(mapped().find("libtessaro_codecs"), std::string::npos);
}

} // namespace tessaro::test
