#!/bin/sh
# Draws the choice sheets' tile pictures into assets/images with ImageMagick: a server rack,
# a traffic cone for VLC and a download arrow for external download managers. 160 x 160,
# shown at 40 x 40. Run from anywhere: ./scripts/draw-sheet-images.sh
set -e
out="$(cd "$(dirname "$0")/.." && pwd)/assets/images"

convert -size 160x160 xc:none \
    -fill '#37474F' -draw 'roundrectangle 24,20 136,60 10,10' \
    -draw 'roundrectangle 24,68 136,108 10,10' -draw 'roundrectangle 24,116 136,150 10,10' \
    -fill '#4CAF50' -draw 'circle 112,40 118,40' -draw 'circle 112,88 118,88' -draw 'circle 112,133 118,133' \
    -fill '#90A4AE' -draw 'rectangle 40,36 90,44' -draw 'rectangle 40,84 90,92' -draw 'rectangle 40,129 90,137' \
    "$out/server.png"

convert -size 160x160 xc:none \
    -fill '#FF8800' -draw 'polygon 80,12 122,132 38,132' \
    -fill white -draw 'polygon 66,52 94,52 101,74 59,74' -draw 'polygon 54,90 106,90 112,108 48,108' \
    -fill '#FF8800' -draw 'roundrectangle 22,128 138,150 8,8' \
    "$out/vlc.png"

convert -size 160x160 xc:none \
    -fill '#1E88E5' -draw 'roundrectangle 14,14 146,146 28,28' \
    -fill white -draw 'rectangle 70,36 90,86' -draw 'polygon 48,84 112,84 80,118' \
    -draw 'rectangle 44,124 116,132' \
    "$out/idm.png"
