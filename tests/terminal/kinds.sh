# In every terminal the grid editor can be read at a glance: at 80x24, 80x25, 100x30 and
# 120x40 (and 60x20, where the six instruction lines must all be there), for the terminal
# descriptions xterm-256color, xterm, screen and linux, in a UTF-8 locale (block elements) and
# in the C locale (ASCII), and with --symbols=sextant and --symbols=ascii, the cells of an
# empty brick, a normal, a double-hit and a solid one and of the brick under the cursor all
# differ, a code out of range looks empty, a brick looks the same wherever it stands, and the
# instruction lines are text. Drawn as a terminal draws them (scripts/pane-picture), the kinds
# have more ink in that order, empty, normal, double-hit, solid; the cursor is at least one
# whole cell in its colour; and the picture holds no character outside the symbols in use. The
# grid is found by its solid brick, a rectangle of blue cells; every brick is as many cells.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"


# The level: row 1 holds an empty cell (the cursor's), a normal, a double-hit and a solid
# brick, a code out of range and an empty cell; row 2 the three kinds again.
level() {
  local l r c value
  for l in 1 2 3; do
    for r in $(seq 1 8); do
      for c in $(seq 1 16); do
        value=0
        if [ "$l" = 1 ] && [ "$r" = 1 ]; then
          case $c in 2) value=1 ;; 3) value=2 ;; 4) value=3 ;; 5) value=9 ;; esac
        elif [ "$l" = 1 ] && [ "$r" = 2 ] && [ "$c" -le 3 ]; then
          value=$c
        fi
        printf ' %s \r\n' "$value"
      done
    done
  done
}
level >"$WORK/KINDS.DAT"

