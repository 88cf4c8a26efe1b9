#!/usr/bin/env bash
# The monkey soak: random taps, drags, holds and keys ("monkey" script command) on the real game,
# headless, for every level and seed given; a run passes when it exits 0 and its output holds no
# sanitizer report. Meant for the sanitizer build; ctest runs a short one per level and seed.
#   tests/campaigns/monkey_soak.sh BINARY SECONDS "LEVELS" "SEEDS"
# LEVELS are level numbers, 0 for the main menu: e.g. monkey_soak.sh build/asan/brinecast 120 "0 1 5 12" "1 2 3"
set -uo pipefail
[ $# -eq 4 ] || { echo "usage: $0 BINARY SECONDS \"LEVELS\" \"SEEDS\"" >&2; exit 2; }
binary="$1" seconds="$2" levels="$3" seeds="$4"
work="$(mktemp -d "${TMPDIR:-/tmp}/brinecast-monkey-XXXXXX")"
run_one() {
  local level="$1" seed="$2" dir="$work/level$1-seed$2" scene=MainMenu args=()
  mkdir -p "$dir"
  if [ "$level" != 0 ]; then scene=GamePlay; args=(--level "$level"); fi
  printf 'waitfor Scene loaded: %s 30\nmonkey %s %s\nquit\n' "$scene" "$seconds" "$seed" >"$dir/monkey.script"
  "$binary" --headless --fixed-dt 0.0166667 --seed "$seed" --data-dir "$dir" "${args[@]}" \
    --script "$dir/monkey.script" >"$dir/run.log" 2>&1
  local rc=$?
  if [ $rc -ne 0 ] || grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer' "$dir/run.log"; then
    echo "FAIL level $level seed $seed (exit $rc):"
    grep -E 'runtime error|Sanitizer|Script stopped|SUMMARY' "$dir/run.log" | head -20
    return 1
  fi
  echo "ok   level $level seed $seed: $(grep -c 'Scene loaded' "$dir/run.log") scenes, $(tail -1 "$dir/run.log")"
}
runs=0 failed=0 pids=()
for level in $levels; do
  for seed in $seeds; do
    run_one "$level" "$seed" &
    pids+=($!)
    runs=$((runs + 1))
    # A few at a time: the machine is shared.
    if [ ${#pids[@]} -ge 4 ]; then
      for p in "${pids[@]}"; do wait "$p" || failed=$((failed + 1)); done
      pids=()
    fi
  done
done
for p in "${pids[@]}"; do wait "$p" || failed=$((failed + 1)); done
echo "monkey soak: $runs runs of $seconds s, $failed failed"
[ $failed -eq 0 ] && rm -rf "$work"
[ $failed -eq 0 ]
