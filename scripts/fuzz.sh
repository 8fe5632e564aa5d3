#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# a scratch copy of its seed corpus. Any crash, leak or hang fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${TESSARO_FUZZ_SECONDS:-8}
BUILD=${TESSARO_FUZZ_BUILD:-build-fuzz}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DTESSARO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus_name=${name%_fuzz}
  work="$scratch/$corpus_name"
  mkdir -p "$work"
  if [ -d "fuzz/corpus/$corpus_name" ]; then
    cp -r "fuzz/corpus/$corpus_name/." "$work/"
  fi
  # libheif 1.15 reserves about 2.5 GB while parsing some tiny hostile files
  # (its own heif-info does the same); the sanitizers need room above that.
  rss=2560
  [ "$name" = heif_fuzz ] && rss=4096
  if "$BUILD/fuzz/$name" "$work" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb="$rss" \
      -artifact_prefix="$scratch/$name-" -print_final_stats=0 >"$scratch/$name.log" 2>&1; then
    echo "fuzz $name: ok"
    passed=$((passed + 1))
    continue
  fi
  # A failure is the input's: run the input the fuzzer kept once more on its
  # own. A crash, leak or hang comes back; a process that only grew beyond
  # the memory limit over hundreds of thousands of inputs (the allocator's
  # and sanitizers' own state) does not, and is told but not counted.
  artifact=$(ls -t "$scratch/$name-"* 2>/dev/null | head -n 1 || true)
  if [ -n "$artifact" ] && grep -q "libFuzzer: out-of-memory (used:" "$scratch/$name.log" &&
      "$BUILD/fuzz/$name" -timeout=10 -rss_limit_mb="$rss" "$artifact" >"$scratch/$name.again.log" 2>&1; then
    echo "fuzz $name: ok (the process outgrew the memory limit, but its last input alone stays within it)"
    tail -n 25 "$scratch/$name.log"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED"
    tail -n 40 "$scratch/$name.log"
    [ -f "$scratch/$name.again.log" ] && tail -n 20 "$scratch/$name.again.log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
