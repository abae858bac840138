#!/usr/bin/env bash
# Builds the browser files: scripts/web-build.sh [DESKTOP_BUILD [WEB_BUILD]] (defaults build, build-web).
# The desktop build folder gives the art rasteriser (it is built there if missing); the browser
# libraries come from the per-user cache (scripts/web-deps.sh). The files end up in WEB_BUILD:
# puffworks.html, .js, .wasm and .data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
desktop="$(realpath -m "${1:-build}")"
web="$(realpath -m "${2:-build-web}")"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
[ -f "$desktop/CMakeCache.txt" ] || "$root/scripts/build.sh" "$desktop" -DCMAKE_BUILD_TYPE=Release
cmake --build "$desktop" --target puffworks-art -j "$(nproc)" > /dev/null
deps="$("$root/scripts/web-deps.sh" | tail -1)"
if [ ! -f "$web/CMakeCache.txt" ]; then
  mkdir -p "$web"
  emcmake cmake -S "$root/web" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPUFFWORKS_WEB_DEPS="$deps" -DPUFFWORKS_ART_TOOL="$desktop/puffworks-art" > "$web.configure.log" 2>&1 ||
    { cat "$web.configure.log"; exit 1; }
fi
cmake --build "$web" -j "$(nproc)"
