#!/usr/bin/env bash
# Installs what the build needs (Debian packages), configures and builds.
# Idempotent: packages already present and an up-to-date build cost nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every package the build, the tests, the benchmark scripts and the fuzz run
# use. Installed without recommendations, so each optional part that is
# needed is named here itself.
PACKAGES=(
  cmake ninja-build g++ clang pkg-config
  # compiler cache: a rebuild of an unchanged file, also in a fresh clone, costs nothing
  ccache
  # the sanitizer and libFuzzer runtimes of scripts/fuzz.sh (clang only recommends them)
  libclang-rt-dev
  # OpenMP for clang (the fuzz build); g++ brings its own (libgomp)
  libomp-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  libjpeg-dev libpng-dev libgif-dev libtiff-dev zlib1g-dev
  # the undo history's snapshot compression
  libzstd-dev
  # WebP, AVIF, JPEG XL and HEIC/HEIF through their reference libraries; the
  # tools are the tests' and benches' independent reference (heif-enc finds
  # its HEVC encoder through libheif's x265 support)
  libwebp-dev libavif-dev libjxl-dev libheif-dev
  webp libavif-bin libjxl-tools libheif-examples
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  # DejaVu for the tests' texts, Liberation for texts set in Arial's metrics
  fonts-dejavu-core fonts-liberation
  # tools the tests use to make and cross-check files with other software;
  # ImageMagick reads WMF only through its extra codecs (libwmf), and the
  # EPS reader renders through Ghostscript
  imagemagick libmagickcore-6.q16-6-extra ghostscript netpbm libjpeg-turbo-progs
  # the side-by-side scripts bench/compare_*.sh
  libvips-tools time
  # pdftoppm, pdfimages and pdfinfo read back the printed pages
  poppler-utils
  # the desktop's own reading of the file class and the defaults the options
  # dialog writes (xdg-mime, desktop-file-validate, update-mime-database)
  xdg-utils desktop-file-utils shared-mime-info
  # bench/compare_start.sh: an X server and the program it compares with
  xvfb mtpaint python3
  # tests/e2e: real input through XTEST, a German keyboard map, a private
  # session bus with the accessibility bus, and Debian's python bindings for
  # reading the program through it (xprop sees when that bus is up)
  xdotool x11-xkb-utils xkb-data x11-utils dbus dbus-daemon at-spi2-core python3-pyatspi
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD=${TESSARO_BUILD:-build}
# Paths below the project's parent are hashed relative, and the build
# folder not at all, so clones and worktrees share the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_WERROR=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake --build "$BUILD" -j"$(nproc)" "$@"
