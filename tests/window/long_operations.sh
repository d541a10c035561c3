# A load that would never end, from /dev/zero (one endless item of bytes 0) or from a FIFO that
# no program writes: Ctrl+Break or Ctrl+C ends it in the window as at a prompt, with "*Break*"
# and the key prompt, and the program ends with status 0 after a key.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

x_start
mkfifo "$WORK/PIPE.FIF"

for run in 'C:/DEV/ZERO /dev/zero ctrl+Pause' "PIPE.FIF $WORK/PIPE.FIF ctrl+c"; do
  read -r name path key <<<"$run"
  app_start
  wait_menu || continue
  keys 4 Return
  wait_row text 13 '^File name :( _)?$' || continue
  type_text "$name"
  keys Return
  wait_open "$APP_PID" "$path" || continue
  keys "$key"
  wait_row text 14 '^\*Break\*$' || continue
  wait_row text 15 '^Hit any key to return to system$' || continue
  keys space
  app_wait_exit
  [ "$APP_STATUS" = 0 ] || fail "$name, $key: exit status $APP_STATUS"
done
finish
