// The graphics screen as images for a terminal that shows pixels: any rectangle of whole cells
// of the canvas zoomed by the pixel geometry (black beyond the canvas), so that after the first
// picture only the cells that changed need to be sent. Sixels define a register for each PC
// colour the image holds and paint each band in its commonest colour first; kitty images are
// PNG files of the PC palette. (chafa, which draws the symbols, writes a sixel image with a
// whole 256-entry palette and cut to a multiple of six rows, and kitty images uncompressed.)
// Each image is drawn with its top-left corner at the cursor, which it leaves where it was.
#pragma once

#include <cstdint>
#include <string>

#include "host/terminal/terminal_picture.h"

namespace tabrxed {

enum class PixelProtocol { kNone, kSixel, kKitty };

// The cells of the zoomed canvas as a sixel image, bands that end within the last row's
// cells left transparent below it.
std::string SixelImage(const std::uint8_t* canvas, const PictureGeometry& geometry,
                       const CellRect& cells);

// The cells as a kitty image with that id, above every image of a lower z, that the terminal
// answers nothing to.
std::string KittyImage(const std::uint8_t* canvas, const PictureGeometry& geometry,
                       const CellRect& cells, int id, int z);

// Removes the kitty image of that id from the screen and from the terminal's memory.
std::string KittyRemove(int id);

// What removes every image shown before (kitty keeps them over the text), with the memory the
// terminal keeps for them; empty for sixels, which are pixels of the screen like the text.
std::string RemoveAllImages(PixelProtocol protocol);

}  // namespace tabrxed
