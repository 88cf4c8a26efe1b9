#!/usr/bin/env bash
# How much faster than real time the headless game plays a level's first fish with autoreel
# (fixed frame time, two cores, start-up included): level 3 has the calm sea, level 4 the heavy
# one. Prints game seconds, wall seconds and their ratio for each run.
#   bench/headless_fights.sh [RUNS] [LEVEL...]
# BENCH_CPUS names the cores to pin to (default 0,1).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${BRINECAST_BIN:-$here/build/release/brinecast}"
runs="${1:-3}"
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(3 4)
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/fight.txt" <<'SCRIPT'
waitfor You are in Gameplay 10
wait 0.5
click throwButton
autoreel on
waitfor set active particle Sysytem 240
wait 0.5
quit
SCRIPT
dt=0.016666667
for level in "${levels[@]}"; do
  for run in $(seq 1 "$runs"); do
    rm -rf "$work/data"
    start=$(date +%s.%N)
    taskset -c "${BENCH_CPUS:-0,1}" "$game" --headless --fixed-dt "$dt" --seed 7 --level "$level" --data-dir "$work/data" \
      --script "$work/fight.txt" > "$work/out.txt" 2>&1 || { echo "level $level run $run failed:"; tail -5 "$work/out.txt"; exit 1; }
    end=$(date +%s.%N)
    frames=$(sed -n 's/^Ran \([0-9]*\) frames$/\1/p' "$work/out.txt" | tail -1)
    awk -v l="$level" -v r="$run" -v f="$frames" -v dt="$dt" -v s="$start" -v e="$end" \
      'BEGIN { g = f * dt; w = e - s; printf "level %s run %s: %.1f s of game time in %.2f s: %.0fx real time\n", l, r, g, w, g / w }'
  done
done
