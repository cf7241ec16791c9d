#!/bin/sh
# Renders the panel add-in's command pictures from src/*.svg into the strip
# 128.png that the host cuts into 24 x 24 tiles: picture k is the command
# whose number is k, picture 0 the add-in's own symbol. The strip is
# committed; run this after changing a picture (needs rsvg-convert and
# ImageMagick's convert).
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count=0
for svg in src/[0-9][0-9]-*.svg; do
    name=$(basename "$svg" .svg)
    expected=$(printf '%02d' "$count")
    if [ "${name%%-*}" != "$expected" ]; then
        echo "render.sh: $svg is out of place, picture $expected is missing" >&2
        exit 1
    fi
    rsvg-convert -w 24 -h 24 -o "$tmp/$name.png" "$svg"
    count=$((count + 1))
done
convert -background none "$tmp"/*.png +append +repage -strip PNG32:128.png
echo "128.png: $count pictures of 24 x 24"
