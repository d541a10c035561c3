// Picture blocks turned into terminal cells by chafa, in one of three sets of symbols: the block
// elements (U+2580 to U+259F) that every common terminal font has, those and the sextants
// (U+1FB00 on, which many fonts lack), or ASCII; each cell with the two colours that fit the block
// best in the colours the terminal has: the 240 fixed entries of the 256 (never the themable first
// 16), the 16 or the 8 ANSI colours, 24-bit colours, or none at all (the symbols alone). A symbol's
// colours are the medians of the pixels on either side of it, so a cell shows colours of the
// canvas, never a mixture of a brick and its frame. Each cell depends on its own block alone,
// so a block is rendered once and the cell kept for the next time it is seen.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "host/terminal/terminal_colours.h"
#include "host/terminal/terminal_picture.h"

typedef struct ChafaCanvasConfig ChafaCanvasConfig;

namespace tabrxed {

enum class SymbolSet { kBlock, kSextant, kAscii };

class ChafaSymbols : public CellRenderer {
 public:
  ChafaSymbols(ColourDepth depth, SymbolSet set);
  ~ChafaSymbols() override;
  ChafaSymbols(const ChafaSymbols&) = delete;
  ChafaSymbols& operator=(const ChafaSymbols&) = delete;

  std::vector<PictureCell> Render(const std::vector<Block>& blocks) override;
  PictureCell Text(char32_t ch, int colour) override;
  PictureCell Solid(int colour) override;

  // The colour number that chafa gives PC colour 0 to 15 (-1 without colours).
  int ColourOf(int colour) const { return colours_[static_cast<std::size_t>(colour & 15)]; }

 private:
  struct BlockHash {
    std::size_t operator()(const Block& block) const;
  };
  // Cells for blocks that are not kept yet, all in one canvas.
  void RenderNew(const std::vector<Block>& blocks);

  ColourDepth depth_;
  SymbolSet set_;
  ChafaCanvasConfig* config_ = nullptr;
  std::array<int, 16> colours_{};
  std::unordered_map<Block, PictureCell, BlockHash> kept_;
};

}  // namespace tabrxed
