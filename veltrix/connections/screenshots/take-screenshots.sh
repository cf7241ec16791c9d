#!/usr/bin/env bash
# Renders the receive list's grid, the receive/transmit window, the transmit
# window, the column dialog, the edit-message dialog and the connections window in English and German
# under Qt's offscreen platform, for a check by eye (readable, aligned, no
# clipped texts).
# Usage: veltrix/connections/screenshots/take-screenshots.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/connections}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" connections_screenshots connections_windows_screenshots edit_message_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/connections_screenshots" "$out" "$lang"
  QT_QPA_PLATFORM=offscreen "$build/bin/connections_windows_screenshots" "$out" "$lang"
  QT_QPA_PLATFORM=offscreen "$build/bin/edit_message_screenshots" "$out" "$lang"
done
