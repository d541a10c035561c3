# The window says it belongs to the desktop entry: its class is the entry's StartupWMClass, so
# that a desktop groups the running window with its launcher and its icon, whatever the program
# file is called.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"
entry=$(dirname "$0")/../../data/tabrxed.desktop
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || fail "the desktop entry has no StartupWMClass"

# The program under its own name, and a copy under another name (with the window module beside
# it, where the program looks for it).
renamed=$WORK/copy/level-editor
mkdir "$WORK/copy"
cp "$TABRXED" "$renamed"
cp "$(dirname "$TABRXED")/tabrxed-window.so" "$WORK/copy/"

x_start
for program in "$TABRXED" "$renamed"; do
  TABRXED=$program
  app_start
  wait_menu
  wm_class=$(xprop -id "$WID" WM_CLASS)
  # WM_CLASS holds the instance name and then the class: a launcher matches the class.
  [ "$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p' <<<"$wm_class")" = "$expected" ] ||
    fail "$(basename "$program"): the window's $wm_class is not the desktop entry's class $expected"
  keys 9 Return y Return
  app_wait_exit
  [ "$APP_STATUS" = 0 ] || fail "$(basename "$program"): exit status $APP_STATUS"
done
finish
