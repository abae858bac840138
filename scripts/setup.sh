#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ca-certificates
  libsdl2-dev libsdl2-ttf-dev librsvg2-dev libcairo2-dev libglib2.0-dev fonts-dejavu-core fonts-lato
  libbox2d-dev libcurl4-openssl-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
)
"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