# bricks: reads the pane with its colours and prints "grid COLUMNS ROWS" (the cells of one
# brick) and one line "COLUMN,ROW CELLS..." for each brick of rows 1 and 2, then "ink
# COLUMN,ROW PIXELS" for each: its pixels in the solid brick's colour as a terminal draws them,
# and "cursor N": the cells of the cursor's brick that are wholly one colour, neither black nor
# the bricks'; or "no grid: WHY".
bricks() {
  tmux -L "$TMUX_SOCKET" capture-pane -p -e -t t >"$WORK/pane"
  local size
  size=$(term_flag '#{window_width} #{window_height}')
  # shellcheck disable=SC2086
  perl "$PANE_PICTURE" $size "$TABRXED_FONT_HEADER" --cells <"$WORK/pane" >"$WORK/pane.cells"
  perl -CS -e '
    # What a terminal shows of each cell: its pixels of each colour.
    my %drawn;
    open my $cells, "<", $ARGV[0] or die;
    while (<$cells>) {
      my ($r, $c, @counts) = split;
      $drawn{"$r,$c"} = { map { split /=/ } @counts };
    }
    # The colours run on from one line to the next, as tmux writes only their changes.
    my (@cells, $row);
    my ($fg, $bg) = ("-", "-");
    open my $pane, "<:encoding(UTF-8)", $ARGV[1] or die;
    while (my $line = <$pane>) {
      chomp $line;
      my $column = 0;
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;:]*)m//) {
          my @p = split /[;:]/, $1;
          @p = (0) unless @p;
          while (@p) {
            my $n = shift @p;
            if ($n eq "" || $n == 0) { $fg = $bg = "-" }
            elsif ($n == 38 || $n == 48) {
              my $kind = shift @p;
              my $v = $kind == 5 ? "5;" . shift(@p) : join(";", 2, splice(@p, 0, 3));
              if ($n == 38) { $fg = $v } else { $bg = $v }
            }
            elsif ($n == 39) { $fg = "-" } elsif ($n == 49) { $bg = "-" }
            elsif (($n >= 30 && $n <= 37) || ($n >= 90 && $n <= 97)) { $fg = $n }
            elsif (($n >= 40 && $n <= 47) || ($n >= 100 && $n <= 107)) { $bg = $n }
          }
        } elsif ($line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//) {
        } elsif ($line =~ s/^(.)//) {
          $cells[$row][$column++] = [$1, $fg, $bg];
        }
      }
      $row++;
    }
    # The solid brick of row 1 is the first rectangle of cells all blue, as wide as the blue
    # run it starts and as high as the blue column, with the solid brick of row 2 beside its
    # bottom-left corner (the double-hit brick has blue edges).
    my %blue = map { $_ => 1 } ("5;19", "34", "44");
    my $solid = sub {
      my ($r, $c) = @_;
      return 0 if $r < 0 || $c < 0;
      my $cell = $cells[$r][$c] or return 0;
      my ($ch, $fg, $bg) = @$cell;
      return ($ch eq " " && $blue{$bg}) || ($ch eq "\x{2588}" && $blue{$fg});
    };
    my ($r0, $c0, $bw, $bh);
    FIND: for my $r (0 .. $#cells) {
      for my $c (0 .. $#{ $cells[$r] }) {
        next unless $solid->($r, $c);
        my ($w, $h) = (0, 0);
        $w++ while $solid->($r, $c + $w);
        $h++ while $solid->($r + $h, $c);
        next if $w < 2;
        # The solid brick of row 2 stands one brick down and one to the left.
        my $whole = $c >= $w;
        for my $i (0 .. $h - 1) {
          for my $j (0 .. $w - 1) {
            $whole &&= $solid->($r + $i, $c + $j) && $solid->($r + $h + $i, $c - $w + $j);
          }
        }
        if ($whole) { ($r0, $c0, $bw, $bh) = ($r, $c, $w, $h); last FIND }
      }
    }
    if (!defined $r0) { print "no grid: no solid brick\n"; exit }
    my ($top, $left) = ($r0 - 1, $c0 - 3 * $bw - 1);
    if ($left < -1) { print "no grid: the solid brick is ${bw}x${bh} cells at $c0\n"; exit }
    print "grid $bw $bh\n";
    for my $brick_row (1, 2) {
      for my $brick_column (1 .. 6) {
        my @look;
        for my $r (0 .. $bh - 1) {
          for my $c (0 .. $bw - 1) {
            my $cell = $cells[$top + 1 + ($brick_row - 1) * $bh + $r][$left + 1 + ($brick_column - 1) * $bw + $c];
            my ($ch, $fg, $bg) = $cell ? @$cell : (" ", "-", "-");
            # A blank shows only its background.
            push @look, $ch eq " " ? "_/$bg" : "$ch/$fg/$bg";
          }
        }
        print "$brick_column,$brick_row @look\n";
      }
    }
    # The ink of each brick in the colour of the solid brick, and the cursor'"'"'s whole cells.
    my $cell_of = sub {
      my ($brick_column, $brick_row, $r, $c) = @_;
      return $drawn{($top + 1 + ($brick_row - 1) * $bh + $r) . "," . ($left + 1 + ($brick_column - 1) * $bw + $c)} // {};
    };
    my ($brick_colour) = sort { $cell_of->(4, 1, 0, 0)->{$b} <=> $cell_of->(4, 1, 0, 0)->{$a} } keys %{ $cell_of->(4, 1, 0, 0) };
    for my $brick_row (1, 2) {
      for my $brick_column (1 .. 6) {
        my $ink = 0;
        for my $r (0 .. $bh - 1) {
          for my $c (0 .. $bw - 1) { $ink += $cell_of->($brick_column, $brick_row, $r, $c)->{$brick_colour} // 0 }
        }
        print "ink $brick_column,$brick_row $ink\n";
      }
    }
    my $whole = 0;
    for my $r (0 .. $bh - 1) {
      for my $c (0 .. $bw - 1) {
        my @colours = keys %{ $cell_of->(1, 1, $r, $c) };
        $whole++ if @colours == 1 && $colours[0] ne "000000" && $colours[0] ne $brick_colour;
      }
    }
    print "cursor $whole\n";' "$WORK/pane.cells" "$WORK/pane"
}

