/*
 * Turns SIGTERM, SIGINT and SIGHUP into event-loop work: the handler only writes the signal number
 * as one byte into a socket pair, and a QSocketNotifier on the other end wakes the event loop,
 * which runs the rescue and ends with _exit. Rescuing is set before the rescue so a further signal
 * exits at once.
 */
#include "platform/ExitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessaro {

namespace {

// -1 until installed; a second install sees the read end open and returns.
int SignalPipe[2] = {-1, -1};
volatile sig_atomic_t Rescuing = 0;

void OnSignal(int signal) {
  if (Rescuing)
    _exit(128 + signal);
  const unsigned char byte = static_cast<unsigned char>(signal);
  // errno is restored because the interrupted code may still read it.
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = write(SignalPipe[1], &byte, 1);
  errno = saved;
}

} // namespace

void InstallExitSignals(std::function<void(int signal)> rescue) {
  if (SignalPipe[0] >= 0)
    return;
  // Non-blocking, so a full socket makes the handler's write fail instead of hanging.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPipe) != 0)
    return;
  // The notifier is owned by the application object, which must already exist.
  auto *notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [rescue = std::move(rescue)] {
    unsigned char byte = 0;
    if (read(SignalPipe[0], &byte, 1) != 1)
      return;
    Rescuing = 1;
    if (rescue)
      rescue(int(byte));
    // _exit ends at once, without static destructors or exit handlers.
    _exit(128 + int(byte));
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal, &action, nullptr);
}

} // namespace tessaro
