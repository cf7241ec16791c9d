#!/usr/bin/env bash
# Renders the project manager (both tabs and without a project) and the
# properties window (rows, and an editor open) and the library browser, light and dark, in English
# and German under Qt's offscreen platform, for a check by eye.
# Usage: scripts/screenshots/toolwindows.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/toolwindows}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" toolwindows_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/toolwindows_screenshots" "$out" "$lang"
done
