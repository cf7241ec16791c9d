#!/usr/bin/env bash
# Renders the plot browser's empty window, a loaded plot with legend and data
# cursor, the File menu with the CSV settings submenu and the about box in
# English and German under Qt's offscreen platform, for a check by eye.
# Usage: scripts/screenshots/plotbrowser.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/plotbrowser}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" plotbrowser_screenshots PlotBrowser >/dev/null
# Private settings folders: the program's settings stay out of the user's registry.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/plotbrowser_screenshots" "$out" "$lang"
done
