# The prompts at a terminal's keyboard: Linux names (long, with blanks, from ~/, in folders of
# long names with blanks), their errors (a missing folder is 76, a missing file 53), Up at
# "File name : " giving the file named on the command line, so that 5, Up, Enter saves back to
# it, and the terminal's title naming the current file at the menu and in the grid editor,
# given back at the end.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

expect_title() { expect_flag "$1" '#{pane_title}' "$2" || true; }
# file_name NAME: "File name : ", NAME typed and Enter.
file_name() { tmux_wait '^File name : ?$' && tmux_keys -l "$1" && tmux_keys Enter; }
# fails CHOICE NAME MESSAGE: the choice stops with that report and the menu comes back.
fails() {
  tmux_keys "$1" Enter
  file_name "$2" || return
  tmux_wait "^$3 in module TABRXED  at address 1020:[0-9A-F]{4}\$" &&
    tmux_wait '^Hit any key to return to menu' && tmux_keys Space && wait_menu
}

opened="$HOME/Documents/Level Sets/castle-walls.dat"
mkdir -p "$(dirname "$opened")" "$WORK/Long Folder Name"
level_file 1,1,1,3 1,16,8,2 3,5,5,1 >"$opened"
level_file 1,1,1,3 1,16,8,2 3,5,5,1 1,2,1,1 >"$WORK/edited.dat"
program_title="Tabrixel Level Editor Version 0.2"
SHELL_TITLE=the-shell-title
export TERM_PRELUDE="printf \"\\033]2;%s\\007\" $SHELL_TITLE;"

with_arguments "$opened"
term_start xterm-256color
wait_menu || { finish; exit 1; }
expect_title "the menu after tabrxed PATH" "$program_title - castle-walls.dat"

# A change in the grid editor: the status follows the file's name, the mark comes at the menu.
tmux_keys 1 Enter
tmux_wait 'Use arrow keys' && tmux_keys Right 1
expect_title "the grid editor" "$program_title - castle-walls.dat - level 1 - column 2, row 1: normal - brush normal - 1 normal, 1 double-hit, 1 solid *"
tmux_keys x
wait_menu
expect_title "the menu with a change" "$program_title - castle-walls.dat *"

# 5, Up, Enter: the file opened, named from the home folder.
tmux_keys 5 Enter
tmux_wait '^File name : ?$' && tmux_keys Up
tmux_wait '^File name : ~/Documents/Level Sets/castle-walls.dat$' && tmux_keys Enter
wait_menu
expect_equal "5, Up, Enter after tabrxed PATH" "$WORK/edited.dat" "$opened"
expect_title "the menu after the save" "$program_title - castle-walls.dat"

# Errors of Linux names are those of what they meet.
fails 4 "~/Documents/Level Sets/no such file.dat" "File not found"
fails 5 "~/Documents/No Such Folder/castle-walls.dat" "Path not found"
fails 5 "no such folder/x.dat" "Path not found"

# A long name in a folder of a long name with blanks: saved, loaded, the current file; Up
# offers it first, then the file names typed before it, newest first, each once.
tmux_keys 5 Enter
file_name "Long Folder Name/another long name.dat" && wait_menu
expect_equal "a save in a folder with blanks" "$WORK/edited.dat" \
  "$WORK/Long Folder Name/another long name.dat"
tmux_keys 0 Enter
wait_menu && tmux_keys 4 Enter
file_name "Long Folder Name\\another long name.dat" && wait_menu
expect_title "a load" "$program_title - another long name.dat"
tmux_keys 5 Enter
tmux_wait '^File name : ?$' && tmux_keys Up Up Up
tmux_wait '^File name : no such folder/x.dat$' && tmux_keys Down Down
tmux_wait '^File name : Long Folder Name/another long name.dat$' && tmux_keys Down
tmux_wait '^File name : ?$' && tmux_keys -l "final copy.dat" && tmux_keys Enter
wait_menu
expect_equal "a save after Up and Down" "$WORK/edited.dat" "$WORK/final copy.dat"

tmux_keys 9 Enter
tmux_wait '^Do you really want' && tmux_keys y Enter
term_given_back "the end"
expect_title "after the end" "$SHELL_TITLE"
[ "$(ls "$HOME/Documents")" = "Level Sets" ] || fail "the home holds: $(ls -R "$HOME")"
finish
