#!/usr/bin/env bash
# Installs, from Debian's packages, what this machine lacks:
#   scripts/install-deps.sh run    what building and running the program need (scripts/run.sh)
#   scripts/install-deps.sh test   that and what the tests, benchmarks, fuzzing and screenshots need (the default)
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

run_packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libpng-dev zlib1g-dev libwebp-dev libxcb1-dev libfast-float-dev
  fonts-dejavu-core fonts-liberation libfreetype-dev libcairo2-dev
)
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev ccache
  xvfb xauth imagemagick xdotool openbox
  dpkg-dev file lintian desktop-file-utils appstream
  admesh
  poppler-utils librsvg2-bin libxml2-utils
  parallel
  groff-base man-db bsdextrautils
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 64 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
