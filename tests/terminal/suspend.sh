# Ctrl+Z stops the program as a job of the shell, as terminal programs do: while it is stopped
# the terminal is the shell's again (the normal screen, the shell's settings, the cursor, no
# mouse reports, the shell's title), and after fg the screen and the line being typed come back,
# and in the grid editor the mouse reports and the title that shows its status, every cell as
# it was, its background included. So on the graphics screen, in the Linux console (whose
# description names Ctrl+Z its suspend key), after a
# stop signal from elsewhere (kill -TSTP), and with the console text going to a file (the
# terminal only the keyboard). Without job control nothing can stop the program: Ctrl+Z rings
# the bell and types nothing.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"


# shell_start [TERM]: an interactive shell with job control in a fresh 80x25 tmux session; the
# program is started from it as a job.
shell_start() {
  tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true
  TERM_RUNS=$((${TERM_RUNS:-0} + 1))
  TMUX_SOCKET=${TMUX_SOCKET%.*}.$TERM_RUNS
  tmux_start "env PS1='shell\$ ' bash --norc --noprofile -i" ${1:+"$1"}
  tmux_wait '^shell\$ ?$'
  tmux_keys "printf '\\033]2;%s\\007' $SHELL_TITLE" Enter
}
SHELL_TITLE=the-shell-title

# run_job COMMAND: the program, by COMMAND, with the shell's settings in stty.before first.
run_job() {
  tmux_keys "clear; stty -g >stty.before; $1" Enter
}

