#!/usr/bin/env bash
# The browser build's numbers: the size of each file plain and compressed as the server sends it,
# the time from asking for the page to its first drawn frame, and the frames per second the page
# draws through a whole duel in headless Chromium (clouds at their largest in its second half). The
# page is driven, so the duel plays the same on every run (each frame counts 1/60 s of the game, as in
# the tests), while the frames per second are those the browser drew by its own clock; headless
# Chromium waits for no display, so above 60 is room to spare. bench/web/run.sh [DESKTOP_BUILD [WEB_BUILD]]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
desktop="$(realpath -m "${1:-build}")"
web="$(realpath -m "${2:-build-web}")"
node_modules="${XDG_CACHE_HOME:-$HOME/.cache}/puffworks-web/node/node_modules"
"$root/scripts/web-build.sh" "$desktop" "$web" > /dev/null
for f in "$web"/puffworks.{html,js,wasm,data}; do
  printf '%-16s %10d bytes plain %10d bytes compressed\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -6 -c "$f" | wc -c)"
done
out="$(mktemp -d)"
trap 'kill "$server" 2> /dev/null || true; rm -rf "$out"' EXIT
node "$root/scripts/web-serve.js" "$web" 0 > "$out/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q '^serving ' "$out/serve.log" && break; sleep 0.1; done
page="$(sed -n 's/^serving //p' "$out/serve.log")"
NODE_PATH="$node_modules" node "$root/tests/web/browser_play.js" "$page?skip-tutorial&consent-given&seed=1&driven" "$out" "$out/save_1" \
  "$root/tests/scripts/duel_setup.pw" "$root/tests/scripts/duel_win.pw"
