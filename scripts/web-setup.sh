#!/usr/bin/env bash
# Installs what the browser build and its test need, only what is missing: Debian's emscripten,
# chromium, dpkg-dev (to unpack the libraries' source packages), libstb-dev (to decode the art's pages)
# and node with npm, then playwright-core from the npm registry into the per-user cache, where the
# browser test finds it.
set -euo pipefail
packages=(emscripten chromium dpkg-dev libstb-dev)
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
node_dir="${XDG_CACHE_HOME:-$HOME/.cache}/puffworks-web/node"
version="1.66.1"
if [ "$(node -p "require('$node_dir/node_modules/playwright-core/package.json').version" 2> /dev/null)" != "$version" ]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --no-save "playwright-core@$version" > /dev/null
fi
