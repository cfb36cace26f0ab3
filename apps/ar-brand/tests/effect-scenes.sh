#!/usr/bin/env bash
# effect-scenes.sh KESTOVA SCENE: runs the effect scene for some hundreds of frames with its
# effects placed automatically (or by clicks where it has no automatic placing), twice with
# the same seed; both runs must exit 0, print the same, and keep the live copies bounded.
set -euo pipefail
program=$1 scene=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [[ $scene == EffectsGuiText ]]; then
  {
    echo "frames 1"
    echo "print EffectName"
    for i in $(seq 1 40); do
      echo "click 0 512 300"
      echo "frames 8"
      (( i % 8 == 0 )) && echo "key RightArrow"
    done
    echo "print copies"
  } > "$dir/run.kscript"
elif [[ $scene == EffectPool ]]; then
  {
    for i in $(seq 1 30); do
      echo "take BurstSpark"; echo "take FountainLoop"; echo "take SmokeLoop"; echo "frames 10"
    done
    echo "frames 300"
    echo "print copies"
  } > "$dir/run.kscript"
else
  {
    echo "gui Auto placing: off"
    for i in 1 2 3 4 5; do echo "frames 60"; echo "print copies"; echo "key RightArrow"; done
    echo "gui Slow motion: off"
    echo "frames 120"
    echo "print copies"
    echo "print time"
  } > "$dir/run.kscript"
fi
for run in 1 2; do
  "$program" --scene "$scene" --seed 42 --script "$dir/run.kscript" > "$dir/out$run" 2> "$dir/log$run"
done
cmp "$dir/out1" "$dir/out2" || { echo "two runs with one seed differ"; diff "$dir/out1" "$dir/out2"; exit 1; }
if grep -E "^\[(exception|error)\]" "$dir/log1"; then
  echo "the run logged errors"; exit 1
fi
live=$(grep '^copies:' "$dir/out1" | sed -E 's/copies: ([0-9]+) live.*/\1/' | sort -n | tail -1)
echo "$scene: at most $live live copies"
cat "$dir/out1" | grep -E '^(copies|time|EffectName)' || true
(( live > 0 && live <= 40 )) || { echo "live copies out of bounds: $live"; exit 1; }
