#!/usr/bin/env bash
# Where Tessaro's start-up time goes, phase by phase, on an X server of its
# own (Xvfb): the program writes the end of each phase (TESSARO_START_TRACE,
# counted from the launch) until its frame has painted; this prints the
# median over RUNS starts of each phase's own duration and of its end.
#
#   bench/start_trace.sh [path/to/tessaro] [runs] [picture]
set -u
TESSARO=$(realpath "${1:-$(dirname "$0")/../build/tessaro}")
RUNS=${2:-9}
PICTURE=${3:-}
command -v Xvfb >/dev/null || { echo "missing: Xvfb" >&2; exit 1; }
WORK=$(mktemp -d)
DISPLAY_NO=:$((80 + RANDOM % 9))
Xvfb "$DISPLAY_NO" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=$DISPLAY_NO QT_QPA_PLATFORM=xcb
export TMPDIR=$WORK/tmp XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data HOME=$WORK/home
mkdir -p "$TMPDIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY_NO#:}" ] && break; sleep 0.1; done

python3 - "$TESSARO" "$RUNS" "$PICTURE" <<'PY'
import os, shutil, statistics, subprocess, sys, time
program, runs, picture = sys.argv[1], int(sys.argv[2]), sys.argv[3]
args = [program] + ([picture] if picture else [])
order, ends = [], {}
# One start first, unmeasured: it writes the desktop files of a first start.
for run in range(runs + 1):
    for entry in os.listdir(os.environ["TMPDIR"]):
        shutil.rmtree(os.path.join(os.environ["TMPDIR"], entry), ignore_errors=True)
    env = dict(os.environ, TESSARO_START_TRACE=str(time.monotonic_ns()))
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    marks = []
    for line in p.stderr:
        if line.startswith("start-trace "):
            name, ms = line[len("start-trace "):].rsplit(" ", 1)
            marks.append((name, float(ms)))
            if name == "first paint":
                break
    p.kill()
    p.wait()
    if run == 0:
        continue
    for name, ms in marks:
        if name not in ends:
            order.append(name)
            ends[name] = []
        ends[name].append(ms)
print("%-44s %9s %9s" % ("phase (median of %d starts, ms)" % runs, "own", "ends at"))
last = 0.0
for name in order:
    end = statistics.median(ends[name])
    print("%-44s %9.1f %9.1f" % (name, end - last, end))
    last = end
PY
