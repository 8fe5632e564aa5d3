// Where the time of a start goes. With TESSARO_START_TRACE set, the program
// notes the moment each phase of its start ends and, once the frame has
// painted for the first time, writes them to the error output, a line each:
//   start-trace <phase> <milliseconds since the launch>
// The variable holds the launcher's CLOCK_MONOTONIC time of the launch in
// nanoseconds (bench/start_trace.sh sets it), so that loading the program
// counts too; with any other value the times count from main. Without the
// variable a mark costs one test of a flag.
#pragma once

namespace tessaro {

void StartTraceMark(const char *phase);
// Writes the marks and ends the trace; later marks are dropped.
void StartTraceFinish();

} // namespace tessaro
