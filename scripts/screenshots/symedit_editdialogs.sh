#!/usr/bin/env bash
# Renders the symbol editor's dialogs (search for 3.1, 5.0 and 6.0; Symbols Insight with all
# categories, filtered and as Assign Signal; the enum value dialog in 6.0 and 5.0; the J1939
# identifier dialog in hexadecimal and decimal; the key values and the columns dialogs) in
# English and German under Qt's offscreen platform, for a check by eye.
# Usage: scripts/screenshots/symedit_editdialogs.sh [output folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/symedit_editdialogs}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" symedit_editdialogs_screenshots >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/symedit_editdialogs_screenshots" "$out" "$lang"
done
