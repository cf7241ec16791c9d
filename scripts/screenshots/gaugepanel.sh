#!/usr/bin/env bash
# Renders the panel instruments (each kind at its style size and the
# variants that change its look) in English and German under Qt's offscreen
# platform, for a check by eye (readable, no clipped texts).
# Usage: scripts/screenshots/gaugepanel.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/gaugepanel}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" gaugepanel_screenshots >/dev/null
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/gaugepanel_screenshots" "$out" "$lang"
done
