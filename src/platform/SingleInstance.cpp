/*
 * Lets a first start listen on a Unix-domain socket and later starts hand it requests. Start takes
 * a lock file and probes the path with Reachable. It then either reports a running program, or
 * removes a stale socket and binds, restricts and listens. Each accepted connection from the same
 * user becomes a TShellConnection, which buffers bytes, cuts frames with TakeShellRequest, queues
 * each request to OnRequest and writes "OK\n" after it. Send, the client side, writes frames from
 * ShellRequestBytes and counts those answers against one deadline. HoldRequests disables the
 * listener's notifier, so new connections wait in the backlog.
 */
#include "platform/SingleInstance.h"

#include "core/TempFolder.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QLockFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessaro {

namespace {

// First word of every frame header; a header with any other first word is garbage.
constexpr const char *Magic = "TESSARO/1";
// Longest header, its newline not counted; a buffer longer than this with no newline yet is
// garbage too.
constexpr size_t MaxHeader = 64;
// A connection that sends nothing complete for this long is closed.
constexpr int IdleConnectionMs = 10000;

// A value outside the enum falls out of the switch and goes as RAISE.
const char *VerbOf(TShellRequest::TKind kind) {
  switch (kind) {
  case TShellRequest::Raise:
    return "RAISE";
  case TShellRequest::LoadList:
    return "LOADLIST";
  case TShellRequest::Execute:
    return "EXECUTE";
  case TShellRequest::Open:
    return "OPEN";
  }
  return "RAISE";
}

bool FitsSocket(const std::string &path) {
  // sun_path must also hold the terminating zero, so the path has to be at least one byte shorter
  // than the field.
  return !path.empty() && path.size() < sizeof(sockaddr_un{}.sun_path);
}

using TClock = std::chrono::steady_clock;

int RemainingMs(TClock::time_point deadline) {
  // Clamped at zero: a passed deadline makes poll return at once, where a negative timeout would
  // wait without end.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
  return left > 0 ? int(left) : 0;
}

sockaddr_un AddressOf(const std::string &path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copies the terminating zero too; callers check FitsSocket first.
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

// A connected client socket, or -1.
int ConnectTo(const std::string &path, TClock::time_point deadline) {
  if (!FitsSocket(path))
    return -1;
  // Nonblocking, so that the connect can be bounded by the deadline.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  const sockaddr_un addr = AddressOf(path);
  if (connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) == 0)
    return fd;
  // A nonblocking connect that cannot finish at once fails with one of these; waiting for
  // writability and then reading SO_ERROR tells whether it got through.
  if (errno == EINPROGRESS || errno == EAGAIN) {
    pollfd p{fd, POLLOUT, 0};
    int err = 0;
    socklen_t len = sizeof(err);
    if (poll(&p, 1, RemainingMs(deadline)) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
        err == 0)
      return fd;
  }
  close(fd);
  return -1;
}

bool WriteAll(int fd, const std::string &bytes, TClock::time_point deadline) {
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end the
    // process.
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    // A full send buffer waits for room until the deadline; a poll that times out or fails ends
    // the write as failed.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, RemainingMs(deadline)) == 1)
        continue;
    }
    return false;
  }
  return true;
}

} // namespace

// One connection of a later start: its bytes are read as they come, each
// request it completes is handed to the program from the event loop, and
// the answer goes back once the program has taken it.
class TShellConnection : public QObject {
public:
  // As the owner's child, the connection is destroyed with the TSingleInstance. The timer closes
  // it IdleConnectionMs after it was made, and it is cancelled if the connection goes first.
  TShellConnection(int fd, TSingleInstance &owner)
      : QObject(&owner), FFd(fd), FOwner(owner), FNotifier(fd, QSocketNotifier::Read) {
    connect(&FNotifier, &QSocketNotifier::activated, this, [this] { Read(); });
    QTimer::singleShot(IdleConnectionMs, this, [this] { Close(); });
  }
  // Closes the descriptor when the owner destroys the connection directly.
  ~TShellConnection() override { Drop(); }

