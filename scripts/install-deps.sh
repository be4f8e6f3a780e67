#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: packages that
# are already present are skipped, and `apt-get update` runs at most once.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang-14 libclang-rt-14-dev clang-format
  # engine: window, drawing, input, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # data: JSON layouts and answers, XML property lists, user defaults, HTTP
  libjsoncpp-dev libpugixml-dev libsqlite3-dev libcurl4-openssl-dev zlib1g-dev
  # content generation: art, sound, fonts
  libcairo2-dev libvorbis-dev fonts-dejavu-core fonts-noto-core python3-fonttools
  # tests and benchmarks (libsdl2-tests: the renderer's side-by-side peer;
  # xvfb: a virtual display for window screenshots)
  libgtest-dev libgmock-dev libbenchmark-dev libsdl2-tests xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
