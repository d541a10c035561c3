#!/usr/bin/perl
# Reads tabrxed's window back from a screenshot (binary PPM of the root window). The picture is
# the largest 4:3 rectangle centred in the window, each source pixel covering its exact share of
# it; each source pixel is read from the window pixel that it covers most, which is wholly its
# own wherever a source pixel is two window pixels or more, and more its own than its
# neighbours' wherever it is at least one.
#
#   screen_reader.pl text   SHOT WX WY WW WH   the text screen: 25 rows of 80 cells of 8x16
#   screen_reader.pl gtext  SHOT WX WY WW WH   the text on the graphics screen: 25 rows of 40
#   screen_reader.pl canvas SHOT WX WY WW WH   the graphics screen: 200 rows of 320 colour digits
#   screen_reader.pl border SHOT WX WY WW WH   the pixels outside the picture that are not black
#   screen_reader.pl light  SHOT WX WY WW WH LINE...
#       the blue light of one-pixel lines of the graphics screen, each on its own row, as a share
#       of what a line of exactly one canvas pixel's width carries: LINE is v,X,Y1,Y2 (the
#       column X from row Y1 to Y2) or h,Y,X1,X2 (the row Y from column X1 to X2), each with
#       black on both sides
#   screen_reader.pl columns SHOT WX WY WW WH EXPECTED
#       the text screen that EXPECTED (a file of its rows) shows: each source pixel column of a
#       glyph stroke that shows in no window pixel (less than a third of the text colour where
#       it stands), as "row R column C glyph row G"
#   screen_reader.pl grid CURSOR_COLUMN CURSOR_ROW [COLUMN,ROW,CODE...]
#       the canvas that the grid editor must show for these bricks (the others empty)
#
# Text cells are read by matching them against the font: a character prints as itself when it
# is printable ASCII and as {XX} (its hex code) otherwise; a cell that matches no glyph prints
# as "?", one in colours other than the screen's text colour, black and their blends as "#".
# Canvas pixels print as their colour number in hex, or "?" for a colour outside the palette.
use strict;
use warnings;

my @palette = qw(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
                 555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff);
my %colour_number;
$colour_number{$palette[$_]} = sprintf('%x', $_) for 0 .. 15;

my $font_file = $ENV{TABRXED_FONT} // '/usr/include/SDL2/SDL2_gfxPrimitives_font.h';

sub font {
  open my $in, '<', $font_file or die "cannot read the font $font_file: $!";
  local $/;
  my $source = <$in>;
  $source =~ s{/\*.*?\*/}{}gs;
  my ($body) = $source =~ /gfxPrimitivesFontdata\s*\[[^\]]*\]\s*=\s*\{(.*?)\}/s
    or die "no font data in $font_file";
  my @bytes = map { hex } $body =~ /0x([0-9a-fA-F]{2})/g;
  @bytes == 2048 or die "the font has " . scalar(@bytes) . " bytes, not 2048";
  return @bytes;
}

# The letterbox of a picture in an output of the given size, as the window draws it.
sub letterbox {
  my ($w, $h) = @_;
  my ($pw, $ph);
  if ($w * 3 >= $h * 4) { $ph = $h; $pw = int($h * 4 / 3); }
  else { $pw = $w; $ph = int($w * 3 / 4); }
  return (int(($w - $pw) / 2), int(($h - $ph) / 2), $pw, $ph);
}

my ($shot_width, $shot_height, $pixels);

