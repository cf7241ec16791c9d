#!/usr/bin/env bash
# Renders the symbol editor's bit-layout grid (8-byte frame with multiplexer, overlaps,
# selection and hint; 64-byte FD frame; scrolled J1939 frame), the drag hints, the link list
# and the state bar in English and German under Qt's offscreen platform, for a check by eye.
# Usage: symedit/views/screenshots/take-screenshots.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/symedit-views}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" symedit_views_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/symedit_views_screenshots" "$out" "$lang"
done
