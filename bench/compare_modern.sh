#!/usr/bin/env bash
# tessaro-cli against each format's own command-line tool on a 6000 x 4000
# photograph, whole process, paired runs (ours, then theirs, RUNS times):
# decoding WebP, AVIF, JPEG XL and HEIC to an uncompressed file, and
# encoding them at quality 90 from one. Prints the best time of each side,
# its peak memory and the ratio (tessaro / reference; the goal is <= 1.1).
#
# The reference tools write what they can: dwebp and djxl PPM, avifdec an
# uncompressed PNG, heif-convert Y4M (raw YUV, so it even skips the colour
# conversion that we do); tessaro-cli writes BMP. Encoders read PPM (cwebp,
# cjxl) or an uncompressed PNG (avifenc, heif-enc); tessaro-cli reads BMP.
# The settings match: quality 90 (AVIF: quantizer 6, 4:2:0, speed 6), the
# libraries' default effort, two threads where the tool has the option.
#
# The files lie in memory (/dev/shm when there is one), so the disk's write
# back of the 72 MB outputs does not blur the codecs' times. ONLY=regex runs
# just the cases whose name matches.
#
#   bench/compare_modern.sh [path/to/tessaro-cli] [runs]
set -u
CLI=$(realpath "${1:-$(dirname "$0")/../build/tessaro-cli}")
RUNS=${2:-3}
ONLY=${ONLY:-.}
IM=/usr/bin/convert
if [ -d /dev/shm ] && [ -w /dev/shm ]; then WORK=$(mktemp -d -p /dev/shm); else WORK=$(mktemp -d); fi
trap 'rm -rf "$WORK"' EXIT
for tool in "$CLI" "$IM" /usr/bin/time /usr/bin/cwebp /usr/bin/dwebp /usr/bin/avifenc /usr/bin/avifdec \
  /usr/bin/cjxl /usr/bin/djxl /usr/bin/heif-enc /usr/bin/heif-convert; do
  [ -x "$tool" ] || { echo "missing: $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done
THREADS=2

echo "making the 6000 x 4000 test photograph ..."
"$IM" -seed 7 -size 6000x4000 plasma:fractal -blur 0x1.2 -depth 8 "$WORK/photo.ppm"
"$IM" "$WORK/photo.ppm" -type TrueColor BMP3:"$WORK/photo.bmp"
"$IM" "$WORK/photo.ppm" -define png:compression-level=0 "$WORK/photo.png"
# The files to decode, each made by the format's own encoder.
cwebp -quiet -mt -q 90 "$WORK/photo.ppm" -o "$WORK/photo.webp"
avifenc -j $THREADS -s 6 --min 6 --max 6 -y 420 "$WORK/photo.png" "$WORK/photo.avif" >/dev/null
cjxl "$WORK/photo.ppm" "$WORK/photo.jxl" -q 90 --num_threads=$THREADS >/dev/null 2>&1
heif-enc -q 90 "$WORK/photo.png" -o "$WORK/photo.heic" >/dev/null

# paired NAME "OURS" "THEIRS": alternates the two RUNS times and prints the
# best time and its peak memory of each, and the ratio.
paired() {
  local name=$1 ours=$2 theirs=$3
  [[ $name =~ $ONLY ]] || return
  local bo="" mo="" bt="" mt=""
  for _ in $(seq "$RUNS"); do
    for side in ours theirs; do
      local cmd=$ours
      [ $side = theirs ] && cmd=$theirs
      if ! /usr/bin/time -f "%e %M" -o "$WORK/t" bash -c "$cmd" >/dev/null 2>"$WORK/err"; then
        echo "$name: $side failed: $(tail -n 3 "$WORK/err")" >&2
        return
      fi
      read -r t m <"$WORK/t"
      if [ $side = ours ]; then
        if [ -z "$bo" ] || awk "BEGIN{exit !($t < $bo)}"; then bo=$t; mo=$m; fi
      else
        if [ -z "$bt" ] || awk "BEGIN{exit !($t < $bt)}"; then bt=$t; mt=$m; fi
      fi
    done
  done
  printf "%-16s %10s %10s %8s %11s %11s\n" "$name" "$bo" "$bt" \
    "$(awk -v a="$bo" -v b="$bt" 'BEGIN{ if (b==0) print "-"; else printf "%.2f", a/b }')" \
    "$(awk -v k="$mo" 'BEGIN{printf "%.0f", k/1024}')" "$(awk -v k="$mt" 'BEGIN{printf "%.0f", k/1024}')"
}

W=$WORK
printf "\n%-16s %10s %10s %8s %11s %11s\n" "case" "tessaro s" "tool s" "ratio" "tessaro MB" "tool MB"
paired "decode webp" "$CLI convert $W/photo.webp $W/o1.bmp" "dwebp -mt $W/photo.webp -ppm -o $W/o2.ppm"
paired "decode avif" "$CLI convert $W/photo.avif $W/o1.bmp" \
  "avifdec -j $THREADS --png-compress 0 $W/photo.avif $W/o2.png"
paired "decode jxl" "$CLI convert $W/photo.jxl $W/o1.bmp" "djxl $W/photo.jxl $W/o2.ppm --num_threads=$THREADS"
paired "decode heic" "$CLI convert $W/photo.heic $W/o1.bmp" "heif-convert --quiet $W/photo.heic $W/o2.y4m"
paired "encode webp" "$CLI convert $W/photo.bmp $W/o1.webp --quality 90" \
  "cwebp -quiet -mt -q 90 $W/photo.ppm -o $W/o2.webp"
paired "encode avif" "$CLI convert $W/photo.bmp $W/o1.avif --quality 90" \
  "avifenc -j $THREADS -s 6 --min 6 --max 6 -y 420 $W/photo.png $W/o2.avif"
paired "encode jxl" "$CLI convert $W/photo.bmp $W/o1.jxl --quality 90" \
  "cjxl $W/photo.ppm $W/o2.jxl -q 90 --num_threads=$THREADS"
paired "encode heic" "$CLI convert $W/photo.bmp $W/o1.heic --quality 90" \
  "heif-enc -q 90 $W/photo.png -o $W/o2.heic"
paired "encode webp ll" "$CLI convert $W/photo.bmp $W/o1.webp --lossless" \
  "cwebp -quiet -mt -lossless -exact $W/photo.ppm -o $W/o2.webp"
echo
ls -l "$W"/o1.* "$W"/o2.* 2>/dev/null | awk '{printf "%-10s %s\n", $5, $NF}' | sed "s|$W/||"
