#!/bin/sh
# Renders one SVG to PNG at the SVG's own size: svg-to-png.sh RSVG_CONVERT IN.svg OUT.png
# Writes next to the output first, so an interrupted build never leaves a half-written picture.
set -eu
rsvg="$1" in="$2" out="$3"
mkdir -p "$(dirname "$out")"
"$rsvg" --format=png --output="$out.part" "$in"
mv -f "$out.part" "$out"
