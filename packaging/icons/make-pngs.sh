#!/usr/bin/env bash
# Renders the application icon's PNG sizes from velquint.svg. The PNGs are
# kept in the repository, so this runs only when the picture changes. Needs
# ImageMagick with its SVG helper (Debian: imagemagick librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  convert -background none -density 384 velquint.svg -resize "${size}x${size}" \
    -strip "${size}x${size}/velquint.png"
done
