#!/usr/bin/env bash
# Renders every extended dialog (the external tools dialog also with each
# variables menu open; the macro dialog and the VBS macro manager over
# sample macro files) in English and German under Qt's offscreen platform, for a check
# by eye (readable, aligned, no clipped texts).
# Usage: scripts/screenshots/extdialogs.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/extdialogs}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" extdialogs_screenshots >/dev/null
# Private settings folders, so that the dialogs' remembered settings stay out of the user's registry.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/extdialogs_screenshots" "$out" "$lang"
done
