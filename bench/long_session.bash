# long_session MEBIBYTES: a valid session of that many MiB for standard input, on standard
# output. It is mostly F1 (NUL and 59), which changes nothing at the menu prompt, with a menu
# line "0" (clear the levels) every 64 KiB, and it ends by leaving the program; the program
# must read it all and end with status 0.
long_session() {
  local mib=${1:?the size in MiB} i
  local block
  block=$(mktemp)
  perl -e 'print(("\0;" x 32767 . "0\r") x 16)' >"$block"
  for ((i = 0; i < mib; i++)); do cat "$block"; done
  rm -f "$block"
  printf '9\ry\r'
}
