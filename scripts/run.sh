#!/usr/bin/env bash
# Installs what is missing, builds an optimised panel and the stand-in service, prepares a working folder
# whose app/start2.bat starts the stand-in, and starts the panel there. The panel launches the stand-in
# itself, exactly as it would launch the real background service.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"

BUILD="$ROOT/build/release"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DPANEL_TESTS=OFF -DPANEL_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target tovrik-panel tovrik-standin

WORK="${PANEL_WORKDIR:-$ROOT/run}"
mkdir -p "$WORK/app"
STANDIN="$BUILD/standin/tovrik-standin"
# POSIX single-quoting, so any folder name is safe inside the script.
sq() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
# The start script the panel runs with app/ as its working folder.
{
  echo '#!/bin/sh'
  echo '# Starts the stand-in background service; the panel runs this script detached.'
  echo "exec $(sq "$STANDIN") --data $(sq "$WORK/standin-data")"
} > "$WORK/app/start2.bat"
chmod +x "$WORK/app/start2.bat"

cd "$WORK"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the panel inside a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD/app/tovrik-panel"
fi
exec "$BUILD/app/tovrik-panel"
