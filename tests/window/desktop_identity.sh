# The window says it belongs to the desktop entry: its class is the entry's StartupWMClass, so
# that a desktop groups the running window with its launcher and its icon.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"
entry=$(dirname "$0")/../../data/tabrxed.desktop

x_start
app_start
wait_menu
wm_class=$(xprop -id "$WID" WM_CLASS)
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || fail "the desktop entry has no StartupWMClass"
# WM_CLASS holds the instance name and then the class: a launcher matches the class.
[ "$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p' <<<"$wm_class")" = "$expected" ] ||
  fail "the window's $wm_class is not the desktop entry's class $expected"
keys 9 Return y Return
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
finish
