/*
 * Collects named start-up marks in one record, built on the first call of either function from
 * TESSARO_START_TRACE. Marks are appended only while the trace is active. Finishing prints each
 * mark relative to the origin and then switches the trace off for good.
 */
#include "platform/StartTrace.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tessaro {

namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct TTrace {
  bool Active = false;
  int64_t Origin = 0;
  std::vector<std::pair<const char *, int64_t>> Marks;

  TTrace() {
    const char *value = std::getenv("TESSARO_START_TRACE");
    if (!value || !*value)
      return;
    Active = true;
    char *end = nullptr;
    const long long launch = std::strtoll(value, &end, 10);
    // A launch time from the future or long past is no launch time.
    const int64_t now = Now();
    // The value counts only if the whole text is a number that is positive, not later than now and
    // under 60,000,000,000 ns (60 s) old; otherwise times count from this first use.
    Origin = (end && *end == 0 && launch > 0 && launch <= now && now - launch < 60'000'000'000LL) ? launch : now;
    Marks.reserve(32);
  }
};

TTrace &Trace() {
  static TTrace trace;
  return trace;
}

} // namespace

void StartTraceMark(const char *phase) {
  TTrace &t = Trace();
  if (t.Active)
    t.Marks.emplace_back(phase, Now());
}

void StartTraceFinish() {
  TTrace &t = Trace();
  if (!t.Active)
    return;
  t.Active = false;
  for (const auto &[phase, at] : t.Marks)
    std::fprintf(stderr, "start-trace %s %.1f\n", phase, double(at - t.Origin) / 1e6);
  std::fflush(stderr);
  t.Marks.clear();
}

} // namespace tessaro
