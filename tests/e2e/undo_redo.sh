# Undo and redo in the grid editor through a script: each case is a session of menu choices and
# grid editor keys, run through the real program with piped keys and through a model of the
# editor written here (the cursor, the cells, and each level's history: a list of changes and
# how many of them stand), and the saved level file must be the model's, byte for byte.
source "$TABRXED_TESTLIB"
cd "$WORK"

# Tokens: E1 E2 E3 enter a level from the menu, C clears the levels (choice 0), L loads IN.DAT
# (choice 4); in the grid editor R LEFT U D are the arrows, X and x leave, and the rest are
# key_bytes tokens (^Z ^Y ^R the control bytes).
to_bytes() {
  local t
  for t in "$@"; do
    case $t in
      E[123]) printf '%s\r\n' "${t#E}" ;;
      C) printf '0\r\n' ;;
      L) printf '4\r\nIN.DAT\r\n' ;;
      LEFT) key_bytes L ;;
      *) key_bytes "$t" ;;
    esac
  done
}
# The loaded file: a mix of all codes in level 1, solid level 3, and in level 2 codes outside 0
# to 3 (9 and -7), which an undo must give back as they were.
loaded_code() {
  case $1 in
    1) echo $(((($2 * 5) + $3) % 4)) ;;
    3) echo 3 ;;
    2) case "$2,$3" in 1,1) echo 9 ;; 2,1) echo -7 ;; 1,2) echo 2 ;; *) echo 0 ;; esac ;;
  esac
}

declare -A cell loaded
for level in 1 2 3; do
  for row in {1..8}; do
    for column in {1..16}; do loaded[$level,$column,$row]=$(loaded_code $level $column $row); done
  done
done
model_load() {
  local key
  for key in "${!loaded[@]}"; do cell[$key]=${loaded[$key]}; done
}
model_clear() {
  local key
  for key in "${!cell[@]}"; do cell[$key]=0; done
}
# Each level's history: changes "column row before after", and how many stand.
declare -a history1 history2 history3
declare -A standing
model_forget() {
  history1=() history2=() history3=()
  standing=([1]=0 [2]=0 [3]=0)
}
model_store() {  # LEVEL COLUMN ROW CODE
  local -n history=history$1
  local before=${cell[$1,$2,$3]}
  [ "$before" = "$4" ] && return
  history=("${history[@]:0:${standing[$1]}}" "$2 $3 $before $4")
  standing[$1]=${#history[@]}
  cell[$1,$2,$3]=$4
}
# model_session TOKEN...: the editor's effect on the model, starting from the loaded file.
model_session() {
  local level=0 column row t change c r before after
  model_load
  model_forget
  for t in "$@"; do
    if [ "$level" = 0 ]; then
      case $t in
        E[123]) level=${t#E} column=1 row=1 ;;
        C) model_clear; model_forget ;;
        L) model_load; model_forget ;;
      esac
      continue
    fi
    local -n history=history$level
    case $t in
      X | x) level=0 ;;
      R) [ "$column" -lt 16 ] && column=$((column + 1)) ;;
      LEFT) [ "$column" -gt 1 ] && column=$((column - 1)) ;;
      D) [ "$row" -lt 8 ] && row=$((row + 1)) ;;
      U) [ "$row" -gt 1 ] && row=$((row - 1)) ;;
      [0123]) model_store "$level" "$column" "$row" "$t" ;;
      u | ^Z)
        if [ "${standing[$level]}" -gt 0 ]; then
          standing[$level]=$((standing[$level] - 1))
          read -r c r before after <<<"${history[${standing[$level]}]}"
          cell[$level,$c,$r]=$before column=$c row=$r
        fi ;;
      ^R | ^Y)
        if [ "${standing[$level]}" -lt "${#history[@]}" ]; then
          read -r c r before after <<<"${history[${standing[$level]}]}"
          standing[$level]=$((standing[$level] + 1))
          cell[$level,$c,$r]=$after column=$c row=$r
        fi ;;
    esac
    true
  done
}
model_file() {
  local key cells=()
  for key in "${!cell[@]}"; do cells+=("$key,${cell[$key]}"); done
  level_file "${cells[@]}"
}

model_load
model_file >IN.DAT

# check NAME TOKEN...: the session after loading IN.DAT, then a save, against the model.
check() {
  local name=$1 status=0
  shift
  {
    to_bytes L "$@"
    printf '5\r\nOUT.DAT\r\n9\r\ny\r\n'
  } >keys.in
  rm -f OUT.DAT
  "$TABRXED" <keys.in >run.out 2>run.err || status=$?
  if [ "$status" -ne 0 ]; then
    fail "$name: exit status $status: $(tail -c 200 run.out)"
    return
  fi
  model_session "$@"
  model_file >expected.dat
  expect_equal "$name: the saved level file" expected.dat OUT.DAT
}

check "undo two changes" E1 1 R 2 R 3 u u X
check "more undos than changes, then more redos" E1 1 R 2 u u u u ^R ^R ^R ^R X
check "the same code again is no change" E1 3 3 3 R 1 1 u u X
check "undo moves the cursor, and the next digit lands there" E1 R R R 2 LEFT LEFT LEFT u 1 X
check "each level its own history, across visits" E1 R 3 X E2 2 X E1 u X E2 u X E1 ^R X
check "a new change drops the redo" E1 3 R 3 u 2 ^R ^R X
check "codes outside 0 to 3 come back" E2 0 R 1 D 3 u u u X
check "Ctrl+Z, Ctrl+Y, U and Ctrl+R" E1 R 2 R 3 ^Z ^Z ^Y U ^R ^R X
check "lower-case x leaves with the history kept" E3 D 0 x E3 u x E3 ^R X
# Two changes of a cell before the load or the clear: an undo from a history kept would give the
# cell the code between them.
check "a load starts every history afresh" E1 3 2 X E2 1 0 X L E1 u X E2 u X
check "Clear Levels starts every history afresh" E1 3 2 X E3 2 1 X C E1 u ^R X E3 u X
check "changes after a clear are undone to 0" C E1 3 R 2 u u u X

# A long session of random keys in all three levels, the same seed every run.
RANDOM=16
tokens=()
pool=(R LEFT U D 0 1 2 3 u U ^Z ^R ^Y)
for level in 1 2 3 1 2 3; do
  tokens+=("E$level")
  for _ in $(seq 120); do tokens+=("${pool[RANDOM % ${#pool[@]}]}"); done
  tokens+=(X)
done
check "a long random session" "${tokens[@]}"

finish
