#!/usr/bin/env bash
# Renders the instruments panel's editing states (one instrument selected
# with its hatched frame and handles, several with corner marks, a rubber
# band, a move with its translucent drag image, the control popup, the
# structure pane docked and floating, the window in the program's dark
# style with its status bar pictures) in English and German under Qt's
# offscreen platform, for a check by eye.
# Usage: scripts/screenshots/panel_edit.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/panel_edit}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" panel_edit_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" "$out" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/panel_edit_screenshots" "$out" "$lang"
done
