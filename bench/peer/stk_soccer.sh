#!/usr/bin/env bash
# SuperTuxKart's soccer (2 v 2, lowest settings, started from its menus)
# beside our match view at quality 2, on one X display, in turns: fps over the
# same stretch of play and peak memory (VmHWM) of each. A measuring tool run
# by hand, never by CI or scripts/test; notes and the reasons behind each step
# in bench/peer/README.md.
#
#   bench/peer/stk_soccer.sh [--rounds N] [--seconds S] [--game PATH] [--out DIR] [--display :N]
#
# Needs supertuxkart (1.4, Debian's package), xdotool, Xvfb, a C compiler and,
# for the screenshots, ImageMagick's import. None of them is a dependency of
# the game, so none is in scripts/install-deps.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
ROUNDS=3
SECONDS_MEASURED=30
SKIP=5                        # seconds of play before the measured stretch
GAME="$ROOT/build/release/carfootball"
OUT=""
DISP=":99"
STK="$(command -v supertuxkart || echo /usr/games/supertuxkart)"

while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) ROUNDS="$2"; shift 2 ;;
    --seconds) SECONDS_MEASURED="$2"; shift 2 ;;
    --game) GAME="$(realpath "$2")"; shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    --display) DISP="$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--seconds S] [--game PATH] [--out DIR] [--display :N]" >&2; exit 2 ;;
  esac
done
for tool in "$STK" xdotool Xvfb cc; do
  command -v "$tool" >/dev/null || { echo "stk_soccer: $tool is missing" >&2; exit 2; }
done
[ -x "$GAME" ] || { echo "stk_soccer: no game binary at $GAME (build it, or pass --game)" >&2; exit 2; }
[ -n "$OUT" ] || OUT="$(mktemp -d /tmp/stk_soccer.XXXXXX)"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

export DISPLAY="$DISP" LP_NUM_THREADS=2
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

