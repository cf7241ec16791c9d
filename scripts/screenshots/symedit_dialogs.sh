#!/usr/bin/env bash
# Renders the symbol editor's format conversion wizard (its five pages, conflicts and the
# warning included), the symbol file error dialog (normal, read-only), the start page and
# the options dialog in English and German under Qt's offscreen platform, for a check by
# eye; the captions that do not fit are listed.
# Usage: scripts/screenshots/symedit_dialogs.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/symedit_dialogs}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" symedit_dialogs_screenshots >/dev/null
# Private settings folders, so that the editor's settings stay out of the user's registry.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/symedit_dialogs_screenshots" "$out" "$lang"
done
