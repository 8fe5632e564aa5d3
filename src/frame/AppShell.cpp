#include "frame/AppShell.h"

#include "document/UndoCache.h"
#include "frame/CrashRecovery.h"
#include "frame/FileCommands.h"
#include "frame/FrameShell.h"
#include "frame/HandOverFile.h"
#include "frame/UnMain.h"
#include "frame/UnSplashScreen.h"
#include "platform/ExitSignals.h"
#include "platform/SingleInstance.h"

#include <filesystem>

namespace tessaro {

namespace {

std::vector<std::string> &PendingOpens() {
  static std::vector<std::string> pending;
  return pending;
}

} // namespace

std::string HandOverToRunningProgram(const std::string &socketPath, const std::vector<std::string> &arguments,
                                     int answerMs) {
  std::vector<TShellRequest> requests{TShellRequest{TShellRequest::Raise, {}}};
  // Every file named goes over: those the hand-over file can hold in one
  // write, the others (a name with a line break) as open requests.
  std::vector<std::string> fitting, lines;
  std::vector<TShellRequest> opens;
  // A folder, a broken link or a loop of links is named to the user, as the
  // first start names it; a name that is not there at all is passed over.
  std::string refused;
  std::error_code ec;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string &file = arguments[i];
    if (const std::string reason = NotAFileReason(file); !reason.empty())
      refused += (refused.empty() ? "" : "\r\r") + OpenFailedText(file, reason);
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
      continue;
    const std::string line = HandOverLine(file);
    if (line.empty())
      continue;
    lines.push_back(line);
    if (FitsHandOverFile(file))
      fitting.push_back(file);
    else
      opens.push_back(TShellRequest{TShellRequest::Open, {line}});
  }
  const bool written = !fitting.empty() && WriteHandOverFile(fitting);
  if (written)
    requests.push_back(TShellRequest{TShellRequest::LoadList, {}});
  else
    for (const std::string &file : fitting)
      opens.push_back(TShellRequest{TShellRequest::Open, {HandOverLine(file)}});
  requests.insert(requests.end(), opens.begin(), opens.end());
  if (TSingleInstance::Send(socketPath, requests, answerMs) || lines.empty())
    return refused;
  // The program is busy (or hangs): the files wait in the hand-over file
  // (or on the socket) and open once it reads again. Unless it took them
  // meanwhile, the user hears of it instead of seeing nothing happen.
  const std::string path = HandOverFilePath();
  std::vector<std::string> waiting;
  for (const std::string &line : lines) {
    const bool inFile = written && line.find_first_of("\r\n") == std::string::npos;
    if (!inFile || HandOverLineWaiting(path, line))
      waiting.push_back("\"" + line + "\"");
  }
  if (waiting.empty())
    return refused;
  std::string busy;
  if (waiting.size() > 1) {
    std::string names;
    for (const std::string &name : waiting)
      names += (names.empty() ? "" : ", ") + name;
    busy = "Tessaro reagiert gerade nicht.\r\rDie Dateien " + names +
           " werden geöffnet, sobald Tessaro wieder bereit ist.";
  } else {
    busy = "Tessaro reagiert gerade nicht.\r\rDie Datei " + waiting.front() +
           " wird geöffnet, sobald Tessaro wieder bereit ist.";
  }
  return refused.empty() ? busy : refused + "\r\r" + busy;
}

void RouteShellRequests(TSingleInstance &instance) {
  instance.OnRequest = [](const TShellRequest &request) {
    if (TfrmMain *frame = TfrmMain::Instance())
      frame->Shell().ShellRequest(request);
    else if (request.Kind == TShellRequest::Open && !request.Macro.empty())
      AddPendingShellOpen(request.Macro.front());
    else if (TfrmSplashScreen *splash = SplashScreen(); splash && request.Kind == TShellRequest::Execute)
      splash->SystemExecuteMacro(request.Macro);
  };
}

void RescueOnExitSignals(TCrashRecovery *recovery, TSingleInstance *instance) {
  InstallExitSignals([recovery, instance](int) {
    if (recovery)
      recovery->WriteAllNow();
    if (instance) {
      RemoveCacheFolder();
      instance->Stop();
    }
  });
}

std::string NoPrivateFolderNotice() {
  if (!CacheRootFolder().empty())
    return std::string();
  return "Tessaro findet keinen privaten Ordner für seine temporären Dateien.\r\r"
         "Bilder können nur angesehen werden: Änderungen, Rückgängig und die Sicherung "
         "ungespeicherter Bilder sind nicht möglich.";
}

void AddPendingShellOpen(const std::string &fileName) {
  PendingOpens().push_back(fileName);
}

std::vector<std::string> TakePendingShellOpens() {
  std::vector<std::string> taken;
  taken.swap(PendingOpens());
  return taken;
}

} // namespace tessaro
