#!/usr/bin/env bash
# Renders the DBC window in document mode, the import and export dialogs and
# the parse-error box in English and German under Qt's offscreen platform,
# for a check by eye (readable, aligned, no clipped texts).
# Usage: addins/dbc/screenshots/take-screenshots.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/dbc}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" dbc_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/dbc_screenshots" "$out" "$lang"
done
