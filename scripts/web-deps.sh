#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, freetype, SDL2_ttf, Box2D) for emscripten from
# Debian's source packages, into the per-user cache keyed by their versions, and prints the prefix.
# A later run with the same versions only prints it. The machine's apt configuration is left as it
# is: the source index lives in a folder of this script's own.
set -euo pipefail

packages=(libsdl2 freetype libsdl2-ttf box2d)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/puffworks-web"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

command -v emcmake > /dev/null || { echo "web-deps: emcmake not found (Debian package emscripten)" >&2; exit 1; }
command -v dpkg-source > /dev/null || { echo "web-deps: dpkg-source not found (Debian package dpkg-dev)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# bookworm's deb-src lines, in apt's private state under $work.
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
mkdir -p "$work/lists/partial" "$work/archives/partial"
cat > "$work/sources.list" << EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian-security $codename-security main
deb-src http://deb.debian.org/debian $codename-updates main
EOF
apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
          -o "Dir::State::Lists=$work/lists" -o "Dir::Cache::Archives=$work/archives"
          -o "Dir::Cache::pkgcache=$work/pkgcache.bin" -o "Dir::Cache::srcpkgcache=$work/srcpkgcache.bin"
          -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1")

version_of() { apt-cache "${apt_opts[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

# The cache key is every version together, so an updated source package rebuilds everything.
key_file="$work/key"
apt-get "${apt_opts[@]}" -qq update
for p in "${packages[@]}"; do echo "$p=$(version_of "$p")"; done > "$key_file"
key="$(sha256sum "$key_file" | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix"
mkdir -p "$prefix"
cp "$key_file" "$prefix/versions"

cd "$work"
for p in "${packages[@]}"; do
  apt-get "${apt_opts[@]}" -qq source --download-only "$p=$(version_of "$p")" > /dev/null
done
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" > /dev/null 2>&1; done

# Builds one CMake project from the unpacked source folder matching $1.
build() {
  local pattern="$1"; shift
  local src
  src="$(ls -d "$work"/$pattern/ | head -1)"
  emcmake cmake -S "$src" -B "$src/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$src/_build.log" 2>&1 || { tail -40 "$src/_build.log" >&2; exit 1; }
  cmake --build "$src/_build" -j "$jobs" >> "$src/_build.log" 2>&1 || { tail -40 "$src/_build.log" >&2; exit 1; }
  cmake --install "$src/_build" >> "$src/_build.log" 2>&1 || { tail -40 "$src/_build.log" >&2; exit 1; }
}

build 'libsdl2-2*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build 'freetype-2*' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build 'libsdl2-ttf-2*' -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2TTF_BUILD_SHARED_LIBS=OFF
build 'box2d-2*' -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

touch "$prefix/.complete"
echo "$prefix"
