// The program entry. A start while the program runs hands its file to the
// running program and ends; the first start moves aside what a crashed run
// left, shows the splash screen, builds the frame and runs the event loop.
#include "core/HeapPolicy.h"
#include "frame/AppShell.h"
#include "frame/CrashRecovery.h"
#include "frame/DesktopPalette.h"
#include "frame/DocumentList.h"
#include "frame/FileCommands.h"
#include "frame/FrameShell.h"
#include "frame/PicturePreload.h"
#include "frame/UnMain.h"
#include "frame/UnSplashScreen.h"
#include "platform/Accessibility.h"
#include "platform/FileAssociations.h"
#include "platform/FirstPaint.h"
#include "platform/FrameStyle.h"
#include "platform/HelpJump.h"
#include "platform/MessageDlg.h"
#include "platform/ProgramIcon.h"
#include "platform/QtHooks.h"
#include "platform/SingleInstance.h"
#include "platform/StandardGlyphs.h"
#include "platform/StartTrace.h"
#include "text/QtTextRasterizer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a later start tells the user when the running program did not take
// its file: on the error output, and in a box where there is a screen.
void TellLaterStart(int &argc, char **argv, const std::string &notice) {
  using namespace tessaro;
  if (notice.empty())
    return;
  std::string plain = notice;
  std::replace(plain.begin(), plain.end(), '\r', '\n');
  std::fprintf(stderr, "%s\n", plain.c_str());
  std::fflush(stderr);
  const auto has = [](const char *name) {
    const char *value = std::getenv(name);
    return value && *value;
  };
  if (QCoreApplication::instance()) {
    MessageDlg(notice, mtInformation, mbOK);
    return;
  }
  if (!has("DISPLAY") && !has("WAYLAND_DISPLAY") && !has("QT_QPA_PLATFORM"))
    return;
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Tessaro");
  MessageDlg(notice, mtInformation, mbOK);
}

} // namespace

int main(int argc, char **argv) {
  using namespace tessaro;
  StartTraceMark("main");
  ReturnFreedMemoryPromptly();
  const std::vector<std::string> arguments(argv, argv + argc);
  // A later start needs no window system: it only talks to the running
  // program over its socket.
  const std::string socketPath = TSingleInstance::SocketPath();
  if (TSingleInstance::Reachable(socketPath)) {
    TellLaterStart(argc, argv, HandOverToRunningProgram(socketPath, arguments));
    return 0;
  }
  // The command line's picture is read while Qt starts and the window is
  // built.
  TPicturePreload preload;
  if (arguments.size() > 1)
    preload.Start(arguments[1]);

  QApplication app(argc, argv);
  QApplication::setStyle(new TFrameStyle); // the application owns it
  StartTraceMark("Qt application");
  QApplication::setApplicationName("Tessaro");
  QApplication::setApplicationDisplayName("Tessaro");
  QApplication::setDesktopFileName("tessaro");
  InstallAccessibility();
  LoadShellResources();
  // The desktop's palette and font as Qt found them; a dark desktop that Qt
  // cannot ask is read from its GTK settings.
  FollowDesktopColorScheme();
  // The desktop's theme may draw the program's icon its own way; without
  // a theme of its own (hicolor) the icon there is the one the program
  // installed, the same picture as its own.
  const QIcon ownIcon = ProgramIcon();
  QApplication::setWindowIcon(DesktopHasIconTheme() ? QIcon::fromTheme("tessaro", ownIcon) : ownIcon);
  StartTraceMark("accessibility, resources, palette, icon");

  // Two starts at the same moment: the one that does not get to listen hands
  // over like any later start.
  TSingleInstance instance;
  // Requests of later starts wait until the frame is there to take them.
  instance.HoldRequests(true);
  const TSingleInstance::TStart role = instance.Start(socketPath);
  if (role == TSingleInstance::TStart::Running) {
    TellLaterStart(argc, argv, HandOverToRunningProgram(socketPath, arguments));
    return 0;
  }
  RouteShellRequests(instance);
  StartTraceMark("single-instance socket");

  // What a crashed run left goes aside before any document exists. Without
  // the socket another program may be running: its folders stay untouched.
  TCrashRecovery recovery;
  if (role == TSingleInstance::TStart::First)
    recovery.TakeOverPreviousRun();
  StartTraceMark("crash recovery");

  // The splash screen paints before anything else takes time.
  auto *splash = new TfrmSplashScreen; // deletes itself when closed
  splash->show();
  QApplication::processEvents();
  StartTraceMark("splash screen");

  // The program speaks German: Qt's own dialogs (colours, files) and the
  // window menus of the documents too.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::German), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  InstallQtCoreHooks();
  InstallQtTextRasterizer();
  // Installed, the help pages lie beside the program's other files (where
  // they may be updated); otherwise those built into the program serve.
  const QString installedHelp =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tessaro/help/TESSARO.HLP");
  SetApplicationHelpFile(
      QFileInfo::exists(HelpContentsFileOf(installedHelp)) ? installedHelp : QString(":/help/TESSARO.HLP"));
  StartTraceMark("translations, hooks, help file");

  TfrmMain frame;
  StartTraceMark("frame built");
  frame.Shell().CommandLine = QApplication::arguments();
  frame.Shell().RawCommandLine = arguments;
  frame.Files().Preload = &preload;
  if (role == TSingleInstance::TStart::First) {
    frame.Shell().Recovery = &recovery;
    recovery.Watch(frame.DocumentList());
  }
  // A logout or kill ends the program with its pictures kept for the next
  // start instead of losing them.
  if (role == TSingleInstance::TStart::First)
    RescueOnExitSignals(&recovery, &instance);
  frame.winId();
  frame.show();
  // The first paint ends the start-up trace (before the work that waits for
  // it: the later watch of a window runs first).
  AfterFirstPaint(frame.windowHandle(), [] {
    StartTraceMark("first paint");
    StartTraceFinish();
  });
  StartTraceMark("frame shown (documents opened)");
  instance.HoldRequests(false);
  if (const std::string notice = NoPrivateFolderNotice(); !notice.empty())
    QTimer::singleShot(0, &frame, [notice] { MessageDlg(notice, mtWarning, mbOK); });
  return app.exec();
}
