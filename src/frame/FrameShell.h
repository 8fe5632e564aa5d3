// The program's life around the frame: the command line, the unsaved
// pictures of a crashed run, the file class of the desktop, the hand-over
// file and the open requests of later starts, the display timer of the
// clipboard and marking buttons, and the options dialog.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QMainWindow;
class QTimer;

namespace tessaro {

class TCrashRecovery;
class TDocumentList;
class TDrawToolBar;
class TFileCommands;
class TfrmOptions;
class TStandardBar;
struct TShellRequest;

class TFrameShell : public QObject {
  Q_OBJECT
public:
  TFrameShell(QMainWindow &window, TDocumentList &documents, TFileCommands &files, TStandardBar &standard,
              TDrawToolBar &tools);

  // The steps of the frame's creation, show and close.
  void Create();
  void FormShow();
  void StartTimers();
  void FormClose();
  void RecoveryFinish();
  // True while the frame is being built: open requests are dropped then.
  bool FCreating = true;

  // Arguments of the program (the files to open); the program entry also
  // gives them as the bytes the system passed (RawCommandLine), which win,
  // so that any file name opens.
  QStringList CommandLine;
  std::vector<std::string> RawCommandLine;
  std::vector<std::string> CommandLineFiles() const;
  // The program the desktop entry starts (this program by default).
  QString ProgramPath;
  // The unsaved pictures of a crashed run and the snapshots of this one
  // (set by the program entry; none in a frame of its own).
  TCrashRecovery *Recovery = nullptr;
  // Runs the options dialog in place of exec (tests).
  std::function<void(TfrmOptions &dialog)> OptionsDialogHook;

  QTimer *TimerDisplay = nullptr;  // 1000 ms: clipboard and marking buttons
  QTimer *TimerLoadFile = nullptr; // 2500 ms: the hand-over file
  void TimerLoadFileTimer();
  void TimerDisplayTimer();
  // An open request of the desktop: its first line is a file to open.
  void SystemExecuteMacro(const std::vector<std::string> &macro);
  // The desktop entry and MIME types, written once; false after a message.
  bool RegisterFileClass();
  // A second start asks the running program to come to the front.
  void RaiseFrame();
  // A request of a later start: raise, read the hand-over file now (once
  // the frame is shown), or the open request.
  void ShellRequest(const TShellRequest &request);
  void mnuOptionsClick();

private:
  QMainWindow &FWindow;
  TDocumentList &FDocuments;
  TFileCommands &FFiles;
  TStandardBar &FStandard;
  TDrawToolBar &FTools;
  bool FShown = false;
  bool FClosed = false;
  bool FLoadingFiles = false;
  bool FLoadAgain = false;
};

} // namespace tessaro
