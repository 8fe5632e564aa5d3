#!/usr/bin/env bash
# Resident memory of Tessaro beside mtPaint (bench/memory_probe.sh): empty,
# settled with a 6000 x 4000 JPEG open, and the peak while opening it, with
# the raster the picture takes for reference. Megabytes.
#
#   bench/compare_memory.sh [path/to/tessaro] [settle seconds]
set -u
HERE=$(dirname "$0")
TESSARO=$(realpath "${1:-$HERE/../build/tessaro}")
SETTLE=${2:-3}
MTPAINT=/usr/bin/mtpaint
IM=/usr/bin/convert
for tool in "$TESSARO" "$MTPAINT" "$IM" /usr/bin/Xvfb; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
echo "making the 6000 x 4000 JPEG ..."
"$IM" -seed 3 -size 1500x1000 plasma:fractal -resize 6000x4000 -quality 90 "$WORK/photo.jpg"

mb() { awk -v k="$1" 'BEGIN { if (k == "-") print "-"; else printf "%.0f", k / 1024 }'; }
read -r t_empty t_pic t_peak < <("$HERE/memory_probe.sh" "$TESSARO" "$WORK/photo.jpg" "$SETTLE")
read -r m_empty m_pic m_peak < <("$HERE/memory_probe.sh" "$MTPAINT" "$WORK/photo.jpg" "$SETTLE")
echo
printf "%-40s %10s %10s\n" "resident memory (MB)" "Tessaro" "mtPaint"
printf "%-40s %10s %10s\n" "empty" "$(mb "$t_empty")" "$(mb "$m_empty")"
printf "%-40s %10s %10s\n" "6000 x 4000 JPEG open, settled" "$(mb "$t_pic")" "$(mb "$m_pic")"
printf "%-40s %10s %10s\n" "6000 x 4000 JPEG, peak while opening" "$(mb "$t_peak")" "$(mb "$m_peak")"
printf "%-40s %10s\n" "the picture's raster (24 bits)" "$((6000 * 4000 * 3 / 1048576))"
