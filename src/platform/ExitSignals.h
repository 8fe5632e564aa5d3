// Ending on a signal (SIGTERM, SIGINT, SIGHUP at logout) without losing what
// the user has: the signal only wakes the event loop, which then runs the
// rescue (recovery copies, temporary files) and ends the process with the
// signal's exit code 128 + signal.
#pragma once

#include <functional>

namespace tessaro {

// Installs the handlers once; rescue runs on the user-interface thread, from
// the event loop, before the process ends. A second signal while the rescue
// runs ends the process at once.
void InstallExitSignals(std::function<void(int signal)> rescue);

} // namespace tessaro
