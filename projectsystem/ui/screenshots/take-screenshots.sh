#!/usr/bin/env bash
# Renders the package wizard's pages and a markup label in English and German
# into <folder> (default: build/screenshots/projectsystem) for checking by eye.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${VELTRIX_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/projectsystem}
VELTRIX_BUILD_DIR=$build "$top/scripts/build.sh" projectsystem_screenshots >/dev/null
for language in enu deu; do
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bin/projectsystem_screenshots" "$out" "$language"
done
ls "$out"
