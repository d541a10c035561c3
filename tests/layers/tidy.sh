# The program's own functions stay within the limits that .clang-tidy sets (at most 60 lines,
# a cognitive complexity of at most 25): clang-tidy over every file of src/ in the build's
# compile database (or of one folder of src/), several at once. Any finding fails.
# Usage: tidy.sh CLANG_TIDY BUILD_DIR SOURCE_DIR FOLDER [EXTRA_ARG...]
# FOLDER is the part of the tree checked (src, or src/host/browser in the browser build, whose
# other files the normal build checks); EXTRA_ARGs go to each clang-tidy run (the browser
# build's target and sysroot, which clang-tidy does not know from em++).
set -euo pipefail
tidy=${1:?clang-tidy}
build=${2:?the build folder with compile_commands.json}
source=${3:?the source tree}
folder=${4:?the folder to check, such as src}
shift 4
database=$build/compile_commands.json
[ -f "$database" ] || { echo "FAIL: $database is missing" >&2; exit 1; }

# clang 14 lacks the builtin that libstdc++ 12's std::source_location needs, and would read
# every file that uses it as broken: the browser build's stand-in header, made of the builtins
# clang 14 has, takes its place.
args=(--quiet "-p=$build" "--header-filter=^($source/src|$build/include)/"
      "--extra-arg-before=-I$source/src/host/browser/shims")
for extra in "$@"; do args+=("--extra-arg=$extra"); done

# CMake writes one "file" line per entry; a file compiled into two targets is checked once.
mapfile -t files < <(grep -o '"file": *"[^"]*"' "$database" | sed 's/^"file": *"//; s/"$//' |
                     grep "^$source/$folder/" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no file of $source/$folder in $database" >&2; exit 1; }

jobs=$(nproc)
[ "$jobs" -le 4 ] || jobs=4
# Each run's report as a whole, so that the runs' lines do not mix.
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$jobs" -n 4 sh -c 'out=$("$0" "$@" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
    "$tidy" "${args[@]}" >"$report" || status=$?
if [ "$status" -ne 0 ]; then
  grep -E 'error:|warning:' "$report" | sort -u >&2 || cat "$report" >&2
  echo "FAIL: clang-tidy found functions beyond the limits of .clang-tidy (status $status)" >&2
  exit 1
fi
echo "${#files[@]} files within the limits of .clang-tidy"
