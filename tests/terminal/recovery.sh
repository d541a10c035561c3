# Choices that throw the levels away keep unsaved changes first, at a terminal: choice 0, a
# choice 4 that loads and a confirmed 9 each leave a recovery file that holds what choice 5
# saves, and only when there are changes; 0 and 4 show nothing of it, the exit says where on
# the terminal given back, and on standard error too when standard output is a file. A folder
# that others may write gets nothing, and the exit says why.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

level_file >"$WORK/EMPTY.DAT"
# The edit: level 1 gets a solid brick and a double-hit one to its right.
edit() { tmux_keys 1 Enter && tmux_wait 'Use arrow keys' && tmux_keys 3 Right 2 x && wait_menu; }
answer() { tmux_wait "^$1" && tmux_keys "$2" Enter; }  # PROMPT TEXT
leave() { tmux_keys 9 Enter && answer 'Do you really' y && tmux_wait '^exit status 0$'; }

# With changes and without, in one run: a save and a load of the empty set keep nothing, then
# the same edit before 0, before a load and before the exit: three files.
term_start xterm-256color
wait_menu && edit && tmux_keys 5 Enter && answer 'File name :' TWIN.DAT && wait_menu
tmux_keys 4 Enter && answer 'File name :' EMPTY.DAT && wait_menu
tmux_keys 0 Enter && wait_menu && edit
[ -e "$XDG_STATE_HOME" ] && fail "choices without changes made $(find "$XDG_STATE_HOME")"
tmux_keys 0 Enter && wait_recovery_files 1 && wait_menu
screen_has 'unsaved|kept' && fail "choice 0 told of the recovery file: $(tmux_screen)"
edit && tmux_keys 4 Enter && answer 'File name :' EMPTY.DAT && wait_recovery_files 2 && wait_menu
screen_has 'unsaved|kept' && fail "choice 4 told of the recovery file: $(tmux_screen)"
edit && leave && term_given_back "the exit with changes" && wait_recovery_files 3
for file in $(recovery_files); do expect_equal "$file and what choice 5 saved" "$WORK/TWIN.DAT" "$file"; done
newest=$(ls -t "$RECOVERY"/recovered-*.dat | head -n 1)
grep -qxF "The unsaved levels are kept in $newest; to open them again: tabrxed $newest" \
  <<<"$(joined_screen)" || { fail "the exit does not say where:"; joined_screen >&2; }
[ "$(stat -c %a "$RECOVERY")" = 700 ] || fail "the recovery folder has mode $(stat -c %a "$RECOVERY")"

# The exit without changes keeps nothing and says nothing.
rm -rf "$XDG_STATE_HOME"
term_start xterm-256color
wait_menu && edit && tmux_keys 5 Enter && answer 'File name :' TWIN.DAT && wait_menu && leave
[ -e "$XDG_STATE_HOME" ] && fail "the exit without changes made $(find "$XDG_STATE_HOME")"
grep -q unsaved <<<"$(joined_screen)" && fail "the exit without changes told of unsaved levels"

# The keyboard with standard output going to a file: the file ends with the line, and standard
# error, the terminal, shows it too.
log=$WORK/log
TERM_PRELUDE="exec >\"$log\";" term_start xterm-256color
log_wait '^9 - Exit this brilliant editor' && tmux_keys 1 Enter &&
  log_wait '^Press X to finish editing' && tmux_keys 3 Right 2 x &&
  log_wait '^9 - Exit this brilliant editor' 2 && tmux_keys 9 Enter &&
  log_wait '^Do you really' && tmux_keys y Enter && tmux_wait '^exit status 0$' &&
  term_given_back "the keyboard's exit"
newest=$(ls -t "$RECOVERY"/recovered-*.dat | head -n 1)
line="The unsaved levels are kept in $newest; to open them again: tabrxed $newest"
[ "$(tail -n 1 "$log")" = "$line"$'\r' ] || fail "the keyboard's output ends '$(tail -n 1 "$log")'"
grep -qxF "$line" <<<"$(joined_screen)" || { fail "standard error did not say where:"; joined_screen >&2; }

# A folder that others may write: no file, and the exit says why.
rm -rf "$XDG_STATE_HOME"
mkdir -p "$RECOVERY" && chmod 777 "$RECOVERY"
term_start xterm-256color
wait_menu && edit && tmux_keys 0 Enter && wait_menu && edit && leave
[ -n "$(ls -A "$RECOVERY")" ] && fail "the folder that others may write got $(ls -A "$RECOVERY")"
grep -qxF "The unsaved levels are not kept: the folder $RECOVERY is writable by others" \
  <<<"$(joined_screen)" || { fail "the exit does not say why:"; joined_screen >&2; }
finish
