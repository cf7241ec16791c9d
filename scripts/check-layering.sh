#!/usr/bin/env bash
# platform/ stands in for services that Linux lacks and knows no feature of the
# suite: no file under platform/ may include a header of common/, typelibs/ or a
# product folder, and no platform CMakeLists may link a library defined there.
# Tests may use the shared test support (tests/support).
# packages/ sits below the main program: its files include and its CMakeLists
# link only packages/, the layers below it (typelibs/, common/, projectsystem/,
# the bus and symbol-file libraries busaccess/ and mivosym/) and platform/;
# their tests also the test support. Exits 1 on a breach, naming each
# offending line.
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

# packages/: every include of a project folder outside the allowed ones.
below='packages|typelibs|common|projectsystem|busaccess|mivosym|platform'
mapfile -t project < <(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' -printf '%f\n' | sort)
palt=$(IFS='|'; echo "${project[*]}")
includes=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($palt)/" packages \
             --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' --include='*.cc' \
           | grep -vE "^[^:]+:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($below)/" \
           | grep -vE '^packages/([^:]+/)?tests/[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"tests/support/' || true)
if [ -n "$includes" ]; then
  echo "layering: packages/ includes headers from above it:"
  echo "$includes"
  bad=1
fi

# Libraries defined in a folder that packages/ may not use, and linked by a
# packages CMakeLists.
allowed_dirs=$(tr '|' ' ' <<<"$below")
mapfile -t above_libs < <(
  for d in "${project[@]}"; do
    case " $allowed_dirs tests " in *" $d "*) continue ;; esac
    grep -rhoE '(veltrix_add_library|add_library)\([[:space:]]*[A-Za-z0-9_]+' --include=CMakeLists.txt "$d" 2>/dev/null
  done | sed -E 's/.*\([[:space:]]*//' | sort -u)
for lib in "${above_libs[@]}"; do
  hits=$(grep -rnwE "$lib" packages --include=CMakeLists.txt | grep -vE '^[^:]+:[0-9]+:[[:space:]]*#' || true)
  if [ -n "$hits" ]; then
    echo "layering: packages/ links '$lib', which is defined above it:"
    echo "$hits"
    bad=1
  fi
done

if [ "$bad" -eq 0 ]; then
  echo "layering: platform/ includes and links nothing of the product;" \
       "packages/ nothing above typelibs/, common/, projectsystem/, busaccess/ and mivosym/"
fi
exit "$bad"
