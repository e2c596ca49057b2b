#!/usr/bin/env bash
# Whole-process measurements of the game's window, side by side with a minimal SDL2 program,
# in one X server (Xvfb):
#   1. start-up: process start to the first presented frame (median of RUNS runs each,
#      interleaved): the executable to the main menu's first frame, and the fixture scene
#      FirstLook, against a window that presents one clear frame;
#   2. still view: peak resident memory and CPU over SECONDS seconds at 60 Hz, and what holds
#      the resident memory at its end (the graphics driver's libraries, the program's code,
#      other libraries, allocations);
#   3. moving view: the same with one sprite moving every frame (every frame presented);
#   4. episode 1 walked in the window at 1280x720 and 2340x1080: redraw time, the slowest
#      frames of fades and view changes (first visit and later ones), peak memory after it;
# each for SDL's software renderer (the default on a machine without a GPU) and for OpenGL
# (a software rasterizer here), as a ratio to the minimal program on the same renderer.
#
#   bench/startup/measure.sh [BUILD_DIR]          (default: build; MEASURE_RUNS=10 MEASURE_SECONDS=10)
#   MEASURE_STARTUP_ONLY=1 bench/startup/measure.sh [BUILD_DIR]   (start-up and its phases only)
#
# Needs the bench programs (startup_game, startup_minimal in BUILD_DIR/bench), xvfb-run
# (Debian package xvfb) and python3. Prints one table; nothing is written to the tree.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
for program in startup_game startup_minimal ../cellbreak; do
  if [ ! -x "$build/bench/$program" ]; then
    echo "measure.sh: $build/bench/$program is missing; build it first (cmake --build $build)" >&2
    exit 2
  fi
done
if ! command -v xvfb-run >/dev/null; then
  echo "measure.sh: xvfb-run is missing; install the Debian package xvfb" >&2
  exit 2
fi
exec xvfb-run -a -s "-screen 0 2400x1200x24" python3 "$here/probe.py" "$build/bench"
