#!/usr/bin/env bash
# Renders the chart (all blocks, cursor styles, limits, annotations, legend
# columns, reversed axes) and the layout viewer in English and German under
# Qt's offscreen platform, for a check by eye (no clipped or overlapping texts).
# Usage: addins/plot/chart/screenshots/take-screenshots.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/plot_chart}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" plot_chart_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" "$out" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/plot_chart_screenshots" "$out" "$lang"
done
