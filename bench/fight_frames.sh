#!/usr/bin/env bash
# The level-3 fight as a player's slow machine draws it: two cores (taskset), Mesa's software
# rasteriser on two threads, a 1280x720 window under Xvfb, autoreel from the bite to the
# landing. Prints the frame-time figures of each run (frames from the bite to the landing) and
# how soon the first frame was shown.
#   bench/fight_frames.sh [RUNS] [extra brinecast options...]
# FULL_RESOLUTION=1 pins the 3D picture to the window's resolution (no dynamic resolution).
# BENCH_CPUS names the cores to pin to (default 0,1).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${BRINECAST_BIN:-$here/build/release/brinecast}"
runs="${1:-3}"
shift || true
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/fight.txt" <<'SCRIPT'
waitfor You are in Gameplay 10
wait 0.5
click throwButton
autoreel on
waitfor set active particle Sysytem 120
wait 0.5
quit
SCRIPT
for run in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  mkdir -p "$work/data"
  if [ "${FULL_RESOLUTION:-0}" = 1 ]; then echo '{"dynamicResolution": false}' > "$work/data/settings.json"; fi
  BRINECAST_RENDER_TIMING=frames \
  BRINECAST_TIMING_FROM="Start Scene Change" \
  BRINECAST_TIMING_UNTIL="set active particle Sysytem" \
  LP_NUM_THREADS=2 \
    taskset -c "${BENCH_CPUS:-0,1}" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --level 3 --seed 7 --size 1280x720 --data-dir "$work/data" --script "$work/fight.txt" "$@" \
    > "$work/out.txt" 2>&1 || { echo "run $run failed:"; tail -5 "$work/out.txt"; exit 1; }
  echo "run $run: $(grep -h 'First frame shown' "$work/out.txt" | head -1)"
  echo "run $run: $(grep -h 'Frame times over' "$work/out.txt" | tail -1)"
done
