#!/usr/bin/env bash
# Renders the callback library window (each page, the dark scheme, and a
# window without a library) in English and German under Qt's offscreen
# platform, for a check by eye. Usage: scripts/screenshots/callback_library.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/callback_library}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" callback_library_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/callback_library_screenshots" "$out" "$lang"
done
