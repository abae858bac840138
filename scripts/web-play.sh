#!/usr/bin/env bash
# Installs what is missing, builds the browser files and serves them on loopback:
# scripts/web-play.sh [PORT] (default 8080), then open http://127.0.0.1:PORT/puffworks.html.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/web-setup.sh
scripts/web-build.sh build build-web
exec node scripts/web-serve.js build-web "${1:-8080}"
