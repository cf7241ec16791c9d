#!/usr/bin/env bash
# Renders the nets configuration program's main window, the pages of the net
# properties dialog and the bit-rate dialog in English and German under Qt's
# offscreen platform, for a check by eye (readable, aligned, no clipped
# texts). Usage: netconfig/screenshots/netconfig.sh [output folder]
# The pictures are not kept in the repository.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/netconfig}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" netconfig_screenshots >/dev/null
# Private settings and driver folders: the program's settings and the driver's
# store stay out of the user's registry, and the driver service is our own.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VELTRIX_REGISTRY_DIR=$tmp/registry XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
export VELTRIX_TEST_BIN=$build/bin VELTRIX_DRIVER_LINGER_MS=300
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lang in en de; do
  QT_QPA_PLATFORM=offscreen "$build/bin/netconfig_screenshots" "$out" "$lang"
done
