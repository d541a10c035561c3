# Designing a level set from a script with the grid editor's design keys: a symmetric wall built
# in mirror mode, flipped, copied into the other levels, pasted, emptied, undone and redone one
# action at a time; the brush key and the key list change no cell. The saved level file is the
# one written out by hand here, byte for byte.
source "$TABRXED_TESTLIB"
cd "$WORK"

# Each key as a printf format: an extended key is NUL and its scan code.
RIGHT='\000M' DOWN='\000P' F1='\000;'
keys=(
  # Level 1: in mirror mode a 1 in (1,1), a 2 in (2,1), a 3 in (3,2), each also in its mirrored
  # column; mirror mode off, a 1 in (3,3) alone; flipped top to bottom; copied.
  $'1\r' m 1 "$RIGHT" 2 "$DOWN" "$RIGHT" 3 M "$DOWN" 1 v c x
  # Level 2: pasted, flipped left to right, the flip undone and redone.
  $'2\r' p h u $'\022' x
  # Level 3: pasted, then emptied and the empty undone; the brush turned twice and the key
  # list shown twice, hidden by a 3 and by an X, which do nothing else.
  $'3\r' P e U b B '?' 3 "$F1" X x
  # Level 1 again: the mark moved and the history of the visit before still there: two undos
  # take back the flip and the lone 1.
  $'1\r' u u x
  $'5\r' $'LEVELS.DAT\r' $'9\r' $'y\r'
)
printf "$(printf '%s' "${keys[@]}")" | "$TABRXED" >session.out 2>session.err || fail "the session ended with $?"

# Level 1 after the two undos: the mirrored wall as built, unflipped.
level_1=(1,1,1,1 1,16,1,1 1,2,1,2 1,15,1,2 1,3,2,3 1,14,2,3)
# Level 2: the flipped copy of level 1 as copied (rows 8, 7, 6), then flipped left to right;
# the wall is symmetric but for the lone 1, which goes from column 3 to column 14.
flipped=(1,8,1 16,8,1 2,8,2 15,8,2 3,7,3 14,7,3)
level_2=() level_3=()
for cell in "${flipped[@]}"; do level_2+=("2,$cell") level_3+=("3,$cell"); done
level_2+=(2,14,6,1)
level_3+=(3,3,6,1)
level_file "${level_1[@]}" "${level_2[@]}" "${level_3[@]}" >expected.dat
expect_equal "the level file of the design session" expected.dat LEVELS.DAT
[ -s session.err ] && fail "the session wrote to standard error: $(cat session.err)"
finish
