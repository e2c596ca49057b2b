#!/usr/bin/env bash
# Peak resident memory and wall time of the episodes' whole walk-throughs played in the window
# (SDL's offscreen driver, so no display is needed, on the same simulated time as headless):
# tests/plays/episode1.play and tests/plays/episode2.play, each in a fresh data folder.
#
#   bench/walks/measure.sh [BUILD_DIR]        (default: build)
#
# Prints one line per walk; nothing is written to the tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-build}"
if [ ! -x "$build/cellbreak" ]; then
  echo "measure.sh: $build/cellbreak is missing; build it first (cmake --build $build)" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for play in episode1 episode2; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy python3 - "$build/cellbreak" "$root/tests/plays/$play.play" "$work/$play" "$play" <<'PY'
import resource, subprocess, sys, time
exe, play, data, name = sys.argv[1:5]
start = time.monotonic()
status = subprocess.run([exe, "--script", play, "--data-dir", data, "--system-language", "English"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
wall = time.monotonic() - start
peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"{name}: exit {status}, peak resident {peak_mb:.1f} MB, wall {wall:.1f} s")
PY
done
