# A long script on standard input is read only as far as the program needs it: the peak
# resident memory of a 24 MiB session stays within a few MiB of a 1 MiB one (reading the whole
# input in would take hundreds of MiB more). No timing is measured.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/../../bench/long_session.bash"
cd "$WORK"
# The sanitizer build would otherwise keep freed memory in quarantine, which grows with the
# number of keys read, not with the input held.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0

# peak_rss MIB: the peak resident memory in KiB of a session of that size.
peak_rss() {
  long_session "$1" >input
  local status=0
  /usr/bin/time -f '%M' -o usage "$TABRXED" <input >output || status=$?
  [ "$status" -eq 0 ] || fail "$1 MiB: exit status $status: $(tail -c 200 output)"
  tail -n 1 usage
}

small=$(peak_rss 1)
large=$(peak_rss 24)
[ "$large" -le $((small + 16 * 1024)) ] ||
  fail "peak memory grows with the input: $small KiB for 1 MiB, $large KiB for 24 MiB"
finish
