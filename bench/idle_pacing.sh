#!/usr/bin/env bash
# The window's processor use (every thread of the process) and frames run and drawn, over a
# stretch of seconds after a warm-up: the idle building view, and a test run of the hint bridge.
#   bench/idle_pacing.sh [build/src/app/spanwright] [seconds]
# Needs a display; on a machine without one it runs under xvfb-run (software OpenGL), whose X
# server's own work is not counted.
set -uo pipefail
game="$(realpath "${1:-build/src/app/spanwright}")"
seconds="${2:-10}"
warmup=6
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
wrap=()
[ -z "${DISPLAY:-}" ] && wrap=(xvfb-run -a -s "-screen 0 1280x720x24")
hz="$(getconf CLK_TCK)"

measure() {
  local label="$1"
  shift
  local data="$tmp/$label"
  mkdir -p "$data"
  "${wrap[@]}" sh -c 'echo $$ > "$0"; exec "$@"' "$tmp/pid" "$game" --data-dir "$data" "$@" >/dev/null 2>&1 &
  local runner=$!
  sleep "$warmup"
  local pid
  pid="$(cat "$tmp/pid")"
  local c0 c1 t0 t1
  c0="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  t0="$(date +%s.%N)"
  sleep "$seconds"
  c1="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  t1="$(date +%s.%N)"
  local threads
  threads="$(ls "/proc/$pid/task" | wc -l)"
  kill -TERM "$pid"
  wait "$runner"
  local frames
  frames="$(grep -o 'Frames: .*' "$data/spanwright.log" | tail -n 1)"
  awk -v l="$label" -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v th="$threads" -v f="$frames" \
    'BEGIN { printf "%-6s %.2f cores over %.1f s, %d threads; whole session: %s\n", l, c / hz / (t1 - t0), t1 - t0, th, f }'
}

measure idle --stage 1A
measure run --stage 2A --hint --run