XVFB_PID=""
RUN_PID=""
cleanup() {
  xdotool keyup Up Left Right 2>/dev/null || true
  if [ -n "$RUN_PID" ]; then kill "$RUN_PID" 2>/dev/null || true; wait "$RUN_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT

# One display for both programs; ours if none answers on DISP.
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  Xvfb "$DISP" -screen 0 1280x720x24 +extension GLX >"$OUT/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
fi
[ "$(xdotool getdisplaygeometry)" = "1280 720" ] || { echo "stk_soccer: $DISP is not 1280x720" >&2; exit 2; }

cc -O2 -shared -fPIC -o "$OUT/swap_count.so" "$ROOT/bench/peer/swap_count.c" -ldl

# The last "<seconds> <frames>" line the frame counter wrote.
mark() { tail -n 1 "$1"; }
fps_between() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.1f", (y[2] - x[2]) / (y[1] - x[1]) }'; }
peak_mb() { awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
shot() { command -v import >/dev/null && import -window root "$1" 2>/dev/null || true; }
wait_for_file() { for _ in $(seq "$2"); do [ -s "$1" ] && return 0; sleep 1; done; return 1; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-3}"; }

# A fresh SuperTuxKart user: lowest graphics at 1280x720, no sound, no
# internet, one offline player (so no first-start dialogs), and the soccer
# setup the menus show preset to us and a team-mate against two.
stk_home() {
  local cfg="$1/config/supertuxkart/config-0.10"
  mkdir -p "$cfg" "$1/data" "$1/cache"
  cat >"$cfg/config.xml" <<'EOF'
<?xml version="1.0"?>
<stkconfig version="8" >
    <Audio sfx_on="false" music_on="false" />
    <Video real_width="1280" real_height="720" width="1280" height="720" fullscreen="false"
           prev_real_width="1280" prev_real_height="720" prev_fullscreen="false"
           max_fps="120" enable_texture_compression="true" enable_high_definition_textures="2"
           enable_glow="false" enable_bloom="false" enable_light_shaft="false"
           enable_dynamic_lights="false" enable_dof="false" old_driver_popup="false"
           render_driver="gl" />
    <GFX particles-effecs="0" animated-characters="false" geometry_level="2" anisotropic="0"
         swap-interval="0" motionblur_enabled="false" mlaa="false" ssao="false"
         light_scatter="false" shadows_resolution="0" Degraded_IBL="true" />
    <RaceSetup soccer-red-ai-num="1" soccer-blue-ai-num="2" soccer-use-time-limit="true" soccer-time-limit="3" />
    <enable_internet value="2" />
</stkconfig>
EOF
  cat >"$cfg/players.xml" <<'EOF'
<?xml version="1.0"?>
<players version="1" >
    <current player="Player"/>
    <player name="Player" guest="false" use-frequency="2" icon-filename="" unique-id="1" saved-session="false"
            saved-user="0" saved-token="" last-online-name="" last-was-online="false" remember-password="false"
            default-kart-color="0">
    </player>
</players>
EOF
}

# SuperTuxKart from its main menu into soccer, then hold the throttle and
# turn left every other second: wide circles, so the view sweeps the pitch
# and the stands all round as a player's would, rather than staring at a
# wall. STK_SOCCER_SHOTS=1 takes a screenshot every 2 s of it.
# Writes "<fps by frame count> <fps by its own counter> <peak MB>" to stk.txt.
stk_once() {
  local dir="$OUT/stk$1" log
  stk_home "$dir"
  log="$dir/config/supertuxkart/config-0.10/stdout.log"
  XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" \
    SWAP_COUNT_OUT="$dir/frames.txt" LD_PRELOAD="$OUT/swap_count.so" \
    "$STK" --no-sound --fps-debug >"$dir/console.log" 2>&1 &
  RUN_PID=$!
  for _ in $(seq 90); do grep -q GrandPrixManager "$log" 2>/dev/null && break; sleep 1; done
  sleep 4; shot "$dir/1-main-menu.png"
  click 408 480 4; shot "$dir/2-karts.png"        # Singleplayer
  click 560 640                                     # Tux
  click 186 215 1                                   # Novice
  click 897 503; shot "$dir/3-team.png"             # Soccer
  xdotool key space; sleep 1                        # red team
  click 640 695; shot "$dir/4-arenas.png"           # Continue
  click 946 210; shot "$dir/5-setup.png"            # Soccer Field
  click 1069 625 1                                  # Start Race
  # Its race clock counts down from 180 s once the kick-off countdown is over.
  local start=$((180 - SKIP)) t=180
  for _ in $(seq 120); do
    t=$(grep 'fps: time' "$log" 2>/dev/null | tail -n 1 | awk '{ printf "%d", $5 }' || true)
    [ -n "$t" ] && [ "$t" -lt "$start" ] && break
    [ "${t:-180}" -lt 180 ] && xdotool keydown Up
    sleep 0.5
  done
  [ -n "$t" ] && [ "$t" -lt "$start" ] || { shot "$dir/failed.png"; echo "stk_soccer: no race in $dir" >&2; exit 1; }
  xdotool keydown Up
  local a b i
  a=$(mark "$dir/frames.txt")
  for ((i = 0; i < SECONDS_MEASURED; i += 2)); do
    xdotool keydown Left; sleep 1; xdotool keyup Left; sleep 1
    [ -z "${STK_SOCCER_SHOTS:-}" ] || shot "$dir/play-$i.png"
  done
  b=$(mark "$dir/frames.txt")
  xdotool keyup Up
  local peak; peak=$(peak_mb "$RUN_PID")
  shot "$dir/6-soccer.png"
  kill "$RUN_PID"; wait "$RUN_PID" 2>/dev/null || true; RUN_PID=""
  rm -rf "$dir/cache"  # its converted textures, 30 MB a run, made again on each fresh start
  # Its own counter: frames and their dt over the race clock's stretch that
  # the frame count covered (from SKIP s into the match, SECONDS_MEASURED long).
  local own
  own=$(grep 'fps: time' "$log" | awk -v hi="$start" -v lo="$((start - SECONDS_MEASURED))" \
    '$5 <= hi && $5 > lo { n++; s += $7 } END { printf "%.1f", (s > 0 ? n / s : 0) }')
  echo "$(fps_between "$a" "$b") $own $peak" >>"$OUT/stk.txt"
}

# Our match view, windowed at quality 2: a quick match at level 5 (2 v 2),
# the autopilot driving our car. Writes "<fps by frame count> <peak MB>" to ours.txt.
ours_once() {
  local dir="$OUT/ours$1"
  mkdir -p "$dir/data"
  SWAP_COUNT_OUT="$dir/frames.txt" LD_PRELOAD="$OUT/swap_count.so" \
    "$GAME" --mode 2 --level 5 --autopilot --quality 2 --data-dir "$dir/data" \
    --seconds $((SKIP + SECONDS_MEASURED + 30)) >"$dir/console.log" 2>&1 &
  RUN_PID=$!
  wait_for_file "$dir/frames.txt" 60 || { echo "stk_soccer: our game drew nothing" >&2; exit 1; }
  sleep "$SKIP"
  local a b
  a=$(mark "$dir/frames.txt")
  sleep "$SECONDS_MEASURED"
  b=$(mark "$dir/frames.txt")
  local peak; peak=$(peak_mb "$RUN_PID")
  shot "$dir/match.png"
  kill "$RUN_PID"; wait "$RUN_PID" 2>/dev/null || true; RUN_PID=""
  echo "$(fps_between "$a" "$b") $peak" >>"$OUT/ours.txt"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "stk_soccer: $("$STK" --version 2>&1 | grep -o 'SuperTuxKart, [0-9.]*[0-9]' | head -n 1) against $GAME"
echo "  display $DISP 1280x720, $(glxinfo -B 2>/dev/null | grep -o 'llvmpipe[^)]*)' | head -n 1), LP_NUM_THREADS=2"
echo "  $SECONDS_MEASURED s of play from $SKIP s in, $ROUNDS rounds in turn; load average $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$OUT/stk.txt"; : >"$OUT/ours.txt"
for ((r = 1; r <= ROUNDS; r++)); do
  stk_once "$r"
  set -- $(tail -n 1 "$OUT/stk.txt"); echo "  round $r peer: $1 fps (its own counter $2), peak $3 MB"
  ours_once "$r"
  set -- $(tail -n 1 "$OUT/ours.txt"); echo "  round $r ours: $1 fps, peak $2 MB"
done
stk_fps=$(cut -d' ' -f1 "$OUT/stk.txt" | median)
stk_own=$(cut -d' ' -f2 "$OUT/stk.txt" | median)
stk_mb=$(cut -d' ' -f3 "$OUT/stk.txt" | median)
our_fps=$(cut -d' ' -f1 "$OUT/ours.txt" | median)
our_mb=$(cut -d' ' -f2 "$OUT/ours.txt" | median)
echo "median peer: $stk_fps fps (its own counter $stk_own), peak $stk_mb MB"
echo "median ours: $our_fps fps, peak $our_mb MB"
awk -v of="$our_fps" -v sf="$stk_fps" -v om="$our_mb" -v sm="$stk_mb" 'BEGIN {
  r = of / sf; m = om / sm
  printf "fps ratio ours/peer %.2f (goal >= 2: %s); memory ratio ours/peer %.2f (goal <= 0.5: %s)\n",
    r, (r >= 2 ? "met" : "NOT met"), m, (m <= 0.5 ? "met" : "NOT met") }'
echo "screenshots and logs: $OUT"
