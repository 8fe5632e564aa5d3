#!/usr/bin/env bash
# Where Tessaro's start-up time goes, phase by phase, on an X server of its
# own (Xvfb): the program writes the end of each phase (TESSARO_START_TRACE,
# counted from the launch) until its frame has painted; this prints the
# median over RUNS starts of each phase's own duration and of its end, in
# wall-clock time and in the main thread's processor time (which a busy
# machine does not stretch).
#
#   bench/start_trace.sh [path/to/tessaro] [runs] [picture]
set -u
TESSARO=$(realpath "${1:-$(dirname "$0")/../build/tessaro}")
RUNS=${2:-9}
PICTURE=${3:-}
. "$(dirname "$0")/own_display.sh" 80

python3 - "$TESSARO" "$RUNS" "$PICTURE" <<'PY'
import os, shutil, statistics, subprocess, sys, time
program, runs, picture = sys.argv[1], int(sys.argv[2]), sys.argv[3]
args = [program] + ([picture] if picture else [])
order, ends, cpus = [], {}, {}
# One start first, unmeasured: it writes the desktop files of a first start.
for run in range(runs + 1):
    for entry in os.listdir(os.environ["TMPDIR"]):
        shutil.rmtree(os.path.join(os.environ["TMPDIR"], entry), ignore_errors=True)
    env = dict(os.environ, TESSARO_START_TRACE=str(time.monotonic_ns()))
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    marks = []
    for line in p.stderr:
        if line.startswith("start-trace "):
            name, ms, cpu = line[len("start-trace "):].rsplit(" ", 2)
            marks.append((name, float(ms), float(cpu)))
            if name == "first paint":
                break
    p.kill()
    p.wait()
    if run == 0:
        continue
    for name, ms, cpu in marks:
        if name not in ends:
            order.append(name)
            ends[name], cpus[name] = [], []
        ends[name].append(ms)
        cpus[name].append(cpu)
print("%-40s %18s %18s" % ("", "wall clock", "processor"))
print("%-40s %9s %8s %9s %8s" % ("phase (median of %d starts, ms)" % runs, "own", "ends at", "own", "ends at"))
last = last_cpu = 0.0
for name in order:
    end, cpu = statistics.median(ends[name]), statistics.median(cpus[name])
    print("%-40s %9.1f %8.1f %9.1f %8.1f" % (name, end - last, end, cpu - last_cpu, cpu))
    last, last_cpu = end, cpu
PY
