#include "host/terminal/terminal_picture.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/font8x8.h"
#include "host/terminal/terminal_colours.h"

namespace tabrxed {
namespace {

constexpr int kGlyphSize = 8;
constexpr int kTextColumns = kCanvasWidth / kGlyphSize;  // the graphics screen's 40
// A brick of the grid editor, in pixels; the scale keeps its edges on cell edges.
constexpr int kBrickWidth = 16;
// Together with the width of 16 this sets the proportions that LayOutSymbols tries to keep.
constexpr int kBrickHeight = 10;
constexpr int kMinBrickColumns = 4;  // a one-pixel line a quarter cell, a two-pixel line half
constexpr int kMinBrickRows = 2;

// What a text row of the canvas holds.
enum class RowContent { kBlank, kText, kPicture };

struct RowAnalysis {
  RowContent content = RowContent::kBlank;
  std::array<std::uint8_t, kTextColumns> colour{};    // text rows: each glyph's colour, 0 none
  // y_max stays at -1 in a row without pixels, which is how Analyse recognises a blank one.
  int y_min = kCanvasHeight, y_max = -1, x_max = -1;  // the non-black pixels
};

// Black and glyph cells may stand side by side in a text row; a single kOther cell turns the whole
// row into a picture.
enum class CellContent { kBlack, kGlyph, kOther };

// Whether the 8x8 cell at text (row, column) is all black, shows exactly the glyph of ch in one
// colour on black (that colour in *colour), or anything else.
CellContent Examine(const std::uint8_t* canvas, int row, int column, std::uint8_t ch,
                    std::uint8_t* colour) {
  const std::uint8_t* glyph = Glyph(ch);
  // These codes are treated as having no shape, so they can never be reported as kGlyph; their
  // cells are black or something else.
  bool blank_glyph = ch == ' ' || ch == 0 || ch == 0xFF;
  bool black = true, glyph_match = !blank_glyph;
  *colour = 0;
  for (int dy = 0; dy < kGlyphSize; ++dy) {
    const std::uint8_t* pixels =
        canvas + (kGlyphSize * (row - 1) + dy) * kCanvasWidth + kGlyphSize * (column - 1);
    for (int dx = 0; dx < kGlyphSize; ++dx) {
      std::uint8_t p = pixels[dx];
      if (p != 0) black = false;
      if (!glyph_match) continue;
      // The highest bit of a glyph byte is the leftmost pixel.
      bool set = glyph[dy] & (0x80 >> dx);
      // The match fails on a pixel where the glyph has none, on a gap where it has one, and on a
      // second colour. *colour may by then hold the first colour seen, so it means something only
      // when the result is kGlyph.
      if (set != (p != 0) || (set && *colour != 0 && p != *colour)) {
        glyph_match = false;
      } else if (set) {
        *colour = p;
      }
    }
    if (!black && !glyph_match) return CellContent::kOther;
  }
  if (black) return CellContent::kBlack;
  return glyph_match ? CellContent::kGlyph : CellContent::kOther;
}

std::array<RowAnalysis, kTextRows> Analyse(const DisplayView& view) {
  std::array<RowAnalysis, kTextRows> rows;
  // Characters are compared only in the 40-column mode, where a text cell and an 8x8 canvas cell
  // coincide. Otherwise each row can only be blank or a picture. The canvas itself must not be
  // null here; LayOutSymbols checks that first.
  const bool text_grid = view.cells != nullptr && view.text_width == kTextColumns;
  for (int row = 1; row <= kTextRows; ++row) {
    RowAnalysis& analysis = rows[row - 1];
    bool any_glyph = false, all_text = text_grid;
    for (int column = 1; column <= kTextColumns && text_grid; ++column) {
      // The cell array keeps a stride of kMaxTextColumns even when the screen is 40 wide.
      std::uint8_t ch = view.cells[(row - 1) * kMaxTextColumns + (column - 1)].ch;
      CellContent content = Examine(view.canvas, row, column, ch, &analysis.colour[column - 1]);
      any_glyph |= content == CellContent::kGlyph;
      all_text &= content != CellContent::kOther;
    }
    for (int y = kGlyphSize * (row - 1); y < kGlyphSize * row; ++y) {
      const std::uint8_t* pixels = view.canvas + y * kCanvasWidth;
      for (int x = 0; x < kCanvasWidth; ++x) {
        if (pixels[x] == 0) continue;
        analysis.y_min = std::min(analysis.y_min, y);
        analysis.y_max = std::max(analysis.y_max, y);
        analysis.x_max = std::max(analysis.x_max, x);
      }
    }
    if (analysis.y_max < 0) {
      // Pixels decide, not characters: a row whose text is drawn in black counts as blank.
      analysis.content = RowContent::kBlank;
    } else if (all_text && any_glyph) {
      analysis.content = RowContent::kText;
    } else {
      analysis.content = RowContent::kPicture;
      analysis.colour.fill(0);
    }
  }
  return rows;
}

// A picture band before it is scaled: text rows first to last, the extent of its pixels.
struct BandRows {
  // Both ends are inclusive, and blank rows inside the band belong to it.
  int first = 0, last = 0;  // text rows, 1-based
  int y_top = 0, y_bottom = 0;
};

// The parts of the screen from top to bottom.
struct Segment {
  // index has two meanings, chosen by kind: a 1-based text row for text and blank segments, a
  // 0-based entry in the bands for a picture.
  PictureRow::Kind kind;
  int index;  // the text row, or the band
  bool shown = true;
};

// Rounded down, also below zero.
int FloorDiv(long long a, long long b) {
  // Plain division rounds towards zero, which would fold the cells just left of or above the
  // picture onto its first one. With b = 8, a = -1 gives -1 here rather than 0. b must be
  // positive.
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// The canvas span [*from, *to) that block pixel n samples along an axis scaled by ratio: every
// canvas pixel it covers a part of, so that a line at either edge of a cell is as thick.
void Span(int n, Ratio ratio, int* from, int* to) {
  *from = FloorDiv(static_cast<long long>(n) * ratio.num, ratio.den);
  *to = std::max(-FloorDiv(-static_cast<long long>(n + 1) * ratio.num, ratio.den), *from + 1);
}

// Canvas rows [*from, *to) that a picture row's blocks sample, within its band.
void RowSpan(const PictureGeometry& geometry, const PictureRow& kind, int* from, int* to) {
  // The row reaches from the start of its first block pixel to the end of its last, then is cut to
  // the text rows of its band, so that neighbouring text is not sampled as picture.
  const PictureBand& band = geometry.bands[static_cast<std::size_t>(kind.band)];
  int top = kBlockSize * (band.row_origin + kind.band_row);
  int a, b, c, d;
  Span(top, band.y_scale, &a, &b);
  Span(top + kBlockSize - 1, band.y_scale, &c, &d);
  *from = std::max(band.y_origin + a, band.first_y);
  *to = std::min(band.y_origin + d, band.last_y);
}

// Canvas columns [*from, *to) that a picture column's blocks sample.
void ColumnSpan(const PictureGeometry& geometry, int column, int* from, int* to) {
  int a, b, c, d;
  Span(kBlockSize * column, geometry.x_scale, &a, &b);
  Span(kBlockSize * column + kBlockSize - 1, geometry.x_scale, &c, &d);
  *from = a;
  *to = std::min(d, kCanvasWidth);
}

}  // namespace

namespace {

// The screen cut into text rows, blank rows and picture bands, from top to bottom.
struct ScreenParts {
  std::vector<BandRows> bands;
  std::vector<Segment> segments;
  int text_rows = 0;
  int x_max = 0;  // the rightmost picture pixel
};

// The band that starts at picture row `first`: up to the last picture row before the next text
// row, blank rows between them included.
BandRows BandFrom(const std::array<RowAnalysis, kTextRows>& analysis, int first, int* x_max) {
  BandRows band{first, first, kCanvasHeight, 0};
  for (int next = first; next <= kTextRows && analysis[next - 1].content != RowContent::kText;
       ++next) {
    const RowAnalysis& a = analysis[next - 1];
    if (a.content != RowContent::kPicture) continue;
    band.last = next;
    band.y_top = std::min(band.y_top, a.y_min);
    band.y_bottom = std::max(band.y_bottom, a.y_max);
    *x_max = std::max(*x_max, a.x_max);
  }
  return band;
}

ScreenParts FindParts(const std::array<RowAnalysis, kTextRows>& analysis) {
  ScreenParts parts;
  for (int row = 1; row <= kTextRows;) {
    const RowContent content = analysis[row - 1].content;
    if (content != RowContent::kPicture) {
      bool text = content == RowContent::kText;
      parts.text_rows += text;
      parts.segments.push_back({text ? PictureRow::Kind::kText : PictureRow::Kind::kBlank, row});
      ++row;
      continue;
    }
    const BandRows band = BandFrom(analysis, row, &parts.x_max);
    parts.segments.push_back({PictureRow::Kind::kPicture, static_cast<int>(parts.bands.size())});
    parts.bands.push_back(band);
    row = band.last + 1;
  }
  return parts;
}

// The most columns a brick can have, then rows for it, then no wider than the rows allow; and
// the horizontal scale that follows (the whole width when not even a brick of one row fits).
void ChooseBrickSize(const ScreenParts& parts, int columns, int rows, PictureGeometry* geometry) {
  auto columns_for = [&](int bw) { return parts.x_max * bw / kBrickWidth + 1; };
  auto rows_for = [&](int bh) {
    int total = parts.text_rows;
    for (const BandRows& band : parts.bands) {
      total += band.y_bottom * bh / kBrickHeight - band.y_top * bh / kBrickHeight + 1;
    }
    return total;
  };
  int bw = 0;
  while (columns_for(bw + 1) <= columns && bw < kCanvasWidth) ++bw;
  int bh = 0;
  for (int try_bh = std::max(kMinBrickRows, (3 * bw + 4) / 8); try_bh >= 1; --try_bh) {
    if (rows_for(try_bh) <= rows) {
      bh = try_bh;
      break;
    }
  }
  if (bh > 0) bw = std::min(bw, std::max(kMinBrickColumns, (8 * bh + 1) / 3));
  geometry->brick_columns = bw;
  geometry->brick_rows = bh;
  if (bw > 0) {
    geometry->x_scale = {kBrickWidth, kBlockSize * bw};
    geometry->picture_columns = std::min(columns_for(bw), columns);
  } else {
    geometry->x_scale = {parts.x_max + 1, kBlockSize * columns};
    geometry->picture_columns = columns;
  }
}

// Each band scaled to the brick's rows, or, where no brick fits, squeezed into the rows that
// the text leaves in proportion to its height. Returns the rows of each band.
std::vector<int> ScaleBands(const ScreenParts& parts, int rows, PictureGeometry* geometry) {
  const int bh = geometry->brick_rows;
  int band_heights = 0;
  for (const BandRows& band : parts.bands) band_heights += band.y_bottom - band.y_top + 1;
  const int squeezed_rows = std::max(rows - parts.text_rows, static_cast<int>(parts.bands.size()));
  std::vector<int> band_rows;
  for (const BandRows& band : parts.bands) {
    PictureBand scaled;
    int count;
    if (bh > 0) {
      scaled.row_origin = band.y_top * bh / kBrickHeight;
      scaled.y_scale = {kBrickHeight, kBlockSize * bh};
      count = band.y_bottom * bh / kBrickHeight - scaled.row_origin + 1;
    } else {
      int height = band.y_bottom - band.y_top + 1;
      count = std::max(1, squeezed_rows * height / std::max(band_heights, 1));
      scaled.y_origin = band.y_top;
      scaled.y_scale = {height, kBlockSize * count};
    }
    scaled.first_y = kGlyphSize * (band.first - 1);
    scaled.last_y = kGlyphSize * band.last;
    geometry->bands.push_back(scaled);
    band_rows.push_back(count);
  }
  return band_rows;
}

// Which blank rows show where rows are left: between the parts first, then above them; the
// rest of the terminal shows the empty rows below. Returns the end of the last part.
std::vector<Segment>::iterator ShowSpareRows(std::vector<Segment>& segments, int spare) {
  auto content_segment = [](const Segment& s) { return s.kind != PictureRow::Kind::kBlank; };
  auto first_content = std::find_if(segments.begin(), segments.end(), content_segment);
  auto last_content = std::find_if(segments.rbegin(), segments.rend(), content_segment).base();
  for (Segment& s : segments) s.shown = s.kind != PictureRow::Kind::kBlank;
  for (auto s = first_content; s < last_content; ++s) {
    if (s->kind == PictureRow::Kind::kBlank && spare > 0) s->shown = true, --spare;
  }
  for (auto s = std::make_reverse_iterator(first_content); s != segments.rend() && spare > 0; ++s) {
    s->shown = true;
    --spare;
  }
  return last_content;
}

// The terminal's rows: the parts shown, then the empty text rows below the last part, then rows
// that show nothing.
void PlaceRows(ScreenParts& parts, const std::vector<int>& band_rows, int rows,
               PictureGeometry* geometry) {
  int spare = rows - parts.text_rows;
  for (int count : band_rows) spare -= count;
  std::vector<Segment>& segments = parts.segments;
  const auto last_content = ShowSpareRows(segments, spare);
  for (const Segment& s : segments) {
    if (!s.shown) continue;
    if (s.kind != PictureRow::Kind::kPicture) {
      geometry->row_kinds.push_back({s.kind, s.index});
      continue;
    }
    for (int r = 0; r < band_rows[static_cast<std::size_t>(s.index)]; ++r) {
      geometry->row_kinds.push_back({PictureRow::Kind::kPicture, 0, s.index, r});
    }
  }
  int next_text_row = last_content == segments.begin() ? 1 : (last_content - 1)->index + 1;
  if (last_content != segments.begin() && (last_content - 1)->kind == PictureRow::Kind::kPicture) {
    next_text_row = parts.bands[static_cast<std::size_t>((last_content - 1)->index)].last + 1;
  }
  while (static_cast<int>(geometry->row_kinds.size()) < rows) {
    PictureRow blank;
    blank.text_row = next_text_row <= kTextRows ? next_text_row++ : 0;
    geometry->row_kinds.push_back(blank);
  }
  geometry->row_kinds.resize(static_cast<std::size_t>(rows));
}

}  // namespace

PictureGeometry LayOutSymbols(const DisplayView& view, int columns, int rows) {
  PictureGeometry geometry;
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  geometry.columns = columns;
  geometry.rows = rows;
  if (view.canvas == nullptr) {
    geometry.row_kinds.resize(static_cast<std::size_t>(rows));
    return geometry;
  }
  ScreenParts parts = FindParts(Analyse(view));
  ChooseBrickSize(parts, columns, rows, &geometry);
  const std::vector<int> band_rows = ScaleBands(parts, rows, &geometry);
  PlaceRows(parts, band_rows, rows, &geometry);
  return geometry;
}

std::optional<PictureGeometry> LayOutPixels(int columns, int rows, int cell_width, int cell_height,
                                            int most_width, int most_height) {
  if (cell_width <= 0 || cell_height <= 0) return std::nullopt;
  for (int zoom = std::min(columns * cell_width / kCanvasWidth, rows * cell_height / kCanvasHeight);
       zoom >= 1; --zoom) {
    const int image_columns = (kCanvasWidth * zoom + cell_width - 1) / cell_width;
    const int image_rows = (kCanvasHeight * zoom + cell_height - 1) / cell_height;
    if (image_columns > columns || image_rows >= rows) continue;
    if (image_columns * cell_width > most_width || image_rows * cell_height > most_height) continue;
    PictureGeometry geometry;
    geometry.pixels = true;
    geometry.columns = image_columns;
    geometry.rows = image_rows;
    geometry.zoom = zoom;
    geometry.cell_width = cell_width;
    geometry.cell_height = cell_height;
    return geometry;
  }
  return std::nullopt;
}

std::optional<int> StatusRow(const PictureGeometry& geometry, int terminal_rows) {
  int last_shown = geometry.rows - 1;  // an image fills its rows
  if (!geometry.pixels) {
    while (last_shown >= 0 && geometry.row_kinds[static_cast<std::size_t>(last_shown)].kind ==
                                  PictureRow::Kind::kBlank) {
      --last_shown;
    }
  }
  if (last_shown >= terminal_rows - 1) return std::nullopt;
  return terminal_rows - 1;
}

CanvasPoint CanvasPointOfCell(const PictureGeometry& geometry, int row, int column) {
  if (geometry.pixels) {
    // The middle of the cell, converted to canvas pixels: column 10 of width 8 at zoom 2 is (80 +
    // 4) / 2 = 42. Cells outside the image give points outside the canvas, negative ones included.
    return {FloorDiv(column * geometry.cell_width + geometry.cell_width / 2, geometry.zoom),
            FloorDiv(row * geometry.cell_height + geometry.cell_height / 2, geometry.zoom)};
  }
  // A text row, and beyond the picture and the text a text row's height a row.
  auto text_point = [&](int text_row) {
    return CanvasPoint{kGlyphSize * column + kGlyphSize / 2, kGlyphSize * (text_row - 1) + 4};
  };
  // Rows outside the layout continue in steps of 8 pixels: row -1 becomes text row 0, whose y is
  // -4.
  if (row < 0) return text_point(1 + row);
  if (row >= geometry.rows) return text_point(kTextRows + 1 + row - geometry.rows);
  const PictureRow& kind = geometry.row_kinds[static_cast<std::size_t>(row)];
  if (kind.kind != PictureRow::Kind::kPicture) {
    if (kind.text_row != 0) return text_point(kind.text_row);
    int past = 0;  // the rows that show nothing come after the 25 text rows
    for (int r = row; r >= 0 && geometry.row_kinds[static_cast<std::size_t>(r)].text_row == 0;
         --r) {
      ++past;
    }
    return text_point(kTextRows + past);
  }
  // Columns go on at the picture's scale on either side of it.
  int from, to, last_from, last_to;
  RowSpan(geometry, kind, &from, &to);
  // Taken before from and to are used again for the columns.
  const int y = (from + to - 1) / 2;
  // Uses Span rather than ColumnSpan, whose cut at kCanvasWidth would hold back points to the
  // right of the canvas.
  Span(kBlockSize * column, geometry.x_scale, &from, &to);
  Span(kBlockSize * column + kBlockSize - 1, geometry.x_scale, &last_from, &last_to);
  return {FloorDiv(from + last_to - 1, 2), y};
}

// Looks for the cell that holds the top left pixel of a 1-based text position; the answer is
// 0-based.
CellPosition CellOfTextPosition(const PictureGeometry& geometry, int row, int column) {
  const int x = kGlyphSize * (column - 1), y = kGlyphSize * (row - 1);
  if (geometry.pixels) {
    return {y * geometry.zoom / geometry.cell_height, x * geometry.zoom / geometry.cell_width};
  }
  for (int r = 0; r < geometry.rows; ++r) {
    const PictureRow& kind = geometry.row_kinds[static_cast<std::size_t>(r)];
    if (kind.kind != PictureRow::Kind::kPicture) {
      if (kind.text_row == row) return {r, column - 1};
      continue;
    }
    int from, to;
    RowSpan(geometry, kind, &from, &to);
    if (y < from || y >= to) continue;
    for (int c = 0; c < geometry.picture_columns; ++c) {
      ColumnSpan(geometry, c, &from, &to);
      // Column spans run from left to right, so the first one that ends beyond x is the one
      // wanted. A position right of them all gets the column just after the picture.
      if (x < to) return {r, c};
    }
    return {r, geometry.picture_columns};
  }
  // The text row is not on the screen; the row returned lies one past the last, which a caller can
  // test for.
  return {geometry.rows, column - 1};
}

CellRect CellsShowingCanvas(const PictureGeometry& geometry, int x0, int y0, int x1, int y1) {
  CellRect rect{geometry.rows, geometry.columns, 0, 0};
  auto add = [&rect](int row, int first_column, int last_column) {
    if (first_column >= last_column) return;
    rect.first_row = std::min(rect.first_row, row);
    rect.last_row = std::max(rect.last_row, row + 1);
    rect.first_column = std::min(rect.first_column, first_column);
    rect.last_column = std::max(rect.last_column, last_column);
  };
  for (int r = 0; r < geometry.rows; ++r) {
    const PictureRow& kind = geometry.row_kinds[static_cast<std::size_t>(r)];
    if (kind.kind == PictureRow::Kind::kText) {
      int top = kGlyphSize * (kind.text_row - 1);
      if (top > y1 || top + kGlyphSize <= y0) continue;
      add(r, x0 / kGlyphSize, std::min(x1 / kGlyphSize + 1, geometry.columns));
    } else if (kind.kind == PictureRow::Kind::kPicture) {
      int from, to;
      RowSpan(geometry, kind, &from, &to);
      if (from > y1 || to <= y0) continue;
      int first = geometry.picture_columns, last = 0;
      for (int c = 0; c < geometry.picture_columns; ++c) {
        ColumnSpan(geometry, c, &from, &to);
        if (from > x1 || to <= x0) continue;
        first = std::min(first, c);
        last = c + 1;
      }
      add(r, first, last);
    }
  }
  return rect;
}

CellRect CellsOfZoomedPixels(const PictureGeometry& geometry, const CanvasRect& pixels) {
  if (pixels.Empty()) return {};
  const int zoom = std::max(geometry.zoom, 1);
  return {pixels.y0 * zoom / geometry.cell_height, pixels.x0 * zoom / geometry.cell_width,
          std::min(((pixels.y1 + 1) * zoom - 1) / geometry.cell_height + 1, geometry.rows),
          std::min(((pixels.x1 + 1) * zoom - 1) / geometry.cell_width + 1, geometry.columns)};
}

namespace {

// The colours by brightness, for the brightest of the pixels that a block pixel covers.
const std::array<int, 16>& BrightnessRanks() {
  static const std::array<int, 16> ranks = [] {
    std::array<int, 16> table{};
    for (int colour = 0; colour < 16; ++colour) table[colour] = BrightnessRank(colour);
    return table;
  }();
  return ranks;
}

// The brightest colour of canvas columns [x_from, x_to) in rows [y_from, y_to).
std::uint8_t Brightest(const std::uint8_t* canvas, int y_from, int y_to, int x_from, int x_to,
                       const std::array<int, 16>& ranks) {
  std::uint8_t best = 0;
  for (int y = y_from; y < y_to; ++y) {
    const std::uint8_t* pixels = canvas + y * kCanvasWidth;
    for (int x = x_from; x < x_to; ++x) {
      if (ranks[pixels[x] & 15] > ranks[best]) best = pixels[x] & 15;
    }
  }
  return best;
}

// A row of block pixels that samples a single canvas row: a block pixel that covers a single
// canvas pixel has its colour.
void SampleOneRow(const std::uint8_t* pixels, const std::array<int, kBlockSize>& x_from,
                  const std::array<int, kBlockSize>& x_to, const std::array<int, 16>& ranks,
                  std::uint8_t* out) {
  for (int px = 0; px < kBlockSize; ++px) {
    out[px] = x_to[px] - x_from[px] == 1 ? pixels[x_from[px]] & 15
                                         : Brightest(pixels, 0, 1, x_from[px], x_to[px], ranks);
  }
}

}  // namespace

Block SampleBlock(const DisplayView& view, const PictureGeometry& geometry, int row, int column) {
  Block block{};
  const PictureRow& kind = geometry.row_kinds[static_cast<std::size_t>(row)];
  const PictureBand& band = geometry.bands[static_cast<std::size_t>(kind.band)];
  std::array<int, kBlockSize> x_from, x_to;
  for (int px = 0; px < kBlockSize; ++px) {
    Span(kBlockSize * column + px, geometry.x_scale, &x_from[px], &x_to[px]);
    x_to[px] = std::min(x_to[px], kCanvasWidth);
  }
  const std::array<int, 16>& ranks = BrightnessRanks();
  for (int py = 0; py < kBlockSize; ++py) {
    int from, to;
    Span(kBlockSize * (band.row_origin + kind.band_row) + py, band.y_scale, &from, &to);
    from = std::max(from + band.y_origin, band.first_y);
    to = std::min(to + band.y_origin, band.last_y);
    std::uint8_t* out = block.data() + py * kBlockSize;
    if (to - from == 1) {
      SampleOneRow(view.canvas + from * kCanvasWidth, x_from, x_to, ranks, out);
      continue;
    }
    for (int px = 0; px < kBlockSize; ++px) {
      out[px] = Brightest(view.canvas, from, to, x_from[px], x_to[px], ranks);
    }
  }
  return block;
}

namespace {

// Whether the mark lies within the canvas and is all of one colour, so that the cells under it
// can show it as cells of their own.
bool MarkStandsAlone(const DisplayView& view, const PictureGeometry& geometry) {
  const CanvasRect& mark = view.mark;
  if (geometry.pixels || mark.Empty() || view.canvas == nullptr || mark.x0 < 0 || mark.y0 < 0 ||
      mark.x1 >= kCanvasWidth || mark.y1 >= kCanvasHeight) {
    return false;
  }
  const std::uint8_t colour = view.canvas[mark.y0 * kCanvasWidth + mark.x0];
  for (int y = mark.y0; y <= mark.y1; ++y) {
    for (int x = mark.x0; x <= mark.x1; ++x) {
      if (view.canvas[y * kCanvasWidth + x] != colour) return false;
    }
  }
  return true;
}

// Along one axis, the cells first..last-1 that the mark's pixels mark_from..mark_to cover at
// least half of, else the one at its middle: [*from, *to). span(i, &a, &b) gives the pixels
// [a, b) of cell i, or false for a cell that shows no canvas.
template <typename CellSpan>
void CellsAlong(int first, int last, int mark_from, int mark_to, CellSpan span, int* from,
                int* to) {
  *from = last, *to = first;
  int middle = -1;
  for (int i = first; i < last; ++i) {
    int a, b;
    if (!span(i, &a, &b)) continue;
    const int in = std::min(b, mark_to + 1) - std::max(a, mark_from);
    if (2 * in >= b - a) *from = std::min(*from, i), *to = i + 1;
    if (middle < 0 && (mark_from + mark_to) / 2 >= a && (mark_from + mark_to) / 2 < b) middle = i;
  }
  if (*from >= *to && middle >= 0) *from = middle, *to = middle + 1;
}

}  // namespace

CellRect CellsOfMark(const DisplayView& view, const PictureGeometry& geometry) {
  if (!MarkStandsAlone(view, geometry)) return {};
  const CanvasRect& mark = view.mark;
  CellRect cells;
  CellsAlong(
      0, geometry.picture_columns, mark.x0, mark.x1,
      [&](int c, int* a, int* b) { return ColumnSpan(geometry, c, a, b), true; },
      &cells.first_column, &cells.last_column);
  CellsAlong(
      0, geometry.rows, mark.y0, mark.y1,
      [&](int r, int* a, int* b) {
        const PictureRow& kind = geometry.row_kinds[static_cast<std::size_t>(r)];
        if (kind.kind != PictureRow::Kind::kPicture) return false;
        RowSpan(geometry, kind, a, b);
        return true;
      },
      &cells.first_row, &cells.last_row);
  return cells.Empty() ? CellRect{} : cells;
}

void ComposePicture(const DisplayView& view, const PictureGeometry& geometry,
                    CellRenderer& renderer, const CellRect& area, Picture* picture) {
  CellRect todo = area;
  const std::size_t count = static_cast<std::size_t>(geometry.columns * geometry.rows);
  if (area.Empty() || picture->cells.size() != count || !(picture->geometry == geometry)) {
    picture->geometry = geometry;
    picture->cells.assign(count, PictureCell{});
    todo = {0, 0, geometry.rows, geometry.columns};
  }
  todo.last_row = std::min(todo.last_row, geometry.rows);
  todo.last_column = std::min(todo.last_column, geometry.columns);

  // The mark is lifted off the cells beside its own, which show what lies around it instead.
  const CellRect mark = CellsOfMark(view, geometry);
  DisplayView sampled = view;
  std::vector<std::uint8_t> lifted;
  if (!mark.Empty()) {
    lifted.assign(view.canvas, view.canvas + kCanvasWidth * kCanvasHeight);
    for (int y = view.mark.y0; y <= view.mark.y1; ++y) {
      std::uint8_t* row = lifted.data() + y * kCanvasWidth;
      std::fill(row + view.mark.x0, row + view.mark.x1 + 1, row[std::max(view.mark.x0 - 1, 0)]);
    }
    sampled.canvas = lifted.data();
  }

  const PictureCell blank = renderer.Text(U' ', 0);
  const PictureCell mark_cell =
      mark.Empty() ? blank
                   : renderer.Solid(view.canvas[view.mark.y0 * kCanvasWidth + view.mark.x0] & 15);
  std::vector<Block> blocks;
  std::vector<std::size_t> block_cells;
  for (int r = todo.first_row; r < todo.last_row; ++r) {
    const PictureRow& kind = geometry.row_kinds[static_cast<std::size_t>(r)];
    for (int c = todo.first_column; c < todo.last_column; ++c) {
      const std::size_t index = static_cast<std::size_t>(r * geometry.columns + c);
      PictureCell& cell = picture->cells[index];
      cell = blank;
      if (r >= mark.first_row && r < mark.last_row && c >= mark.first_column &&
          c < mark.last_column) {
        cell = mark_cell;
      } else if (kind.kind == PictureRow::Kind::kPicture && c < geometry.picture_columns) {
        blocks.push_back(SampleBlock(sampled, geometry, r, c));
        block_cells.push_back(index);
      } else if (kind.kind == PictureRow::Kind::kText && c < kTextColumns) {
        const std::uint8_t ch = view.cells[(kind.text_row - 1) * kMaxTextColumns + c].ch;
        std::uint8_t colour;
        if (Examine(view.canvas, kind.text_row, c + 1, ch, &colour) == CellContent::kGlyph) {
          cell = renderer.Text(Cp437ToUnicode(ch), colour);
        }
      }
    }
  }
  if (blocks.empty()) return;
  std::vector<PictureCell> rendered = renderer.Render(blocks);
  for (std::size_t i = 0; i < block_cells.size() && i < rendered.size(); ++i) {
    picture->cells[block_cells[i]] = rendered[i];
  }
}

}  // namespace tabrxed
