#!/usr/bin/env bash
# platform/ stands in for services that Linux lacks and knows no feature of the
# suite: no file under platform/ may include a header of common/, typelibs/ or a
# product folder, and no platform CMakeLists may link a library defined there.
# Tests may use the shared test support (tests/support). Exits 1 on a breach,
# naming each offending line.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

# Every top-level folder except platform/ and the test support is "above" it.
mapfile -t upper < <(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name platform \
                       ! -name tests ! -name 'build*' -printf '%f\n' | sort)
[ ${#upper[@]} -gt 0 ] || { echo "layering: no top-level folders found" >&2; exit 1; }
alt=$(IFS='|'; echo "${upper[*]}")

bad=0
includes=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($alt)/" platform \
             --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' --include='*.cc' || true)
if [ -n "$includes" ]; then
  echo "layering: platform/ includes headers from above it:"
  echo "$includes"
  bad=1
fi

# Libraries defined outside platform/ that a platform CMakeLists links.
mapfile -t upper_libs < <(grep -rhoE '(veltrix_add_library|add_library)\([[:space:]]*[A-Za-z0-9_]+' \
    --include=CMakeLists.txt "${upper[@]}" 2>/dev/null | sed -E 's/.*\([[:space:]]*//' | sort -u)
for lib in "${upper_libs[@]}"; do
  hits=$(grep -rnwE "$lib" platform --include=CMakeLists.txt | grep -vE '^[^:]+:[0-9]+:[[:space:]]*#' || true)
  if [ -n "$hits" ]; then
    echo "layering: platform/ links '$lib', which is defined above it:"
    echo "$hits"
    bad=1
  fi
done

if [ "$bad" -eq 0 ]; then
  echo "layering: platform/ includes and links nothing of the product"
fi
exit "$bad"
