#include "host/terminal/chafa_symbols.h"

#include <chafa.h>

#include <cstdint>

#include "common/pc_palette.h"

namespace tabrxed {
namespace {

struct CodeRange {
  gunichar first, last;
};
constexpr CodeRange kBlockElements{0x2580, 0x259F};
constexpr CodeRange kSextants{0x1FB00, 0x1FB3B};

// Enough for every block of a screen many times over; past it the kept cells start anew.
constexpr std::size_t kMostKept = 1 << 14;

ChafaCanvasMode CanvasMode(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kDirect:
      return CHAFA_CANVAS_MODE_TRUECOLOR;
    case ColourDepth::k256:
      return CHAFA_CANVAS_MODE_INDEXED_240;
    case ColourDepth::k16:
      return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourDepth::k8:
      return CHAFA_CANVAS_MODE_INDEXED_8;
    case ColourDepth::kNone:
      break;
  }
  return CHAFA_CANVAS_MODE_FGBG;
}

}  // namespace

std::size_t ChafaSymbols::BlockHash::operator()(const Block& block) const {
  std::uint64_t hash = 14695981039346656037ULL;
  for (std::uint8_t value : block) hash = (hash ^ value) * 1099511628211ULL;
  return static_cast<std::size_t>(hash);
}

ChafaSymbols::ChafaSymbols(ColourDepth depth, SymbolSet set) : depth_(depth), set_(set) {
  // Every cell is worked out in this thread: the picture is small, and a program that stops
  // and continues with job control has no other threads to think of.
  chafa_set_n_threads(1);
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_SPACE);
  if (set == SymbolSet::kAscii) {
    chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_ASCII);
  } else {
    // By code point, not by chafa's tags, whose block set reaches beyond them. No box drawing:
    // its lines run through the middle of a cell, and the bricks' edges lie on cell edges.
    chafa_symbol_map_add_by_range(symbols, kBlockElements.first, kBlockElements.last);
    if (set == SymbolSet::kSextant) {
      chafa_symbol_map_add_by_range(symbols, kSextants.first, kSextants.last);
    }
  }
  chafa_symbol_map_remove_by_tags(symbols, CHAFA_SYMBOL_TAG_WIDE);
  config_ = chafa_canvas_config_new();
  chafa_canvas_config_set_canvas_mode(config_, CanvasMode(depth));
  chafa_canvas_config_set_symbol_map(config_, symbols);
  chafa_symbol_map_unref(symbols);
  chafa_canvas_config_set_color_extractor(config_, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_dither_mode(config_, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config_, FALSE);
  chafa_canvas_config_set_work_factor(config_, 1.0f);

  // The colours chafa picks for the PC colours, for text drawn in the same colours.
  std::vector<Block> solid(16);
  for (std::size_t colour = 0; colour < solid.size(); ++colour) {
    solid[colour].fill(static_cast<std::uint8_t>(colour));
  }
  std::vector<PictureCell> cells = Render(solid);
  for (std::size_t colour = 0; colour < cells.size(); ++colour) {
    colours_[colour] = cells[colour].ch == U' ' ? cells[colour].bg : cells[colour].fg;
  }
}

ChafaSymbols::~ChafaSymbols() { chafa_canvas_config_unref(config_); }

namespace {

// The blocks side by side as one row of RGBA pixels, as chafa takes a picture. Without colours
// only the shape is left: anything lit is the foreground.
std::vector<std::uint8_t> BlocksAsPixels(const std::vector<const Block*>& blocks,
                                         ColourDepth depth) {
  const int count = static_cast<int>(blocks.size());
  const int width = count * kBlockSize;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * kBlockSize) * 4);
  for (int i = 0; i < count; ++i) {
    const Block& block = *blocks[static_cast<std::size_t>(i)];
    for (int y = 0; y < kBlockSize; ++y) {
      for (int x = 0; x < kBlockSize; ++x) {
        std::uint8_t colour = block[y * kBlockSize + x] & 15;
        std::uint32_t rgb = kPcPalette[colour];
        if (depth == ColourDepth::kNone) rgb = colour != 0 ? 0xFFFFFF : 0;
        std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + i * kBlockSize + x) * 4)];
        p[0] = static_cast<std::uint8_t>(rgb >> 16);
        p[1] = static_cast<std::uint8_t>(rgb >> 8);
        p[2] = static_cast<std::uint8_t>(rgb);
        p[3] = 255;
      }
    }
  }
  return pixels;
}

// The cell that chafa made of column i of the canvas.
PictureCell CellOfCanvas(ChafaCanvas* canvas, int i, ColourDepth depth) {
  PictureCell cell;
  cell.ch = static_cast<char32_t>(chafa_canvas_get_char_at(canvas, i, 0));
  gint fg, bg;
  chafa_canvas_get_raw_colors_at(canvas, i, 0, &fg, &bg);
  cell.fg = depth == ColourDepth::kNone ? -1 : fg;
  cell.bg = depth == ColourDepth::kNone ? -1 : bg;
  // The colour that does not show is chafa's to pick; it is made the same as the other, so
  // that cells that look alike are alike.
  if (cell.ch == U' ') cell.fg = cell.bg;
  if (cell.ch == U'\u2588') cell.bg = cell.fg;
  return cell;
}

}  // namespace

void ChafaSymbols::RenderNew(const std::vector<Block>& blocks) {
  std::vector<const Block*> wanted;
  for (const Block& block : blocks) {
    if (kept_.count(block) == 0) {
      kept_.emplace(block, PictureCell{});
      wanted.push_back(&block);
    }
  }
  if (wanted.empty()) return;
  const int count = static_cast<int>(wanted.size());
  const int width = count * kBlockSize;
  const std::vector<std::uint8_t> pixels = BlocksAsPixels(wanted, depth_);
  ChafaCanvasConfig* config = chafa_canvas_config_copy(config_);
  chafa_canvas_config_set_geometry(config, count, 1);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width,
                               kBlockSize, width * 4);
  for (int i = 0; i < count; ++i) {
    kept_[*wanted[static_cast<std::size_t>(i)]] = CellOfCanvas(canvas, i, depth_);
  }
  chafa_canvas_unref(canvas);
}

std::vector<PictureCell> ChafaSymbols::Render(const std::vector<Block>& blocks) {
  if (kept_.size() + blocks.size() > kMostKept) kept_.clear();
  RenderNew(blocks);
  std::vector<PictureCell> cells;
  cells.reserve(blocks.size());
  for (const Block& block : blocks) cells.push_back(kept_.at(block));
  return cells;
}

PictureCell ChafaSymbols::Text(char32_t ch, int colour) {
  return PictureCell{ch, ColourOf(colour), ColourOf(0)};
}

PictureCell ChafaSymbols::Solid(int colour) {
  // ASCII has no full block: a blank in the colour, or without colours the densest character.
  const char32_t ch = set_ != SymbolSet::kAscii      ? U'\u2588'
                      : depth_ == ColourDepth::kNone ? U'#'
                                                     : U' ';
  return PictureCell{ch, ColourOf(colour), ColourOf(colour)};
}

}  // namespace tabrxed
