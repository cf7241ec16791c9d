#!/usr/bin/env bash
# Renders the project settings dialog's pages and a window arrangement
# (tabbed, docked, floating, with the drag image) and the about page, light and dark, in
# English and German under Qt's offscreen platform, for a check by eye. Usage: scripts/screenshots/windows.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/windows}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" windows_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/windows_screenshots" "$out" "$lang"
done
