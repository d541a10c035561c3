#!/usr/bin/env bash
# Peak resident memory and time of tabrxed reading a long session from standard input (a file),
# for 1, 10 and 100 MiB of input: the input is read only as far as the program needs it, so the
# memory should not grow with its size.
# Usage: bash bench/input_memory.sh path/to/tabrxed [MiB...]
set -euo pipefail
tabrxed=$(realpath "${1:?the tabrxed binary}")
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 100)
source "$(dirname "$0")/long_session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%10s %14s %10s\n' "input MiB" "max RSS (KiB)" "seconds"
for mib in "${sizes[@]}"; do
  long_session "$mib" >"$work/input"
  (cd "$work" && /usr/bin/time -f '%M %e' -o "$work/usage" "$tabrxed" <"$work/input" >/dev/null)
  read -r rss seconds <"$work/usage"
  printf '%10s %14s %10s\n' "$mib" "$rss" "$seconds"
done
