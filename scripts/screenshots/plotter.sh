#!/usr/bin/env bash
# Renders the plotter window (two channels over a minute, logging on, the span
# selector, the window's toolbar buttons; again at a new window's size and in
# the dark style) and its dialogs (annotation, signal selection, about, value
# converter, font) in English and German under Qt's offscreen platform, for a
# check by eye.
# Usage: scripts/screenshots/plotter.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/plotter}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" plotter_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" "$out" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/plotter_screenshots" "$out" "$lang"
done
