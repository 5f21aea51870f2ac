#!/usr/bin/env bash
# Installs what is missing, builds the release, starts the stand-in server and the game.
# Without a display the game runs offscreen for a while and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
bin=build/release
data="${MORV_DATA_DIR:-$HOME/.local/share/morv}"
mkdir -p "$data/server" "$data/game"
server_pid=""
if [[ -x $bin/server/morv_server ]]; then
  $bin/server/morv_server --data "$data/server/accounts.json" --res res &
  server_pid=$!
  trap '[[ -n $server_pid ]] && kill $server_pid 2>/dev/null || true' EXIT
  sleep 0.5
fi
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  $bin/src/morv --root . --writable "$data/game" "$@"
else
  echo "No display found: running the game offscreen for 600 frames; the screenshot goes to $data/game/screenshot.png"
  $bin/src/morv --root . --writable "$data/game" --offscreen --frames 600 --screenshot 600:"$data/game/screenshot.png" "$@"
fi
