// The frame's side of the application shell: the steps of its creation that
// belong to the program's life (file class, timers), the hand-over file and
// the open requests of later starts, the clipboard and marking buttons of
// the display timer, and the options.
#include "frame/FrameShell.h"

#include "document/UnChild.h"
#include "frame/AppShell.h"
#include "frame/CrashRecovery.h"
#include "frame/DocumentList.h"
#include "frame/DrawToolBar.h"
#include "frame/FileCommands.h"
#include "frame/HandOverFile.h"
#include "frame/StandardBar.h"
#include "frame/UnOptions.h"
#include "frame/UnSplashScreen.h"
#include "platform/Beep.h"
#include "platform/FileAssociations.h"
#include "platform/MessageDlg.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

namespace tessaro {

TFrameShell::TFrameShell(QMainWindow &window, TDocumentList &documents, TFileCommands &files,
                         TStandardBar &standard, TDrawToolBar &tools)
    : QObject(&window), FWindow(window), FDocuments(documents), FFiles(files), FStandard(standard),
      FTools(tools) {}

void TFrameShell::Create() {
  if (ProgramPath.isEmpty())
    ProgramPath = QCoreApplication::applicationFilePath();

  // Files dropped on the frame (DropFileTarget).
  FWindow.setAcceptDrops(true);
  RegisterFileClass();

  TimerLoadFile = new QTimer(this);
  TimerLoadFile->setInterval(2500);
  connect(TimerLoadFile, &QTimer::timeout, this, [this] { TimerLoadFileTimer(); });
  TimerDisplay = new QTimer(this);
  TimerDisplay->setInterval(1000);
  connect(TimerDisplay, &QTimer::timeout, this, [this] { TimerDisplayTimer(); });
  FCreating = false;
  TimerDisplay->start();
}

std::vector<std::string> TFrameShell::CommandLineFiles() const {
  // Pictures chosen together in a file manager come as several parameters.
  std::vector<std::string> files;
  if (RawCommandLine.size() > 1) {
    files.assign(RawCommandLine.begin() + 1, RawCommandLine.end());
  } else {
    for (qsizetype i = 1; i < CommandLine.size(); ++i)
      files.push_back(CommandLine.at(i).toStdString());
  }
  std::erase_if(files, [](const std::string &f) { return f.empty(); });
  return files;
}

void TFrameShell::FormShow() {
  FShown = true;
  // The pictures a crashed run left come back before anything else opens.
  if (Recovery)
    Recovery->Offer(FDocuments);
}

void TFrameShell::StartTimers() {
  if (TfrmSplashScreen *splash = SplashScreen())
    splash->TimerClose->start();
  TimerLoadFile->start();
}

void TFrameShell::FormClose() {
  FClosed = true;
  TimerDisplay->stop();
  TimerLoadFile->stop();
}

void TFrameShell::RecoveryFinish() {
  if (Recovery)
    Recovery->Finish();
}

bool TFrameShell::RegisterFileClass() {
  QString error;
  if (tessaro::RegisterFileClass(ProgramPath, error))
    return true;
  Beep();
  MessageDlg(QString("Tessaro konnte nicht als Programm für Bilddateien eingetragen werden!\r\r") + error,
             mtError, mbOK);
  return false;
}

void TFrameShell::TimerLoadFileTimer() {
  // A pass runs at a time; a request that comes while one is opening files
  // (a message box runs the event loop) is served right after it.
  if (FLoadingFiles) {
    FLoadAgain = true;
    return;
  }
  FLoadingFiles = true;
  TimerLoadFile->stop();
  do {
    FLoadAgain = false;
    const std::string path = HandOverFilePath();
    std::vector<std::string> lines;
    // The file goes before the pictures open, so that a start that hands
    // over a file meanwhile starts a new one instead of losing its line.
    if (!path.empty())
      TakeHandOverFile(path, lines);
    // Names the file cannot hold came as open requests before the frame
    // was shown.
    for (std::string &name : TakePendingShellOpens())
      lines.push_back(std::move(name));
    for (const std::string &line : lines) {
      if (AcceptHandOverLine(line))
        FFiles.OpenPictureFile(line);
    }
  } while (FLoadAgain && !FClosed);
  FLoadingFiles = false;
  if (!FClosed)
    TimerLoadFile->start();
}

void TFrameShell::SystemExecuteMacro(const std::vector<std::string> &macro) {
  if (macro.empty() || FCreating)
    return;
  FFiles.OpenPictureFile(macro.front());
}

void TFrameShell::RaiseFrame() {
  if (FWindow.isMinimized())
    FWindow.showNormal();
  else
    FWindow.show();
  FWindow.raise();
  FWindow.activateWindow();
}

void TFrameShell::ShellRequest(const TShellRequest &request) {
  switch (request.Kind) {
  case TShellRequest::Raise:
    if (!FCreating && !FClosed)
      RaiseFrame();
    break;
  case TShellRequest::LoadList:
    // Before the first show the timer is not running yet; it reads the file
    // when it starts.
    if (FShown && !FClosed)
      TimerLoadFileTimer();
    break;
  case TShellRequest::Execute:
    SystemExecuteMacro(request.Macro);
    break;
  case TShellRequest::Open:
    // Opened like a handed-over line, once the frame reads them.
    if (!request.Macro.empty() && !FClosed) {
      AddPendingShellOpen(request.Macro.front());
      if (FShown)
        TimerLoadFileTimer();
    }
    break;
  }
}

void TFrameShell::TimerDisplayTimer() {
  TimerDisplay->stop();
  FStandard.UpdateClipboardButtons();
  if (TfrmChild *child = FDocuments.ActiveChild()) {
    const TRect &mark = child->MarkRect();
    FTools.EnableUndoMark(mark.Left != mark.Right && mark.Top != mark.Bottom);
  } else
    FTools.EnableUndoMark(false);
  if (!FClosed)
    TimerDisplay->start();
}

void TFrameShell::mnuOptionsClick() {
  TfrmOptions dialog(*this, &FWindow);
  if (OptionsDialogHook)
    OptionsDialogHook(dialog);
  else
    dialog.exec();
}

} // namespace tessaro
