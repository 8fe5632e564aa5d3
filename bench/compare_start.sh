#!/usr/bin/env bash
# Start and memory of Tessaro beside mtPaint on the same X server (Xvfb),
# run pair by pair (Tessaro, mtPaint, Tessaro, mtPaint, ...) so that both
# see the same load of the machine:
#   - start to the main window, empty and with a 6000 x 4000 JPEG (for the
#     JPEG: to the window that shows the picture);
#   - resident memory 3 s after that window appeared, and the peak;
#   - a second start of Tessaro with a file until the running program has
#     opened it.
# Prints the medians of RUNS pairs and the median of the per-pair ratios
# (Tessaro / mtPaint); for memory also Tessaro's growth with the picture
# beside the picture's raster (72 MB). The empty starts take a bare Qt main
# window (bench/qt_floor) in each round too: what Qt itself costs here.
#
#   bench/compare_start.sh [path/to/tessaro] [runs]
set -u
TESSARO=$(realpath "${1:-$(dirname "$0")/../build/tessaro}")
RUNS=${2:-7}
PROBE=$(dirname "$0")/window_probe.py
FLOOR=$(realpath "${QT_FLOOR:-$(dirname "$TESSARO")/bench/qt_floor}")
MTPAINT=/usr/bin/mtpaint
IM=/usr/bin/convert
for tool in "$TESSARO" "$FLOOR" "$MTPAINT" "$IM" /usr/bin/Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
ON_EXIT='[ -n "${RUNNING:-}" ] && kill $RUNNING 2>/dev/null'
. "$(dirname "$0")/own_display.sh" 90

echo "making the 6000 x 4000 JPEG ..."
"$IM" -seed 3 -size 1500x1000 plasma:fractal -resize 6000x4000 -quality 90 "$WORK/photo.jpg"
"$IM" -size 640x480 gradient:red-blue "$WORK/small.png"
# The first start of Tessaro writes its desktop files once: not measured.
python3 "$PROBE" '^Tessaro$' -- "$TESSARO" >/dev/null

# PAIRS FILE_T FILE_M PATTERN_T PATTERN_M [ARGS...]: RUNS pairs, one line
# each: "ms rss hwm" of Tessaro, then of mtPaint.
pairs() {
  local out_t=$1 out_m=$2 pat_t=$3 pat_m=$4
  shift 4
  : >"$out_t"
  : >"$out_m"
  for _ in $(seq "$RUNS"); do
    rm -rf "$TMPDIR"/tessaro-* 2>/dev/null
    python3 "$PROBE" --memory 3 "$pat_t" -- "$TESSARO" "$@" >>"$out_t"
    python3 "$PROBE" --memory 3 "$pat_m" -- "$MTPAINT" "$@" >>"$out_m"
  done
}
# COLUMN FILE: the median of a column (1 ms, 2 rss kB, 3 peak kB).
median() { awk -v c="$1" '{print $c}' "$2" | sort -n | awk '{a[NR]=$1} END{ if (NR==0) print "-"; else print a[int((NR+1)/2)] }'; }
# COLUMN FILE_T FILE_M: the median of the pairs' ratios.
ratio() {
  paste -d' ' "$2" "$3" | awk -v c="$1" '{ n = NF / 2; if ($(c + n) > 0) printf "%.2f\n", $c / $(c + n) }' |
    sort -n | awk '{a[NR]=$1} END{ if (NR==0) print "-"; else print a[int((NR+1)/2)] }'
}
mb() { awk -v k="$1" 'BEGIN{ printf "%.0f", k / 1024 }'; }

pairs "$WORK/empty.t" "$WORK/empty.m" '^Tessaro$' '^mtPaint'
: >"$WORK/empty.f"
: >"$WORK/empty.fm"
for _ in $(seq "$RUNS"); do
  python3 "$PROBE" --memory 3 '^Qt-Fenster$' -- "$FLOOR" >>"$WORK/empty.f"
  python3 "$PROBE" --memory 3 '^mtPaint' -- "$MTPAINT" >>"$WORK/empty.fm"
done
pairs "$WORK/jpeg.t" "$WORK/jpeg.m" '^Tessaro$' '^mtPaint.*photo\.jpg' "$WORK/photo.jpg"

echo
printf "%-44s %9s %9s %7s\n" "median of $RUNS pairs" "Tessaro" "mtPaint" "ratio"
row() { # LABEL COLUMN FILE_T FILE_M [mb]
  local t m
  t=$(median "$2" "$3")
  m=$(median "$2" "$4")
  [ "${5:-}" = mb ] && { t=$(mb "$t"); m=$(mb "$m"); }
  printf "%-44s %9s %9s %7s\n" "$1" "$t" "$m" "$(ratio "$2" "$3" "$4")"
}
row "empty: main window (ms)" 1 "$WORK/empty.t" "$WORK/empty.m"
row "6000 x 4000 JPEG: window with picture (ms)" 1 "$WORK/jpeg.t" "$WORK/jpeg.m"
row "bare Qt window: shown (ms)" 1 "$WORK/empty.f" "$WORK/empty.fm"
row "empty: resident (MB)" 2 "$WORK/empty.t" "$WORK/empty.m" mb
row "bare Qt window: resident (MB)" 2 "$WORK/empty.f" "$WORK/empty.fm" mb
row "with the JPEG: resident (MB)" 2 "$WORK/jpeg.t" "$WORK/jpeg.m" mb
row "with the JPEG: peak resident (MB)" 3 "$WORK/jpeg.t" "$WORK/jpeg.m" mb
raster=$((6000 * 4000 * 3 / 1024))
empty=$(median 2 "$WORK/empty.t")
printf "%-44s %9s   (goal: at most %s)\n" "Tessaro, with the JPEG over empty (MB)" \
  "$(mb $(($(median 2 "$WORK/jpeg.t") - empty)))" "$(mb $((raster * 12 / 10)))"
printf "%-44s %9s   (goal: at most %s)\n" "Tessaro, peak over empty (MB)" \
  "$(mb $(($(median 3 "$WORK/jpeg.t") - empty)))" "$(mb $((raster * 15 / 10)))"

# A second start hands its file over; it ends once the running program has
# opened it.
rm -rf "$TMPDIR"/tessaro-*
"$TESSARO" >/dev/null 2>&1 &
RUNNING=$!
for _ in $(seq 100); do [ -S "$TMPDIR/tessaro-$(id -u)/Tessaro.socket" ] && break; sleep 0.1; done
sleep 1
second() { # FILE
  for _ in $(seq "$RUNS"); do
    local s e
    s=$(date +%s%N); "$TESSARO" "$1" >/dev/null 2>&1; e=$(date +%s%N)
    echo $(((e - s) / 1000000))
  done | sort -n | awk '{a[NR]=$1} END{ print a[int((NR+1)/2)] }'
}
echo
printf "%-44s %9s\n" "second start to picture opened: 640x480 PNG" "$(second "$WORK/small.png")"
printf "%-44s %9s\n" "second start to picture opened: 6000x4000 JPEG" "$(second "$WORK/photo.jpg")"
