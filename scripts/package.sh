#!/usr/bin/env bash
# Builds the Debian package dist/tovrik-panel_<version>_<arch>.deb: installs what is missing, builds an
# optimised panel and stand-in with Debian's hardening flags, packs the files of `cmake --install` with
# CPack (dependencies from dpkg-shlibdeps plus the Qt platform plugins and fonts the panel loads at run
# time) and checks the package with lintian, which must report no error.
# The maintainer fields come from DEBFULLNAME and DEBEMAIL, or else from git's user.name and user.email.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"

cd "$ROOT"  # dpkg-buildflags maps this folder out of the debugging paths
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
BUILD="$ROOT/build/package"
DIST="$ROOT/dist"

name="${DEBFULLNAME:-$(git -C "$ROOT" config user.name || true)}"
email="${DEBEMAIL:-$(git -C "$ROOT" config user.email || true)}"
maintainer=()
if [ -n "$name" ] && [ -n "$email" ]; then
  maintainer=(-DPANEL_MAINTAINER="$name <$email>")
fi

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DPANEL_TESTS=OFF -DPANEL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  "${maintainer[@]}" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
cpack --config "$BUILD/CPackConfig.cmake" -B "$BUILD/cpack"

version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")"
deb="tovrik-panel_${version}_$(dpkg --print-architecture).deb"
mkdir -p "$DIST"
cp "$BUILD/cpack/$deb" "$DIST/$deb"
echo "Package: $DIST/$deb"
dpkg-deb --field "$DIST/$deb"
lintian --fail-on error --display-info "$DIST/$deb"
