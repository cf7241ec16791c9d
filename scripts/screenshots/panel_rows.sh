#!/usr/bin/env bash
# Renders the host's properties window with the rows of a round meter, an
# LED, a vertical slider and a value edit (groups and font rows expanded),
# in English and German under Qt's offscreen platform, for a check by eye.
# Usage: scripts/screenshots/panel_rows.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/panel_rows}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" panel_rows_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" "$out" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/panel_rows_screenshots" "$out" "$lang"
done
