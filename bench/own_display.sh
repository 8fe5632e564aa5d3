# Sourced by the start and memory scripts: a work folder ($WORK), an Xvfb of
# its own on a free-looking display (from BASE, the first argument, on),
# and Tessaro's per-user folders in the work folder, so that no real
# settings are touched. The caller's EXIT trap runs ON_EXIT (if set) too.
#
#   . "$(dirname "$0")/own_display.sh" 90
command -v Xvfb >/dev/null || { echo "missing: Xvfb" >&2; exit 1; }
WORK=$(mktemp -d)
DISPLAY_NO=:$((${1:-90} + RANDOM % 9))
Xvfb "$DISPLAY_NO" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; eval "${ON_EXIT:-:}"; rm -rf "$WORK"' EXIT
export DISPLAY=$DISPLAY_NO QT_QPA_PLATFORM=xcb
export TMPDIR=$WORK/tmp XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data HOME=$WORK/home
mkdir -p "$TMPDIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY_NO#:}" ] && break; sleep 0.1; done
