# What is new at the keyboard's prompts (Linux names, Up and Down) changes nothing for a
# script: its names keep the PC rules and their errors, its Up and Down keys are the bell, and
# it writes no file more or less.
source "$TABRXED_TESTLIB"
cd "$WORK"
mkdir -p "My Levels" "$HOME/Level Sets"
level_file 1,1,1,3 1,2,1,2 2,16,8,1 >castle-walls.dat
cp castle-walls.dat "$HOME/Level Sets/castle-walls.dat"
cp castle-walls.dat START.DAT

# refused NAME CHOICE INPUT STATUS MESSAGE: the session stops with the PC rules' error at the
# name, the report names the level file's source, and no file is made or changed.
refused() {
  local before
  before=$(find . -type f -printf '%p %s %T@\n' | sort)
  run "$1" "$3" "$4"
  expect_report "$1" "$5" 1020
  [ "$(find . -type f -not -name "$1.*" -printf '%p %s %T@\n' | sort)" = "$before" ] ||
    fail "$1: the files changed"
  # The name typed is on the last line but one, as the prompt showed it.
  grep -qaF "File name : $2"$'\r' "$1.out" || fail "$1: the prompt line is missing"
}
refused long_save castle-walls.dat '5\ncastle-walls.dat\n' 64 "Bad file name"
refused long_load castle-walls.dat '4\ncastle-walls.dat\n' 64 "Bad file name"
refused blank_name "my levels.dat" '5\nmy levels.dat\n' 64 "Bad file name"
refused blank_folder "My Levels/x.dat" '5\nMy Levels/x.dat\n' 76 "Path not found"
refused home "~/Level Sets/castle-walls.dat" '4\n~/Level Sets/castle-walls.dat\n' 64 \
  "Bad file name"
refused home_folder "~/x.dat" '5\n~/x.dat\n' 76 "Path not found"
refused comma_quoted '"a,b.dat"' '5\n"a,b.dat"\n' 64 "Bad file name"

# Up and Down (NUL H, NUL P, Ctrl+^, Ctrl+_) at each prompt of a save and an export, after the
# command line named a level file and a first export gave answers: the same bytes as without
# them, the answers as typed. (The keys are printf formats: NUL cannot stand in a variable.)
up_down='\0H\0P\036\037'
keys="6\nFIRST.ASM\nBricks\nHi\n5\n${up_down}SAVED.DAT\n6\n${up_down}U.ASM\nT${up_down}\n${up_down}\n9\ny\n"
for session in with without; do
  typed=$keys
  [ $session = without ] && typed=${keys//"$up_down"/}
  mkdir "$session"
  # shellcheck disable=SC2059
  (cd "$session" && printf "$typed" | "$TABRXED" ../START.DAT >out 2>err) ||
    fail "$session Up and Down: exit status $?"
done
expect_equal "a script's Up and Down: the console" without/out with/out
for file in FIRST.ASM SAVED.DAT U.ASM; do
  expect_equal "a script's Up and Down: $file" "without/$file" "with/$file"
done
expect_equal "a script's Up and Down: the save" START.DAT with/SAVED.DAT
[ "$(ls with)" = "$(printf '%s\n' FIRST.ASM SAVED.DAT U.ASM err out)" ] ||
  fail "a script's Up and Down wrote: $(ls with)"
finish