  void Read() {
    char chunk[4096];
    // Drains the nonblocking socket until it has nothing more, so one notification takes
    // everything that has arrived.
    for (;;) {
      const ssize_t n = recv(FFd, chunk, sizeof chunk, 0);
      if (n > 0) {
        FBuffer.append(chunk, size_t(n));
        continue;
      }
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        break;
      // The other side is done (or gone): what it completed is still served.
      FNotifier.setEnabled(false);
      FEnded = true;
      break;
    }
    // Takes every complete frame from the buffer; a cut-off one stays there for the next read.
    for (;;) {
      TShellRequest request;
      const TShellParse parsed = TakeShellRequest(FBuffer, request);
      if (parsed == TShellParse::NeedMore)
        break;
      if (parsed == TShellParse::Garbage) {
        Close();
        return;
      }
      // Counted before queuing, so an end of input seen in this same call does not close the
      // connection before the answers go.
      ++FPending;
      // The queued call can run after this connection has been deleted (idle timer, garbage). The
      // request still reaches OnRequest, and the QPointer, now null, skips only the answer.
      QPointer<TShellConnection> guard(this);
      QMetaObject::invokeMethod(
          &FOwner,
          [owner = &FOwner, request, guard] {
            if (owner->OnRequest)
              owner->OnRequest(request);
            if (guard)
              guard->Answered();
          },
          Qt::QueuedConnection);
    }
    // End of input with nothing pending: nothing is left to answer.
    if (FEnded && FPending == 0)
      Close();
  }

private:
  void Answered() {
    --FPending;
    // After Drop, FFd is -1 and no answer goes; MSG_DONTWAIT keeps a full socket from blocking the
    // event loop.
    if (FFd >= 0)
      send(FFd, "OK\n", 3, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (FEnded && FPending == 0)
      Close();
  }
  // A second call finds FFd at -1 and does nothing, so Close followed by the destructor closes the
  // descriptor once.
  void Drop() {
    if (FFd < 0)
      return;
    FNotifier.setEnabled(false);
    close(FFd);
    FFd = -1;
  }
  void Close() {
    Drop();
    // Deferred deletion, because Close runs inside Read and the timer's slot, on this very object.
    deleteLater();
  }

  int FFd;
  TSingleInstance &FOwner;
  QSocketNotifier FNotifier;
  std::string FBuffer;
  int FPending = 0;
  bool FEnded = false;
};

// Example: Execute with lines "a" and "b" gives the payload "a\r\nb\r\n" (6 bytes), so the frame
// is "TESSARO/1 EXECUTE 6\na\r\nb\r\n". Raise gives "TESSARO/1 RAISE 0\n". Open sends only its
// first item.
std::string ShellRequestBytes(const TShellRequest &request) {
  std::string payload;
  if (request.Kind == TShellRequest::Execute) {
    for (const std::string &line : request.Macro)
      payload += line + "\r\n";
  } else if (request.Kind == TShellRequest::Open && !request.Macro.empty()) {
    payload = request.Macro.front();
  }
  return std::string(Magic) + " " + VerbOf(request.Kind) + " " + std::to_string(payload.size()) + "\n" +
         payload;
}

TShellParse TakeShellRequest(std::string &buffer, TShellRequest &request) {
  const size_t nl = buffer.find('\n');
  if (nl == std::string::npos)
    return buffer.size() > MaxHeader ? TShellParse::Garbage : TShellParse::NeedMore;
  if (nl > MaxHeader)
    return TShellParse::Garbage;
  const std::string header = buffer.substr(0, nl);
  const size_t s1 = header.find(' ');
  // The second space is searched only when a first one exists.
  const size_t s2 = s1 == std::string::npos ? s1 : header.find(' ', s1 + 1);
  if (s2 == std::string::npos || header.substr(0, s1) != Magic)
    return TShellParse::Garbage;
  const std::string verb = header.substr(s1 + 1, s2 - s1 - 1);
  const std::string digits = header.substr(s2 + 1);
  // At most six digits keep the number below a million, so strtoul cannot overflow before the
  // MaxShellPayload check narrows it.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
    return TShellParse::Garbage;
  const size_t length = size_t(std::strtoul(digits.c_str(), nullptr, 10));
  TShellRequest result;
  if (verb == "RAISE")
    result.Kind = TShellRequest::Raise;
  else if (verb == "LOADLIST")
    result.Kind = TShellRequest::LoadList;
  else if (verb == "EXECUTE")
    result.Kind = TShellRequest::Execute;
  else if (verb == "OPEN")
    result.Kind = TShellRequest::Open;
  else
    return TShellParse::Garbage;
  // Raise and LoadList carry nothing: their length must be 0.
  const bool carries = result.Kind == TShellRequest::Execute || result.Kind == TShellRequest::Open;
  if (length > MaxShellPayload || (!carries && length != 0))
    return TShellParse::Garbage;
  // The payload is not all here yet. The buffer stays untouched, so the same header is parsed
  // again after the next read.
  if (buffer.size() < nl + 1 + length)
    return TShellParse::NeedMore;
  const std::string payload = buffer.substr(nl + 1, length);
  buffer.erase(0, nl + 1 + length);
  // An Open payload is the name whole, line breaks and all.
  if (result.Kind == TShellRequest::Open) {
    result.Macro.push_back(payload);
    request = std::move(result);
    return TShellParse::Request;
  }
  // Splits at "\n" and drops one "\r" before it. "a\r\nb\r\n" gives "a" and "b"; "a\n\nb" gives
  // "a", "" and "b". A final newline adds no empty item, and an empty payload gives no lines.
  size_t start = 0;
  while (start < payload.size()) {
    size_t end = payload.find('\n', start);
    if (end == std::string::npos)
      end = payload.size();
    std::string line = payload.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    result.Macro.push_back(std::move(line));
    start = end + 1;
  }
  request = std::move(result);
  return TShellParse::Request;
}

TSingleInstance::TSingleInstance(QObject *parent) : QObject(parent) {}

TSingleInstance::~TSingleInstance() {
  Stop();
}

std::string TSingleInstance::SocketPath() {
  const std::string temp = PrivateTempFolder();
  if (temp.empty())
    return std::string();
  // The folder path is used as a prefix as it stands.
  const std::string path = temp + "Tessaro.socket";
  if (FitsSocket(path))
    return path;
  // A very long temporary folder: a short name in the user's runtime folder,
  // derived from the folder, so that every start with this folder finds it.
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime)
    return std::string();
  // The first 16 hex digits of the SHA-1 of the folder path: the same folder always gives the same
  // name, and the name stays short.
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(temp), QCryptographicHash::Sha1).toHex().left(16);
  const std::string shortPath = std::string(runtime) + "/tessaro-" + hash.toStdString() + ".socket";
  return FitsSocket(shortPath) ? shortPath : std::string();
}

