#include "frame/AppShell.h"

#include "document/UndoCache.h"
#include "frame/CrashRecovery.h"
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
  std::error_code ec;
  const std::string file = arguments.size() > 1 ? arguments[1] : std::string();
  const bool exists = !file.empty() && std::filesystem::is_regular_file(file, ec);
  const std::string line = exists ? HandOverLine(file) : std::string();
  const bool written = exists && WriteHandOverFile(file);
  if (written)
    requests.push_back(TShellRequest{TShellRequest::LoadList, {}});
  else if (!line.empty())
    requests.push_back(TShellRequest{TShellRequest::Open, {line}});
  if (TSingleInstance::Send(socketPath, requests, answerMs) || line.empty())
    return std::string();
  // The program is busy (or hangs): the file waits in the hand-over file
  // (or on the socket) and opens once it reads again. Unless it took it
  // meanwhile, the user hears of it instead of seeing nothing happen.
  if (written && !HandOverLineWaiting(HandOverFilePath(), line))
    return std::string();
  return "Tessaro reagiert gerade nicht.\r\rDie Datei \"" + line +
         "\" wird geöffnet, sobald Tessaro wieder bereit ist.";
}

void RouteShellRequests(TSingleInstance &instance) {
  instance.OnRequest = [](const TShellRequest &request) {
    if (TfrmMain *frame = TfrmMain::Instance())
      frame->ShellRequest(request);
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

void AddPendingShellOpen(const std::string &fileName) {
  PendingOpens().push_back(fileName);
}

std::vector<std::string> TakePendingShellOpens() {
  std::vector<std::string> taken;
  taken.swap(PendingOpens());
  return taken;
}

} // namespace tessaro
