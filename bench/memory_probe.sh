#!/usr/bin/env bash
# Resident memory of a program on an X display, as the kernel counts it:
#
#   bench/memory_probe.sh PROGRAM FILE [SETTLE_SECONDS]
#
# starts PROGRAM twice, once without arguments and once with FILE, lets each
# settle (default 3 s) and prints one line "empty_kb picture_kb peak_kb":
# VmRSS of the empty program, VmRSS with the picture open, and VmHWM (the
# highest resident size) of the run with the picture. Uses $DISPLAY when set,
# otherwise an Xvfb of its own. Each run gets private XDG folders, TMPDIR and
# HOME, so no real settings are touched and no earlier instance is reached.
set -u
PROGRAM=$(command -v "${1:?program}") || { echo "missing: $1" >&2; exit 1; }
FILE=$(realpath "${2:?picture file}")
SETTLE=${3:-3}
WORK=$(mktemp -d)
XVFB=
PID=
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "missing: Xvfb" >&2; exit 1; }
  DISPLAY_NO=:$((110 + RANDOM % 50))
  Xvfb "$DISPLAY_NO" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY_NO#:}" ] && break; sleep 0.1; done
  export DISPLAY=$DISPLAY_NO
fi
export QT_QPA_PLATFORM=xcb

status_kb() { # PID FIELD
  awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null
}

run() { # ARGS... ; prints "rss_kb hwm_kb" after SETTLE seconds
  local n=$RANDOM
  export TMPDIR=$WORK/$n/tmp XDG_CONFIG_HOME=$WORK/$n/config XDG_DATA_HOME=$WORK/$n/data \
    XDG_CACHE_HOME=$WORK/$n/cache HOME=$WORK/$n/home
  mkdir -p "$TMPDIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$HOME"
  "$PROGRAM" "$@" >/dev/null 2>&1 &
  PID=$!
  sleep "$SETTLE"
  local rss hwm
  rss=$(status_kb "$PID" VmRSS)
  hwm=$(status_kb "$PID" VmHWM)
  kill "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
  PID=
  echo "${rss:--} ${hwm:--}"
}

read -r empty _ < <(run)
read -r picture peak < <(run "$FILE")
echo "$empty $picture $peak"
