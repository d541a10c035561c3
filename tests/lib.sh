# Shared helpers for the script tests. Each test script gets the binary as $1.
set -euo pipefail
TABRXED=${1:?the tabrxed binary}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_equal NAME EXPECTED_FILE ACTUAL_FILE: byte for byte, with a readable diff on failure.
expect_equal() {
  if ! cmp -s "$2" "$3"; then
    fail "$1"
    diff <(od -c "$2") <(od -c "$3") | head -40 >&2 || true
  fi
}

# crlf TEXT...: each argument as one line ended by CR LF.
crlf() {
  local line
  for line in "$@"; do printf '%s\r\n' "$line"; done
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
}
