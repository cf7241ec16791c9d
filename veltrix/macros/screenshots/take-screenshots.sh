#!/usr/bin/env bash
# Renders the VBS macro apply question in English and German under Qt's
# offscreen platform. Usage: take-screenshots.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/macros}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" macros_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/macros_screenshots" "$out" "$lang"
done
echo "$out"
