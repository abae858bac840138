#!/usr/bin/env bash
# The browser build played in headless Chromium: builds the browser files, serves them on loopback,
# plays the game by touch from a newcomer's first visit on (tests/web/browser_play.js), and checks
# the newcomer's exported save with puffworks-save.
# tests/web/browser_test.sh build|play DESKTOP_BUILD   (exit 77: skipped, the browser toolchain is missing)
# `build` makes the browser files in DESKTOP_BUILD/web-build, `play` plays them.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
step="$1"
desktop="$(cd "$2" && pwd)"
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

if [ "$step" = build ]; then
  exec "$root/scripts/web-build.sh" "$desktop" "$web"
fi
[ "$step" = play ] || { echo "use: $0 build|play DESKTOP_BUILD" >&2; exit 2; }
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

web_scripts="$root/tests/web"
scripts="$root/tests/scripts"
# A newcomer from the privacy dialog through the tutorial's first purchases and build, a won duel by
# touch with its reward and the visit after it; then progress that only the page's leaving saves
# (closed at once after a purchase, hidden mid-pour) and a browser killed while it writes a save out.
# The other screens are played from copies of that player's storage, as their desktop tests start
# from copies of the folders earlier scripts left: a race after the tutorial, the workshop's wire and
# cotton after the won duel, and the meadow flight and its restart after the won duel (at the
# desktop's seed for them).
NODE_PATH="$node_modules" node "$root/tests/web/browser_play.js" "$page?seed=1&driven" "$out" "$out/save_1" \
  "$web_scripts/newcomer_consent.pw" "$scripts/tutorial_first_vape.pw" --keep tutorial \
  "$scripts/duel_win.pw" "$scripts/duel_win_restart.pw" --keep duel_win \
  --leave close "$web_scripts/hidden_purchase.pw" "$web_scripts/hidden_purchase_restart.pw" \
  "$web_scripts/hidden_pour.pw" "$web_scripts/hidden_pour_restart.pw" \
  --leave kill "$web_scripts/sync_kill.pw" "$web_scripts/sync_kill_restart.pw" \
  --from tutorial "$scripts/race_win.pw" \
  --from duel_win "$scripts/workshop_wick.pw" "$scripts/workshop_wick_restart.pw" \
  --from duel_win "$scripts/explore_collect.pw?seed=3" "$scripts/explore_collect_restart.pw?seed=3"
"$desktop/puffworks-save" check "$out/save_1"
NODE_PATH="$node_modules" node "$root/tests/web/browser_page.js" "$page?skip-tutorial&consent-given&seed=1&driven" "$out"
