#!/usr/bin/env bash
# Fails when two different source files of the suite's libraries, modules
# and programs define one external symbol that a linked program or module
# exports (say two classes of one name in two modules): loaded into one
# process, the first definition stands in for the other's, vtable and
# meta-object alike. One source compiled into several targets, or its
# object linked into several modules, is one definition and passes, and so
# do names every module keeps to itself (hidden, or its static libraries
# linked with --exclude-libs). Test programs, fuzz targets and the entry
# points every program or module has of its own (main, the server modules'
# Dll* and type library exports) are left out.
# Usage: scripts/check-odr.sh [BUILD_DIR] (build/ by default, built).
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
[ -d "$build" ] || { echo "check-odr: no build folder $build"; exit 1; }
exported=$(mktemp)
trap 'rm -f "$exported"' EXIT
find "$build/bin" "$build/tests" -type f \( -name '*.so' -o -perm -u+x \) -print0 |
  xargs -0 -r -n 16 nm -D --defined-only 2>/dev/null |
  awk 'NF == 3 { print $3 }' | sort -u >"$exported"
# Only the objects the build now makes: a unit that moved into or out of a
# unity batch leaves its old object behind, which would count twice.
dups=$(ninja -C "$build" -t targets all 2>/dev/null | sed -n 's/^\([^ ]*CMakeFiles\/[^ ]*\.o\): .*/\1/p' |
  grep -v -E '(^|/)(tests|fuzz|bench|screenshots)/' | sed "s#^#$build/#" | tr '\n' '\0' |
  xargs -0 -r -n 64 nm -A --defined-only -g 2>/dev/null |
  awk 'NF == 3 && $2 ~ /^[TDBR]$/ { sub(/:[0-9a-f]+$/, "", $1); sub(/CMakeFiles\/[^\/]*\.dir\//, "", $1); sub(/\.o$/, "", $1)
    # A source outside its target'"'"'s folder lies under "__" for each "..":
    # folded back, it is the one source it is.
    while (sub(/\/[^\/]*[^_\/][^\/]*\/__\//, "/", $1)) {}
    print $3, $1 }' |
  grep -v -E '^(main|Dll[A-Za-z]+|VeltrixAddInTypeLib|_GLOBAL__[^ ]*|__odr_asan[^ ]*) ' |
  sort -u | awk 'NR == FNR { out[$1] = 1; next }
    ($1 in out) { n[$1]++; f[$1] = f[$1] "\n    " $2 } END { for (s in n) if (n[s] > 1) print s f[s] }' "$exported" -)
if [ -n "$dups" ]; then
  echo "check-odr: symbols defined by more than one source file:"
  c++filt <<<"$dups"
  exit 1
fi
echo "check-odr: no symbol is defined twice"