# ended: once the program has ended, its exit status is shown as "exit status N". (A command
# after it on the same line would run as soon as the job stops.)
ended() {
  local deadline=$((SECONDS + 20))
  while [ -n "$(program_pid)" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  tmux_keys 'echo "exit status $?"' Enter
  tmux_wait '^exit status 0$' || return 1
  # The shell goes on below what it printed before the program took the screen again.
  local screen fg_row status_row
  screen=$(tmux_screen)
  fg_row=$({ grep -n '^shell\$ fg' <<<"$screen" || true; } | tail -1 | cut -d: -f1)
  status_row=$({ grep -n '^exit status 0$' <<<"$screen" || true; } | tail -1 | cut -d: -f1)
  [ -z "$fg_row" ] || [ "$status_row" -gt "$fg_row" ] ||
    fail "after the end the shell wrote over its own lines:
$screen"
}

# stopped WHAT: the program is stopped and the terminal is as the shell had it.
stopped() {
  tmux_wait '^\[1\]\+ +Stopped' || return 1
  tmux_wait '^shell\$ ?$' || return 1
  [ "$(term_flag '#{alternate_on}')" = 0 ] || fail "$1: the alternate screen stayed while stopped"
  [ "$(term_flag '#{cursor_flag}')" = 1 ] || fail "$1: the cursor stayed hidden while stopped"
  [ "$(term_flag '#{mouse_any_flag}')" = 0 ] || fail "$1: the mouse reports stayed on while stopped"
  [ "$(term_flag '#{pane_title}')" = "$SHELL_TITLE" ] ||
    fail "$1: while stopped the title is '$(term_flag '#{pane_title}')'"
  rm -f "$WORK/stty.stopped"
  tmux_keys "stty -g >stty.stopped" Enter
  local deadline=$((SECONDS + 10))
  while [ ! -s "$WORK/stty.stopped" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  cmp -s "$WORK/stty.before" "$WORK/stty.stopped" ||
    fail "$1: while stopped stty -g is $(cat "$WORK/stty.stopped"), not $(cat "$WORK/stty.before")"
}

# grid_again WHAT: after fg in the grid editor of level 1, the mouse is reported and the title
# is the grid editor's status again.
grid_again() {
  local deadline=$((SECONDS + 10))
  until [ "$(term_flag '#{mouse_any_flag}')" = 1 ] &&
    [[ "$(term_flag '#{pane_title}')" == "Tabrixel Level Editor Version 0.2 - level 1 - "* ]]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "$1: the mouse flag is $(term_flag '#{mouse_any_flag}'), the title '$(term_flag '#{pane_title}')'"
      return
    fi
    sleep 0.1
  done
}

# as_before WHAT CELLS: until the pane's cells and colours are CELLS again (capture-pane -e),
# every cell drawn again as before the stop, its background included.
# cells_are CELLS: whether the pane's cells and colours are CELLS (capture-pane -e).
cells_are() { [ "$(tmux -L "$TMUX_SOCKET" capture-pane -p -e -t t)" = "$1" ]; }
as_before() {
  wait_until 10 cells_are "$2" ||
    fail "$1: after fg the screen differs: $(diff <(cat -v <<<"$2") <(tmux -L "$TMUX_SOCKET" capture-pane -p -e -t t | cat -v) | head -6)"
}

program_pid() { pgrep -n -s "$(term_flag '#{pane_pid}')" -x tabrxed || true; }

# leave: at the menu's prompt with nothing typed, the confirmed end.
leave() {
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || return
  tmux_keys y Enter
  ended
}

# At the menu's prompt, with a line half typed; then on the graphics screen.
shell_start
run_job "$TABRXED"
if wait_menu; then
  tmux_keys 1 2
  tmux_wait '^\? 12$'
  tmux_keys C-z
  if stopped "Ctrl+Z at the prompt"; then
    tmux_keys fg Enter
    tmux_wait '^\? 12$' && tmux_wait '^9 - Exit this brilliant editor$'
    [ "$(term_flag '#{alternate_on}')" = 1 ] || fail "after fg: not on the alternate screen"
    [ "$(term_cursor)" = "4 11" ] || fail "after fg the cursor is at $(term_cursor)"
    tmux_keys 3
    tmux_wait '^\? 123$'

    tmux_keys BSpace BSpace BSpace
    tmux_wait '^\?$'
    tmux_keys 1 Enter
    tmux_wait '^Press X to finish editing$'
    grid_again "entering the grid editor"  # its status follows the whole grid
    cells=$(tmux -L "$TMUX_SOCKET" capture-pane -p -e -t t)
    tmux_keys C-z
    if stopped "Ctrl+Z in the grid editor"; then
      tmux_keys fg Enter
      tmux_wait '^Use arrow keys to select bricks$'
      as_before "Ctrl+Z in the grid editor" "$cells"
      grid_again "after Ctrl+Z and fg in the grid editor"
      kill -TSTP "$(program_pid)"
      stopped "kill -TSTP in the grid editor" && tmux_keys fg Enter
      grid_again "after kill -TSTP and fg in the grid editor"
      before=$(tmux -L "$TMUX_SOCKET" capture-pane -p -e -t t)
      tmux_keys 3  # a key still edits the grid
      wait_until 10 not cells_are "$before" || fail "after fg the 3 did not change the grid"
      tmux_keys x
      wait_menu && leave
    fi
  fi
fi

# The Linux console's description names Ctrl+Z its suspend key: it stops the program there
# too, and the screen comes back whole after fg, the shell's lines below the menu's rows gone.
shell_start linux
run_job "$TABRXED"
if wait_menu; then
  cells=$(tmux -L "$TMUX_SOCKET" capture-pane -p -e -t t)
  tmux_keys C-z
  if stopped "Ctrl+Z in the Linux console"; then
    tmux_keys fg Enter
    as_before "Ctrl+Z in the Linux console" "$cells"
    leave
  fi
fi

# A stop signal from elsewhere gives the terminal back too.
shell_start
run_job "$TABRXED"
if wait_menu; then
  tmux_keys 4
  tmux_wait '^\? 4$'
  kill -TSTP "$(program_pid)"
  if stopped "kill -TSTP"; then
    tmux_keys fg Enter
    tmux_wait '^\? 4$' && tmux_keys BSpace && tmux_wait '^\?$' && leave
  fi
fi

# The keyboard alone: the console text goes to a file.
shell_start
run_job "$TABRXED >out.log"
deadline=$((SECONDS + 20))
until grep -q 'Exit this brilliant editor' "$WORK/out.log" 2>/dev/null || [ $SECONDS -ge $deadline ]; do
  sleep 0.1
done
tmux_keys C-z
if stopped "Ctrl+Z with the output in a file"; then
  tmux_keys fg Enter
  wait_mode -isig  # the program's own settings again: it runs
  tmux_keys 9 Enter y Enter
  ended && { grep -q 'Do you really want' "$WORK/out.log" || fail "after fg the keys did not reach the program"; }
fi

# No job control (the program in the session leader's own process group): the bell only.
term_start xterm-256color
bells=$WORK/bells
rm -f "$bells"
pane_bytes "$bells"
if wait_menu; then
  tmux_keys 5 C-z 6
  tmux_wait '^\? 56$'
  tmux_keys BSpace BSpace
  tmux_wait '^\?$'
  [ "$(tr -cd '\a' <"$bells" | wc -c)" -ge 1 ] || fail "without job control Ctrl+Z rang no bell"
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' && tmux_keys y Enter && term_given_back "without job control"
fi
finish