sub read_shot {
  my ($file) = @_;
  open my $in, '<:raw', $file or die "cannot read $file: $!";
  local $/;
  my $data = <$in>;
  # The header: P6, width, height, maximum, each after white space or comments, then one byte.
  my $item = qr/(?:\s|#[^\n]*\n)*(\S+)/;
  substr($data, 0, 1024) =~ /\A$item$item$item$item\s/ or die "bad PPM header in $file";
  my @header = ($1, $2, $3, $4);
  $header[0] eq 'P6' && $header[3] == 255 or die "$file is not an 8-bit binary PPM";
  ($shot_width, $shot_height) = @header[1, 2];
  $pixels = substr($data, $+[0]);
}

sub rgb {
  my ($x, $y) = @_;
  return '000000' if $x < 0 || $y < 0 || $x >= $shot_width || $y >= $shot_height;
  return unpack('H6', substr($pixels, ($y * $shot_width + $x) * 3, 3));
}

# The window pixel (from the picture's edge) that source pixel p of an axis of src pixels shown
# in fit pixels covers most: source p covers [p * fit, (p + 1) * fit) and window pixel d covers
# [d * src, (d + 1) * src).
sub best_pixel {
  my ($p, $src, $fit) = @_;
  my ($best, $most) = (0, -1);
  for my $d (int($p * $fit / $src) .. int((($p + 1) * $fit - 1) / $src)) {
    my $lo = $d * $src > $p * $fit ? $d * $src : $p * $fit;
    my $hi = ($d + 1) * $src < ($p + 1) * $fit ? ($d + 1) * $src : ($p + 1) * $fit;
    ($best, $most) = ($d, $hi - $lo) if $hi - $lo > $most;
  }
  return $best;
}

# Samples a picture of src_w x src_h pixels shown in the window at (wx, wy), ww x wh: its rows,
# each a string of src_w raw 3-byte pixels (black outside the shot).
sub sampled_rows {
  my ($wx, $wy, $ww, $wh, $src_w, $src_h) = @_;
  my ($px, $py, $pw, $ph) = letterbox($ww, $wh);
  my @xs = map { $wx + $px + best_pixel($_, $src_w, $pw) } 0 .. $src_w - 1;
  my @ys = map { $wy + $py + best_pixel($_, $src_h, $ph) } 0 .. $src_h - 1;
  my $black = "\0\0\0";
  my $row_bytes = $shot_width * 3;
  # One unpack per row takes the sampled pixels: "@offset a3" for each.
  my $inside = !grep { $_ < 0 || $_ >= $shot_width } @xs;
  my $template = join '', map { '@' . ($_ * 3) . 'a3' } @xs;
  my @rows;
  for my $y (@ys) {
    if ($y < 0 || $y >= $shot_height) { push @rows, $black x $src_w; next; }
    my $row = substr($pixels, $y * $row_bytes, $row_bytes);
    push @rows, $inside ? join('', unpack($template, $row))
      : join('', map { $_ < 0 || $_ >= $shot_width ? $black : substr($row, $_ * 3, 3) } @xs);
  }
  return @rows;
}

# How much of the text colour a pixel shows: 1 for the colour, 0 for black, between for a blend
# of the two; undef for any other colour.
my %share_of;
sub text_share {
  my ($colour, $foreground) = @_;
  my $key = "$colour $foreground";
  return $share_of{$key} if exists $share_of{$key};
  return $share_of{$key} = colour_share($colour, $foreground);
}
sub colour_share {
  my ($colour, $foreground) = @_;
  my @fg = map { hex } unpack '(A2)3', $foreground;
  my @c = map { hex } unpack '(A2)3', $colour;
  my $share = ($c[0] + $c[1] + $c[2]) / ($fg[0] + $fg[1] + $fg[2]);
  for my $i (0 .. 2) { return undef if abs($c[$i] - $share * $fg[$i]) > 2; }
  return $share;
}

# The text of the screen: the glyph rows of cells cell_height high (each glyph row shown
# cell_height / 8 times, one source row of the sampler), 8 pixels wide.
sub read_text {
  my ($rows, $columns, $foreground) = @_;
  my @font = font();
  my %char_of;
  for my $code (32 .. 126, 128 .. 255, 0 .. 31, 127) {
    my $key = join ',', @font[$code * 8 .. $code * 8 + 7];
    $char_of{$key} //= $code;
  }
  # Each sampled pixel as a digit: 1 for more than half the text colour, 0 for less, 2 for a
  # colour that is no blend of the text colour and black.
  my %digit_of;
  my $digit = sub {
    my $share = colour_share(unpack('H6', $_[0]), $foreground);
    return !defined $share ? '2' : $share > 0.5 ? '1' : '0';
  };
  my %digits_of_row;  # rows repeat: the blank ones, each glyph row shown more than once
  my @digits = map {
    $digits_of_row{$_} //= join '', map { $digit_of{$_} //= $digit->($_) } unpack('(a3)*', $_)
  } @$rows;
  for my $row (0 .. 24) {
    my $line = '';
    for my $column (0 .. $columns - 1) {
      my @glyph_rows = map { substr($digits[$row * 8 + $_], $column * 8, 8) } 0 .. 7;
      if (grep { /2/ } @glyph_rows) { $line .= '#'; next; }
      my $code = $char_of{join ',', map { oct "0b$_" } @glyph_rows};
      if (!defined $code) { $line .= '?'; }
      elsif ($code >= 32 && $code < 127) { $line .= chr $code; }
      else { $line .= sprintf('{%02X}', $code); }
    }
    $line =~ s/ +$//;
    print "$line\n";
  }
}

sub read_canvas {
  my ($rows) = @_;
  my (%number_of, %line_of);
  for my $row (@$rows) {
    print $line_of{$row} //= join('',
      map { $number_of{$_} //= $colour_number{unpack 'H6', $_} // '?' } unpack('(a3)*', $row)),
      "\n";
  }
}

sub count_border {
  my ($wx, $wy, $ww, $wh) = @_;
  my ($px, $py, $pw, $ph) = letterbox($ww, $wh);
  my $lit = 0;
  for my $y (0 .. $wh - 1) {
    for my $x (0 .. $ww - 1) {
      next if $x >= $px && $x < $px + $pw && $y >= $py && $y < $py + $ph;
      $lit++ if rgb($wx + $x, $wy + $y) ne '000000';
    }
  }
  print "$lit\n";
}

# The window pixels from the picture's edge that source pixels p0..p1 of an axis reach at all,
# and those wholly inside them.
sub reached_pixels {
  my ($p0, $p1, $src, $fit) = @_;
  return (int($p0 * $fit / $src), int((($p1 + 1) * $fit + $src - 1) / $src) - 1);
}
sub inner_pixels {
  my ($p0, $p1, $src, $fit) = @_;
  return (int(($p0 * $fit + $src - 1) / $src), int(($p1 + 1) * $fit / $src) - 1);
}

sub measure_light {
  my ($wx, $wy, $ww, $wh, @lines) = @_;
  my ($px, $py, $pw, $ph) = letterbox($ww, $wh);
  for my $line (@lines) {
    my ($axis, $at, $from, $to) = split /,/, $line;
    my $vertical = $axis eq 'v';
    my ($src_across, $fit_across, $src_along, $fit_along) =
      $vertical ? (320, $pw, 200, $ph) : (200, $ph, 320, $pw);
    # Across the line: every window pixel that its neighbours reach; along it: the window pixels
    # wholly inside it.
    my ($a0, $a1) = reached_pixels($at - 1, $at + 1, $src_across, $fit_across);
    my ($b0, $b1) = inner_pixels($from, $to, $src_along, $fit_along);
    my $sum = 0;
    for my $b ($b0 .. $b1) {
      for my $a ($a0 .. $a1) {
        my $rgb = $vertical ? rgb($wx + $px + $a, $wy + $py + $b) : rgb($wx + $px + $b, $wy + $py + $a);
        $sum += hex substr($rgb, 4, 2);
      }
    }
    my $one_pixel = 0xAA * $fit_across / $src_across;
    printf "%s %.3f\n", $line, $sum / ($b1 - $b0 + 1) / $one_pixel;
  }
}

sub vanished_columns {
  my ($wx, $wy, $ww, $wh, $expected_file) = @_;
  my @font = font();
  open my $in, '<', $expected_file or die "cannot read $expected_file: $!";
  chomp(my @rows = <$in>);
  my ($px, $py, $pw, $ph) = letterbox($ww, $wh);
  for my $row (0 .. $#rows) {
    my @chars = split //, $rows[$row];
    for my $column (0 .. $#chars) {
      for my $g (0 .. 7) {
        my $bits = $font[ord($chars[$column]) * 8 + $g];
        # The glyph row as the window shows it: the row wholly inside its two source rows.
        my $source_row = $row * 16 + 2 * $g;
        my $y = $wy + $py + best_pixel($source_row / 2, 200, $ph);
        for my $dx (0 .. 7) {
          next unless $bits & (0x80 >> $dx);
          my $x = $column * 8 + $dx;
          my ($d0, $d1) = reached_pixels($x, $x, 640, $pw);
          my $most = 0;
          for my $d ($d0 .. $d1) {
            my $share = text_share(rgb($wx + $px + $d, $y), 'aaaaaa') // 0;
            $most = $share if $share > $most;
          }
          printf "row %d column %d glyph row %d\n", $row + 1, $x, $g if $most < 1 / 3;
        }
      }
    }
  }
}

sub expected_grid {
  my ($cursor_column, $cursor_row, @bricks) = @_;
  my @canvas = map { [('0') x 320] } 0 .. 199;
  my $fill = sub {
    my ($x1, $y1, $x2, $y2, $c) = @_;
    for my $y ($y1 .. $y2) { $canvas[$y][$_] = $c for $x1 .. $x2; }
  };
  my $outline = sub {
    my ($x1, $y1, $x2, $y2, $c) = @_;
    $fill->($x1, $y1, $x2, $y1, $c);
    $fill->($x1, $y2, $x2, $y2, $c);
    $fill->($x1, $y1, $x1, $y2, $c);
    $fill->($x2, $y1, $x2, $y2, $c);
  };
  $outline->(15, 9, 272, 90, '3');
  for my $brick (@bricks) {
    my ($column, $row, $code) = split /,/, $brick;
    my ($x, $y) = (16 * $column, 10 * $row);
    $outline->($x, $y, $x + 15, $y + 9, '1') if $code == 1 || $code == 2;
    $outline->($x + 1, $y + 1, $x + 14, $y + 9, '1') if $code == 2;
    $fill->($x, $y, $x + 15, $y + 9, '1') if $code == 3;
  }
  if ($cursor_column > 0) {
    my ($x, $y) = (16 * $cursor_column, 10 * $cursor_row);
    $fill->($x + 5, $y + 4, $x + 9, $y + 6, '6');
  }
  my @font = font();
  my @lines = ('Use arrow keys to select bricks', 'Press 0 to remove a brick',
               'Press 1 to put a normal brick', 'Press 2 to put a double-hit brick',
               'Press 3 to put a solid brick', 'Press X to finish editing');
  for my $i (0 .. $#lines) {
    my @chars = split //, $lines[$i];
    for my $column (0 .. $#chars) {
      for my $dy (0 .. 7) {
        my $bits = $font[ord($chars[$column]) * 8 + $dy];
        for my $dx (0 .. 7) {
          $canvas[112 + 8 * $i + $dy][8 * $column + $dx] = 'f' if $bits & (0x80 >> $dx);
        }
      }
    }
  }
  print join('', @$_), "\n" for @canvas;
}

my $command = shift @ARGV // die "usage: see the head of $0\n";
if ($command eq 'grid') {
  expected_grid(@ARGV);
  exit 0;
}
my ($file, $wx, $wy, $ww, $wh, @rest) = @ARGV;
defined $wh or die "usage: $0 $command SHOT WX WY WW WH\n";
read_shot($file);
if ($command eq 'text') {
  read_text([sampled_rows($wx, $wy, $ww, $wh, 640, 200)], 80, 'aaaaaa');
} elsif ($command eq 'gtext') {
  read_text([sampled_rows($wx, $wy, $ww, $wh, 320, 200)], 40, 'ffffff');
} elsif ($command eq 'canvas') {
  read_canvas([sampled_rows($wx, $wy, $ww, $wh, 320, 200)]);
} elsif ($command eq 'border') {
  count_border($wx, $wy, $ww, $wh);
} elsif ($command eq 'light') {
  measure_light($wx, $wy, $ww, $wh, @rest);
} elsif ($command eq 'columns') {
  vanished_columns($wx, $wy, $ww, $wh, @rest);
} else {
  die "unknown command $command\n";
}
