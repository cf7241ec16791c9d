#!/usr/bin/env bash
# Installs what the build needs, builds everything and starts the main program
# on the built-in emulated driver. Arguments are passed to the program.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
bin=${VELTRIX_BUILD_DIR:-$top/build}/bin
if [ -x "$bin/Veltrix" ]; then
  exec "$bin/Veltrix" "$@"
fi
echo "The main program Veltrix is not part of this build yet."
echo "Built programs in $bin:"
ls -1 "$bin" 2>/dev/null | sed 's/^/  /' || echo "  (none)"
