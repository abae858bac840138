#!/usr/bin/env bash
# The browser build played in headless Chromium: builds the browser files, serves them on loopback,
# plays a newcomer's first purchases, a won duel with its reward and the restart after it by touch
# (tests/web/browser_play.js), and checks the exported save with puffworks-save.
# tests/web/browser_test.sh DESKTOP_BUILD   (exit 77: skipped, the browser toolchain is missing)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
desktop="$(cd "$1" && pwd)"
web="$desktop/web-build"
out="$desktop/web"
node_modules="${XDG_CACHE_HOME:-$HOME/.cache}/puffworks-web/node/node_modules"

missing=()
command -v emcmake > /dev/null || missing+=("emcmake (Debian package emscripten)")
command -v dpkg-source > /dev/null || missing+=("dpkg-source (Debian package dpkg-dev)")
command -v node > /dev/null || missing+=("node (Debian package nodejs)")
[ -x "${PUFFWORKS_CHROMIUM:-/usr/bin/chromium}" ] || missing+=("chromium (Debian package chromium)")
[ -d "$node_modules/playwright-core" ] || missing+=("playwright-core in $node_modules (scripts/web-setup.sh)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the browser toolchain is missing: ${missing[*]}; scripts/web-setup.sh installs it"
  exit 77
fi

"$root/scripts/web-build.sh" "$desktop" "$web"
rm -rf "$out"
mkdir -p "$out"
node "$root/scripts/web-serve.js" "$web" 0 > "$out/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q '^serving ' "$out/serve.log" && break
  sleep 0.1
done
page="$(sed -n 's/^serving //p' "$out/serve.log")"
[ -n "$page" ] || { cat "$out/serve.log"; exit 1; }

NODE_PATH="$node_modules" node "$root/tests/web/browser_play.js" "$page?skip-tutorial&consent-given&seed=1&driven" "$out" "$out/save_1" \
  "$root/tests/scripts/duel_setup.pw" "$root/tests/scripts/duel_win.pw" "$root/tests/scripts/duel_win_restart.pw"
"$desktop/puffworks-save" check "$out/save_1"
NODE_PATH="$node_modules" node "$root/tests/web/browser_page.js" "$page?skip-tutorial&consent-given&seed=1&driven" "$out"