TSingleInstance::TStart TSingleInstance::Start() {
  return Start(SocketPath());
}

TSingleInstance::TStart TSingleInstance::Start(const std::string &socketPath) {
  FPath = socketPath;
  if (!FitsSocket(FPath))
    return TStart::Alone;
  // Whoever holds the lock checks and listens; a second start waits for it
  // and then finds the socket. A lock left by a program that died is stale
  // at once (its process is gone).
  QLockFile lock(QString::fromStdString(FPath + ".lock"));
  // Waits up to five seconds for a start that is setting up. Even without the lock, a socket that
  // answers means another program runs.
  const bool locked = lock.tryLock(5000);
  if (Reachable(FPath))
    return TStart::Running;
  // Neither reachable nor locked: the socket may belong to a start still setting up, so it is left
  // in place.
  if (!locked)
    return TStart::Alone;
  // A socket left by a program that died goes; the new one is the user's
  // alone.
  unlink(FPath.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return TStart::Alone;
  const sockaddr_un addr = AddressOf(FPath);
  // chmod follows bind, because bind creates the file.
  if (bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0 || chmod(FPath.c_str(), 0600) != 0 ||
      listen(fd, 16) != 0) {
    close(fd);
    return TStart::Alone;
  }
  FListener = fd;
  FNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  // Keeps a hold set by HoldRequests before Start.
  FNotifier->setEnabled(!FHeld);
  connect(FNotifier.get(), &QSocketNotifier::activated, this, [this] { NewConnection(); });
  return TStart::First;
}

void TSingleInstance::HoldRequests(bool held) {
  FHeld = held;
  if (FNotifier)
    FNotifier->setEnabled(!held);
}

void TSingleInstance::Stop() {
  // A start that never bound, such as one that found a running program, never removes that
  // program's socket.
  if (FListener < 0)
    return;
  // The notifier goes before its descriptor is closed, so it never watches a closed one.
  FNotifier.reset();
  close(FListener);
  FListener = -1;
  unlink(FPath.c_str());
}

bool TSingleInstance::Listening() const {
  return FListener >= 0;
}

void TSingleInstance::NewConnection() {
  for (;;) {
    // Accepts every waiting connection until the nonblocking listener reports none.
    const int fd = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    // Only this user's own programs may talk to it (the folder already keeps
    // others out; the peer's id says so for certain).
    ucred peer{};
    socklen_t len = sizeof(peer);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != getuid()) {
      close(fd);
      continue;
    }
    (new TShellConnection(fd, *this))->Read();
  }
}

bool TSingleInstance::Reachable(const std::string &socketPath) {
  // A probe with a fixed one-second limit.
  const int fd = ConnectTo(socketPath, TClock::now() + std::chrono::milliseconds(1000));
  if (fd < 0)
    return false;
  close(fd);
  return true;
}

bool TSingleInstance::Send(const std::string &socketPath, const std::vector<TShellRequest> &requests,
                           int timeoutMs) {
  // One deadline covers the connect, the write and every answer.
  const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
  const int fd = ConnectTo(socketPath, deadline);
  if (fd < 0)
    return false;
  std::string bytes;
  for (const TShellRequest &r : requests)
    bytes += ShellRequestBytes(r);
  bool ok = WriteAll(fd, bytes, deadline);
  // Wait for one answer per request, so that the requests are taken before
  // this program ends.
  size_t answers = 0;
  std::string received;
  // Example: three requests loop until three newline-ended answers have been read.
  while (ok && answers < requests.size()) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, RemainingMs(deadline)) != 1) {
      ok = false;
      break;
    }
    char chunk[64];
    const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    received.append(chunk, size_t(n));
    size_t nl;
    while ((nl = received.find('\n')) != std::string::npos) {
      // A line other than "OK" makes the result false, but it is still counted as an answer.
      ok = ok && received.compare(0, nl, "OK") == 0;
      received.erase(0, nl + 1);
      ++answers;
    }
  }
  close(fd);
  return ok;
}

} // namespace tessaro
