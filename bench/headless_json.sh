#!/usr/bin/env bash
# Prints the headless JSON of every map-1 hint bridge and of a bare road deck on 1A, one line
# each, so a speed change can be checked to leave every result byte for byte as it was:
#   bench/headless_json.sh build/src/app/spanwright > before.txt   (then again, and diff)
set -uo pipefail
game="${1:-build/src/app/spanwright}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for code in 1A 1B 1C 1D 1E 1F 1G 1H; do
  printf '%s ' "$code"
  "$game" --headless --data-dir "$tmp/data" --stage "$code" --hint --run | tail -n 1
done
beams=""
for x in -4 -3 -2 -1 0 1 2 3; do
  beams="$beams${beams:+,}{\"material\": \"road\", \"from\": [$x, 0], \"to\": [$((x + 1)), 0]}"
done
printf '{"beams": [%s]}\n' "$beams" >"$tmp/deck.json"
printf 'deck '
"$game" --headless --data-dir "$tmp/data" --stage 1A --bridge "$tmp/deck.json" --run | tail -n 1
