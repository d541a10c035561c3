# A load or save that would never end (an endless device, a FIFO without a partner) is ended
# by Ctrl+C or Ctrl+Break as a prompt is: "*Break*", the key prompt, and after a key the
# terminal given back, with no file left behind.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

mkfifo "$WORK/PIPE.FIF"
files() { ls -A "$WORK" | grep -v -e '^run.sh$' -e '^pid$' -e '^stty\.' | sort; }
files_before=$(files)

# interrupt WHAT CHOICE NAME OPENED KEY...: menu choice CHOICE on the file NAME (with the title
# Bricks for an export, whose file is opened before its message is asked for), then, once the
# operation is under way, the keys, which must end it as a break. A load is under way when the
# program holds OPENED open. A FIFO without a reader is tried again and again without ever being
# held (OPENED "-"): that save or export is under way when the program waits between its tries.
interrupt() {
  local what=$1 choice=$2 name=$3 opened=$4
  shift 4
  term_start xterm-256color
  wait_menu || return
  tmux_keys "$choice" Enter
  tmux_wait '^File name :' || return
  tmux_keys "$name" Enter
  if [ "$choice" = 6 ]; then
    tmux_wait 'Usgard menu\) :' || return
    tmux_keys Bricks Enter
  fi
  if [ "$opened" = - ]; then
    wait_device_wait "$(term_pid)" || return
  else
    wait_open "$(term_pid)" "$opened" || return
  fi
  screen_has '^Hit any key' && fail "$what: ended by itself"
  tmux_keys "$@"
  tmux_wait '^\*Break\*$' || return
  tmux_wait '^Hit any key to return to system' || return
  tmux_keys Space
  tmux_wait '^exit status 0$' || return
  term_given_back "$what"
  [ "$(files)" = "$files_before" ] || fail "$what: files left: $(files)"
}

interrupt "loading /dev/zero" 4 'C:\DEV\ZERO' /dev/zero C-c || true
interrupt "loading from a FIFO without a writer" 4 PIPE.FIF "$WORK/PIPE.FIF" C-c || true
interrupt "saving to a FIFO without a reader" 5 PIPE.FIF - C-c || true
interrupt "an export to a FIFO without a reader" 6 PIPE.FIF - C-c || true

finish
