#!/usr/bin/env bash
# The game in a real X window: starts a virtual display, the stand-in server on a free loopback
# port and the game; clicks "开始游戏" on the start view with the mouse, drags the craft in the
# teaching battle, and checks screenshots of the display at each step.
#   real_window_test.sh MORV MORV_SERVER XWD_PROBE SOURCE_DIR WORK_DIR [WIDTHxHEIGHT]
# Exits 77 (skipped) only when the virtual display cannot start. Every wait ends as soon as what
# it waits for shows; its limit is only there for a game that never shows it, so it is generous
# enough for a machine busy with other work.
set -euo pipefail
morv=$1 server=$2 probe=$3 source=$4 work=$5 shape=${6:-960x640}
width=${shape%x*} height=${shape#*x}

rm -rf "$work" && mkdir -p "$work/game"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; echo "--- game log (tail) ---" >&2; tail -n 30 "$work/game.log" >&2 || true; exit 1; }

# Waits up to $1 seconds for the command in the remaining arguments to succeed.
wait_for() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done

# The display: Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
pids+=($xvfb)
display_known_or_gone() { test -s "$work/display" || ! kill -0 "$xvfb" 2>/dev/null; }
if ! wait_for 60 display_known_or_gone || ! test -s "$work/display"; then
  echo "SKIPPED: the virtual display (Xvfb) cannot start here:" >&2
  cat "$work/xvfb.log" >&2 || true
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"

# The server on a free port, which it reports on its first line.
"$server" --port 0 --data "$work/accounts.json" --res "$source/res" >"$work/server.log" 2>&1 &
pids+=($!)
wait_for 120 grep -q "serving http://" "$work/server.log" || fail "the stand-in server did not start"
url=$(grep -o "http://[^ ]*" "$work/server.log" | head -n1)

# The game. Leak reports would come from the X and driver libraries at exit, not from the game.
ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_AUDIODRIVER=dummy \
  "$morv" --root "$source" --writable "$work/game" --server-url "$url" >"$work/game.log" 2>&1 &
pids+=($!)
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^morv$' | head -n1) ||
  fail "no game window appeared within 300 s"

if [[ $shape != 960x640 ]]; then
  xdotool windowsize "$window" "$width" "$height"
  size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: ${width}x${height}"; }
  wait_for 60 size_is || fail "the window did not take the size $shape"
fi

# Where a design point (origin at the bottom left, 960 x 640) lands in the window: the view is
# scaled to fit whole and centred (the letterbox).
read -r scale ox oy < <(awk -v w="$width" -v h="$height" 'BEGIN {
  s = (w / 960 < h / 640) ? w / 960 : h / 640
  printf "%.6f %.3f %.3f\n", s, (w - 960 * s) / 2, (h - 640 * s) / 2 }')
to_window() { awk -v x="$1" -v y="$2" -v s="$scale" -v ox="$ox" -v oy="$oy" \
  'BEGIN { printf "%d %d\n", ox + x * s, oy + (640 - y) * s }'; }

shot_count=0
screenshot() {
  shot_count=$((shot_count + 1))
  shot="$work/shot$((shot_count % 4)).xwd"  # the latest few, however long the waits
  xwd -root -silent >"$shot"
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y of the window on the display
}
# The colour at a design point, as "R G B".
colour_at() {
  read -r wx wy < <(to_window "$1" "$2")
  "$probe" "$shot" pixel $((X + wx)) $((Y + wy))
}
near() {  # near "R G B" R G B: every channel within 24
  local r g b; read -r r g b <<<"$1"
  ((${r#-} - $2 <= 24 && $2 - r <= 24 && g - $3 <= 24 && $3 - g <= 24 && b - $4 <= 24 && $4 - b <= 24))
}

# 1. The start view: its title box and its start button, at their places through the letterbox.
start_view_shown() {
  screenshot
  near "$(colour_at 480 100)" 210 110 30 && near "$(colour_at 360 470)" 240 180 60
}
wait_for 300 start_view_shown || fail "the start view did not show (colour at the start button: $(colour_at 480 100))"
echo "start view shown ($shape)"

# 2. "开始游戏": the teaching battle starts with its guide.
read -r bx by < <(to_window 480 100)
xdotool mousemove --window "$window" "$bx" "$by" click 1
# The craft is found by its wing colour, bright or dimmed by the guide's overlay.
craft() {
  screenshot
  read -r count cx cy < <("$probe" "$shot" find "$X" "$Y" $((X + width)) $((Y + height)) 40,110,200 25,68,124)
}
# Settled: dimmed by the guide's overlay, which comes once the craft has flown in, and whole
# (the most pixels seen: anything passing over it hides some) at one place in two screenshots
# half a second or more apart.
most=0 whole_at=""
craft_settled() {
  craft
  sleep 0.3
  local bright
  read -r bright _ < <("$probe" "$shot" find "$X" "$Y" $((X + width)) $((Y + height)) 40,110,200)
  ((count > 150 && bright == 0 && count >= most)) || return 1
  local seen=$whole_at
  ((count > most)) && seen=""
  most=$count whole_at="$cx $cy"
  [[ -n $seen ]] || return 1
  local sx sy; read -r sx sy <<<"$seen"
  ((${cx#-} - sx <= 3 && sx - cx <= 3 && cy - sy <= 3 && sy - cy <= 3))
}
wait_for 600 craft_settled || fail "the battle did not show the craft (pixels of its colour: $count)"
echo "battle shown, craft at $((cx - X)),$((cy - Y))"

# 3. Drag the craft by (300, 120) design units, from the craft itself.
startx=$((cx - X)) starty=$((cy - Y))
read -r dx dy < <(awk -v s="$scale" 'BEGIN { printf "%d %d\n", 300 * s, 120 * s }')
xdotool mousemove --window "$window" "$startx" "$starty" mousedown 1
for step in $(seq 1 20); do
  xdotool mousemove --window "$window" $((startx + dx * step / 20)) $((starty - dy * step / 20))
  sleep 0.03
done
xdotool mouseup 1
# The game takes the drag in at its own pace: wait until the craft is where the drag leads.
craft_followed() {
  craft
  movedx=$((cx - X - startx)) movedy=$((starty - (cy - Y)))
  ((count > 150 && movedx - dx <= 30 && dx - movedx <= 30 && movedy - dy <= 30 && dy - movedy <= 30))
}
followed=1
wait_for 300 craft_followed || followed=0
echo "craft moved by $movedx,$movedy window pixels (dragged by $dx,$dy)"
((count > 150)) || fail "the craft is not on screen after the drag"
((followed)) || fail "the craft did not follow the drag"
echo "PASS ($shape)"