# check_size CASE COLUMNS ROWS: the grid and the lines at that size.
check_size() {
  local what="$1 at $2x$3" out deadline line
  resize "$2" "$3"
  deadline=$((SECONDS + 15))
  local before=
  while :; do
    # Until the picture of the new size stands still.
    sleep 0.1
    out=$(bricks)
    [ "$(term_flag '#{window_width}x#{window_height}')" = "$2x$3" ] && [ "$out" = "$before" ] &&
      [[ "$out" = grid* ]] && screen_has '^Press X to finish editing$' && break
    before=$out
    if [ $SECONDS -ge $deadline ]; then
      fail "$what: $(head -1 <<<"$out"); the screen:
$(tmux_screen)"
      return
    fi
  done
  for line in "${HELP[@]}"; do
    screen_has "^$line\$" || fail "$what: the line '$line' is missing"
  done
  # Nothing stands below the last line but the title with the grid editor's status, on the last
  # row.
  [ -z "$(tmux_screen | sed -n '/^Press X to finish editing$/,$p' | tail -n +2 |
    sed '$s/^Tabrixel Level Editor Version 0\.2 - KINDS\.DAT - level 1 - .*//' | tr -d ' \n')" ] ||
    fail "$what: something stands below the instructions:
$(tmux_screen)"
  declare -A look ink
  while read -r brick cells; do look[$brick]=$cells; done < <(tail -n +2 <<<"$out" | grep -v '^ink \|^cursor ')
  while read -r _ brick pixels; do ink[$brick]=$pixels; done < <(grep '^ink ' <<<"$out")
  [ "${ink[6,1]}" -lt "${ink[2,1]}" ] && [ "${ink[2,1]}" -lt "${ink[3,1]}" ] &&
    [ "${ink[3,1]}" -lt "${ink[4,1]}" ] ||
    fail "$what: the ink of empty, normal, double-hit and solid is ${ink[6,1]}, ${ink[2,1]}, ${ink[3,1]}, ${ink[4,1]}"
  [ "$(sed -n 's/^cursor //p' <<<"$out")" -ge 1 ] ||
    fail "$what: the cursor is no whole cell: ${look[1,1]}"
  # Every character above the instructions is one of the symbols in use.
  local picture
  picture=$(tmux_screen | sed '/^Use arrow keys/,$d')
  if grep -qP "[^$SYMBOLS]" <<<"$picture"; then
    fail "$what: characters outside the symbols: $(grep -oP "[^$SYMBOLS]" <<<"$picture" | sort -u | tr -d '\n')"
  fi
  local names=([1]="the cursor's empty brick" [2]=normal [3]=double-hit [4]=solid [6]=empty) a b
  for a in 1 2 3 4 6; do
    for b in 1 2 3 4 6; do
      [ "$a" -lt "$b" ] || continue
      [ "${look[$a,1]}" != "${look[$b,1]}" ] ||
        fail "$what ($(head -1 <<<"$out")): the ${names[$a]} and the ${names[$b]} look alike: ${look[$a,1]}"
    done
  done
  [ "${look[5,1]}" = "${look[6,1]}" ] ||
    fail "$what: the code out of range does not look empty: ${look[5,1]} against ${look[6,1]}"
  for b in 1 2 3; do
    [ "${look[$b,2]}" = "${look[$((b + 1)),1]}" ] ||
      fail "$what: the ${names[$((b + 1))]} brick looks different in row 2: ${look[$b,2]} against ${look[$((b + 1)),1]}"
  done
}

HELP=("Use arrow keys to select bricks" "Press 0 to remove a brick" "Press 1 to put a normal brick"
  "Press 2 to put a double-hit brick" "Press 3 to put a solid brick" "Press X to finish editing")

# run_case CASE TERM LOCALE SYMBOLS [OPTION]: the grid editor at every size, SYMBOLS the
# characters the picture may hold (a class of grep -P).
run_case() {
  case=$1 SYMBOLS=$4
  TABRXED=$PROGRAM
  [ -z "${5:-}" ] || with_arguments "$5"
  term_start "$2" LC_ALL="$3" COLORTERM=
  wait_menu || return
  tmux_keys 4 Enter
  tmux_wait '^File name :' || return
  tmux_keys KINDS.DAT Enter
  wait_menu || return
  tmux_keys 1 Enter
  tmux_wait '^Press X to finish editing$' || return
  for size in "80 24" "80 25" "100 30" "120 40" "60 20"; do
    check_size "$case" $size
  done
  tmux_keys x
  resize 80 25
  wait_menu || return
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || return
  tmux_keys y Enter
  term_given_back "$case"
}

BLOCKS='\x{2580}-\x{259F} '
SEXTANTS="$BLOCKS"'\x{1FB00}-\x{1FB3B}'
ASCII='\x20-\x7E'
for term in xterm-256color xterm screen linux; do
  run_case "$term, LC_ALL=C.UTF-8" "$term" C.UTF-8 "$BLOCKS"
  run_case "$term, LC_ALL=C" "$term" C "$ASCII"
done
run_case "--symbols=sextant" xterm-256color C.UTF-8 "$SEXTANTS" --symbols=sextant
run_case "--symbols=ascii" xterm-256color C.UTF-8 "$ASCII" --symbols=ascii
finish
